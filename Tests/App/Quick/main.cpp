#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENApp/App/AppModel.h"
#include "ORUVENApp/App/BrandFontRegistrar.h"
#include "ORUVENDesignSystem/Foundations/DesignSystem.h"
#include "Support/FakeWorkspaceService.h"
#include "Support/FixedIDs.h"

#include <QColor>
#include <QImage>
#include <QQuickItemGrabResult>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(ORUVENDesignSystemPlugin)
Q_IMPORT_QML_PLUGIN(ORUVENAppPlugin)

using namespace oruven;
using oruven::testing::FakeWorkspaceService;

// Makes models on a fake workspace service and answers its calls, for the
// views under test.
class Harness : public QObject
{
    Q_OBJECT

public:
    // A fresh model whose defaults store says whether the onboarding is done.
    Q_INVOKABLE QObject *makeModel(bool onboarded)
    {
        service = std::make_shared<FakeWorkspaceService>();
        auto defaults = std::make_shared<QSettings>(
            folder.filePath(QStringLiteral("defaults-%1.conf").arg(models.size())), QSettings::IniFormat);
        defaults->setValue(onboardingCompletedKey(), onboarded);
        auto model = AppModel::make(service, QStringLiteral("/work/space"), QStringLiteral("/c"),
                                    QStringLiteral("/x"), defaults);
        QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
        models.push_back(model);
        services.push_back(service);
        return model.get();
    }

    Q_INVOKABLE int callCount() const { return static_cast<int>(service->calls.size()); }
    Q_INVOKABLE int lastCall() const { return service->last(); }
    Q_INVOKABLE QString callText(int index) const { return service->calls.value(index).text(); }
    Q_INVOKABLE QString uuid(int n) const { return uuidText(id(n)); }
    // Where tests save pictures of what they show (ORUVEN_SHOT_FOLDER), or
    // empty: no pictures.
    Q_INVOKABLE QString shotFolder() const { return qEnvironmentVariable("ORUVEN_SHOT_FOLDER"); }
    // The colour (not premultiplied) of the pixel at (x, y) of a grabbed
    // picture (an item's grabToImage result), or an invalid colour outside it.
    Q_INVOKABLE QColor pixelAt(QObject *grabbed, int x, int y) const
    {
        const auto *result = qobject_cast<QQuickItemGrabResult *>(grabbed);
        const QImage picture = result ? result->image() : QImage();
        if (!picture.valid(x, y))
            return {};
        return picture.pixelColor(x, y);
    }
    // The last request the service received, field by field ("skillMD" only
    // when present).
    Q_INVOKABLE QVariantMap lastRequest() const
    {
        QVariantMap map;
        if (!service->lastRequest)
            return map;
        const CreateSkillRequest &r = *service->lastRequest;
        map.insert(QStringLiteral("slug"), r.slug);
        map.insert(QStringLiteral("displayName"), r.displayName);
        map.insert(QStringLiteral("summary"), r.summary);
        map.insert(QStringLiteral("category"), r.category);
        map.insert(QStringLiteral("tags"), r.tags);
        map.insert(QStringLiteral("maturity"), toRawValue(r.maturity));
        if (r.skillMD)
            map.insert(QStringLiteral("skillMD"), *r.skillMD);
        return map;
    }

