/*
 * Sets up an engine for the module's QML and lists the bundled font files.
 */
#include "DesignSystem.h"

#include "ReduceMotion.h"
#include "Symbols.h"

#include <QQmlEngine>

namespace oruven {

void installDesignSystem(QQmlEngine *engine)
{
    // Comes before the null check, so the desktop is asked even when there is no engine.
    DesktopMotionSetting::instance();
    if (!engine)
        return;
    // Installing twice on one engine keeps the first provider.
    const QString id = QString::fromLatin1(SymbolImageProvider::providerId);
    if (!engine->imageProvider(id))
        engine->addImageProvider(id, new SymbolImageProvider); // the engine owns it
}

QStringList brandFontFiles()
{
    static const char *const faces[] = {"ExtraLight", "Light", "Regular", "Medium",
                                        "SemiBold", "Bold", "ExtraBold"};
    QStringList files;
    for (const char *face : faces)
        files << QStringLiteral(":/ORUVENDesignSystem/Fonts/Oxanium-%1.ttf").arg(QLatin1String(face));
    return files;
}

} // namespace oruven
