#include "FrenchNumbers.h"

#include <QLocale>

#include <cmath>
#include <algorithm>

namespace oruven {

QString formattedCount(qint64 count)
{
    return QLocale(QLocale::French, QLocale::France).toString(count);
}

QString FrenchNumbers::count(double value) const
{
    // QML numbers are doubles: anything that is not a whole number of the 64-bit
    // range is brought into it rather than converted undefinedly.
    if (std::isnan(value))
        value = 0;
    constexpr double largest = 9.2e18;
    return formattedCount(static_cast<qint64>(std::trunc(std::clamp(value, -largest, largest))));
}

} // namespace oruven
