/*
 * Builds the application object first, since the start needs it, then loads the window and runs
 * the event loop.
 */
#include "ORUVENApp/App/ApplicationStart.h"

#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(ORUVENDesignSystemPlugin)
Q_IMPORT_QML_PLUGIN(ORUVENAppPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    oruven::ApplicationStart start;
    // Queued, because exit() has no effect before exec() runs.
    QObject::connect(&start.engine(), &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(EXIT_FAILURE); }, Qt::QueuedConnection);
    start.loadWindow();
    return app.exec();
}
