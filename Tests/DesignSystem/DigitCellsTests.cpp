/*
 * Checks how a text is cut into digit cells, how a list of edits turns one text's cells into
 * another's, and how the list model announces such a change. The edits are compared as values and
 * also replayed on the old cells to see where they lead. The model test sends one model through a
 * fixed sequence of texts, so each signal count includes the steps before it.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "ORUVENDesignSystem/Components/DigitCells.h"

using namespace oruven;

namespace {

using Edit = DigitCellEdit;

// Digits stand bare and other runs in brackets, so "1|[–]|2" shows both the splits and the digit
// flag of each cell.
QString glyphs(const QList<DigitCell> &cells)
{
    QStringList out;
    for (const DigitCell &c : cells)
        out << (c.digit ? c.glyph : u'[' + c.glyph + u']');
    return out.join(u'|');
}

QString glyphs(const DigitCellModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) {
        const QModelIndex i = m.index(r);
        const QString g = m.data(i, DigitCellModel::GlyphRole).toString();
        out << (m.data(i, DigitCellModel::DigitRole).toBool() ? g : u'[' + g + u']');
    }
    return out.join(u'|');
}

// Applies edits the way the model does, to check that they reach the new text.
QList<DigitCell> applied(QList<DigitCell> cells, const QList<Edit> &edits)
{
    // Each row counts in the list as the earlier edits left it. For "10" to "9", row 1 becomes 9
    // and then row 0 goes; removing first would leave no row 1 to change.
    for (const Edit &e : edits) {
        switch (e.kind) {
        case Edit::Change: cells[e.row] = e.cells.first(); break;
        case Edit::Insert:
            // Each further cell lands one row later, which keeps the run in order: "1" at row 0,
            // its separator at row 1.
            for (qsizetype k = 0; k < e.cells.size(); ++k)
                cells.insert(e.row + k, e.cells[k]);
            break;
        case Edit::Remove: cells.remove(e.row, e.count); break;
        case Edit::Reset: cells = e.cells; break;
        }
    }
    return cells;
}

} // namespace

TEST(DigitCells, EachDigitAloneAndOtherRunsWhole)
{
    struct Case { QString text; QString cells; };
    const QList<Case> cases = {
        {u""_qs, u""_qs},
        {u"0"_qs, u"0"_qs},
        {u"42 sélectionnées"_qs, u"4|2|[ sélectionnées]"_qs},
        {u"1–24 sur 25"_qs, u"1|[–]|2|4|[ sur ]|2|5"_qs},
        {u"Page 3 sur 12"_qs, u"[Page ]|3|[ sur ]|1|2"_qs},
        {u"1\u202F234"_qs, u"1|[\u202F]|2|3|4"_qs},
        {u"R12"_qs, u"[R]|1|2"_qs},
        {u"aucune"_qs, u"[aucune]"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(glyphs(digitCells(c.text)), c.cells) << c.text.toStdString();
}

TEST(DigitCellEdits, KeepCellsThatStayAndMatchNumbersFromTheirLastDigit)
{
    const DigitCell one{u"1"_qs, true}, zero{u"0"_qs, true}, nine{u"9"_qs, true}, two{u"2"_qs, true};
    struct Case { QString from; QString to; QList<Edit> edits; };
    // An edit lists its kind, row, cells and count; the count is used by removals and is 0
    // elsewhere. The lists run from the end of the text to its front, so an edit does not shift
    // the rows still to be handled.
    const QList<Case> cases = {
        {u"12"_qs, u"12"_qs, {}},
        // One digit changes: one change, nothing else.
        {u"3 éléments"_qs, u"4 éléments"_qs, {{Edit::Change, 0, {{u"4"_qs, true}}, 0}}},
        // A longer number: its last digit changes and the new digit comes in front.
        {u"9 sélectionnées"_qs, u"10 sélectionnées"_qs,
         {{Edit::Change, 0, {zero}, 0}, {Edit::Insert, 0, {one}, 0}}},
        // A shorter one: the first digit goes.
        {u"10"_qs, u"9"_qs, {{Edit::Change, 1, {nine}, 0}, {Edit::Remove, 0, {}, 1}}},
        // The text after the number changes in place, without touching the digit.
        {u"1 sélectionnée"_qs, u"2 sélectionnées"_qs,
         {{Edit::Change, 1, {{u" sélectionnées"_qs, false}}, 0}, {Edit::Change, 0, {two}, 0}}},
        // Several numbers: each is matched with its own, right to left.
        {u"Page 9 sur 10"_qs, u"Page 10 sur 10"_qs,
         {{Edit::Change, 1, {zero}, 0}, {Edit::Insert, 1, {one}, 0}}},
        // A grouped number keeps its separator in place.
        {u"999"_qs, u"1\u202F000"_qs,
         {{Edit::Change, 2, {zero}, 0}, {Edit::Change, 1, {zero}, 0}, {Edit::Change, 0, {zero}, 0},
          {Edit::Insert, 0, {one, {u"\u202F"_qs, false}}, 0}}},
        // Another shape (a number where there was none): the cells are rebuilt.
        {u"aucune"_qs, u"3 éléments"_qs, {{Edit::Reset, 0, digitCells(u"3 éléments"_qs), 0}}},
        {u""_qs, u"7"_qs, {{Edit::Reset, 0, digitCells(u"7"_qs), 0}}},
    };
    for (const Case &c : cases) {
        const QList<Edit> edits = digitCellEdits(c.from, c.to);
        EXPECT_EQ(edits, c.edits) << c.from.toStdString() << " → " << c.to.toStdString();
        // A wrong expectation could still match a wrong result above, so the edits must also lead
        // to the new cells.
        EXPECT_EQ(glyphs(applied(digitCells(c.from), edits)), glyphs(digitCells(c.to)))
            << c.from.toStdString() << " → " << c.to.toStdString();
    }
}

TEST(DigitCellModel, UpdatesInPlaceAndMarksOnlyLaterInsertionsAsEntering)
{
    DigitCellModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

    m.setText(u"9 sélectionnées"_qs);
    EXPECT_EQ(glyphs(m), u"9|[ sélectionnées]"_qs);
    EXPECT_EQ(resets.size(), 1);
    // Cells that arrive with a reset do not count as entering.
    EXPECT_FALSE(m.data(m.index(0), DigitCellModel::EnteringRole).toBool());

    m.setText(u"10 sélectionnées"_qs);
    EXPECT_EQ(glyphs(m), u"1|0|[ sélectionnées]"_qs);
    EXPECT_EQ(resets.size(), 1) << "an update of the same shape is no reset";
    EXPECT_EQ(inserted.size(), 1);
    // The 9 turns into 0 in row 0, then 1 is inserted before it: one change and one insertion.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(m.data(m.index(0), DigitCellModel::EnteringRole).toBool());
    EXPECT_FALSE(m.data(m.index(1), DigitCellModel::EnteringRole).toBool());

    m.setText(u"10 sélectionnées"_qs);
    EXPECT_EQ(changed.size(), 1) << "the same text changes nothing";

    m.setText(u"8 sélectionnées"_qs);
    EXPECT_EQ(glyphs(m), u"8|[ sélectionnées]"_qs);
    EXPECT_EQ(removed.size(), 1);

    m.setText(u"aucune"_qs);
    EXPECT_EQ(glyphs(m), u"[aucune]"_qs);
    // The first reset was the empty model taking its first text; this one comes from losing the
    // number.
    EXPECT_EQ(resets.size(), 2);
}
