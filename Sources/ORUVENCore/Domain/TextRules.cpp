#include "ORUVENCore/Domain/TextRules.h"

#include <QHashFunctions>

#include <algorithm>

namespace oruven::TextRules {

namespace {

// No code point below U+0300 is changed by NFC, nor composes with what
// precedes it, so such texts are already in NFC.
bool isTriviallyComposed(QStringView text) noexcept
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; });
}

bool isAscii(QStringView text) noexcept
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Maps UTF-16 code units so that comparing them gives code point order:
// surrogates (supplementary planes) sort after every BMP code unit.
constexpr char32_t codePointOrderKey(char16_t unit) noexcept
{
    if (unit >= 0xE000)
        return char32_t(unit) - 0x800;
    if (unit >= 0xD800)
        return char32_t(unit) + 0x2000;
    return unit;
}

QCollator makeCollator(bool numeric)
{
    QCollator collator(comparisonLocale());
    collator.setNumericMode(numeric);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setIgnorePunctuation(false);
    return collator;
}

const QCollator &caseInsensitiveCollator()
{
    thread_local const QCollator collator = makeCollator(false);
    return collator;
}

bool isCased(char32_t ucs4) noexcept
{
    switch (QChar::category(ucs4)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
        return true;
    default:
        return QChar::isLower(ucs4) || QChar::isUpper(ucs4);
    }
}

bool isCaseIgnorable(char32_t ucs4) noexcept
{
    switch (ucs4) {
    case U'\'':
    case U'.':
    case U':':
    case U'^':
    case U'`':
    case 0x00A8:
    case 0x00AD:
    case 0x00AF:
    case 0x00B4:
    case 0x00B7:
    case 0x00B8:
    case 0x2018:
    case 0x2019:
    case 0x2024:
    case 0x2027:
        return true;
    default:
        break;
    }
    switch (QChar::category(ucs4)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        return false;
    }
}

} // namespace

QString canonical(const QString &text)
{
    if (isTriviallyComposed(text))
        return text;
    // Qt's composition takes time growing with the square of the text's length
    // when it holds many decomposed letters (seconds for a long SKILL.md written
    // in NFD). A character below U+0080 is a starter that never composes with
    // what precedes it and stops every reordering, so a long text is composed
    // piece by piece, each piece ending before such a character: the same result.
    constexpr qsizetype pieceLength = 2048;
    if (text.size() <= pieceLength)
        return text.normalized(QString::NormalizationForm_C);
    QString composed;
    composed.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = std::min(text.size(), start + pieceLength);
        while (end < text.size() && text.at(end).unicode() >= 0x80)
            ++end;
        composed += text.mid(start, end - start).normalized(QString::NormalizationForm_C);
        start = end;
    }
    return composed;
}

bool canonicallyEqual(const QString &lhs, const QString &rhs)
{
    if (lhs == rhs)
        return true;
    if (isTriviallyComposed(lhs) && isTriviallyComposed(rhs))
        return false;
    return canonical(lhs) == canonical(rhs);
}

bool canonicallyEqual(const QStringList &lhs, const QStringList &rhs)
{
    if (lhs.size() != rhs.size())
        return false;
    for (qsizetype i = 0; i < lhs.size(); ++i) {
        if (!canonicallyEqual(lhs.at(i), rhs.at(i)))
            return false;
    }
    return true;
}

size_t canonicalHash(const QString &text, size_t seed)
{
    return qHash(canonical(text), seed);
}

size_t canonicalHash(const QStringList &texts, size_t seed)
{
    size_t hash = hashCombine(seed, size_t(texts.size()));
    for (const QString &text : texts)
        hash = hashCombine(hash, canonicalHash(text));
    return hash;
}

int plainCompareComposed(QStringView lhs, QStringView rhs) noexcept
{
    const qsizetype common = std::min(lhs.size(), rhs.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t a = lhs.at(i).unicode();
        const char16_t b = rhs.at(i).unicode();
        if (a != b)
            return codePointOrderKey(a) < codePointOrderKey(b) ? -1 : 1;
    }
    if (lhs.size() == rhs.size())
        return 0;
    return lhs.size() < rhs.size() ? -1 : 1;
}

