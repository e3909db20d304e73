#pragma once

#include <QStringList>

class QQmlEngine;

namespace oruven {

// Prepares an engine for the ORUVENDesignSystem module: the symbol image
// provider, and the desktop's reduce-motion setting read once.
void installDesignSystem(QQmlEngine *engine);

// Resource paths of the seven Oxanium faces (weights 200 to 800), to register
// with QFontDatabase::addApplicationFont.
QStringList brandFontFiles();

} // namespace oruven
