/*
 * Runs the QML tests of the skill screens against real app models whose workspace service is a
 * fake. The setup object prepares the style, fonts and engine, then publishes one harness as a QML
 * singleton. QML asks the harness for a model, lets it issue service calls, and answers or fails
 * those calls by index. The index methods work on the service of the newest model, so a test
 * should finish with one model before making the next. At the end, outstanding calls are cancelled
 * while the models still exist.
 */
#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENApp/App/AppModel.h"
#include "ORUVENApp/App/BrandFontRegistrar.h"
#include "ORUVENDesignSystem/Foundations/DesignSystem.h"
#include "Support/FakeWorkspaceService.h"
#include "Support/FixedIDs.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

#include <memory>
#include <vector>

// With static plugins, these macros pull the QML modules into the program and register them;
// without a reference the linker could leave them out.
Q_IMPORT_QML_PLUGIN(ORUVENDesignSystemPlugin)
Q_IMPORT_QML_PLUGIN(ORUVENAppPlugin)

using namespace oruven;
using oruven::testing::FakeWorkspaceService;

// Makes models on a fake workspace service and answers its calls, for the
// new-skill sheet and the skill editor under test.
class SkillHarness : public QObject
{
    Q_OBJECT

public:
    // A ready model whose overview holds `active` skills in the built-in
    // categories, or, with `withoutDevelopment`, in a list lacking
    // "development".
    Q_INVOKABLE QObject *makeReadyModel(int active, bool withoutDevelopment = false)
    {
        // A fresh service per model gives each one its own call list, so indexes from an earlier
        // model mean nothing here.
        service = std::make_shared<FakeWorkspaceService>();
        // The number of models made so far names the settings file: the first model uses
        // defaults-0.conf, the second defaults-1.conf, so settings don't carry over between
        // models.
        auto defaults = std::make_shared<QSettings>(
            folder.filePath(QStringLiteral("defaults-%1.conf").arg(models.size())), QSettings::IniFormat);
        // Set before the model is made, so that it finds onboarding already completed when it
        // reads its settings.
        defaults->setValue(onboardingCompletedKey(), true);
        auto model = AppModel::make(service, QStringLiteral("/work/space"), QStringLiteral("/c"),
                                    QStringLiteral("/x"), defaults);
        // A parentless object returned from an invokable would otherwise belong to the QML engine,
        // whose garbage collector could delete it while the shared pointer still holds it.
        QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
        // The harness keeps both model and service until it is destroyed, since QML gets just a
        // raw pointer and finishAll must reach the earlier services too.
        models.push_back(model);
        services.push_back(service);
        model->startFromView();
        // Starting the view leaves a load pending; answering that latest call with the overview is
        // what makes the model ready.
        service->answer(service->last(), overview(active, withoutDevelopment));
        return model.get();
    }

    Q_INVOKABLE int callCount() const { return static_cast<int>(service->calls.size()); }
    Q_INVOKABLE int lastCall() const { return service->last(); }
    // value gives a default-constructed call for an index out of range, so a wrong index shows up
    // as empty text in the QML comparison.
    Q_INVOKABLE QString callText(int index) const { return service->calls.value(index).text(); }
    Q_INVOKABLE QString callName(int index) const { return service->calls.value(index).name; }
    Q_INVOKABLE QStringList callArguments(int index) const { return service->calls.value(index).arguments; }
    Q_INVOKABLE QString uuid(int n) const { return uuidText(oruven::testing::fixedID(n)); }

