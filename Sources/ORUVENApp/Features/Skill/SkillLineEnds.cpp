#include "SkillLineEnds.h"

#include "ORUVENCore/Domain/TextRules.h"

#include <algorithm>
#include <cstdint>

namespace oruven::SkillLineEnds {

namespace {

// The longest common subsequence of the lines between the common head and
// tail is looked for only up to this many cells of its table (16 MB); a
// larger middle (a whole text pasted over another) keeps only its head and
// tail lines as unchanged.
constexpr qsizetype maximumTableCells = 4'000'000;

QStringList canonicalLines(const QStringList &lines)
{
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines)
        result.append(TextRules::canonical(line));
    return result;
}

} // namespace

bool isParagraphBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2029 || c == 0xfdd0 || c == 0xfdd1;
}

Lines split(const QString &text)
{
    Lines result;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (!isParagraphBreak(c))
            continue;
        result.lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) {
            result.breaks.append(QStringLiteral("\r\n"));
            ++i;
        } else {
            result.breaks.append(QString(QChar(c)));
        }
        start = i + 1;
    }
    result.lines.append(text.mid(start));
    return result;
}

QString dominantBreak(const Lines &text)
{
    QStringList kinds;
    std::vector<qsizetype> counts;
    for (const QString &lineEnd : text.breaks) {
        const qsizetype index = kinds.indexOf(lineEnd);
        if (index < 0) {
            kinds.append(lineEnd);
            counts.push_back(1);
        } else {
            ++counts[static_cast<size_t>(index)];
        }
    }
    if (kinds.isEmpty())
        return QStringLiteral("\n");
    // max_element keeps the first of equal counts: the line end met first.
    const auto most = std::max_element(counts.begin(), counts.end());
    return kinds.at(most - counts.begin());
}

std::vector<qsizetype> unchangedLines(const QStringList &paragraphs, const QStringList &savedLines)
{
    const QStringList draft = canonicalLines(paragraphs);
    const QStringList saved = canonicalLines(savedLines);
    const qsizetype n = draft.size();
    const qsizetype m = saved.size();
    std::vector<qsizetype> match(static_cast<size_t>(n), -1);

    qsizetype head = 0;
    while (head < n && head < m && draft.at(head) == saved.at(head)) {
        match[static_cast<size_t>(head)] = head;
        ++head;
    }
    qsizetype tail = 0;
    while (tail < n - head && tail < m - head && draft.at(n - 1 - tail) == saved.at(m - 1 - tail)) {
        match[static_cast<size_t>(n - 1 - tail)] = m - 1 - tail;
        ++tail;
    }

    const qsizetype rows = n - head - tail;
    const qsizetype columns = m - head - tail;
    if (rows == 0 || columns == 0 || (rows + 1) * (columns + 1) > maximumTableCells)
        return match;

    // common[i][j]: the length of the longest common subsequence of the
    // middle lines from draft row i and saved column j on.
    const qsizetype width = columns + 1;
    std::vector<uint32_t> common(static_cast<size_t>((rows + 1) * width), 0);
    const auto at = [&](qsizetype i, qsizetype j) -> uint32_t & { return common[static_cast<size_t>(i * width + j)]; };
    for (qsizetype i = rows - 1; i >= 0; --i) {
        for (qsizetype j = columns - 1; j >= 0; --j) {
            at(i, j) = draft.at(head + i) == saved.at(head + j) ? at(i + 1, j + 1) + 1
                                                                 : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < rows && j < columns) {
        if (draft.at(head + i) == saved.at(head + j) && at(i, j) == at(i + 1, j + 1) + 1) {
            match[static_cast<size_t>(head + i)] = head + j;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

QString joinLines(const QStringList &paragraphs, const Lines &saved)
{
    const qsizetype count = paragraphs.size();
    const qsizetype savedCount = saved.lines.size();
    const std::vector<qsizetype> match = unchangedLines(paragraphs, saved.lines);

    // The saved line whose line end each paragraph keeps, or -1. The edited
    // paragraphs between two unchanged ones are paired with the saved lines
    // between them from the end: the line end before the next unchanged line
    // is the one the edit left in place.
    std::vector<qsizetype> source(static_cast<size_t>(count), -1);
    qsizetype previous = -1;
    qsizetype previousSaved = -1;
    for (qsizetype i = 0; i <= count; ++i) {
        if (i < count && match[static_cast<size_t>(i)] < 0)
            continue;
        const qsizetype next = i < count ? match[static_cast<size_t>(i)] : savedCount;
        for (qsizetype p = i - 1, s = next - 1; p > previous; --p, --s)
            source[static_cast<size_t>(p)] = s > previousSaved ? s : -1;
        if (i < count) {
            source[static_cast<size_t>(i)] = next;
            previous = i;
            previousSaved = next;
        }
    }

    const QString fallback = dominantBreak(saved);
    QString text;
    qsizetype size = 0;
    for (const QString &paragraph : paragraphs)
        size += paragraph.size() + 2;
    text.reserve(size);
    for (qsizetype i = 0; i < count; ++i) {
        text.append(paragraphs.at(i));
        if (i + 1 == count)
            break;
        const qsizetype line = source[static_cast<size_t>(i)];
        text.append(line >= 0 && line < savedCount - 1 ? saved.breaks.at(line) : fallback);
    }
    return text;
}

} // namespace oruven::SkillLineEnds
