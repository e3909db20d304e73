#pragma once

#include "SkillLineEnds.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>

#include <cstdint>
#include <vector>

namespace oruven {

// Follows the SKILL.md draft held by a text document and answers, after each
// edit, whether it differs from the saved text and how many user-perceived
// characters it holds, without walking the whole text at every keystroke.
//
// A text document keeps paragraphs, not line breaks: "\r\n", "\r", "\n" and
// U+2029 all end a paragraph. The draft is unmodified exactly when its
// paragraphs equal the saved text's lines; the draft as it would be saved puts
// the saved text's own line ends back (SkillLineEnds), so an untouched text
// is saved as it was and an edit keeps the line ends of the lines around it,
// whatever mix of line ends the file holds.
//
// Each paragraph's grapheme count and canonical hash are kept per paragraph
// and updated for the paragraphs an edit touches. The draft is unmodified only
// when the paragraph counts and the sums of hashes agree, the hashes agree in
// order, and then the texts agree paragraph by paragraph. A paragraph found
// equal to the saved line of its place is remembered as such until an edit
// touches it or moves it to another place, so the text comparison covers only
// the paragraphs edited or moved since (after typing a character and erasing
// it, one paragraph).
class SkillDraftTracker : public QObject
{
    Q_OBJECT

public:
    explicit SkillDraftTracker(QObject *parent = nullptr);

    void setSavedText(const QString &saved);
    const QString &savedText() const { return m_saved; }
    // The document holding the draft; its current text is taken in full once.
    void setDocument(QTextDocument *document);
    QTextDocument *document() const { return m_document; }

    bool isModified() const { return m_modified; }
    qsizetype characterCount() const { return m_characterCount; }
    // The draft as it would be saved.
    QString draftText() const;

signals:
    // isModified or characterCount changed.
    void changed();

private:
    struct Paragraph
    {
        qsizetype graphemes = 0;
        quint64 hash = 0;
        // The saved line this paragraph was last found equal to, or -1.
        qsizetype verifiedLine = -1;
    };

    static Paragraph measure(const QString &text);
    void rescan();
    void onContentsChange(int position, int charsRemoved, int charsAdded);
    void refresh();
    bool computeModified();

    QString m_saved;
    SkillLineEnds::Lines m_savedLines;
    std::vector<quint64> m_savedHashes;
    quint64 m_savedHashSum = 0;

    QPointer<QTextDocument> m_document;
    QMetaObject::Connection m_connection;
    std::vector<Paragraph> m_paragraphs;
    qsizetype m_graphemes = 0;
    quint64 m_hashSum = 0;

    bool m_modified = false;
    qsizetype m_characterCount = 0;
};

} // namespace oruven
