/*
 * Tells whether an edited document differs from the saved text and how many characters it has,
 * without measuring the whole document at each edit. It keeps one record per paragraph, with its
 * grapheme count and hash, and running sums of both. A change of document measures everything, an
 * edit replaces only the records it touched, and a new saved text renews the line hashes. Each
 * path ends in refresh, which compares both sides and signals a changed result.
 */
#include "SkillDraftTracker.h"

#include "SkillAuthoringRules.h"

#include "ORUVENCore/Domain/TextRules.h"

#include <QTextBlock>

namespace oruven {

namespace {

// Spreads a hash over 64 bits before it is summed.
quint64 mixed(quint64 value)
{
    // Each step can be undone, so hashes that differ stay different. The spreading matters because
    // the lines' hashes are added up, and small regular differences between raw hashes could
    // cancel out in the sum.
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

quint64 lineHash(const QString &text)
{
    return mixed(static_cast<quint64>(TextRules::canonicalHash(text)));
}

} // namespace

SkillDraftTracker::SkillDraftTracker(QObject *parent)
    : QObject(parent)
{
}

SkillDraftTracker::Paragraph SkillDraftTracker::measure(const QString &text)
{
    return {SkillAuthoring::characterCount(text), lineHash(text), -1};
}

void SkillDraftTracker::setSavedText(const QString &saved)
{
    m_saved = saved;
    m_savedLines = SkillLineEnds::split(saved);
    m_savedHashes.clear();
    m_savedHashes.reserve(static_cast<size_t>(m_savedLines.lines.size()));
    m_savedHashSum = 0;
    for (const QString &line : std::as_const(m_savedLines.lines)) {
        m_savedHashes.push_back(lineHash(line));
        // The sum is unsigned and wraps around, which later additions and subtractions undo
        // exactly.
        m_savedHashSum += m_savedHashes.back();
    }
    // The marks refer to lines of the previous saved text, so keeping them would let changed lines
    // pass as equal.
    for (Paragraph &p : m_paragraphs)
        p.verifiedLine = -1;
    refresh();
}

void SkillDraftTracker::setDocument(QTextDocument *document)
{
    if (m_document == document)
        return;
    if (m_connection)
        disconnect(m_connection);
    m_document = document;
    if (document) {
        // A document reports its edits only once it has a layout.
        document->documentLayout();
        m_connection = connect(document, &QTextDocument::contentsChange, this, &SkillDraftTracker::onContentsChange);
    }
    rescan();
}

void SkillDraftTracker::rescan()
{
    m_paragraphs.clear();
    m_graphemes = 0;
    m_hashSum = 0;
    if (m_document) {
        m_paragraphs.reserve(static_cast<size_t>(m_document->blockCount()));
        for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
            const Paragraph p = measure(block.text());
            m_graphemes += p.graphemes;
            m_hashSum += p.hash;
            m_paragraphs.push_back(p);
        }
    }
    refresh();
}

void SkillDraftTracker::onContentsChange(int position, int, int charsAdded)
{
    QTextDocument *document = m_document;
    if (!document)
        return;
    // Paragraphs before the one holding `position` and after the one holding
    // the end of the inserted text are untouched; the edit replaced the old
    // paragraphs in between by the new ones.
    const QTextBlock first = document->findBlock(position);
    QTextBlock last = document->findBlock(position + charsAdded);
    if (!last.isValid())
        last = document->lastBlock();
    if (!first.isValid() || !last.isValid())
        return rescan();
    const qsizetype firstIndex = first.blockNumber();
    const qsizetype newAffected = last.blockNumber() - firstIndex + 1;
    const qsizetype oldCount = static_cast<qsizetype>(m_paragraphs.size());
    // The block count's growth tells how many old paragraphs were replaced. Splitting the third of
    // 5 paragraphs gives 6 blocks and 2 new ones, so 2 - (6 - 5) = 1 old; joining two gives 4
    // blocks and 1 new one, so 1 - (4 - 5) = 2 old.
    const qsizetype oldAffected = newAffected - (document->blockCount() - oldCount);
    // If the figures do not fit the records, they no longer mirror the document, and using them
    // would reach outside the vector; everything is measured again.
    if (newAffected < 1 || oldAffected < 1 || firstIndex + oldAffected > oldCount)
        return rescan();

    const auto begin = m_paragraphs.begin() + firstIndex;
    // The old shares leave the sums before the records are overwritten, as their values are lost
    // afterwards.
    for (auto it = begin; it != begin + oldAffected; ++it) {
        m_graphemes -= it->graphemes;
        m_hashSum -= it->hash;
    }
    std::vector<Paragraph> fresh;
    fresh.reserve(static_cast<size_t>(newAffected));
    for (QTextBlock block = first;; block = block.next()) {
        const Paragraph p = measure(block.text());
        m_graphemes += p.graphemes;
        m_hashSum += p.hash;
        fresh.push_back(p);
        if (block == last)
            break;
    }
    // Overwrite in place what both have, then insert or erase the rest.
    const qsizetype common = std::min(oldAffected, newAffected);
    std::copy(fresh.begin(), fresh.begin() + common, begin);
    if (newAffected > oldAffected)
        m_paragraphs.insert(begin + common, fresh.begin() + common, fresh.end());
    else if (oldAffected > newAffected)
        m_paragraphs.erase(begin + common, begin + oldAffected);
    refresh();
}

bool SkillDraftTracker::computeModified()
{
    // No document counts as an empty draft, which differs from any saved text that is not empty.
    if (!m_document)
        return !m_saved.isEmpty();
    // The cheap tests come first. The sum does not depend on order, so two swapped lines pass here
    // and are caught by the line-by-line hash test below.
    if (m_paragraphs.size() != m_savedHashes.size() || m_hashSum != m_savedHashSum)
        return true;
    for (size_t i = 0; i < m_paragraphs.size(); ++i) {
        if (m_paragraphs[i].hash != m_savedHashes[i])
            return true;
    }
    for (size_t i = 0; i < m_paragraphs.size(); ++i) {
        Paragraph &paragraph = m_paragraphs[i];
        const qsizetype line = static_cast<qsizetype>(i);
        // Equal hashes do not prove equal text, so each paragraph is compared once and the line it
        // matched is remembered. A paragraph that an edit moved to another index no longer matches
        // its mark and is compared again.
        if (paragraph.verifiedLine == line)
            continue;
        const QTextBlock block = m_document->findBlockByNumber(static_cast<int>(i));
        if (!TextRules::canonicallyEqual(block.text(), m_savedLines.lines.at(line)))
            return true;
        paragraph.verifiedLine = line;
    }
    return false;
}

void SkillDraftTracker::refresh()
{
    const bool modified = computeModified();
    // A break between paragraphs counts as one character: paragraphs of 4, 0 and 5 graphemes give
    // 9 + 2 = 11.
    const qsizetype separators = m_paragraphs.empty() ? 0 : static_cast<qsizetype>(m_paragraphs.size()) - 1;
    const qsizetype count = m_document ? m_graphemes + separators : 0;
    // Swapping one letter for another in an already modified draft often changes neither value, so
    // changed is not a signal for every edit.
    if (modified == m_modified && count == m_characterCount)
        return;
    m_modified = modified;
    m_characterCount = count;
    emit changed();
}

QString SkillDraftTracker::draftText() const
{
    if (!m_document)
        return QString();
    // The text is read from the document because the records hold only counts and hashes.
    QStringList paragraphs;
    paragraphs.reserve(m_document->blockCount());
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        paragraphs.append(block.text());
    return SkillLineEnds::joinLines(paragraphs, m_savedLines);
}

} // namespace oruven
