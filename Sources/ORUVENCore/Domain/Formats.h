#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

// Text forms of identifiers and dates as the workspace writes them.
namespace oruven {

// The 36-character form with upper-case hexadecimal digits in groups of
// 8-4-4-4-12 joined by hyphens, without braces.
QString uuidText(const QUuid &id);

// True when text is exactly the 36-character upper-case form of a UUID.
bool isCanonicalUuidText(const QString &text);

// The UUID of a 36-character 8-4-4-4-12 text (hexadecimal digits of either
// case); none for any other text (braces, other lengths, a bad digit).
std::optional<QUuid> parseUuidText(const QString &text);

// ISO-8601 in UTC with whole seconds: "2024-05-01T09:30:00Z". Any fraction
// of a second is dropped.
QString formatIsoDate(const QDateTime &date);

// Parses "YYYY-MM-DDTHH:MM:SS" followed by "Z" or an offset "+HH:MM" /
// "-HH:MM"; the result is in UTC. None for any other text or an invalid date.
std::optional<QDateTime> parseIsoDate(const QString &text);

// date as the workspace stores it: in UTC, truncated to whole seconds.
QDateTime wholeSecondsUtc(const QDateTime &date);

} // namespace oruven