    // Flattens the last creation request into a map QML can compare. The map is empty when no
    // request was made, and the skill text is reported just as present or absent.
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
        map.insert(QStringLiteral("hasSkillMD"), r.skillMD.has_value());
        return map;
    }

    Q_INVOKABLE void answerOverview(int index, int active) { service->answer(index, overview(active, false)); }

    // The detail of skill n; `fields` may set displayName, category,
    // maturity, syncState, revision, skillMD and relativeFiles.
    Q_INVOKABLE void answerDetail(int index, int n, const QVariantMap &fields)
    {
        service->answer(index, detail(n, fields));
    }
    Q_INVOKABLE void failCall(int index, const QString &sentence)
    {
        service->fail(index, ORUVENWorkspaceError::integrityFailure(sentence));
    }
    // Opens skill n in `model`, answering its load with `fields`.
    Q_INVOKABLE void openSkill(QObject *model, int n, const QVariantMap &fields)
    {
        // The cast is unchecked, so the object must be an AppModel. It must also be the newest
        // one, because the answer on the next line goes to the current service.
        static_cast<AppModel *>(model)->selectSkill(uuid(n));
        service->answer(service->last(), detail(n, fields));
    }

    // Cancelling a call can make a model issue another, so this repeats until a round starts with
    // nothing pending. The limit of 20 rounds keeps a model that retries forever from hanging the
    // run.
    Q_INVOKABLE void finishAll()
    {
        for (int round = 0; round < 20; ++round) {
            qsizetype pending = 0;
            for (const auto &s : services) {
                // Counted before cancelling, so a round that had to cancel something is followed
                // by another that confirms the quiet.
                pending += s->pendingCount();
                s->cancelAll();
            }
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::processEvents();
                // processEvents does not deliver deferred deletions by itself here, so they are
                // sent explicitly to let deleteLater take effect.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (pending == 0)
                return;
        }
    }

private:
    static WorkspaceOverview overview(int active, bool withoutDevelopment)
    {
        WorkspaceOverview overview;
        overview.workspaceURL = QStringLiteral("/work/space");
        overview.categories = SkillCategory::defaults();
        // Relies on "development" being the first default category.
        if (withoutDevelopment)
            overview.categories.removeFirst();
        for (int i = 0; i < active; ++i) {
            SkillSummary s;
            // Numbers start at 1 to agree with detail: the first row is fixedID(1), "skill-1", the
            // same skill as detail(1, ...).
            s.id = oruven::testing::fixedID(i + 1);
            s.slug = QStringLiteral("skill-%1").arg(i + 1);
            s.displayName = QStringLiteral("Skill %1").arg(i + 1);
            s.category = QStringLiteral("development");
            s.syncState = SyncState::inSync;
            overview.skills.append(s);
        }
        return overview;
    }
    static SkillDetail detail(int n, const QVariantMap &fields)
    {
        SkillDetail d;
        d.manifest.id = oruven::testing::fixedID(n);
        d.manifest.slug = QStringLiteral("skill-%1").arg(n);
        d.manifest.displayName = fields.value(QStringLiteral("displayName"), QStringLiteral("Skill %1").arg(n)).toString();
        d.manifest.category = fields.value(QStringLiteral("category"), QStringLiteral("development")).toString();
        // A maturity that is absent or not recognised falls back to draft; the sync state below
        // falls back to inSync the same way.
        d.manifest.maturity = maturityFromRawValue(fields.value(QStringLiteral("maturity")).toString()).value_or(Maturity::draft);
        d.manifest.revision = fields.value(QStringLiteral("revision"), 1).toLongLong();
        d.syncState = syncStateFromRawValue(fields.value(QStringLiteral("syncState")).toString()).value_or(SyncState::inSync);
        d.skillMD = fields.value(QStringLiteral("skillMD"), QStringLiteral("# Skill %1\n").arg(n)).toString();
        d.relativeFiles = fields.contains(QStringLiteral("relativeFiles"))
                              ? fields.value(QStringLiteral("relativeFiles")).toStringList()
                              : QStringList{QStringLiteral("SKILL.md"), QStringLiteral("oruven.json")};
        return d;
    }

    // Declared first and so destroyed last, which keeps the settings files' folder in place until
    // the models are gone.
    QTemporaryDir folder;
    // Starts with a service so that callCount works, giving 0, before a model has been made.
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
        // Qt Quick Controls reads the style when it is first loaded, so it has to be chosen before
        // an engine loads any QML.
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        BrandFontRegistrar::registerBrandFont();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        installDesignSystem(engine);
        harness = std::make_unique<SkillHarness>();
        // The unique pointer owns the harness; the engine must not delete it as well.
        QQmlEngine::setObjectOwnership(harness.get(), QQmlEngine::CppOwnership);
        qmlRegisterSingletonInstance("ORUVENSkillTest", 1, 0, "Harness", harness.get());
    }
    // Runs after the last test, while the harness and its models are still alive to receive the
    // cancellations.
    void cleanupTestCase() { harness->finishAll(); }

private:
    std::unique_ptr<SkillHarness> harness;
};

QUICK_TEST_MAIN_WITH_SETUP(ORUVENSkillQuickTests, Setup)

#include "main.moc"
