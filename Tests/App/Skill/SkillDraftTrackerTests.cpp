/*
 * Checks that a draft tracker attached to a text document keeps its modified flag, character count
 * and draft text right while the document is edited. Edits go through text cursors, as typing
 * does, and the tracker follows them from the document. The tests cover preserved line ends,
 * canonical equivalence and a change of saved text, then compare the incremental figures with full
 * recounts over a long run of random edits.
 */
#include "SkillAuthoringRules.h"
#include "SkillDraftTracker.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace oruven;

namespace {

// A document and its tracker, with the saved text given.
struct Draft
{
    // Declared before the tracker, so the tracker is destroyed first and its document outlives it.
    QTextDocument document;
    SkillDraftTracker tracker;

    explicit Draft(const QString &saved)
    {
        // The text is loaded before the tracker is attached, so loading is not seen as an edit.
        document.setPlainText(saved);
        tracker.setSavedText(saved);
        tracker.setDocument(&document);
    }
    void insert(int position, const QString &text)
    {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.insertText(text);
    }
    void remove(int position, int length)
    {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // A text document counts a final paragraph separator that is not part of the text: an empty
    // document has a characterCount of 1 and so a length of 0.
    int length() const { return document.characterCount() - 1; }
};

// The text of UTF-8 bytes, a leading byte order mark kept as U+FEFF (as the
// workspace reads SKILL.md).
QString utf8(const char *bytes)
{
    // By default the decoder drops a leading byte order mark; this flag keeps it, so that a test
    // can see it survive.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArray(bytes));
}

} // namespace

TEST(DraftTracker, OpensSavedAndFollowsATypedCharacter)
{
    Draft draft(QStringLiteral("# Titre\n\nCorps"));
    EXPECT_FALSE(draft.tracker.isModified());
    // Seven for "# Titre", two line ends and five for "Corps" make 14.
    EXPECT_EQ(draft.tracker.characterCount(), 14);
    draft.insert(7, QStringLiteral("!"));
    EXPECT_TRUE(draft.tracker.isModified());
    EXPECT_EQ(draft.tracker.characterCount(), 15);
    // Removed as a fresh edit, not by undo, so the tracker has to compare texts to find the draft
    // unmodified again.
    draft.remove(7, 1);
    EXPECT_FALSE(draft.tracker.isModified());
    EXPECT_EQ(draft.tracker.characterCount(), 14);
    EXPECT_EQ(draft.tracker.draftText(), QStringLiteral("# Titre\n\nCorps"));
}

// Whatever its line ends, an untouched text is saved as it is; typing a
// character and erasing it again leaves it unmodified; an edit of one line
// leaves the bytes of every other line as they were.
TEST(DraftTracker, LineEndsOfTheSavedTextAreKept)
{
    const struct
    {
        const char *what;
        const char *saved;
        // A CRLF pair counts as one character: "# T", a break, "body", a break and "end" give 3 +
        // 1 + 4 + 1 + 3 = 12. A byte order mark counts too, which makes its row 13 and moves its
        // edit position from 4 to 5.
        qsizetype count;
        // Where "X" is typed (a document position: a line end counts one).
        int editAt;
        const char *written;
    } cases[] = {
        {"empty", "", 0, 0, "X"},
        {"LF", "# T\nbody\nend", 12, 4, "# T\nXbody\nend"},
        {"CRLF", "# T\r\nbody\r\nend", 12, 4, "# T\r\nXbody\r\nend"},
        {"lone CR", "# T\rbody\rend", 12, 4, "# T\rXbody\rend"},
        {"mixed", "# T\r\nbody\nend\r\nlast", 17, 4, "# T\r\nXbody\nend\r\nlast"},
        {"U+2028", "# T\xe2\x80\xa8" "body\nend", 12, 4, "# T\xe2\x80\xa8Xbody\nend"},
        {"U+2029", "# T\xe2\x80\xa9" "body\xe2\x80\xa9" "end", 12, 4, "# T\xe2\x80\xa9Xbody\xe2\x80\xa9" "end"},
        {"BOM", "\xef\xbb\xbf# T\r\nbody\nend", 13, 5, "\xef\xbb\xbf# T\r\nXbody\nend"},
        {"trailing line end", "a\nb\r\n", 4, 2, "a\nXb\r\n"},
        {"trailing mixed ends, last line edited", "a\r\nb\nc\r\n", 6, 5, "a\r\nb\ncX\r\n"},
        {"a line separator and a no-break space", "a\xe2\x80\xa8" "b\xc2\xa0" "c\r", 6, 0, "Xa\xe2\x80\xa8" "b\xc2\xa0" "c\r"},
    };
    for (const auto &c : cases) {
        const QString saved = utf8(c.saved);
        Draft draft(saved);
        EXPECT_FALSE(draft.tracker.isModified()) << c.what;
        EXPECT_EQ(draft.tracker.draftText(), saved) << c.what;
        EXPECT_EQ(draft.tracker.characterCount(), c.count) << c.what;

        draft.insert(c.editAt, QStringLiteral("X"));
        EXPECT_TRUE(draft.tracker.isModified()) << c.what;
        // Typing and erasing changes the paragraph twice; the line end next to it must still be
        // the saved one and not a default.
        draft.remove(c.editAt, 1);
        EXPECT_FALSE(draft.tracker.isModified()) << c.what;
        EXPECT_EQ(draft.tracker.draftText(), saved) << c.what;

        draft.insert(c.editAt, QStringLiteral("X"));
        EXPECT_EQ(draft.tracker.draftText(), utf8(c.written)) << c.what;
        // Once saved, the written text is the new saved text.
        draft.tracker.setSavedText(draft.tracker.draftText());
        // Without a further edit, setting the saved text must be enough to bring the flag up to
        // date.
        EXPECT_FALSE(draft.tracker.isModified()) << c.what;
    }
}

TEST(DraftTracker, CanonicallyEquivalentDraftIsNotModified)
{
    Draft draft(QString::fromUtf8("caf\u00e9"));
    draft.remove(3, 1);
    // The single character U+00E9 is replaced by "e" and a combining accent. The code units differ
    // but the texts are canonically equivalent, and both count 4 characters.
    draft.insert(3, QString::fromUtf8("e\u0301"));
    EXPECT_FALSE(draft.tracker.isModified());
    EXPECT_EQ(draft.tracker.characterCount(), 4);
    draft.insert(draft.length(), QStringLiteral(" "));
    EXPECT_TRUE(draft.tracker.isModified());
}

TEST(DraftTracker, SwappedLinesAreModified)
{
    Draft draft(QStringLiteral("one\ntwo"));
    draft.remove(0, draft.length());
    // Both texts hold the same lines and the same 7 characters, so a comparison by totals or by a
    // set of lines would wrongly call the draft unmodified.
    draft.insert(0, QStringLiteral("two\none"));
    EXPECT_TRUE(draft.tracker.isModified());
}

TEST(DraftTracker, NewSavedTextOfTheSameDraftIsNotModified)
{
    Draft draft(QStringLiteral("old"));
    draft.insert(3, QStringLiteral(" text"));
    EXPECT_TRUE(draft.tracker.isModified());
    draft.tracker.setSavedText(QStringLiteral("old text"));
    EXPECT_FALSE(draft.tracker.isModified());
}

// Random edits (paragraph breaks, combining marks, emoji and undo included):
// after each one the kept figures equal a count and comparison from scratch.
TEST(DraftTracker, IncrementalFiguresMatchAFullRecount)
{
    // Several pieces merge with their neighbours: an accent joins the letter before it, a joiner
    // can link emoji, and two regional letters form one flag. Inserting one can therefore change
    // the count by something other than its own size, which is where an incremental count can
    // drift.
    const QStringList pieces = {QStringLiteral("a"),        QStringLiteral("\n"),       QStringLiteral("\u0301"),
                                QStringLiteral("é"),        QStringLiteral("\n\n"),     QStringLiteral("👨‍👩‍👧"),
                                QStringLiteral("\u200d"),   QStringLiteral("🇫"),       QStringLiteral("🇷"),
                                QStringLiteral("xyz\nuvw"), QStringLiteral(" ")};
    const QString saved = QStringLiteral("ligne un\nligne deux é\n\nfin 👍🏽");
    Draft draft(saved);
    // A fixed seed repeats the same edits on every run, so a failing step number can be
    // reproduced.
    QRandomGenerator random(42);
    for (int step = 0; step < 600; ++step) {
        const int length = draft.length();
        // Of ten kinds, 0 to 4 insert, 5 to 8 remove and 9 undoes. An empty document goes to
        // insertion, since there is no position to remove from.
        const int kind = random.bounded(10);
        if (kind < 5 || length == 0) {
            draft.insert(random.bounded(length + 1), pieces[random.bounded(pieces.size())]);
        } else if (kind < 9) {
            const int at = random.bounded(length);
            // Takes 1 to 4 positions but stops at the end: with length 10 and position 9, one is
            // removed.
            draft.remove(at, std::min(length - at, 1 + random.bounded(4)));
        } else {
            draft.document.undo();
        }
        const QString text = draft.tracker.draftText();
        // Raw text separates paragraphs with U+2029. The saved text uses LF alone, so replacing
        // the separators gives the exact text the tracker should write.
        ASSERT_EQ(text, draft.document.toRawText().replace(QChar(0x2029), QLatin1Char('\n'))) << step;
        ASSERT_EQ(draft.tracker.characterCount(), SkillAuthoring::characterCount(text)) << step;
        // Assertions stop at the first step that differs, since later steps would build on the
        // same wrong state.
        ASSERT_EQ(draft.tracker.isModified(), SkillAuthoring::isModified(text, saved)) << step;
    }
    // Undoing every edit comes back to the saved text.
    while (draft.document.isUndoAvailable())
        draft.document.undo();
    // Loading the text with setPlainText resets the undo history, so undoing stops at the saved
    // text and not at an empty document.
    EXPECT_FALSE(draft.tracker.isModified());
    EXPECT_EQ(draft.tracker.characterCount(), SkillAuthoring::characterCount(saved));
}
