#include "SkillAuthoringRules.h"
#include "SkillDraftTracker.h"

#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace oruven;

namespace {

// A document and its tracker, with the saved text given.
struct Draft
{
    QTextDocument document;
    SkillDraftTracker tracker;

    explicit Draft(const QString &saved)
    {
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
    int length() const { return document.characterCount() - 1; }
};

} // namespace

TEST(DraftTracker, OpensSavedAndFollowsATypedCharacter)
{
    Draft draft(QStringLiteral("# Titre\n\nCorps"));
    EXPECT_FALSE(draft.tracker.isModified());
    EXPECT_EQ(draft.tracker.characterCount(), 14);
    draft.insert(7, QStringLiteral("!"));
    EXPECT_TRUE(draft.tracker.isModified());
    EXPECT_EQ(draft.tracker.characterCount(), 15);
    draft.remove(7, 1);
    EXPECT_FALSE(draft.tracker.isModified());
    EXPECT_EQ(draft.tracker.characterCount(), 14);
    EXPECT_EQ(draft.tracker.draftText(), QStringLiteral("# Titre\n\nCorps"));
}

TEST(DraftTracker, LineEndingsOfTheSavedTextAreKept)
{
    const struct
    {
        const char *saved;
        bool modifiedOnOpen;
        const char *draft;
        qsizetype count;
    } cases[] = {
        {"", false, "", 0},
        {"a\r\nb\r\n", false, "a\r\nb\r\n", 4},
        {"a\nb\n", false, "a\nb\n", 4},
        // Mixed or unusual breaks cannot be kept by a text document: the
        // draft says so rather than passing for the saved text.
        {"a\r\nb\nc", true, "a\r\nb\r\nc", 5},
        {"a\rb", true, "a\nb", 3},
        {"a\u2029b", true, "a\nb", 3},
        // A line separator and a no-break space stay as they are.
        {"a\u2028b\u00a0c", false, "a\u2028b\u00a0c", 5},
    };
    for (const auto &c : cases) {
        Draft draft(QString::fromUtf8(c.saved));
        EXPECT_EQ(draft.tracker.isModified(), c.modifiedOnOpen) << c.saved;
        EXPECT_EQ(draft.tracker.draftText(), QString::fromUtf8(c.draft)) << c.saved;
        EXPECT_EQ(draft.tracker.characterCount(), c.count) << c.saved;
    }
}

TEST(DraftTracker, CanonicallyEquivalentDraftIsNotModified)
{
    Draft draft(QString::fromUtf8("caf\u00e9"));
    draft.remove(3, 1);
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
    const QStringList pieces = {QStringLiteral("a"),        QStringLiteral("\n"),       QStringLiteral("\u0301"),
                                QStringLiteral("é"),        QStringLiteral("\n\n"),     QStringLiteral("👨‍👩‍👧"),
                                QStringLiteral("\u200d"),   QStringLiteral("🇫"),       QStringLiteral("🇷"),
                                QStringLiteral("xyz\nuvw"), QStringLiteral(" ")};
    const QString saved = QStringLiteral("ligne un\nligne deux é\n\nfin 👍🏽");
    Draft draft(saved);
    QRandomGenerator random(42);
    for (int step = 0; step < 600; ++step) {
        const int length = draft.length();
        const int kind = random.bounded(10);
        if (kind < 5 || length == 0) {
            draft.insert(random.bounded(length + 1), pieces[random.bounded(pieces.size())]);
        } else if (kind < 9) {
            const int at = random.bounded(length);
            draft.remove(at, std::min(length - at, 1 + random.bounded(4)));
        } else {
            draft.document.undo();
        }
        const QString text = draft.tracker.draftText();
        ASSERT_EQ(text, draft.document.toRawText().replace(QChar(0x2029), QLatin1Char('\n'))) << step;
        ASSERT_EQ(draft.tracker.characterCount(), SkillAuthoring::characterCount(text)) << step;
        ASSERT_EQ(draft.tracker.isModified(), SkillAuthoring::isModified(text, saved)) << step;
    }
    // Undoing every edit comes back to the saved text.
    while (draft.document.isUndoAvailable())
        draft.document.undo();
    EXPECT_FALSE(draft.tracker.isModified());
    EXPECT_EQ(draft.tracker.characterCount(), SkillAuthoring::characterCount(saved));
}