int plainCompare(const QString &lhs, const QString &rhs)
{
    return plainCompareComposed(canonical(lhs), canonical(rhs));
}

QLocale comparisonLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

const QCollator &standardCollator()
{
    thread_local const QCollator collator = makeCollator(true);
    return collator;
}

int standardCompare(const QString &lhs, const QString &rhs)
{
    return standardCollator().compare(lhs, rhs);
}

int localizedCaseInsensitiveCompare(const QString &lhs, const QString &rhs)
{
    return caseInsensitiveCollator().compare(lhs, rhs);
}

int caseInsensitiveCompare(const QString &lhs, const QString &rhs)
{
    return plainCompareComposed(canonical(lowercased(canonical(lhs))),
                                canonical(lowercased(canonical(rhs))));
}

bool caseInsensitiveEqual(const QString &lhs, const QString &rhs)
{
    return caseInsensitiveCompare(lhs, rhs) == 0;
}

QString folded(const QString &text)
{
    if (isAscii(text))
        return text.toLower();
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        if (c.isHighSurrogate() && i + 1 < decomposed.size() && decomposed.at(i + 1).isLowSurrogate()) {
            const char32_t ucs4 = QChar::surrogateToUcs4(c, decomposed.at(i + 1));
            if (QChar::category(ucs4) != QChar::Mark_NonSpacing) {
                stripped.append(c);
                stripped.append(decomposed.at(i + 1));
            }
            ++i;
            continue;
        }
        if (c.category() != QChar::Mark_NonSpacing)
            stripped.append(c);
    }
    return lowercased(stripped).normalized(QString::NormalizationForm_C);
}

bool standardContains(const QString &haystack, const QString &needle)
{
    if (needle.isEmpty())
        return true;
    if (isAscii(haystack) && isAscii(needle))
        return haystack.contains(needle, Qt::CaseInsensitive);
    return folded(haystack).contains(folded(needle));
}

QString lowercased(const QString &text)
{
    QString lower = text.toLower();
    if (!text.contains(QChar(0x03A3)))
        return lower;
    // Final sigma: a capital sigma that ends a word lower-cases to U+03C2.
    const QList<uint> source = text.toUcs4();
    QList<uint> result = lower.toUcs4();
    if (result.size() != source.size())
        return lower; // some mapping changed the length; keep Qt's result
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source.at(i) != 0x03A3)
            continue;
        bool casedBefore = false;
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (isCaseIgnorable(source.at(j)))
                continue;
            casedBefore = isCased(source.at(j));
            break;
        }
        bool casedAfter = false;
        for (qsizetype j = i + 1; j < source.size(); ++j) {
            if (isCaseIgnorable(source.at(j)))
                continue;
            casedAfter = isCased(source.at(j));
            break;
        }
        if (casedBefore && !casedAfter)
            result[i] = 0x03C2;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(result.constData()), result.size());
}

QString caseKey(const QString &text)
{
    return canonical(lowercased(text));
}

QString caselessKey(const QString &text)
{
    if (isAscii(text))
        return text.toLower();
    // Qt's own case folding is the simple one (one code point for one); the full
    // folding is reached through the full lower-case mapping (ẞ → ß), the full
    // upper-case one (ß → SS, ǅ → Ǆ, ﬀ → FF), the lower-case one again, then the
    // simple fold, which also takes the letters whose fold is their capital
    // (Cherokee) to one form.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    return decomposed.toLower().toUpper().toLower().toCaseFolded().normalized(QString::NormalizationForm_C);
}

bool isWhitespaceOrNewline(char32_t ucs4) noexcept
{
    if (ucs4 >= 0x09 && ucs4 <= 0x0D)
        return true;
    switch (ucs4) {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return ucs4 >= 0x2000 && ucs4 <= 0x200A;
    }
}

QString trimmed(const QString &text)
{
    // Every white-space character is in the BMP, so code units suffice.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhitespaceOrNewline(text.at(begin).unicode()))
        ++begin;
    while (end > begin && isWhitespaceOrNewline(text.at(end - 1).unicode()))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

} // namespace oruven::TextRules