    // An overview of `active` skills (the first `attention` of them drifted)
    // and `trashed` trashed ones.
    Q_INVOKABLE void answerOverview(int index, int active, int trashed, int attention)
    {
        WorkspaceOverview overview;
        overview.workspaceURL = QStringLiteral("/work/space");
        overview.categories = SkillCategory::defaults();
        for (int i = 0; i < active; ++i)
            overview.skills.append(skill(i + 1, i < attention ? SyncState::drifted : SyncState::inSync));
        for (int i = 0; i < trashed; ++i)
            overview.trashedSkills.append(skill(100000 + i, SyncState::unknown));
        service->answer(index, overview);
    }
    // An import plan with one single-source candidate and one unresolved
    // collision; their ids have letters, so that their case shows.
    Q_INVOKABLE void answerPlan(int index)
    {
        ImportPlan plan;
        plan.id = QUuid(QStringLiteral("c0ffee00-aaaa-4bbb-8ccc-000000000001"));
        ImportCandidate candidate;
        candidate.id = QUuid(QStringLiteral("c0ffee00-aaaa-4bbb-8ccc-0000000000a1"));
        candidate.slug = QStringLiteral("alpha");
        candidate.sourceURL = QStringLiteral("/c/alpha");
        plan.candidates.append(candidate);
        ImportCollision collision;
        collision.id = QUuid(QStringLiteral("c0ffee00-aaaa-4bbb-8ccc-0000000000b2"));
        collision.slug = QStringLiteral("beta");
        collision.claude = candidate;
        collision.claude.slug = collision.slug;
        collision.codex = collision.claude;
        collision.codex.source = TargetKind::codex;
        plan.collisions.append(collision);
        service->answer(index, plan);
    }
    // An overview of the given categories ({id, name, colorHex, isProtected})
    // and active skills ({n, category, maturity, name}; maturity "draft" and
    // name "Skill n" when left out).
    Q_INVOKABLE void answerCatalogue(int index, const QVariantList &categories, const QVariantList &skills)
    {
        WorkspaceOverview overview;
        overview.workspaceURL = QStringLiteral("/work/space");
        for (const QVariant &value : categories) {
            const QVariantMap c = value.toMap();
            overview.categories.append({c.value(QStringLiteral("id")).toString(),
                                        c.value(QStringLiteral("name")).toString(),
                                        c.value(QStringLiteral("colorHex")).toString(),
                                        c.value(QStringLiteral("isProtected")).toBool()});
        }
        for (const QVariant &value : skills) {
            const QVariantMap m = value.toMap();
            SkillSummary s = skill(m.value(QStringLiteral("n")).toInt(), SyncState::inSync);
            s.category = m.value(QStringLiteral("category")).toString();
            if (m.contains(QStringLiteral("maturity")))
                s.maturity =
                    maturityFromRawValue(m.value(QStringLiteral("maturity")).toString()).value_or(Maturity::draft);
            if (m.contains(QStringLiteral("name")))
                s.displayName = m.value(QStringLiteral("name")).toString();
            overview.skills.append(s);
        }
        service->answer(index, overview);
    }
    // An overview of one active skill per entry of `categories` (skill n + 1
    // in categories[n], named "Skill n + 1"), with the built-in categories.
    Q_INVOKABLE void answerSkillsIn(int index, const QStringList &categories)
    {
        WorkspaceOverview overview;
        overview.workspaceURL = QStringLiteral("/work/space");
        overview.categories = SkillCategory::defaults();
        for (int i = 0; i < categories.size(); ++i) {
            SkillSummary s = skill(i + 1, SyncState::inSync);
            s.category = categories.at(i);
            overview.skills.append(s);
        }
        service->answer(index, overview);
    }
    // An overview of plain records: each of `active` and `trashed` a map with
    // "n" (the number of its fixed id), "name", and optionally "category"
    // ("development"), "syncState" (a raw value, "inSync") and "revision" (1).
    Q_INVOKABLE void answerOverviewOf(int index, const QVariantList &active, const QVariantList &trashed)
    {
        WorkspaceOverview overview;
        overview.workspaceURL = QStringLiteral("/work/space");
        overview.categories = SkillCategory::defaults();
        const auto record = [](const QVariant &value) {
            const QVariantMap map = value.toMap();
            SkillSummary s = skill(map.value(QStringLiteral("n")).toInt(), SyncState::inSync);
            s.displayName = map.value(QStringLiteral("name"), s.displayName).toString();
            s.category = map.value(QStringLiteral("category"), s.category).toString();
            s.syncState = syncStateFromRawValue(map.value(QStringLiteral("syncState"), QStringLiteral("inSync")).toString())
                              .value_or(SyncState::unknown);
            s.revision = map.value(QStringLiteral("revision"), 1).toLongLong();
            return s;
        };
        for (const QVariant &value : active)
            overview.skills.append(record(value));
        for (const QVariant &value : trashed)
            overview.trashedSkills.append(record(value));
        service->answer(index, overview);
    }
    Q_INVOKABLE void answerDetail(int index, int n, int revision, const QString &notice = QString())
    {
        SkillDetail detail;
        detail.notice = notice;
        detail.manifest.id = id(n);
        detail.manifest.slug = QStringLiteral("skill-%1").arg(n);
        detail.manifest.displayName = QStringLiteral("Skill %1").arg(n);
        detail.manifest.revision = revision;
        detail.skillMD = QStringLiteral("# Skill %1").arg(n);
        service->answer(index, detail);
    }
    // An import plan of `candidates` candidates, one collision per entry of
    // `choices` ("" unresolved, "claude" or "codex"; ids uuid(500 + i), slugs
    // "twin-<i + 1>", or `longSlug` for the first when given) and `blocked`
    // blocked entries.
    Q_INVOKABLE void answerPlan(int index, int candidates, const QStringList &choices, int blocked,
                                const QString &longSlug = QString())
    {
        ImportPlan plan;
        plan.id = id(400);
        for (int i = 0; i < candidates; ++i) {
            ImportCandidate candidate;
            candidate.id = id(600 + i);
            candidate.slug = QStringLiteral("skill-%1").arg(i + 1);
            plan.candidates.append(candidate);
        }
        for (int i = 0; i < choices.size(); ++i) {
            ImportCollision collision;
            collision.id = id(500 + i);
            collision.slug = i == 0 && !longSlug.isEmpty() ? longSlug : QStringLiteral("twin-%1").arg(i + 1);
            collision.choice = collisionChoiceFromRawValue(choices.at(i));
            plan.collisions.append(collision);
        }
        for (int i = 0; i < blocked; ++i)
            plan.blocked.append(BlockedImport{TargetKind::claude, QStringLiteral("bad-%1").arg(i), QStringLiteral("link")});
        service->answer(index, plan);
    }
    Q_INVOKABLE void failCall(int index, const QString &sentence)
    {
        service->fail(index, ORUVENWorkspaceError::integrityFailure(sentence));
    }
    Q_INVOKABLE QString integrityText(const QString &sentence) const
    {
        return ORUVENWorkspaceError::integrityFailure(sentence).errorDescription();
    }
    // Ends every pending call, and the calls that their failures start.
    Q_INVOKABLE void finishAll()
    {
        for (int round = 0; round < 20; ++round) {
            qsizetype pending = 0;
            for (const auto &s : services) {
                pending += s->pendingCount();
                s->cancelAll();
            }
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (pending == 0)
                return;
        }
    }

private:
    static QUuid id(int n) { return oruven::testing::fixedID(n); }
    static SkillSummary skill(int n, SyncState state)
    {
        SkillSummary s;
        s.id = id(n);
        s.slug = QStringLiteral("skill-%1").arg(n);
        s.displayName = QStringLiteral("Skill %1").arg(n);
        s.category = QStringLiteral("development");
        s.syncState = state;
        return s;
    }

    QTemporaryDir folder;
    std::shared_ptr<FakeWorkspaceService> service = std::make_shared<FakeWorkspaceService>();
    std::vector<std::shared_ptr<FakeWorkspaceService>> services;
    std::vector<std::shared_ptr<AppModel>> models;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        BrandFontRegistrar::registerBrandFont();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        installDesignSystem(engine);
        harness = std::make_unique<Harness>();
        QQmlEngine::setObjectOwnership(harness.get(), QQmlEngine::CppOwnership);
        qmlRegisterSingletonInstance("ORUVENTest", 1, 0, "Harness", harness.get());
    }
    void cleanupTestCase()
    {
        // Pending calls end, so that their tasks release the models.
        harness->finishAll();
    }

private:
    std::unique_ptr<Harness> harness;
};

QUICK_TEST_MAIN_WITH_SETUP(ORUVENAppQuickTests, Setup)

#include "main.moc"
