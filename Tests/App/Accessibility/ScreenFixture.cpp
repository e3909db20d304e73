/*
 * Shows application screens in a real Qt Quick window and compares their accessible elements with
 * tables of expectations. One application object and one QML engine serve the whole run, while
 * each test gets its own window, settings folder, service and model. makeModel has to run before
 * load, since load hands the current model to the screen it creates. Accessibility events are
 * gathered in a process-wide record emptied at the start of each test. Teardown goes from the
 * screen outward, with rounds of events in between, so that the model outlives the items bound to
 * it.
 */
#include "ScreenFixture.h"

#include "ORUVENApp/App/AccessibleItemStates.h"
#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENApp/App/BrandFontRegistrar.h"
#include "ORUVENDesignSystem/Foundations/DesignSystem.h"
#include "Support/FixedIDs.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QSettings>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtQml/QQmlExtensionPlugin>

// Statically linked QML plugins must be referenced by name; otherwise the linker can drop them and
// the QML imports fail at run time.
Q_IMPORT_QML_PLUGIN(ORUVENDesignSystemPlugin)
Q_IMPORT_QML_PLUGIN(ORUVENAppPlugin)

namespace oruven::testing {

namespace {

// Set by the environment's SetUp and null again after its TearDown; load and the fixture's
// TearDown rely on running in between.
QQmlEngine *sharedEngine = nullptr;

void recordEvent(QAccessibleEvent *event)
{
    QObject *object = event->object();
    // An event built from an interface carries no object, so it is taken from the interface. It
    // may still be null, and null is then recorded.
    if (!object) {
        if (QAccessibleInterface *iface = event->accessibleInterface())
            object = iface->object();
    }
    if (event->type() == QAccessible::Focus)
        accessibleEvents().focused.append(object);
    else if (event->type() == QAccessible::NameChanged)
        accessibleEvents().renamed.append(object);
}

// One application and one QML engine for every screen, with accessibility
// active from the start, as under a screen reader.
class QuickEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QGuiApplication keeps referring to argc and argv for its whole life, so they are static
        // rather than local.
        static int argc = 1;
        static char name[] = "ORUVENAccessibilityTests";
        static char *argv[] = {name, nullptr};
        // Qt Quick Controls reads the style when it is first loaded, so this has to come before
        // any QML is created.
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        app = new QGuiApplication(argc, argv);
        BrandFontRegistrar::registerBrandFont();
        // As the application's main does.
        installAccessibleItemStates();
        QAccessible::installUpdateHandler(recordEvent);
        // What the platform's bridge does when a screen reader connects.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        sharedEngine = new QQmlEngine;
        sharedEngine->addImportPath(QStringLiteral("qrc:/"));
        installDesignSystem(sharedEngine);
    }
    void TearDown() override
    {
        // The engine goes before the application object, which QML objects still need while they
        // are destroyed.
        delete sharedEngine;
        sharedEngine = nullptr;
        QAccessible::installUpdateHandler(nullptr);
        delete app;
        app = nullptr;
    }

private:
    QGuiApplication *app = nullptr;
};

// GoogleTest takes ownership of the environment. Registering during static initialisation puts it
// in place before the tests are run.
const auto *const registered = ::testing::AddGlobalTestEnvironment(new QuickEnvironment);

// Depth-first search testing the item before its children: with duplicate names, an ancestor wins
// over its descendants and an earlier sibling's branch over a later one.
QQuickItem *findNamed(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

AccessibleEvents &accessibleEvents()
{
    // Entries are QPointers, so an object destroyed after its event reads as null instead of
    // dangling.
    static AccessibleEvents events;
    return events;
}

void ScreenFixture::SetUp()
{
    accessibleEvents().clear();
    window = std::make_unique<QQuickWindow>();
    window->resize(1280, 800);
}

void ScreenFixture::TearDown()
{
    delete screen.data();
    // processEvents leaves deferred deletions alone when no event loop runs, so they are sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One more frame frees the scene graph's textures of the images the
    // screen showed (the software renderer frees them only at a later sync).
    if (window->isExposed()) {
        int frames = 0;
        QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [&frames] { ++frames; });
        // An idle window draws no frame by itself; the requested update is what brings the
        // frameSwapped signal awaited next.
        window->update();
        waitFor([&] { return frames > 0; });
    }
    window.reset();
    // Null when the test never called makeModel. Cancelling comes while the model still exists,
    // and the rounds below process what it sets off.
    if (service)
        service->cancelAll();
    // Several rounds, because handling one event or deletion can post further ones.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    sharedEngine->collectGarbage();
    model.reset();
    service.reset();
}

