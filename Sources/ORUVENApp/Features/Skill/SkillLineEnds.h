#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A text document keeps a text as paragraphs and forgets which line end
// closed each of them: "\r\n", "\r", "\n" and U+2029 all become the same
// paragraph break. These rules put the saved text's own line ends back on a
// draft made of such paragraphs: a line the user left as it was keeps the
// line end it had, a line the user edited keeps the line end of the saved
// line it replaces, and a line the user added takes the saved text's most
// common line end.
namespace oruven::SkillLineEnds {

// A text cut into lines where a text document starts a new paragraph.
// `lines` always holds one line more than `breaks`: breaks[i] is the line end
// that closes lines[i], and the last line has none (it is empty when the text
// ends with a line end, and the one line of an empty text is empty).
struct Lines
{
    QStringList lines;
    QStringList breaks;
};

// True for the characters that end a paragraph of a text document: line
// feed, carriage return (alone or before a line feed), U+2029 and the two
// frame markers U+FDD0 and U+FDD1. U+2028 is no paragraph break: a text
// document keeps it inside its paragraph.
bool isParagraphBreak(char16_t c);

Lines split(const QString &text);

// The line end most lines of the text end with; on a tie, the one met first;
// "\n" for a text without line ends.
QString dominantBreak(const Lines &text);

// For each draft paragraph, the index of the saved line it leaves unchanged
// (canonically equal, in a longest common subsequence of the two lists of
// lines), else -1. Matched indices rise with the paragraphs.
std::vector<qsizetype> unchangedLines(const QStringList &paragraphs, const QStringList &savedLines);

// The text a save of the draft `paragraphs` writes: the paragraphs joined by
// the line ends of the saved text `saved`, as above. Between two unchanged
// lines the edited paragraphs take, from the last one upwards, the line ends
// of the saved lines they replace; a paragraph left without one (an added
// line, or one replacing the saved text's last line) takes the dominant
// line end. The paragraphs of an untouched draft give back the saved text.
QString joinLines(const QStringList &paragraphs, const Lines &saved);

} // namespace oruven::SkillLineEnds
