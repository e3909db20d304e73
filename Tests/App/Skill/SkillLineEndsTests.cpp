/*
 * Checks the functions that let a text edited as paragraphs be written back with its original line
 * ends. A saved text is split into lines and breaks; the paragraphs are then matched with the
 * saved lines, and joining reuses the breaks of the matches. New breaks take the dominant one. The
 * tests go through these steps in order and end with whole edits.
 */
#include "SkillLineEnds.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace oruven;

namespace {

// The text of UTF-8 bytes, a leading byte order mark kept as U+FEFF.
QString text(const char *utf8)
{
    // The default decoder would swallow a leading byte order mark, and the texts could no longer
    // be compared in full.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArray(utf8));
}

QStringList paragraphsOf(const QTextDocument &document)
{
    QStringList paragraphs;
    // Even an empty document has one block, so the result holds at least one, possibly empty,
    // paragraph.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs.append(block.text());
    return paragraphs;
}

} // namespace

// The lines are cut where a text document starts a paragraph, so that the
// paragraphs of an untouched document are the saved lines one for one.
TEST(SkillLineEnds, SplitsWhereATextDocumentStartsAParagraph)
{
    // The expected lines come from a real text document, so unusual characters such as U+2028 or
    // U+FDD0 are cut exactly where Qt cuts them. "\\r\\n\\n\\r\\r\\n" has four breaks and so gives
    // five empty lines.
    const char *texts[] = {
        "",
        "one line",
        "a\nb\n",
        "a\r\nb\r\n",
        "a\rb\r",
        "a\r\nb\nc\rd\xe2\x80\xa9" "e",
        "\r\n\n\r\r\n",
        "\xef\xbb\xbf# BOM\r\nbody",
        "a\xe2\x80\xa8" "b\xc2\xa0" "c",
        "a\xef\xb7\x90" "b\xef\xb7\x91" "c",
        "\n",
    };
    for (const char *utf8 : texts) {
        const QString saved = text(utf8);
        QTextDocument document;
        document.setPlainText(saved);
        const SkillLineEnds::Lines lines = SkillLineEnds::split(saved);
        EXPECT_EQ(lines.lines, paragraphsOf(document)) << utf8;
        // A break stands between two lines, so there is one fewer: the empty text is one empty
        // line with no break.
        ASSERT_EQ(lines.breaks.size(), lines.lines.size() - 1) << utf8;
        // Putting the breaks back gives the text.
        QString joined;
        // The last line has no break after it, hence the bound check.
        for (qsizetype i = 0; i < lines.lines.size(); ++i)
            joined += lines.lines.at(i) + (i < lines.breaks.size() ? lines.breaks.at(i) : QString());
        EXPECT_EQ(joined, saved) << utf8;
    }
}

TEST(SkillLineEnds, DominantBreakIsTheMostCommonThenTheFirst)
{
    // With no break the answer is LF. "a\\r\\nb\\nc\\n" has two LF against one CRLF, so LF wins;
    // "a\\r\\nb\\nc" has one of each, so the first one, CRLF, wins.
    const struct
    {
        const char *saved;
        const char *dominant;
    } cases[] = {
        {"", "\n"},
        {"no break", "\n"},
        {"a\r\nb\nc\n", "\n"},
        {"a\r\nb\nc", "\r\n"},
        {"a\rb\r\nc\r", "\r"},
        {"a\xe2\x80\xa9" "b", "\xe2\x80\xa9"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SkillLineEnds::dominantBreak(SkillLineEnds::split(text(c.saved))), text(c.dominant)) << c.saved;
}

TEST(SkillLineEnds, UnchangedLinesFollowALongestCommonSubsequence)
{
    // Entry i of match is the index of the saved line that paragraph i equals, or -1 for a new or
    // edited one. For x a y b z against a q b, "a" matches 0 and "b" matches 2, giving -1, 0, -1,
    // 2, -1.
    const struct
    {
        QStringList paragraphs;
        QStringList saved;
        std::vector<qsizetype> match;
    } cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, {0, 1, 2}},
        {{"a", "x", "c"}, {"a", "b", "c"}, {0, -1, 2}},
        {{"b", "c"}, {"a", "b", "c"}, {1, 2}},
        {{"a", "new", "b"}, {"a", "b"}, {0, -1, 1}},
        {{"x", "a", "y", "b", "z"}, {"a", "q", "b"}, {-1, 0, -1, 2, -1}},
        // Canonically equivalent lines are unchanged.
        {{text("caf\u00e9")}, {text("cafe\u0301")}, {0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SkillLineEnds::unchangedLines(c.paragraphs, c.saved), c.match) << c.paragraphs.join('|').toStdString();
}

TEST(SkillLineEnds, JoinedDraftKeepsTheLineEndsOfTheSavedLines)
{
    // In the split case the saved breaks are LF, CRLF, CRLF, so CRLF is dominant: "b1" gets it as
    // a new break, and "b2" keeps the one that followed "b". In the joined case "ab" takes the LF
    // that followed "b", while the CRLF after "a" goes away with the join.
    const struct
    {
        const char *what;
        const char *saved;
        QStringList paragraphs;
        const char *written;
    } cases[] = {
        {"untouched mix", "a\r\nb\nc\rd\xe2\x80\xa9" "e\r\n", {"a", "b", "c", "d", "e", ""},
         "a\r\nb\nc\rd\xe2\x80\xa9" "e\r\n"},
        {"edited line keeps its own end", "a\r\nb\nc\r\n", {"a", "bX", "c", ""}, "a\r\nbX\nc\r\n"},
        {"added line takes the dominant end", "a\r\nb\r\nc\n", {"a", "new", "b", "c", ""}, "a\r\nnew\r\nb\r\nc\n"},
        {"removed line", "a\r\nb\nc\r\n", {"a", "c", ""}, "a\r\nc\r\n"},
        {"joined lines keep the end after the second", "a\r\nb\nc", {"ab", "c"}, "ab\nc"},
        {"split line: the new end is the dominant one", "a\nb\r\nc\r\n", {"a", "b1", "b2", "c", ""},
         "a\nb1\r\nb2\r\nc\r\n"},
        {"line added after a last line without end", "a\rb", {"a", "b", "c"}, "a\rb\rc"},
        {"trailing end added to a text without one", "a\r\nb", {"a", "b", ""}, "a\r\nb\r\n"},
        {"trailing end removed", "a\r\nb\r\n", {"a", "b"}, "a\r\nb"},
        {"everything replaced", "a\rb\rc", {"x", "y"}, "x\ry"},
        {"empty saved text", "", {"x", "y"}, "x\ny"},
        {"emptied draft", "a\r\nb", {""}, ""},
    };
    // The last paragraph gets no break, which is why a trailing line end appears as an extra empty
    // paragraph in the rows.
    for (const auto &c : cases)
        EXPECT_EQ(SkillLineEnds::joinLines(c.paragraphs, SkillLineEnds::split(text(c.saved))), text(c.written))
            << c.what;
}
