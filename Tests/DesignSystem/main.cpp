/*
 * Runs the QML tests with the design system in place: the Basic style and the brand fonts are set
 * before an engine exists, then the engine gets the import path and the design system.
 */
#include <QFontDatabase>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

#include "ORUVENDesignSystem/Foundations/DesignSystem.h"

Q_IMPORT_QML_PLUGIN(ORUVENDesignSystemPlugin)

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        for (const QString &file : oruven::brandFontFiles())
            QFontDatabase::addApplicationFont(file);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        oruven::installDesignSystem(engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(DesignSystem, Setup)

#include "main.moc"
