#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>

// The text rules shared by every layer:
// - equality is Unicode canonical equivalence (compare and hash NFC forms);
// - "plain text order" compares the Unicode scalar values of the NFC forms,
//   case-sensitively, independent of any locale (byte order for ASCII);
// - the "standard" order is the locale-aware order a file browser uses
//   (case-insensitive, runs of digits by numeric value);
// - lower-casing is the Unicode default mapping, independent of the locale;
// - trimming removes Unicode white space and line breaks at both ends only.
namespace oruven::TextRules {

// --- Canonical equivalence -------------------------------------------------

// The NFC form of text (returns text itself when it is already composed).
QString canonical(const QString &text);

// True when both texts are the same Unicode text up to canonical equivalence.
bool canonicallyEqual(const QString &lhs, const QString &rhs);
bool canonicallyEqual(const QStringList &lhs, const QStringList &rhs);

// Hashes agreeing with canonicallyEqual.
size_t canonicalHash(const QString &text, size_t seed = 0);
size_t canonicalHash(const QStringList &texts, size_t seed = 0);

// Order-dependent combination of hash values (boost-style).
constexpr size_t hashCombine(size_t seed, size_t value) noexcept
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// --- Plain text order --------------------------------------------------------

// <0, 0, >0 comparing the Unicode scalar values of the NFC forms.
int plainCompare(const QString &lhs, const QString &rhs);
// Same, on texts the caller already holds in NFC (no normalisation).
int plainCompareComposed(QStringView lhs, QStringView rhs) noexcept;
inline bool plainLess(const QString &lhs, const QString &rhs) { return plainCompare(lhs, rhs) < 0; }

// --- Locale-aware comparisons ------------------------------------------------

// The locale for locale-aware comparisons: the system locale unless it is the
// C/POSIX locale (under which collation ignores numeric mode), else en_US.
QLocale comparisonLocale();

// A collator for the "standard" order: numeric mode, case-insensitive, on
// comparisonLocale(). Each thread gets its own instance.
const QCollator &standardCollator();
// <0, 0, >0 under the standard order.
int standardCompare(const QString &lhs, const QString &rhs);
inline bool standardLess(const QString &lhs, const QString &rhs) { return standardCompare(lhs, rhs) < 0; }

// Locale-aware, case-insensitive comparison without numeric mode.
int localizedCaseInsensitiveCompare(const QString &lhs, const QString &rhs);

// Case-insensitive comparison that is not locale-aware: plain text order of
// the lower-cased NFC forms.
int caseInsensitiveCompare(const QString &lhs, const QString &rhs);
bool caseInsensitiveEqual(const QString &lhs, const QString &rhs);

// Locale-aware "standard" containment as a file browser matches names:
// case-insensitive and diacritic-insensitive. An empty needle is contained.
bool standardContains(const QString &haystack, const QString &needle);

// Case and diacritic folding used by standardContains: NFD, combining marks
// removed, lower-cased, recomposed.
QString folded(const QString &text);

// --- Case mapping and trimming -----------------------------------------------

// The Unicode default lower-case mapping, independent of the locale.
QString lowercased(const QString &text);

// The NFC form of the lower-cased text: the key of case-insensitive sets and maps.
QString caseKey(const QString &text);

// The one key of names compared ignoring case (category names): canonical caseless
// matching, that is full case folding between canonical decompositions, so that
// "ß" and "SS", a final and a medial sigma, "ǅ" and "ǆ", a dotted capital I and
// "i" with a combining dot, composed and decomposed forms all fall together, while
// accents still count. Two names are the same ignoring case exactly when their
// keys are equal.
QString caselessKey(const QString &text);
inline bool caselessEqual(const QString &lhs, const QString &rhs) { return caselessKey(lhs) == caselessKey(rhs); }

// True for the Unicode white-space and line-break characters.
bool isWhitespaceOrNewline(char32_t ucs4) noexcept;

// text without Unicode white space and line breaks at both ends.
QString trimmed(const QString &text);

} // namespace oruven::TextRules
