#include "ORUVENApp/App/AccessibleItemStates.h"
#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENApp/App/AppModel.h"
#include "ORUVENApp/App/BrandFontRegistrar.h"
#include "ORUVENApp/App/QtTranslations.h"
#include "ORUVENDesignSystem/Foundations/DesignSystem.h"
#include "ORUVENInfrastructure/Workspace/DefaultWorkspaceLocator.h"
#include "ORUVENInfrastructure/Workspace/FileSystem.h"
#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

Q_IMPORT_QML_PLUGIN(ORUVENDesignSystemPlugin)
Q_IMPORT_QML_PLUGIN(ORUVENAppPlugin)

int main(int argc, char *argv[])
{
    // As many open files as the system lets this user have: the desktop's usual soft
    // limit of 1,024 is soon reached by the parallel reads of a large library.
    oruven::fs::raiseOpenFileLimit();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    oruven::installAccessibleItemStates();
    // Qt's own dialogs speak French too, where Qt's catalogues are installed.
    oruven::QtTranslations::installFrench(app);

    // The process's locator, its one workspace service and the environment.
    const oruven::DefaultWorkspaceLocator locator(QDir::homePath());
    auto service = std::make_shared<oruven::LocalWorkspaceService>();
    const oruven::AppEnvironment environment = oruven::AppEnvironment::live(locator, service);
    oruven::BrandFontRegistrar::registerBrandFont();

    // The window's model outlives the engine that shows it.
    const std::shared_ptr<oruven::AppModel> model = environment.makeAppModel();
    QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    oruven::installDesignSystem(&engine);
    engine.setInitialProperties({{QStringLiteral("appModel"), QVariant::fromValue(model.get())}});
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(EXIT_FAILURE); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/ORUVENApp/Features/Root/Main.qml")));
    const int status = app.exec();
    // Let a running workspace operation end before the service goes away.
    model->finishPendingTasks();
    return status;
}
