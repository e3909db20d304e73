/*
 * Supplies the rows and the count of the skills needing attention. The binding follows the
 * AppModel's needsAttentionChanged signal, and its callback passes the model's list to update(),
 * which turns each skill into an AttentionRow for setRows(). Rows store only the sync state;
 * data() derives label and tone from it through AttentionRules.
 */
#include "NeedsAttentionController.h"

#include "AttentionRules.h"

#include "ORUVENApp/App/FrenchNumbers.h"
#include "ORUVENApp/App/AppModel.h"
#include "ORUVENCore/Domain/DomainEnum.h"
#include "ORUVENCore/Domain/Formats.h"

namespace oruven {

QVariant AttentionRowModel::data(const QModelIndex &index, int role) const
{
    const AttentionRow *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case IdRole:
        return row->id;
    case Qt::DisplayRole:
    case DisplayNameRole:
        return row->displayName;
    case SyncStateRole:
        return toRawValue(row->syncState);
    case StateLabelRole:
        return AttentionRules::rowLabel(row->syncState);
    case StateToneRole:
        return AttentionRules::tone(row->syncState);
    default:
        return {};
    }
}

QHash<int, QByteArray> AttentionRowModel::roleNames() const
{
    return {
        {IdRole, "skillId"},
        {DisplayNameRole, "displayName"},
        {SyncStateRole, "syncState"},
        {StateLabelRole, "stateLabel"},
        {StateToneRole, "stateTone"},
    };
}

void AttentionRowModel::update(const QList<SkillSummary> &skills)
{
    QList<AttentionRow> next;
    next.reserve(skills.size());
    for (const SkillSummary &skill : skills)
        next.append({uuidText(skill.id), skill.displayName, skill.syncState});
    setRows(next);
}

// m_rows is declared before m_binding, so it exists before the binding's callbacks can use it and
// outlives them.
NeedsAttentionController::NeedsAttentionController(QObject *parent)
    : QObject(parent)
    , m_binding(this, &AppModel::needsAttentionChanged,
                {[this](const AppModel *model) {
                     // Without a model, an empty list clears the rows.
                     m_rows.update(model ? model->needsAttention() : QList<SkillSummary>{});
                 },
                 [this] { return count(); }, [this] { emit countChanged(); }})
{
}

void NeedsAttentionController::setModel(AppModel *model)
{
    // modelChanged follows only when the binding answers true.
    if (m_binding.setModel(model))
        emit modelChanged();
}

QString NeedsAttentionController::countText() const
{
    return formattedCount(count());
}

} // namespace oruven
