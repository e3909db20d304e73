// Renders every design-system component in its states to PNG files, one per
// page: gallery [--out DIR] (default: the current folder).
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include "ORUVENDesignSystem/Foundations/DesignSystem.h"

Q_IMPORT_QML_PLUGIN(ORUVENDesignSystemPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    for (const QString &file : oruven::brandFontFiles())
        QFontDatabase::addApplicationFont(file);

    QString outDir = QDir::currentPath();
    const QStringList args = app.arguments();
    const int outIndex = int(args.indexOf(QStringLiteral("--out")));
    if (outIndex >= 0 && outIndex + 1 < args.size())
        outDir = args.at(outIndex + 1);
    QDir().mkpath(outDir);

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    oruven::installDesignSystem(view.engine());
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.show();
    view.requestActivate();

    QQuickItem *root = view.rootObject();
    const int pages = root->property("pageCount").toInt();
    int failures = 0;
    for (int page = 0; page < pages; ++page) {
        root->setProperty("page", page);
        // Let animations settle (press/disable looks last 0.16 s).
        QEventLoop loop;
        QTimer::singleShot(400, &loop, &QEventLoop::quit);
        loop.exec();
        const QImage image = view.grabWindow();
        const QString name = root->property("pageName").toString();
        const QString path = QDir(outDir).filePath(QStringLiteral("gallery-%1-%2.png").arg(page, 2, 10, QLatin1Char('0')).arg(name));
        if (image.isNull() || !image.save(path))
            ++failures;
    }
    // Tear the scene down while the event loop can still run the deferred
    // deletions of its textures.
    view.setSource(QUrl());
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failures == 0 ? 0 : 1;
}
