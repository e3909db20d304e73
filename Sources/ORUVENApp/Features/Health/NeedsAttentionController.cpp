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

NeedsAttentionController::NeedsAttentionController(QObject *parent)
    : QObject(parent)
{
}

void NeedsAttentionController::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &AppModel::needsAttentionChanged, this, &NeedsAttentionController::refresh);
    refresh();
    emit modelChanged();
}

QString NeedsAttentionController::countText() const
{
    return formattedCount(count());
}

void NeedsAttentionController::refresh()
{
    const int before = count();
    m_rows.update(m_model ? m_model->needsAttention() : QList<SkillSummary>{});
    if (count() != before)
        emit countChanged();
}

} // namespace oruven
