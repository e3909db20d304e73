#pragma once

#include <QString>

namespace oruven::ORUVENProduct {

// The product name: window title, default workspace folder name and the
// display name written into a new workspace's metadata file.
inline const QString name = QStringLiteral("ORUVEN");

} // namespace oruven::ORUVENProduct
