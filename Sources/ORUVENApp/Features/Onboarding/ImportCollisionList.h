#pragma once

#include "ORUVENCore/Domain/ImportModels.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace oruven {

// The collisions of the pending import plan as the import step lists them,
// in the plan's order. A plan with the same collisions (a recorded choice)
// changes rows in place; another set of collisions replaces the rows.
class ImportCollisionList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The onboarding controller owns the collision list.")

public:
    enum Roles {
        // The id in the text form the model's operations take.
        CollisionIdRole = Qt::UserRole + 1,
        SlugRole,
        ClaudeChosenRole,
        CodexChosenRole,
        ClaudeLabelRole,
        CodexLabelRole,
    };
    Q_ENUM(Roles)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setCollisions(const QList<ImportCollision> &collisions);
    const QList<ImportCollision> &collisions() const { return m_collisions; }

private:
    QList<ImportCollision> m_collisions;
};

} // namespace oruven
