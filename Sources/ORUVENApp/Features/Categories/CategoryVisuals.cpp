/*
 * Converts between stored colour texts and QColor, and finds the picture of a category. A category
 * id passes through rowFor(), whose row names both a bitmap and a symbol, so the two stay paired.
 * artwork() tries the bitmap; when that gives a null image, image() draws the symbol itself, while
 * artworkSource() returns an empty text and leaves the symbol to QML.
 */
#include "ORUVENApp/Features/Categories/CategoryVisuals.h"

#include "ORUVENDesignSystem/Foundations/Symbols.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace oruven {

namespace {

// Other white space, such as a tab, is not trimmed here; oruvenHex() skips it at the start only.
bool isTrimmed(QChar c) { return c == QLatin1Char('#') || c == QLatin1Char(' '); }

// The value 0 to 15, or -1 for any other character, since 0 is itself a digit.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QColor Color::oruvenHex(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;

    qsizetype i = begin;
    while (i < end && text[i].isSpace())
        ++i;
    // The length test comes first so that text[i + 2] exists. Without a digit after it, "0x" is no
    // prefix: the 0 is read and reading stops at the x.
    if (i + 2 < end && text[i] == QLatin1Char('0') && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))
        && hexDigit(text[i + 2]) >= 0)
        i += 2;
    // Digits beyond sixteen shift the first ones out; only the low 24 bits count.
    std::uint64_t value = 0;
    for (; i < end; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            break;
        value = (value << 4) | std::uint64_t(digit);
    }
    // "FF571A" gives 255, 87, 26. A short text is not widened: "ABC" is 0x000ABC, hence 0, 10,
    // 188.
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

QString Color::hexText(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("21D6D1");
    // An extended-range colour keeps components outside 0...1; any other
    // colour model (HSV, CMYK...) is converted to sRGB first.
    const QColor rgb = color.spec() == QColor::ExtendedRgb ? color : color.toRgb();
    // 0.5 becomes 127.5, then 128, written "80". Two digits are a minimum width: an extended
    // component of 1.2 becomes 306, written "132".
    const auto component = [](float c) { return static_cast<unsigned>(std::lround(double(c) * 255.0)); };
    return QString::asprintf("%02X%02X%02X", component(rgb.redF()), component(rgb.greenF()), component(rgb.blueF()));
}

namespace {

struct VisualRow
{
    const char16_t *id;
    const char *artwork;
    const char *icon;
};

constexpr VisualRow visualRows[] = {
    {u"development", "OruvenCategoryDevelopment", "chevron.left.forwardslash.chevron.right"},
    {u"quality", "OruvenCategoryQuality", "checkmark.seal"},
    {u"operations", "OruvenCategoryOperations", "gearshape.2"},
    {u"design", "OruvenCategoryDesign", "paintpalette"},
    {u"knowledge", "OruvenCategoryKnowledge", "brain.head.profile"},
};
// Kept out of the table because its id is never compared: "other", an empty id and an unknown id
// all end here.
constexpr VisualRow otherRow = {u"", "OruvenCategoryOther", "sparkles"};

// The comparison is case-sensitive, so "Design" gets otherRow. The reference points to a constant
// that lives as long as the program.
const VisualRow &rowFor(const QString &categoryID)
{
    for (const VisualRow &row : visualRows) {
        if (categoryID == QStringView(row.id))
            return row;
    }
    return otherRow;
}

} // namespace

QString CategoryVisuals::artworkName(const QString &categoryID)
{
    return QString::fromLatin1(rowFor(categoryID).artwork);
}

QString CategoryVisuals::icon(const QString &categoryID)
{
    return QString::fromLatin1(rowFor(categoryID).icon);
}

QImage CategoryVisuals::artwork(const QString &categoryID, const ResourceBundle &bundle)
{
    const std::optional<QString> path = bundle.path(artworkName(categoryID), QStringLiteral("png"));
    if (!path)
        return QImage();
    // read() gives a null image on failure, so callers handle a damaged file just like a missing
    // one.
    QImageReader reader(*path, "png");
    return reader.read();
}

QImage CategoryVisuals::image(const QString &categoryID, const QColor &symbolColor, int symbolSide,
                              const ResourceBundle &bundle)
{
    QImage bitmap = artwork(categoryID, bundle);
    // The bitmap keeps its own size and colours; symbolColor and symbolSide matter only for the
    // symbol.
    if (!bitmap.isNull())
        return bitmap;
    return SymbolTable::shared().render(icon(categoryID), symbolColor, symbolSide);
}

QRectF CategoryVisuals::fillSource(const QSizeF &picture, const QSizeF &frame)
{
    // Also rules out a division by zero below.
    if (picture.isEmpty() || frame.isEmpty())
        return {};
    // Scale to fill: the larger of the two ratios; what overflows is cut
    // evenly on both sides.
    const qreal scale = std::max(frame.width() / picture.width(), frame.height() / picture.height());
    // The frame measured in picture units. A 200 x 100 picture in a 50 x 50 frame has scale 0.5,
    // so 100 x 100 is shown, starting at x 50, y 0.
    const QSizeF shown(frame.width() / scale, frame.height() / scale);
    return {(picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2, shown.width(),
            shown.height()};
}

QString CategoryVisualsFunctions::artworkSource(const QString &categoryID) const
{
    const ResourceBundle &bundle = ORUVENResources::bundle();
    // Decoded only as a test, so that a file that exists but cannot be read also leads to the
    // symbol.
    if (CategoryVisuals::artwork(categoryID, bundle).isNull())
        return QString();
    return bundle.url(CategoryVisuals::artworkName(categoryID), QStringLiteral("png")).value_or(QString());
}

} // namespace oruven
