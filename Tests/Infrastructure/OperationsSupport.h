/*
 * Lets a test drive the service and then check the outcome in the files themselves. While it
 * lives, FileSystemRecorder logs the calls that reach its hook and passes them to an optional
 * rule, which can fail them. OperationsFixture builds on the workspace fixture with paths below
 * .oruven, history counts, a manifest reader and ready-made create requests.
 */
#pragma once

// Helpers shared by the tests of the import, authoring, category and trash
// operations.

#include "WorkspaceFixture.h"

#include "ORUVENCore/Domain/Formats.h"

#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace oruven::testing {

// Records what the file-system layer is asked to do (operation and path), and fails
// the calls a rule picks with the errno it answers.
class FileSystemRecorder
{
public:
    using Rule = std::function<int(fs::Operation, const QString &)>;

    explicit FileSystemRecorder(Rule rule = {})
        : rule_(std::move(rule)),
          hook_([this](fs::Operation operation, const QString &path) {
              {
                  // The lock ends before the rule runs. QMutex is not recursive, so a rule that
                  // asked for calls() under it would deadlock.
                  QMutexLocker locker(&mutex_);
                  calls_.append({operation, path});
              }
              // Zero, also the answer without a rule, lets the call go ahead.
              return rule_ ? rule_(operation, path) : 0;
          })
    {
    }

    QList<std::pair<fs::Operation, QString>> calls() const
    {
        QMutexLocker locker(&mutex_);
        return calls_;
    }
    bool called(fs::Operation operation, const QString &path) const
    {
        for (const auto &call : calls())
            if (call.first == operation && call.second == path)
                return true;
        return false;
    }

private:
    Rule rule_;
    mutable QMutex mutex_;
    QList<std::pair<fs::Operation, QString>> calls_;
    // Must stay the last member: it is built after the rule, mutex and list its callback uses, and
    // is destroyed before them.
    fs::ScopedFaultHook hook_;
};

class OperationsFixture : public WorkspaceFixture
{
protected:
    QString staging() const { return workspace + QStringLiteral("/.oruven/staging"); }
    QString recovery() const { return workspace + QStringLiteral("/.oruven/recovery"); }
    QString historyOf(const QUuid &id) const { return workspace + QStringLiteral("/.oruven/history/") + uuidText(id); }
    QStringList historyNames(const QUuid &id) const { return entriesOf(historyOf(id)); }
    // How many history snapshots of the skill are named after that revision.
    int snapshotsOf(const QUuid &id, qint64 revision) const
    {
        int count = 0;
        // The dash is part of the prefix, so revision 1 matches "1-..." but not "10-...".
        for (const QString &name : historyNames(id))
            if (name.startsWith(QString::number(revision) + QLatin1Char('-')))
                ++count;
        return count;
    }
    QStringList recoveryNames() const { return entriesOf(recovery()); }

    SkillManifest manifestIn(const QString &folder) const
    {
        const std::optional<SkillManifest> manifest = SkillManifest::fromJson(
            QJsonDocument::fromJson(readBytes(folder + QStringLiteral("/oruven.json"))).object());
        EXPECT_TRUE(manifest.has_value()) << folder.toStdString();
        // A missing or invalid manifest is already recorded as a failure; the default value lets
        // the test run on instead of throwing.
        return manifest.value_or(SkillManifest{});
    }

    static CreateSkillRequest request(const QString &slug, const QString &displayName = QStringLiteral("Demo"),
                                      const QString &category = {},
                                      std::optional<QString> skillMD = std::nullopt)
    {
        CreateSkillRequest request;
        request.slug = slug;
        request.displayName = displayName;
        request.summary = QStringLiteral("A summary");
        request.category = category;
        request.maturity = Maturity::draft;
        request.skillMD = std::move(skillMD);
        return request;
    }

    SkillDetail create(const QString &slug, std::optional<QString> skillMD = std::nullopt)
    {
        return wait(service->createSkill(request(slug, QStringLiteral("Demo"), {}, std::move(skillMD))));
    }

    // The result points into the given list, or is null when the id is absent, so the list must
    // outlive it.
    static const SkillSummary *findSkill(const QList<SkillSummary> &skills, const QUuid &id)
    {
        for (const SkillSummary &skill : skills)
            if (skill.id == id)
                return &skill;
        return nullptr;
    }
};

} // namespace oruven::testing
