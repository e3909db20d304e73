/*
 * Registers the brand font by trying two sources in turn: the list overload counts the faces the
 * font database accepts, and the other overload goes to the resource bundle only when that count
 * is zero.
 */
#include "ORUVENApp/App/BrandFontRegistrar.h"

#include "ORUVENApp/App/ORUVENResources.h"
#include "ORUVENDesignSystem/Foundations/DesignSystem.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace oruven::BrandFontRegistrar {

int registerBrandFont(const QStringList &faces)
{
    int registered = 0;
    for (const QString &face : faces) {
        // addApplicationFont answers -1 on failure, so an id of 0 is a success.
        if (QFileInfo(face).isFile() && QFontDatabase::addApplicationFont(face) >= 0)
            ++registered;
    }
    return registered;
}

void registerBrandFont()
{
    // One accepted face is enough to skip the bundle.
    if (registerBrandFont(brandFontFiles()) > 0)
        return;
    const ResourceBundle &bundle = ORUVENResources::bundle();
    std::optional<QString> variable = bundle.path(QStringLiteral("Oxanium-Variable"), QStringLiteral("ttf"),
                                                  QStringLiteral("Fonts"));
    if (!variable)
        variable = bundle.path(QStringLiteral("Oxanium-Variable"), QStringLiteral("ttf"));
    if (variable)
        registerBrandFont({*variable});
}

} // namespace oruven::BrandFontRegistrar