AppModel *ScreenFixture::makeModel(bool onboarded, const std::optional<WorkspaceOverview> &answer)
{
    service = std::make_shared<FakeWorkspaceService>();
    auto defaults = std::make_shared<QSettings>(folder.filePath(QStringLiteral("defaults.conf")), QSettings::IniFormat);
    defaults->setValue(onboardingCompletedKey(), onboarded);
    model = AppModel::make(service, QStringLiteral("/work/space"), QStringLiteral("/c"), QStringLiteral("/x"), defaults);
    // The shared pointer must stay the only owner: without this, the engine could take the model
    // for a JavaScript-owned object and delete it.
    QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
    // Without an answer the model is returned unstarted. With one, the wait ends when the
    // launching phase is left, whichever phase follows.
    if (answer) {
        model->startFromView();
        service->answer(service->last(), *answer);
        EXPECT_TRUE(waitFor([&] { return model->property("phaseName").toString() != QStringLiteral("launching"); }));
    }
    return model.get();
}

QQuickItem *ScreenFixture::load(const QString &body)
{
    const QString source = QStringLiteral("import QtQuick\nimport ORUVENApp\n") + body + QLatin1Char('\n');
    QQmlComponent component(sharedEngine);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/accessibility/Screen.qml")));
    // Initial properties are set before creation completes, so bindings to the model find it on
    // their first evaluation.
    QObject *object = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject *>(model.get())}});
    if (!object) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    screen = qobject_cast<QQuickItem *>(object);
    // This sets only the visual parent. The window does not own the screen, which is why TearDown
    // deletes it.
    screen->setParentItem(window->contentItem());
    screen->setSize(window->size());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->requestActivate();
    waitFor([&] { return window->isActive(); });
    QCoreApplication::processEvents();
    return screen;
}

bool ScreenFixture::waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 20000);
}

QQuickItem *ScreenFixture::named(const QString &name) const
{
    return findNamed(window->contentItem(), name);
}

void ScreenFixture::expectScreen(const char *where, const QList<Expected> &table)
{
    expectScreenWithin(where, nullptr, table);
}

void ScreenFixture::expectScreenWithin(const char *where, QQuickItem *root, const QList<Expected> &table)
{
    // Let pending polishes and bindings settle first.
    QCoreApplication::processEvents();
    const QList<AccessibleNode> nodes = tree();
    QList<AccessibleNode> scope;
    for (const AccessibleNode &node : nodes) {
        auto *item = qobject_cast<QQuickItem *>(node.object);
        // Climbs from the element towards the window: the loop stops at root for elements inside
        // it and ends with null for those outside. Elements that are not QQuickItems are left out
        // when a root is given.
        while (root && item && item != root)
            item = item->parentItem();
        if (!root || item)
            scope.append(node);
    }
    QStringList faults = unmetExpectations(scope, table);
    // Only the table is limited to the scope; the generic checks cover the whole tree.
    faults += genericFaults(window.get(), nodes);
    // Setting the variable reports a failure even without faults, as a way to get the tree
    // printed.
    if (!faults.isEmpty() || qEnvironmentVariableIsSet("ORUVEN_DUMP_TREE"))
        ADD_FAILURE_AT(__FILE__, __LINE__) << where << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString()
                                           << "\n--- tree ---\n" << describeTree(nodes).toStdString();
}

WorkspaceOverview ScreenFixture::overview(int active, int trashed, int attention)
{
    WorkspaceOverview overview;
    overview.workspaceURL = QStringLiteral("/work/space");
    overview.categories = SkillCategory::defaults();
    // With overview(3, 1, 1), skills 1 to 3 are active, skill 1 is drifted and skill 1000 is in
    // the trash. Trashed numbers start at 1000 to stay apart from the active ones.
    for (int i = 0; i < active; ++i)
        overview.skills.append(skill(i + 1, i < attention ? SyncState::drifted : SyncState::inSync));
    for (int i = 0; i < trashed; ++i)
        overview.trashedSkills.append(skill(1000 + i, SyncState::unknown));
    return overview;
}

SkillSummary ScreenFixture::skill(int n, SyncState state)
{
    SkillSummary s;
    s.id = fixedID(n);
    s.slug = QStringLiteral("skill-%1").arg(n);
    s.displayName = QStringLiteral("Skill %1").arg(n);
    s.category = QStringLiteral("development");
    s.syncState = state;
    s.revision = 1;
    return s;
}

// Uses the same id, slug, name and category as skill(n), so a detail answer matches the summary
// listed in the overview.
SkillDetail ScreenFixture::detail(int n, const QString &skillMD, const QStringList &files)
{
    SkillDetail d;
    d.manifest.id = fixedID(n);
    d.manifest.slug = QStringLiteral("skill-%1").arg(n);
    d.manifest.displayName = QStringLiteral("Skill %1").arg(n);
    d.manifest.category = QStringLiteral("development");
    d.manifest.revision = 1;
    d.syncState = SyncState::inSync;
    d.skillMD = skillMD;
    d.relativeFiles = files;
    return d;
}

void ScreenFixture::pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window.get(), Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

} // namespace oruven::testing
