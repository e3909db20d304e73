/*
 * Checks the rules for slugs and for relative paths with one table each. A row gives a text and
 * the violation it must cause, or nothing if the text is acceptable. Both test bodies send the
 * row's text through the throwing validator and through its boolean counterpart, so the two forms
 * can't disagree on any listed text. A last test makes sure that validating leaves the caller's
 * string as it was.
 */
#include "TestSupport.h"

#include "ORUVENCore/Domain/WorkspaceValidation.h"

namespace oruven {
namespace {

using namespace std::literals;
using test::fromUnits;
using test::thrownViolation;

// A row shared by both suites. An expected value of nullopt means that the text is accepted.
struct RuleCase
{
    const char *label;
    QString text;
    std::optional<PathViolation> expected;
};

// Shows the label only, which keeps NUL characters and combining marks out of the test report.
void PrintTo(const RuleCase &rule, std::ostream *os) { *os << rule.label; }

// Each rule has its own fixture type, because GoogleTest attaches a table to a suite by that name.
// This is also why both tables can use the prefix "Table".
class SlugRule : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(SlugRule, AcceptsOrRefusesWithTheRightViolation)
{
    const RuleCase &rule = GetParam();
    // thrownViolation turns the outcome into an optional, so one comparison covers acceptance,
    // refusal and the exact reason.
    EXPECT_EQ(thrownViolation([&] { WorkspaceValidation::validateSlug(rule.text); }), rule.expected);
    EXPECT_EQ(WorkspaceValidation::isValidSlug(rule.text), !rule.expected.has_value());
}

// Empty text has its own violation; the other refusals are invalidSlug. The limit is 80
// characters: 39 times "a-" gives 78, plus "ab" makes exactly 80. Hyphens may only stand singly
// between other characters. The line-break row matters if the rule is a regular expression, as "$"
// can also match before a final newline. Rows with NUL use a string view literal, which keeps its
// length, so "ab\0cd" arrives with five units instead of stopping after two.
INSTANTIATE_TEST_SUITE_P(
    Table, SlugRule,
    ::testing::Values(
        RuleCase{"empty", QString(), PathViolation::empty},
        RuleCase{"single letter", QStringLiteral("a"), std::nullopt},
        RuleCase{"letters digits hyphen", QStringLiteral("skill-2"), std::nullopt},
        RuleCase{"80 characters", QString(80, u'a'), std::nullopt},
        RuleCase{"81 characters", QString(81, u'a'), PathViolation::invalidSlug},
        RuleCase{"80 characters of hyphen groups", QStringLiteral("a-").repeated(39) + QStringLiteral("ab"), std::nullopt},
        RuleCase{"lone hyphen", QStringLiteral("-"), PathViolation::invalidSlug},
        RuleCase{"leading hyphen", QStringLiteral("-a"), PathViolation::invalidSlug},
        RuleCase{"trailing hyphen", QStringLiteral("a-"), PathViolation::invalidSlug},
        RuleCase{"double hyphen", QStringLiteral("a--b"), PathViolation::invalidSlug},
        RuleCase{"upper-case letter", QStringLiteral("My-skill"), PathViolation::invalidSlug},
        RuleCase{"underscore", QStringLiteral("my_skill"), PathViolation::invalidSlug},
        RuleCase{"space", QStringLiteral("my skill"), PathViolation::invalidSlug},
        RuleCase{"dot", QStringLiteral("my.skill"), PathViolation::invalidSlug},
        RuleCase{"accented letter", QStringLiteral("café"), PathViolation::invalidSlug},
        RuleCase{"decomposed accent", QStringLiteral("cafe\u0301"), PathViolation::invalidSlug},
        RuleCase{"trailing line break", QStringLiteral("skill\n"), PathViolation::invalidSlug},
        RuleCase{"leading blank", QStringLiteral(" skill"), PathViolation::invalidSlug},
        RuleCase{"embedded NUL", fromUnits(u"ab\0cd"sv), PathViolation::invalidSlug},
        RuleCase{"lone NUL", fromUnits(u"\0"sv), PathViolation::invalidSlug},
        RuleCase{"full-width digit", QStringLiteral("a\uFF11"), PathViolation::invalidSlug},
        RuleCase{"slash", QStringLiteral("a/b"), PathViolation::invalidSlug},
        RuleCase{"parent", QStringLiteral(".."), PathViolation::invalidSlug},
        RuleCase{"supplementary character", QStringLiteral("a\U0001F600"), PathViolation::invalidSlug},
        RuleCase{"long text of invalid characters", QString(200, u'_'), PathViolation::invalidSlug}));

class RelativePathRule : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(RelativePathRule, AcceptsOrRefusesWithTheRightViolation)
{
    const RuleCase &rule = GetParam();
    EXPECT_EQ(thrownViolation([&] { WorkspaceValidation::validateRelativePath(rule.text); }), rule.expected);
    EXPECT_EQ(WorkspaceValidation::isValidRelativePath(rule.text), !rule.expected.has_value());
}

// Several rows break two rules at once and so fix the order of precedence: absolute, then NUL,
// then parent, then reserved. For example ".oruven/a/b/.." reports parentTraversal although the
// reserved name comes first, so the whole path must be searched for ".." before reserved is
// reported. Names match as whole components and exactly: "...", "..a", "x.oruven" and ".ORUVEN"
// pass. Empty and "." components are accepted, and a backslash doesn't separate components, so
// "..\\x" is one ordinary name.
INSTANTIATE_TEST_SUITE_P(
    Table, RelativePathRule,
    ::testing::Values(
        RuleCase{"empty", QString(), PathViolation::empty},
        RuleCase{"absolute", QStringLiteral("/etc"), PathViolation::absolute},
        RuleCase{"absolute with NUL", fromUnits(u"/etc\0x"sv), PathViolation::absolute},
        RuleCase{"embedded NUL", fromUnits(u"a\0b"sv), PathViolation::nullByte},
        RuleCase{"trailing NUL", fromUnits(u"a\0"sv), PathViolation::nullByte},
        RuleCase{"NUL before parent", fromUnits(u"\0/.."sv), PathViolation::nullByte},
        RuleCase{"leading parent", QStringLiteral("../x"), PathViolation::parentTraversal},
        RuleCase{"inner parent", QStringLiteral("a/../b"), PathViolation::parentTraversal},
        RuleCase{"trailing parent", QStringLiteral("a/.."), PathViolation::parentTraversal},
        RuleCase{"parent alone", QStringLiteral(".."), PathViolation::parentTraversal},
        RuleCase{"metadata folder", QStringLiteral(".oruven"), PathViolation::reserved},
        RuleCase{"inner metadata folder", QStringLiteral("a/.oruven/b"), PathViolation::reserved},
        RuleCase{"metadata then parent", QStringLiteral(".oruven/.."), PathViolation::parentTraversal},
        RuleCase{"metadata before later parent", QStringLiteral(".oruven/a/b/.."), PathViolation::parentTraversal},
        RuleCase{"double slash", QStringLiteral("a//b"), std::nullopt},
        RuleCase{"trailing slash", QStringLiteral("a/"), std::nullopt},
        RuleCase{"current folder", QStringLiteral("./a"), std::nullopt},
        RuleCase{"inner current folder", QStringLiteral("a/./b"), std::nullopt},
        RuleCase{"three dots", QStringLiteral("a/.../b"), std::nullopt},
        RuleCase{"dots prefix", QStringLiteral("..a/b"), std::nullopt},
        RuleCase{"metadata suffix", QStringLiteral("x.oruven"), std::nullopt},
        RuleCase{"metadata in capitals", QStringLiteral(".ORUVEN"), std::nullopt},
        RuleCase{"hidden name", QStringLiteral(".hidden/file"), std::nullopt},
        RuleCase{"backslash parent", QStringLiteral("..\\x"), std::nullopt},
        RuleCase{"plain file", QStringLiteral("SKILL.md"), std::nullopt},
        // A combining mark after "/" does not hide the separator from the rule:
        // the file system splits there all the same.
        RuleCase{"parent before a combining mark", QStringLiteral("../\u0301"), PathViolation::parentTraversal},
        RuleCase{"slash under a combining mark", QStringLiteral("/\u0301etc"), PathViolation::absolute},
        RuleCase{"metadata before a combining mark", QStringLiteral(".oruven/\u0301"), PathViolation::reserved},
        RuleCase{"dots with a combining mark", QStringLiteral("a/..\u0301"), std::nullopt}));

TEST(WorkspaceValidation, LeavesTheTestedTextUnchanged)
{
    // Has blanks at both ends and a capital letter, so trimming or lower-casing in place would
    // show in the final comparison. It must also be refused as it stands, not accepted after
    // tidying.
    const QString slug = QStringLiteral(" Skill ");
    EXPECT_THROW(WorkspaceValidation::validateSlug(slug), ORUVENWorkspaceError);
    EXPECT_EQ(slug, QStringLiteral(" Skill "));
}

} // namespace
} // namespace oruven
