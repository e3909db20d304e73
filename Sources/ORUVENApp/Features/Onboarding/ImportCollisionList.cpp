/*
 * Exposes import collisions to views as rows of an id, a slug, two chosen flags and two labels,
 * all computed on read from the stored list. setCollisions is the sole writer: it compares ids in
 * order, then either overwrites rows in place with dataChanged, so that delegates survive a
 * recorded choice, or removes and reinserts everything. Each label is built from the same isChosen
 * result as its flag, so the two can't disagree.
 */
#include "ImportCollisionList.h"

#include "OnboardingRules.h"

#include "ORUVENCore/Domain/Formats.h"

#include <algorithm>

namespace oruven {

namespace {

const QString claudeTitle = QStringLiteral("Claude");
const QString codexTitle = QStringLiteral("Codex");

// Order counts: ids A, B against B, A are a different list, and so are lists of unequal length.
// Two empty lists match.
bool sameIDs(const QList<ImportCollision> &lhs, const QList<ImportCollision> &rhs)
{
    return std::equal(lhs.cbegin(), lhs.cend(), rhs.cbegin(), rhs.cend(),
                      [](const ImportCollision &a, const ImportCollision &b) { return a.id == b.id; });
}

} // namespace

int ImportCollisionList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_collisions.size());
}

QVariant ImportCollisionList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ImportCollision &collision = m_collisions.at(index.row());
    const bool claude = onboarding::isChosen(collision, CollisionChoice::claude);
    const bool codex = onboarding::isChosen(collision, CollisionChoice::codex);
    switch (role) {
    case Qt::DisplayRole:
    case SlugRole:
        return collision.slug;
    case CollisionIdRole:
        return uuidText(collision.id);
    case ClaudeChosenRole:
        return claude;
    case CodexChosenRole:
        return codex;
    case ClaudeLabelRole:
        return onboarding::choiceLabel(claudeTitle, claude);
    case CodexLabelRole:
        return onboarding::choiceLabel(codexTitle, codex);
    default:
        return {};
    }
}

QHash<int, QByteArray> ImportCollisionList::roleNames() const
{
    return {
        {CollisionIdRole, "collisionId"},   {SlugRole, "slug"},
        {ClaudeChosenRole, "claudeChosen"}, {CodexChosenRole, "codexChosen"},
        {ClaudeLabelRole, "claudeLabel"},   {CodexLabelRole, "codexLabel"},
    };
}

void ImportCollisionList::setCollisions(const QList<ImportCollision> &collisions)
{
    if (sameIDs(m_collisions, collisions)) {
        for (qsizetype row = 0; row < collisions.size(); ++row) {
            const ImportCollision &before = m_collisions.at(row);
            const ImportCollision &after = collisions.at(row);
            QList<int> roles;
            if (before.slug != after.slug)
                roles << SlugRole;
            // One choice feeds both flags and both labels, so moving it from claude to codex makes
            // all four values stale.
            if (before.choice != after.choice)
                roles << ClaudeChosenRole << CodexChosenRole << ClaudeLabelRole << CodexLabelRole;
            // Stored even when no role differs, so the remaining fields stay current; it must
            // follow the comparisons, since before refers to this very row.
            m_collisions[row] = after;
            if (!roles.isEmpty()) {
                const QModelIndex changed = index(static_cast<int>(row));
                emit dataChanged(changed, changed, roles);
            }
        }
        return;
    }
    // Another scan: its collisions are new ones.
    if (!m_collisions.isEmpty()) {
        // The last row is inclusive, hence size minus 1, and the emptiness guard keeps that from
        // being -1.
        beginRemoveRows({}, 0, static_cast<int>(m_collisions.size()) - 1);
        m_collisions.clear();
        endRemoveRows();
    }
    if (!collisions.isEmpty()) {
        beginInsertRows({}, 0, static_cast<int>(collisions.size()) - 1);
        m_collisions = collisions;
        endInsertRows();
    }
}

} // namespace oruven
