#pragma once

#include <QStringList>

namespace oruven::BrandFontRegistrar {

// Registers the brand font "Oxanium" for this process only: the design
// system's faces, or else "Oxanium-Variable.ttf" from the resource bundle
// ("Fonts", then its root). A missing file or a refused registration is passed
// over; text asking for the family then falls back to the system font.
// (Named registerBrandFont because `register` is a C++ keyword.)
void registerBrandFont();

// The same with the faces to try given; answers how many were registered.
int registerBrandFont(const QStringList &faces);

} // namespace oruven::BrandFontRegistrar
