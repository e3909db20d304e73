#pragma once

#include <QString>
#include <QUuid>

namespace oruven::testing {

// The n-th of a run of fixed, valid UUIDs, for fixtures that name skills by number.
inline QUuid fixedID(int n)
{
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

} // namespace oruven::testing
