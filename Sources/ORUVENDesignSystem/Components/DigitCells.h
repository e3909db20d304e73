#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Cells of a text whose digits are laid out one per cell of equal width
// (tabular digits by layout) and roll when they change (ORUVENDigits.qml).
namespace oruven {

// One cell: a single ASCII digit, or a run of other characters kept whole.
struct DigitCell
{
    QString glyph;
    bool digit = false;
    friend bool operator==(const DigitCell &, const DigitCell &) = default;
};

// The cells of `text`, left to right: each digit alone, each run of other
// characters as one cell.
QList<DigitCell> digitCells(const QString &text);

// One step of turning the cells of one text into those of another, applied in
// list order to the old cells. Numbers are matched from their last digit, so
// 9 → 10 changes the 9 into a 0 and inserts a 1 in front of it.
struct DigitCellEdit
{
    enum Kind { Change, Insert, Remove, Reset };
    Kind kind = Change;
    int row = 0;              // first row concerned (Reset: 0)
    QList<DigitCell> cells;   // Change: the one new cell; Insert, Reset: the new cells
    int count = 0;            // Remove: rows removed
    friend bool operator==(const DigitCellEdit &, const DigitCellEdit &) = default;
};

// The narrowest edits from `from` to `to`: none when they are equal; changes,
// insertions and removals while both texts have the same shape (the same
// sequence of numbers and other runs, whatever the numbers' lengths); a single
// Reset otherwise. Edits run from the right end to the left, so each row is
// the row in the list as the earlier edits left it.
QList<DigitCellEdit> digitCellEdits(const QString &from, const QString &to);

// The list model behind ORUVENDigits: its rows are the cells of `text`, and a
// change of `text` is applied with the edits above, so that the view keeps
// the cells that stay and can roll the digits that change.
class DigitCellModel : public QAbstractListModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENDigitCells)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    enum Roles { GlyphRole = Qt::UserRole + 1, DigitRole, EnteringRole };
    Q_ENUM(Roles)

    explicit DigitCellModel(QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void textChanged();

private:
    struct Row
    {
        DigitCell cell;
        bool entering = false; // inserted by a change of text, not by the first fill or a reset
    };
    QString m_text;
    QList<Row> m_rows;
    bool m_filled = false;
};

} // namespace oruven
