#pragma once

#include <QByteArray>
#include <QString>

namespace oruven {

// What becomes of a byte-order mark at the very start of the bytes. Each caller
// says which it needs: a name or a SKILL.md text is kept exactly as stored (keep),
// a text only searched for its lines drops it (drop).
enum class LeadingByteOrderMark { keep, drop };

struct DecodedUtf8
{
    QString text;        // invalid sequences become U+FFFD
    bool valid = true;   // the bytes were valid UTF-8
};

// The workspace's one UTF-8 decoder: strict, stateless.
DecodedUtf8 decodeUtf8(const QByteArray &bytes, LeadingByteOrderMark mark);

} // namespace oruven
