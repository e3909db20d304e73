#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QList>
#include <QMetaEnum>
#include <QString>

#include <optional>
#include <type_traits>

// Generic support for the enumerations whose raw values are their case
// names. An enumeration opts in by specialising IsDomainEnum; it must be a
// Q_ENUM whose keys are the case names in declaration order.
namespace oruven {

template <typename E>
struct IsDomainEnum : std::false_type
{
};

template <typename E>
concept DomainEnum = std::is_enum_v<E> && IsDomainEnum<E>::value;

namespace detail {

template <DomainEnum E>
struct EnumTable
{
    QList<E> cases;
    QList<QString> rawValues;

    static const EnumTable &instance()
    {
        static const EnumTable table = [] {
            EnumTable t;
            const QMetaEnum meta = QMetaEnum::fromType<E>();
            for (int i = 0; i < meta.keyCount(); ++i) {
                t.cases.append(static_cast<E>(meta.value(i)));
                t.rawValues.append(QString::fromLatin1(meta.key(i)));
            }
            return t;
        }();
        return table;
    }
};

} // namespace detail

// Every case in declaration order.
template <DomainEnum E>
const QList<E> &allCases()
{
    return detail::EnumTable<E>::instance().cases;
}

// The raw value of a case: its name.
template <DomainEnum E>
QString toRawValue(E value)
{
    const auto &table = detail::EnumTable<E>::instance();
    const qsizetype index = table.cases.indexOf(value);
    return index < 0 ? QString() : table.rawValues.at(index);
}

// The case whose raw value equals text exactly (case-sensitive, no trimming).
template <DomainEnum E>
std::optional<E> fromRawValue(const QString &text)
{
    const auto &table = detail::EnumTable<E>::instance();
    for (qsizetype i = 0; i < table.rawValues.size(); ++i) {
        if (table.rawValues.at(i) == text)
            return table.cases.at(i);
    }
    return std::nullopt;
}

// JSON form: a JSON string holding the raw value.
template <DomainEnum E>
QJsonValue toJson(E value)
{
    return QJsonValue(toRawValue(value));
}

// Decodes the JSON form; none for a value that is not a string or a string
// that is no raw value.
template <DomainEnum E>
std::optional<E> enumFromJson(const QJsonValue &json)
{
    if (!json.isString())
        return std::nullopt;
    return fromRawValue<E>(json.toString());
}

template <DomainEnum E>
size_t qHash(E value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<std::underlying_type_t<E>>(value), seed);
}

} // namespace oruven
