/*
 * Cuts a text into cells, one per digit, and keeps a list model in step with a changing text
 * through small row edits. Tokens of a number and tokens of other text alternate; digitCellEdits
 * compares the old and new tokens pair by pair, and setText replays the resulting edits on the
 * rows in the order given. Row numbers are positions in the flattened cell list that digitCells
 * returns.
 */
#include "DigitCells.h"

namespace oruven {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Characters that group the digits of one number ("1 234", "1,234").
bool isGroupSeparator(QChar c)
{
    return c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009) || c == u',' || c == u'.'
        || c == u'\'';
}

// A text cut into numbers (digits, possibly grouped) and the runs between.
struct Token
{
    bool number = false;
    QList<DigitCell> cells;
};

// "1,234 kg" gives a number token with the cells 1 , 2 3 4 and a second token with the single cell
// " kg". A separator without a digit right after it ends the number and opens the next run. Each
// pass consumes at least one character, so the loop ends.
QList<Token> tokens(const QString &text)
{
    QList<Token> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        Token t;
        if (isDigit(text[i])) {
            t.number = true;
            while (i < n) {
                if (isDigit(text[i])) {
                    t.cells.append({QString(text[i]), true});
                    ++i;
                } else if (isGroupSeparator(text[i]) && i + 1 < n && isDigit(text[i + 1])) {
                    t.cells.append({QString(text[i]), false});
                    ++i;
                } else {
                    break;
                }
            }
        } else {
            const qsizetype start = i;
            // A separator only groups when it stands between two digits.
            while (i < n && !isDigit(text[i]))
                ++i;
            t.cells.append({text.mid(start, i - start), false});
        }
        out.append(t);
    }
    return out;
}

} // namespace

QList<DigitCell> digitCells(const QString &text)
{
    QList<DigitCell> out;
    for (const Token &t : tokens(text))
        out.append(t.cells);
    return out;
}

// Digits are matched from the right, so units stay with units. From "99" to "100", rows 1 and 0
// change to 0, then "1" is inserted at row 0. From "1,000" to "999", the last three rows change
// and two are removed at row 0.
QList<DigitCellEdit> digitCellEdits(const QString &from, const QString &to)
{
    if (from == to)
        return {};
    const QList<Token> a = tokens(from);
    const QList<Token> b = tokens(to);
    bool sameShape = a.size() == b.size();
    for (qsizetype i = 0; sameShape && i < a.size(); ++i)
        sameShape = a[i].number == b[i].number;
    // Tokens can be paired only when their number and kinds agree; otherwise all rows are
    // replaced. Going from an empty text to a non-empty one ends here too.
    if (!sameShape)
        return {{DigitCellEdit::Reset, 0, digitCells(to), 0}};

    QList<int> starts;
    int row = 0;
    for (const Token &t : a) {
        starts.append(row);
        row += int(t.cells.size());
    }

    QList<DigitCellEdit> edits;
    // The starts are rows of the old text. Working from the last token back keeps them valid,
    // because an insertion or removal shifts only rows to its right, which are already done. The
    // edits must be applied in this order.
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        const QList<DigitCell> &old = a[i].cells;
        const QList<DigitCell> &now = b[i].cells;
        const int start = starts[i];
        const int oldLength = int(old.size());
        const int newLength = int(now.size());
        const int common = std::min(oldLength, newLength);
        // The common part, matched from the right end of the token.
        for (int k = common - 1; k >= 0; --k) {
            const DigitCell &o = old[oldLength - common + k];
            const DigitCell &c = now[newLength - common + k];
            if (!(o == c))
                edits.append({DigitCellEdit::Change, start + oldLength - common + k, {c}, 0});
        }
        if (newLength > oldLength)
            edits.append({DigitCellEdit::Insert, start, now.mid(0, newLength - oldLength), 0});
        else if (oldLength > newLength)
            edits.append({DigitCellEdit::Remove, start, {}, oldLength - newLength});
    }
    return edits;
}

DigitCellModel::DigitCellModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void DigitCellModel::setText(const QString &text)
{
    // m_filled lets the first call through even when the text is empty, so that call resets the
    // model and emits textChanged.
    if (m_filled && text == m_text)
        return;
    const QList<DigitCellEdit> edits = m_filled ? digitCellEdits(m_text, text)
                                                : QList<DigitCellEdit>{{DigitCellEdit::Reset, 0, digitCells(text), 0}};
    m_text = text;
    const bool wasFilled = m_filled;
    m_filled = true;
    for (const DigitCellEdit &e : edits) {
        switch (e.kind) {
        case DigitCellEdit::Change:
            // The row keeps its entering flag, which is why EnteringRole is not among the roles
            // announced.
            m_rows[e.row].cell = e.cells.first();
            emit dataChanged(index(e.row), index(e.row), {GlyphRole, DigitRole});
            break;
        case DigitCellEdit::Insert:
            // Qt expects the last row inclusive, hence the -1. Rows inserted here are marked as
            // entering, whereas those of a reset are not.
            beginInsertRows({}, e.row, e.row + int(e.cells.size()) - 1);
            for (qsizetype k = 0; k < e.cells.size(); ++k)
                m_rows.insert(e.row + k, Row{e.cells[k], wasFilled});
            endInsertRows();
            break;
        case DigitCellEdit::Remove:
            beginRemoveRows({}, e.row, e.row + e.count - 1);
            m_rows.remove(e.row, e.count);
            endRemoveRows();
            break;
        case DigitCellEdit::Reset:
            beginResetModel();
            m_rows.clear();
            for (const DigitCell &c : e.cells)
                m_rows.append(Row{c, false});
            endResetModel();
            break;
        }
    }
    emit textChanged();
}

int DigitCellModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DigitCellModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, which keeps the m_rows access below
    // within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows[index.row()];
    switch (role) {
    case GlyphRole:
        return r.cell.glyph;
    case DigitRole:
        return r.cell.digit;
    case EnteringRole:
        return r.entering;
    default:
        return {};
    }
}

QHash<int, QByteArray> DigitCellModel::roleNames() const
{
    return {{GlyphRole, "glyph"}, {DigitRole, "digit"}, {EnteringRole, "entering"}};
}

} // namespace oruven
