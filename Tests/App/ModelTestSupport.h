/*
 * Gives tests a real AppModel on a fake workspace service, with makers of numbered sample records
 * to answer its calls. A test makes the model act, answers or fails the newest call through
 * service->last(), then runs drain() so that the outcome reaches the model before it is checked.
 * The settings file in the temporary folder carries the onboarding flag from the test to the
 * model.
 */
#pragma once

#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENApp/App/AppModel.h"
#include "Support/FakeWorkspaceService.h"
#include "Support/FixedIDs.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it must stay in the global namespace,
// where QString lives; inside oruven::testing it would not be found.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace oruven::testing {

// Runs the event loop until nothing is pending any more.
inline void drain()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents is not enough to destroy objects given to deleteLater, so their deletion
        // is sent explicitly in each round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline SkillSummary summary(int n, const QString &name, const QString &category = QStringLiteral("development"),
                            SyncState state = SyncState::inSync, const QStringList &tags = {},
                            Maturity maturity = Maturity::draft, const QString &text = {})
{
    SkillSummary s;
    s.id = fixedID(n);
    s.slug = QStringLiteral("skill-%1").arg(n);
    s.displayName = name;
    s.summary = text;
    s.category = category;
    s.tags = tags;
    s.maturity = maturity;
    s.syncState = state;
    s.revision = 1;
    return s;
}

inline WorkspaceOverview overviewOf(const QList<SkillSummary> &skills, const QList<SkillSummary> &trashed = {})
{
    WorkspaceOverview overview;
    overview.workspaceURL = QStringLiteral("/work/space");
    overview.skills = skills;
    overview.trashedSkills = trashed;
    overview.categories = SkillCategory::defaults();
    return overview;
}

inline SkillDetail detailOf(int n, qint64 revision = 1)
{
    SkillDetail detail;
    detail.manifest.id = fixedID(n);
    detail.manifest.slug = QStringLiteral("skill-%1").arg(n);
    detail.manifest.displayName = QStringLiteral("Skill %1").arg(n);
    detail.manifest.category = QStringLiteral("development");
    detail.manifest.revision = revision;
    // The text carries the revision too: detailOf(3, 2) holds "# Skill 3 r2", so two revisions of
    // one skill differ in their content.
    detail.skillMD = QStringLiteral("# Skill %1 r%2").arg(n).arg(revision);
    return detail;
}

inline ImportPlan planOf(int n, bool resolved)
{
    ImportPlan plan;
    // planOf(2, false) has plan id fixedID(902) and collision id fixedID(952); the two ranges meet
    // once n reaches 50. A resolved plan has no collision at all, rather than one with a choice.
    plan.id = fixedID(900 + n);
    if (!resolved) {
        ImportCollision collision;
        collision.id = fixedID(950 + n);
        collision.slug = QStringLiteral("twin");
        plan.collisions.append(collision);
    }
    return plan;
}

inline ORUVENWorkspaceError partialSync()
{
    return ORUVENWorkspaceError::partialSync({TargetKind::codex});
}

// A model on a fake service and a defaults store in a temporary folder.
class ModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        defaults = std::make_shared<QSettings>(folder.filePath(QStringLiteral("defaults.conf")), QSettings::IniFormat);
        service = std::make_shared<FakeWorkspaceService>();
        model = AppModel::make(service, QStringLiteral("/work/space"), QStringLiteral("/home/u/.claude/skills"),
                               QStringLiteral("/home/u/.codex/skills"), defaults);
    }
    void TearDown() override
    {
        // A cancelled call can make the model start another one (the refresh
        // after a failure): cancel until no call is left pending.
        do {
            service->cancelAll();
            drain();
        } while (service->pendingCount() > 0);
        model.reset();
        drain();
    }

    // Brings the model to ready with overview, then forgets the calls made.
    void startReady(const WorkspaceOverview &overview)
    {
        // Set before start(): without this flag the first overview leads to onboarding instead of
        // ready.
        defaults->setValue(onboardingCompletedKey(), true);
        model->start();
        service->answer(service->last(), overview);
        drain();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(model->phase(), AppModel::Phase::ready());
        service->calls.clear();
    }
    // Opens skill n with the given detail.
    void open(const SkillDetail &detail)
    {
        model->selectSkill(detail.manifest.id);
        service->answer(service->last(), detail);
        drain();
        ASSERT_EQ(model->selectedSkill(), detail);
    }

    // Declared first, so destroyed last: QSettings can still write to its file when it is
    // released.
    QTemporaryDir folder;
    std::shared_ptr<QSettings> defaults;
    std::shared_ptr<FakeWorkspaceService> service;
    std::shared_ptr<AppModel> model;
};

} // namespace oruven::testing
