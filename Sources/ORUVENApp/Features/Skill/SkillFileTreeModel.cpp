/*
 * Flattens a nested file tree into the rows of a list, each with its depth. The full tree, the set
 * of expanded paths and the visible rows are kept apart, and the rows must match what a walk of
 * the tree with that set would give. New paths rebuild the tree and reset the list if its rows
 * differ, while expanding or collapsing a folder inserts or removes only the rows beneath it.
 */
#include "SkillFileTreeModel.h"

namespace oruven {

using SkillAuthoring::SkillFileNode;

SkillFileTreeModel::SkillFileTreeModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void SkillFileTreeModel::setPaths(const QStringList &paths)
{
    QList<SkillFileNode> nodes = SkillAuthoring::buildFileNodes(paths);
    if (nodes == m_nodes)
        return;
    // The expanded paths are not pruned here, so a folder that vanishes and later returns is
    // expanded again.
    m_nodes = std::move(nodes);
    republish();
}

void SkillFileTreeModel::appendVisible(const QList<SkillFileNode> &nodes, int depth, std::vector<Row> &out) const
{
    for (const SkillFileNode &node : nodes) {
        out.push_back({node, depth});
        // An expanded folder "a" at depth 0 puts "a/x" right after it at depth 1. A collapsed
        // folder is not entered, so expanded folders inside it stay hidden but keep their state.
        if (node.children && m_expanded.contains(node.path))
            appendVisible(*node.children, depth + 1, out);
    }
}

std::vector<SkillFileTreeModel::Row> SkillFileTreeModel::visibleRows() const
{
    std::vector<Row> rows;
    appendVisible(m_nodes, 0, rows);
    return rows;
}

void SkillFileTreeModel::republish()
{
    std::vector<Row> rows = visibleRows();
    // The sizes are compared first because std::equal reads as many entries from the second range
    // as the first one has.
    const bool same = rows.size() == m_rows.size()
                      && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(), [](const Row &a, const Row &b) {
                             return a.depth == b.depth && a.node.path == b.node.path
                                    && a.node.isFolder() == b.node.isFolder();
                         });
    if (same) {
        // Each row holds its own copy of a node with its children. A file added inside a collapsed
        // folder changes no row, yet the copies must be replaced, or expanding that folder would
        // show its old content.
        m_rows = std::move(rows);
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SkillFileTreeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SkillFileTreeModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return row.node.name;
    case PathRole: return row.node.path;
    case DepthRole: return row.depth;
    case IsFolderRole: return row.node.isFolder();
    // A path once expanded as a folder may now be a file, so the set alone does not decide.
    case IsExpandedRole: return row.node.isFolder() && m_expanded.contains(row.node.path);
    case SymbolRole: return SkillAuthoring::fileIcon(row.node);
    case AccessibleNameRole:
        return row.node.isFolder() ? QStringLiteral("Dossier %1").arg(row.node.name)
                                   : QStringLiteral("Fichier %1").arg(row.node.name);
    default: return QVariant();
    }
}

QHash<int, QByteArray> SkillFileTreeModel::roleNames() const
{
    return {
        {NameRole, "name"},           {PathRole, "path"},     {DepthRole, "depth"},
        {IsFolderRole, "isFolder"},   {IsExpandedRole, "isExpanded"}, {SymbolRole, "symbol"},
        {AccessibleNameRole, "accessibleName"},
    };
}

int SkillFileTreeModel::rowOf(const QString &path) const
{
    // Only visible rows are searched: a path inside a collapsed folder also gives -1.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].node.path == path)
            return static_cast<int>(i);
    }
    return -1;
}

QString SkillFileTreeModel::pathAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return m_rows[static_cast<size_t>(row)].node.path;
}

void SkillFileTreeModel::setExpanded(int row, bool expanded)
{
    if (row < 0 || row >= rowCount())
        return;
    const Row &r = m_rows[static_cast<size_t>(row)];
    if (!r.node.children || m_expanded.contains(r.node.path) == expanded)
        return;
    if (expanded) {
        m_expanded.insert(r.node.path);
        std::vector<Row> inserted;
        // The new rows are collected before the insertion, which may reallocate the vector and
        // invalidate r. Nested folders still in the expanded set bring their own rows along.
        appendVisible(*r.node.children, r.depth + 1, inserted);
        const QModelIndex changed = index(row);
        // An empty folder has no range to announce, but its expanded state still changes. For row
        // 2 with three new rows, the range is 3 to 5.
        if (!inserted.empty()) {
            beginInsertRows(QModelIndex(), row + 1, row + static_cast<int>(inserted.size()));
            m_rows.insert(m_rows.begin() + row + 1, inserted.begin(), inserted.end());
            endInsertRows();
        }
        emit dataChanged(changed, changed, {IsExpandedRole});
    } else {
        // The rows below this folder, deeper than it, go.
        const int depth = r.depth;
        // With depths 0, 1, 2, 1, 0, collapsing row 0 stops at end 4 and removes rows 1 to 3.
        int end = row + 1;
        while (end < rowCount() && m_rows[static_cast<size_t>(end)].depth > depth)
            ++end;
        // Only this folder's path is dropped, so expanded folders below it reappear expanded when
        // it is opened again.
        m_expanded.remove(m_rows[static_cast<size_t>(row)].node.path);
        if (end > row + 1) {
            beginRemoveRows(QModelIndex(), row + 1, end - 1);
            m_rows.erase(m_rows.begin() + row + 1, m_rows.begin() + end);
            endRemoveRows();
        }
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {IsExpandedRole});
    }
}

void SkillFileTreeModel::toggleExpanded(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // A file reads as not expanded, so this asks to expand it, and setExpanded ignores a row
    // without children.
    setExpanded(row, !data(index(row), IsExpandedRole).toBool());
}

} // namespace oruven
