/*
 * Decodes UTF-8 in one call, reporting malformed bytes in valid instead of throwing.
 */
#include "TextDecoding.h"

#include <QStringDecoder>

namespace oruven {

DecodedUtf8 decodeUtf8(const QByteArray &bytes, LeadingByteOrderMark mark)
{
    QStringDecoder::Flags flags = QStringDecoder::Flag::Stateless;
    if (mark == LeadingByteOrderMark::keep)
        flags |= QStringDecoder::Flag::ConvertInitialBom;
    QStringDecoder decoder(QStringDecoder::Utf8, flags);
    DecodedUtf8 decoded;
    decoded.text = decoder(bytes);
    // Asked after the assignment, which is what runs the conversion.
    decoded.valid = !decoder.hasError();
    return decoded;
}

} // namespace oruven
