#pragma once

#include "SkillAuthoringRules.h"

#include <QAbstractListModel>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace oruven {

// The rows of the editor's file tree: the skill's folder-first tree in
// pre-order, without the entries of collapsed folders. Folders start
// collapsed; the expansion state belongs to the list and outlives new file
// lists of the same skill.
class SkillFileTreeModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The file tree belongs to the skill editor.")

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        PathRole,
        DepthRole,
        IsFolderRole,
        IsExpandedRole,
        SymbolRole,
        AccessibleNameRole,
    };
    Q_ENUM(Roles)

    explicit SkillFileTreeModel(QObject *parent = nullptr);

    // Rebuilds the tree; nothing is published when the rows stay the same.
    void setPaths(const QStringList &paths);
    const QList<SkillAuthoring::SkillFileNode> &nodes() const { return m_nodes; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row showing path, or -1.
    Q_INVOKABLE int rowOf(const QString &path) const;
    Q_INVOKABLE QString pathAt(int row) const;
    Q_INVOKABLE void setExpanded(int row, bool expanded);
    Q_INVOKABLE void toggleExpanded(int row);

private:
    struct Row
    {
        SkillAuthoring::SkillFileNode node;
        int depth = 0;
    };
    std::vector<Row> visibleRows() const;
    void appendVisible(const QList<SkillAuthoring::SkillFileNode> &nodes, int depth, std::vector<Row> &out) const;
    void republish();

    QList<SkillAuthoring::SkillFileNode> m_nodes;
    QSet<QString> m_expanded;
    std::vector<Row> m_rows;
};

} // namespace oruven
