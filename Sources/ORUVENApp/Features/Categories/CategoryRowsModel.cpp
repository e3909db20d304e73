/*
 * Presents an AppModel's categories and skill counts as list rows, and keeps attached views in
 * step through small edits. A new model, a change of the "Toutes" setting or the model's
 * overviewChanged signal runs refresh(), which has CategoryRules build the complete wanted list
 * and hands it to apply(). There it is compared with m_rows, and each difference is announced as a
 * removal, insertion, move or data change. data() answers from m_rows, so views see nothing new
 * until apply() has run.
 */
#include "CategoryRowsModel.h"

#include "CategoryVisuals.h"
#include "ORUVENApp/App/AppModel.h"

#include <QSet>

#include <utility>

namespace oruven {

using CategoryRules::CategoryRow;

namespace {

// A row's identity: the "Toutes" row, or a category id.
std::pair<bool, QString> keyOf(const CategoryRow &row)
{
    // The flag keeps the "Toutes" row, whose id is empty, distinct from a category that had an
    // empty id.
    return {row.isAll, row.id};
}

} // namespace

CategoryRowsModel::CategoryRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Rows exist before any model is set: refresh() then uses the default categories with counts
    // of 0.
    refresh();
}

void CategoryRowsModel::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    // Must come before the switch, or the previous model's signal would go on triggering
    // refresh().
    QObject::disconnect(m_overviewConnection);
    m_model = model;
    if (m_model)
        m_overviewConnection = connect(m_model, &AppModel::overviewChanged, this, &CategoryRowsModel::refresh);
    // The rows are brought up to date before modelChanged, so a handler of that signal already
    // reads the new ones.
    refresh();
    emit modelChanged();
}

void CategoryRowsModel::setIncludesAll(bool includesAll)
{
    if (m_includesAll == includesAll)
        return;
    m_includesAll = includesAll;
    refresh();
    emit includesAllChanged();
}

void CategoryRowsModel::refresh()
{
    // The model's counts: exact category ids, active skills, one lookup each.
    const AppModel *model = m_model;
    // Taken from the overview's skill list rather than summed over the rows, so a skill whose
    // category is not listed still counts in "Toutes".
    const int allCount = model && model->overview() ? static_cast<int>(model->overview()->skills.size()) : 0;
    apply(CategoryRules::categoryRows(model ? model->categoryList() : SkillCategory::defaults(), allCount,
                                      [model](const QString &id) { return model ? model->skillCount(id) : 0; },
                                      m_includesAll));
}

void CategoryRowsModel::apply(const QList<CategoryRow> &next)
{
    const qsizetype before = m_rows.size();

    QSet<std::pair<bool, QString>> nextKeys;
    for (const CategoryRow &row : next)
        nextKeys.insert(keyOf(row));
    // Backwards, so that a removal does not shift the indexes still to be visited.
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (nextKeys.contains(keyOf(m_rows.at(i))))
            continue;
        beginRemoveRows({}, static_cast<int>(i), static_cast<int>(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }

    // Before step i, the first i rows already equal those of next. From A B C to C A D: B was
    // removed above, C moves from 1 to 0, A is then in place, and D is inserted at 2.
    for (qsizetype i = 0; i < next.size(); ++i) {
        const CategoryRow &wanted = next.at(i);
        qsizetype at = -1;
        // Earlier rows are settled, so the search starts at i; a second row with the same key thus
        // pairs with another old row or is inserted.
        for (qsizetype j = i; j < m_rows.size(); ++j) {
            if (keyOf(m_rows.at(j)) == keyOf(wanted)) {
                at = j;
                break;
            }
        }
        const int row = static_cast<int>(i);
        if (at < 0) {
            beginInsertRows({}, row, row);
            m_rows.insert(i, wanted);
            endInsertRows();
            continue;
        }
        if (at != i) {
            // Here at is greater than i, so the destination in beginMoveRows (the row to insert
            // before) is also the final index that QList::move expects.
            beginMoveRows({}, static_cast<int>(at), static_cast<int>(at), {}, row);
            m_rows.move(at, i);
            endMoveRows();
        }
        // A copy, because the assignment below overwrites the row that the role tests compare
        // with.
        const CategoryRow old = m_rows.at(i);
        if (old == wanted)
            continue;
        m_rows[i] = wanted;
        QList<int> roles;
        if (old.name != wanted.name)
            roles << NameRole;
        if (old.colorHex != wanted.colorHex)
            roles << ColorHexRole << ColorRole;
        if (old.isProtected != wanted.isProtected)
            roles << IsProtectedRole;
        if (old.count != wanted.count)
            roles << SkillCountRole;
        // The label is composed from name and count, so either one changes it. isAll and id need
        // no test: rows matched by key share them.
        if (old.name != wanted.name || old.count != wanted.count)
            roles << AccessibilityLabelRole;
        emit dataChanged(index(row), index(row), roles);
    }

    // Left over: rows of an id given twice before and once now.
    if (m_rows.size() > next.size()) {
        // For example, old rows A A and next A: both pass the key test above, and the second one
        // remains at index 1.
        beginRemoveRows({}, static_cast<int>(next.size()), static_cast<int>(m_rows.size() - 1));
        m_rows.resize(next.size());
        endRemoveRows();
    }

    // Only a net change of size counts: one removal together with one insertion emits nothing.
    if (m_rows.size() != before)
        emit countChanged();
}

int CategoryRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant CategoryRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CategoryRow &row = m_rows.at(index.row());
    switch (role) {
    case IsAllRole:
        return row.isAll;
    case CategoryIdRole:
        return row.id;
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case ColorHexRole:
        return row.colorHex;
    case ColorRole:
        // The "Toutes" row takes a colour of the design system, in the view.
        return row.isAll ? QVariant() : QVariant(Color::oruvenHex(row.colorHex));
    case IsProtectedRole:
        return row.isProtected;
    case SkillCountRole:
        return row.count;
    case AccessibilityLabelRole:
        return CategoryRules::rowAccessibilityLabel(row.name, row.count);
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryRowsModel::roleNames() const
{
    return {
        {IsAllRole, "isAll"},
        {CategoryIdRole, "categoryId"},
        {NameRole, "name"},
        {ColorHexRole, "colorHex"},
        {ColorRole, "color"},
        {IsProtectedRole, "isProtected"},
        {SkillCountRole, "skillCount"},
        {AccessibilityLabelRole, "accessibilityLabel"},
    };
}

} // namespace oruven
