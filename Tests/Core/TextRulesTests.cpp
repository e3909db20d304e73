/*
 * Pins down the text comparison, casing and trimming rules, and the text forms of UUIDs and dates.
 * The comparisons differ in what they ignore: canonical equality ignores only how a character is
 * encoded, caseless equality also ignores case, and containment ignores accents as well. Two
 * orders are kept apart, one by code point for stable results and one by language rules for names
 * people read. The inputs are picked so that a simpler rule, such as comparing UTF-16 units or
 * lower-casing alone, would give a different answer.
 */
#include "TestSupport.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace oruven {
namespace {

using namespace TextRules;

TEST(TextRules, CanonicalEqualityAndHash)
{
    // Three spellings of one word: precomposed letters, base letters followed by combining marks,
    // and the Angstrom sign, which normalizes to U+00C5. Equal texts must also hash alike, or a
    // hash container would miss them.
    const QString composed = QStringLiteral("\u00C5ngstr\u00F6m");
    const QString decomposed = QStringLiteral("A\u030Angstro\u0308m");
    const QString angstromSign = QStringLiteral("\u212Bngstr\u00F6m"); // singleton decomposition
    EXPECT_TRUE(canonicallyEqual(composed, decomposed));
    EXPECT_TRUE(canonicallyEqual(composed, angstromSign));
    EXPECT_EQ(canonicalHash(composed), canonicalHash(decomposed));
    EXPECT_EQ(canonicalHash(composed), canonicalHash(angstromSign));
    EXPECT_FALSE(canonicallyEqual(QStringLiteral("a"), QStringLiteral("A")));
    // Compatibility equivalents are not canonical equivalents.
    EXPECT_FALSE(canonicallyEqual(QStringLiteral("\uFB01"), QStringLiteral("fi")));
    EXPECT_TRUE(canonicallyEqual(QStringList{composed, "x"}, QStringList{decomposed, "x"}));
    // Lists are compared position by position, so the same texts in another order are unequal. The
    // list hash takes the order into account too.
    EXPECT_FALSE(canonicallyEqual(QStringList{"x", composed}, QStringList{decomposed, "x"}));
    EXPECT_EQ(canonicalHash(QStringList{composed}), canonicalHash(QStringList{decomposed}));
    EXPECT_NE(canonicalHash(QStringList{"a", "b"}), canonicalHash(QStringList{"b", "a"}));
    // Order of combining marks with different classes is canonical.
    EXPECT_TRUE(canonicallyEqual(QStringLiteral("q\u0307\u0323"), QStringLiteral("q\u0323\u0307")));
}

TEST(TextRules, LongTextsComposeAsAWhole)
{
    // Long texts are composed in pieces: every mix of decomposed letters,
    // reordered marks, Hangul jamo and pieces without a character below U+0080
    // must give what composing the whole text gives.
    const QStringList parts{QStringLiteral("e\u0301"), QStringLiteral("q\u0307\u0323"), QStringLiteral("\u1100\u1161\u11A8"),
                            QStringLiteral("\u00E9"), QStringLiteral(" "), QStringLiteral("\n"), QStringLiteral("a"),
                            QStringLiteral("\u0301"), QStringLiteral("\u65E5\u672C"), QStringLiteral("\U0001F469\u200D\U0001F4BB")};
    // A fixed start value makes the texts the same on every run, so a failing round can be
    // repeated.
    quint32 state = 12345;
    for (int round = 0; round < 20; ++round) {
        QString text;
        // Lengths run from 500 parts in round 0 to 13,800 in round 19, which moves the places
        // where a piece may end.
        const int length = 500 + round * 700;
        for (int i = 0; i < length; ++i) {
            // The unsigned product wraps modulo 2^32, which is well defined. The index comes from
            // the upper 16 bits because the low bits of such a generator repeat after short
            // periods.
            state = state * 1664525u + 1013904223u;
            text += parts.at((state >> 16) % parts.size());
        }
        // Qt's normalization of the whole text is the reference. A cut between a letter and its
        // combining mark would leave them uncomposed and show up here.
        EXPECT_EQ(canonical(text), text.normalized(QString::NormalizationForm_C)) << "round " << round;
    }
}

TEST(TextRules, PlainOrderIsCodePointOrderOfTheComposedForms)
{
    // Upper-case before lower-case, case-sensitive.
    EXPECT_LT(plainCompare("Z", "a"), 0);
    EXPECT_LT(plainCompare("a", "ab"), 0);
    EXPECT_EQ(plainCompare("abc", "abc"), 0);
    // Canonically equivalent texts are equal.
    EXPECT_EQ(plainCompare(QStringLiteral("\u00E9"), QStringLiteral("e\u0301")), 0);
    // Composed é (U+00E9) sorts after every ASCII letter, although its
    // decomposed form starts with "e".
    EXPECT_GT(plainCompare(QStringLiteral("e\u0301"), QStringLiteral("f")), 0);
    // A supplementary character (U+1F600) sorts after U+FF5E, unlike UTF-16.
    EXPECT_GT(plainCompare(QStringLiteral("\U0001F600"), QStringLiteral("\uFF5E")), 0);
    // U+10000 is stored as a surrogate pair beginning with U+D800, directly above U+D7FF, so this
    // checks the lower edge of the surrogate range.
    EXPECT_LT(plainCompare(QStringLiteral("\uD7FF"), QStringLiteral("\U00010000")), 0);
    // A folder sorts before the paths inside it.
    EXPECT_LT(plainCompare("a", "a/b"), 0);
    // The slash is U+002F and the digit zero U+0030, so the contents of folder "a" come before its
    // sibling "a0".
    EXPECT_LT(plainCompare("a/b", "a0"), 0);
}

// Runs of digits are compared as numbers, so 2 comes before 10 although the character "2" is
// greater than "1".
TEST(TextRules, StandardOrderIsNumericAndCaseInsensitive)
{
    EXPECT_LT(standardCompare("skill 2", "skill 10"), 0);
    EXPECT_LT(standardCompare("file9.txt", "file10.txt"), 0);
    EXPECT_LT(standardCompare("apple", "Banana"), 0);
    EXPECT_LT(standardCompare("Apple", "banana"), 0);
    // Zero here means the same rank and not the same text, so this order alone cannot tell whether
    // two names are identical.
    EXPECT_EQ(standardCompare("Design", "design"), 0);
    EXPECT_LT(standardCompare(QStringLiteral("\u00E9t\u00E9"), QStringLiteral("f")), 0); // é sorts with e
    QStringList names = {"b10", "B2", "a", "b1"};
    // Names of equal rank keep their input order under a stable sort. Plain code point order would
    // put "B2" first, ahead of "a".
    std::stable_sort(names.begin(), names.end(), standardLess);
    EXPECT_EQ(names, QStringList({"a", "b1", "B2", "b10"}));
    // Ordering by character code, as the C locale does, would put é (U+00E9) after "f" and
    // contradict the check above.
    EXPECT_NE(comparisonLocale().language(), QLocale::C);
}

TEST(TextRules, LocalizedCaseInsensitiveOrder)
{
    EXPECT_EQ(localizedCaseInsensitiveCompare("Tag", "tag"), 0);
    EXPECT_LT(localizedCaseInsensitiveCompare("a", "B"), 0);
    EXPECT_LT(localizedCaseInsensitiveCompare(QStringLiteral("\u00C9cole"), "F"), 0);
}

// Case is ignored and canonical equivalence still holds, so a precomposed capital É matches "e"
// followed by a combining acute accent.
TEST(TextRules, CaseInsensitiveComparisonIsNotLocaleAware)
{
    EXPECT_TRUE(caseInsensitiveEqual("My-Skill", "my-skill"));
    EXPECT_TRUE(caseInsensitiveEqual(QStringLiteral("CAF\u00C9"), QStringLiteral("cafe\u0301")));
    EXPECT_FALSE(caseInsensitiveEqual("skill", "skills"));
    EXPECT_LT(caseInsensitiveCompare("a", "B"), 0); // plain order puts "B" first
    EXPECT_GT(caseInsensitiveCompare("B", "a"), 0);
}

// Full folding may change the length of a text: ß and its capital both become "ss", and the
// ligature U+FB00 becomes "ff". The final and the normal small sigma fold to the same letter.
// U+0130 folds to "i" with a combining dot, which is why composed and decomposed spellings have to
// meet. Accents and leading spaces still count as differences.
TEST(TextRules, CaselessKeyFoldsFullyBetweenDecompositions)
{
    const struct
    {
        QString lhs, rhs;
        bool same;
    } rows[] = {
        {"Design", "DESIGN", true},
        {QStringLiteral("I\u0307\u03A3"), QStringLiteral("i\u0307\u03C2"), true},
        {QStringLiteral("\u0130\u03A3"), QStringLiteral("i\u0307\u03C3"), true},
        {QStringLiteral("Stra\u00DFe"), QStringLiteral("STRASSE"), true},
        {QStringLiteral("\u1E9E"), QStringLiteral("ss"), true},
        {QStringLiteral("\u01C5"), QStringLiteral("\u01C6"), true},
        {QStringLiteral("\uFB00"), QStringLiteral("FF"), true},
        {QStringLiteral("\u0386"), QStringLiteral("\u03AC"), true},
        {QStringLiteral("CAF\u00C9"), QStringLiteral("cafe\u0301"), true},
        {QStringLiteral("\u13A0"), QStringLiteral("\uAB70"), true},   // Cherokee folds to its capital
        {QStringLiteral("\u0386"), QStringLiteral("\u03B1"), false},  // the tonos counts
        {QStringLiteral("Qualit\u00E9"), QStringLiteral("Qualite"), false},
        {" design", "design", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(caselessEqual(row.lhs, row.rhs), row.same) << row.lhs.toStdString() << " / " << row.rhs.toStdString();
}

TEST(TextRules, LowerCasingIsTheUnicodeDefaultMapping)
{
    EXPECT_EQ(lowercased("Development"), QStringLiteral("development"));
    EXPECT_EQ(lowercased(QStringLiteral("\u00C9T\u00C9")), QStringLiteral("\u00E9t\u00E9"));
    // Dotted capital I lower-cases to i + combining dot, whatever the locale.
    EXPECT_EQ(lowercased(QStringLiteral("\u0130")), QStringLiteral("i\u0307"));
    // Turkish rules would turn this letter into a dotless i, so the result shows that no such
    // locale takes part.
    EXPECT_EQ(lowercased(QStringLiteral("I")), QStringLiteral("i"));
    // Final sigma.
    EXPECT_EQ(lowercased(QStringLiteral("\u039F\u0394\u039F\u03A3")), QStringLiteral("\u03BF\u03B4\u03BF\u03C2"));
    // A capital sigma takes its final form only at the end of a word with a letter before it. Here
    // it starts the word, and in the next check it stands alone, so both give the normal small
    // sigma.
    EXPECT_EQ(lowercased(QStringLiteral("\u03A3\u0391")), QStringLiteral("\u03C3\u03B1"));
    EXPECT_EQ(lowercased(QStringLiteral("\u03A3")), QStringLiteral("\u03C3"));
    // The space ends the word, so the sigma is final even though another letter follows later in
    // the text.
    EXPECT_EQ(lowercased(QStringLiteral("\u039F\u03A3 \u0391")), QStringLiteral("\u03BF\u03C2 \u03B1"));
}

TEST(TextRules, TrimmingRemovesUnicodeWhiteSpaceAtBothEndsOnly)
{
    struct Case
    {
        QString input;
        QString expected;
    };
    // The set goes beyond ASCII and includes the no-break space, the ideographic space, U+0085 and
    // the line and paragraph separators. White space between words is left as it is, line breaks
    // included, and a text made up of white space becomes empty.
    const Case cases[] = {
        {QStringLiteral("  name  "), QStringLiteral("name")},
        {QStringLiteral("\t\n\r\v\fname\n"), QStringLiteral("name")},
        {QStringLiteral("\u00A0\u2003name\u3000\u2028\u2029\u0085"), QStringLiteral("name")},
        {QStringLiteral("\u202Fa b\u205F"), QStringLiteral("a b")},
        {QStringLiteral("a \n b"), QStringLiteral("a \n b")},
        {QStringLiteral(" \u00A0\n"), QString()},
        {QString(), QString()},
        // Not white space: zero-width space and the byte order mark stay.
        {QStringLiteral("\u200Bname\uFEFF"), QStringLiteral("\u200Bname\uFEFF")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(trimmed(c.input), c.expected) << c.input.toStdString();
}

// Accents are ignored on both sides, so "cafe" finds "Café" and an accented search finds plain
// text. This is looser than caseless equality, which keeps "Qualité" and "Qualite" apart.
TEST(TextRules, StandardContainmentIgnoresCaseAndDiacritics)
{
    EXPECT_TRUE(standardContains("development", "DEV"));
    EXPECT_TRUE(standardContains(QStringLiteral("Caf\u00E9 cr\u00E8me"), "cafe"));
    EXPECT_TRUE(standardContains("Cafe creme", QStringLiteral("CR\u00C8ME")));
    EXPECT_TRUE(standardContains(QStringLiteral("e\u0301te\u0301"), QStringLiteral("\u00C9T\u00C9")));
    // An empty search text is contained in any text, while a search text with characters is never
    // found in an empty one.
    EXPECT_TRUE(standardContains("anything", ""));
    EXPECT_FALSE(standardContains("review", "revu"));
    EXPECT_FALSE(standardContains("", "a"));
}

// --- formats ------------------------------------------------------------------

TEST(Formats, UuidTextIsUpperCase36Characters)
{
    const QUuid id = QUuid::fromString(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
    EXPECT_EQ(uuidText(id), QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427"));
    EXPECT_TRUE(isCanonicalUuidText(uuidText(id)));
    // Lower case is not the canonical form, yet the parser accepts it. The two functions answer
    // different questions and cannot stand in for each other.
    EXPECT_FALSE(isCanonicalUuidText(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427")));
    EXPECT_EQ(parseUuidText(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427")), id);
    // Refused in turn: braces, 35 characters, 37 characters, a plus sign in place of a hyphen, a
    // letter that is no hex digit, and an empty text.
    for (const char *bad : {"{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}", "1B4E28BA-2FA1-11D2-883F-0016D3CCA42",
                            "1B4E28BA-2FA1-11D2-883F-0016D3CCA4270", "1B4E28BA+2FA1-11D2-883F-0016D3CCA427",
                            "1B4E28BA-2FA1-11D2-883F-0016D3CCA42G", ""})
        EXPECT_EQ(parseUuidText(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(Formats, IsoDatesAreUtcWithWholeSeconds)
{
    // Five hours behind UTC, 23:59:59.750 on the last day of 2024 becomes 04:59:59.750 on 1
    // January 2025, so day, month and year all change.
    const QDateTime date(QDate(2024, 12, 31), QTime(23, 59, 59, 750), QTimeZone(-5 * 3600));
    EXPECT_EQ(formatIsoDate(date), QStringLiteral("2025-01-01T04:59:59Z"));
    // The text has no milliseconds, so the parsed value is compared with the date cut to whole
    // seconds; the original still holds 750 ms.
    EXPECT_EQ(parseIsoDate(QStringLiteral("2025-01-01T04:59:59Z")), wholeSecondsUtc(date));
    EXPECT_EQ(parseIsoDate(QStringLiteral("2024-12-31T23:59:59-05:00")), wholeSecondsUtc(date));
    EXPECT_EQ(parseIsoDate(QStringLiteral("2024-02-29T00:00:00Z")),
              QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC));
    // Covers 29 February in a common year, hour 24, minute 60, fields with too few digits, an
    // offset without a colon and an offset of 19 hours. One row begins with a full-width digit,
    // which Unicode also classes as a digit, so these texts are read as UTF-8 and not as Latin-1.
    for (const char *bad : {"2023-02-29T00:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01T00:60:00Z",
                            "2024-1-01T00:00:00Z", "2024-01-01T00:00:00+2:00", "2024-01-01T00:00:00+0200",
                            "2024-01-01T00:00:00+19:00", "２024-01-01T00:00:00Z", ""})
        EXPECT_EQ(parseIsoDate(QString::fromUtf8(bad)), std::nullopt) << bad;
    // This instant lies 500 ms before the epoch. Dividing -500 by 1000 with truncation gives 0,
    // which would be 1970-01-01T00:00:00Z, so the seconds have to be rounded down to -1.
    const QDateTime before1970(QDate(1969, 12, 31), QTime(23, 59, 59, 500), Qt::UTC);
    EXPECT_EQ(formatIsoDate(before1970), QStringLiteral("1969-12-31T23:59:59Z"));
    // An invalid date gives an empty text and no error, so a caller that needs a date has to check
    // for it first.
    EXPECT_EQ(formatIsoDate(QDateTime()), QString());
}

} // namespace
} // namespace oruven
