#pragma once

#include "ORUVENCore/Domain/WorkspaceError.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace oruven::test {

// The violation carried by the invalidPath error that call throws, or none
// when it throws nothing.
inline std::optional<PathViolation> thrownViolation(const std::function<void()> &call)
{
    try {
        call();
    } catch (const ORUVENWorkspaceError &error) {
        EXPECT_EQ(error.kind(), ORUVENWorkspaceError::Kind::invalidPath);
        return error.pathViolation();
    }
    return std::nullopt;
}

// Texts built from UTF-16 code units, so embedded NULs survive.
inline QString fromUnits(std::u16string_view units)
{
    return QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()));
}

} // namespace oruven::test
