#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>

namespace oruven {

// A list model of rows identified by a text key (`Row::id`), brought to a new
// list with the narrowest changes: rows that left are removed, rows that came
// are inserted, rows that changed place are moved and rows whose content
// changed get dataChanged; runs of adjacent removals or arrivals go in one
// step; nothing is emitted when nothing changed, and the model is never reset. `Row` is a value with `id` and `operator==`; keys
// are unique within a list.
template <typename Row>
class KeyedRowModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    const QList<Row> &rows() const { return m_rows; }

protected:
    const Row *rowAt(const QModelIndex &index) const
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return nullptr;
        return &m_rows.at(index.row());
    }

    void setRows(const QList<Row> &next)
    {
        if (next == m_rows)
            return;

        // Rows that left, from the end so that the indexes before stay valid.
        QSet<QString> nextKeys;
        nextKeys.reserve(next.size());
        for (const Row &row : next)
            nextKeys.insert(row.id);
        for (int i = static_cast<int>(m_rows.size()) - 1; i >= 0;) {
            if (nextKeys.contains(m_rows.at(i).id)) {
                --i;
                continue;
            }
            int first = i;
            while (first > 0 && !nextKeys.contains(m_rows.at(first - 1).id))
                --first;
            beginRemoveRows({}, first, i);
            m_rows.remove(first, i - first + 1);
            endRemoveRows();
            i = first - 1;
        }

        // Then position by position: the row in place, a row moved up from
        // further down, or a new row.
        QSet<QString> currentKeys;
        currentKeys.reserve(m_rows.size());
        for (const Row &row : m_rows)
            currentKeys.insert(row.id);
        for (int i = 0; i < next.size(); ++i) {
            const Row &wanted = next.at(i);
            if (i < m_rows.size() && m_rows.at(i).id == wanted.id) {
                replace(i, wanted);
                continue;
            }
            if (currentKeys.contains(wanted.id)) {
                const auto found = std::find_if(m_rows.cbegin() + i, m_rows.cend(),
                                                [&](const Row &row) { return row.id == wanted.id; });
                const int from = static_cast<int>(found - m_rows.cbegin());
                beginMoveRows({}, from, from, {}, i);
                m_rows.move(from, i);
                endMoveRows();
                replace(i, wanted);
                continue;
            }
            // A run of new rows arrives in one insertion (all of them on a
            // first fill).
            int end = i + 1;
            while (end < next.size() && !currentKeys.contains(next.at(end).id))
                ++end;
            beginInsertRows({}, i, end - 1);
            m_rows.insert(i, end - i, Row{});
            for (int k = i; k < end; ++k) {
                m_rows[k] = next.at(k);
                currentKeys.insert(next.at(k).id);
            }
            endInsertRows();
            i = end - 1;
        }
    }

private:
    void replace(int i, const Row &row)
    {
        if (m_rows.at(i) == row)
            return;
        m_rows[i] = row;
        const QModelIndex at = index(i);
        emit dataChanged(at, at);
    }

    QList<Row> m_rows;
};

} // namespace oruven
