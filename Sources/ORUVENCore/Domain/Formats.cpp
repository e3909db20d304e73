/*
 * Converts UUIDs and dates to and from their stored text. Parsing is strict: the length and the
 * separators are checked before a value is built, and other text gives no value instead of a
 * guess. Writing normalises, with upper-case UUIDs and dates in UTC cut to whole seconds, so what
 * the format functions write for ordinary values can be read back by the parse functions.
 */
#include "ORUVENCore/Domain/Formats.h"

#include <QDate>
#include <QTime>

namespace oruven {

namespace {

bool isHexDigit(QChar c) noexcept
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool isDigit(QChar c) noexcept
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The value of count decimal digits at text[from], or -1.
int digitsValue(const QString &text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        // Stops at the first character that is no ASCII digit. A valid result can't be negative,
        // which leaves -1 free to mean failure.
        if (!isDigit(text.at(i)))
            return -1;
        value = value * 10 + (text.at(i).unicode() - u'0');
    }
    return value;
}

bool isUuidShape(const QString &text, bool upperOnly)
{
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const QChar c = text.at(i);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if (!isHexDigit(c) || (upperOnly && c.unicode() >= u'a')) {
            return false;
        }
    }
    return true;
}

} // namespace

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

bool isCanonicalUuidText(const QString &text)
{
    return isUuidShape(text, true);
}

std::optional<QUuid> parseUuidText(const QString &text)
{
    // QUuid::fromString also takes text in braces and answers bad text with a null UUID, so the
    // shape is checked first.
    if (!isUuidShape(text, false))
        return std::nullopt;
    return QUuid::fromString(text);
}

QDateTime wholeSecondsUtc(const QDateTime &date)
{
    if (!date.isValid())
        return date;
    const qint64 msecs = date.toMSecsSinceEpoch();
    // Integer division rounds towards zero, which is too late for negative times: -1500 ms gives
    // -1 with remainder -500, and the step below makes it -2.
    qint64 seconds = msecs / 1000;
    if (msecs % 1000 < 0)
        --seconds; // floor for dates before 1970
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

QString formatIsoDate(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    return wholeSecondsUtc(date).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> parseIsoDate(const QString &text)
{
    // YYYY-MM-DDTHH:MM:SS then Z or +HH:MM / -HH:MM
    if (text.size() != 20 && text.size() != 25)
        return std::nullopt;
    if (text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u'T' || text.at(13) != u':'
        || text.at(16) != u':')
        return std::nullopt;
    const int year = digitsValue(text, 0, 4);
    const int month = digitsValue(text, 5, 2);
    const int day = digitsValue(text, 8, 2);
    const int hour = digitsValue(text, 11, 2);
    const int minute = digitsValue(text, 14, 2);
    const int second = digitsValue(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    int offsetSeconds = 0;
    if (text.size() == 20) {
        if (text.at(19) != u'Z')
            return std::nullopt;
    } else {
        const QChar sign = text.at(19);
        if ((sign != u'+' && sign != u'-') || text.at(22) != u':')
            return std::nullopt;
        const int offsetHours = digitsValue(text, 20, 2);
        const int offsetMinutes = digitsValue(text, 23, 2);
        if (offsetHours < 0 || offsetMinutes < 0 || offsetHours > 18 || offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (sign == u'-' ? -1 : 1);
    }
    // QDate and QTime check the ranges that the digits alone can't, such as 30 February, hour 24
    // or second 60.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The offset is how far local time is ahead of UTC, so it is subtracted: 09:30:00+02:00 has an
    // offset of 7200 and becomes 07:30:00 UTC.
    const QDateTime utc = QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
    if (!utc.isValid())
        return std::nullopt;
    return utc;
}

} // namespace oruven
