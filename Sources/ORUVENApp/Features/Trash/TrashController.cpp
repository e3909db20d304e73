/*
 * Shows the model's trashed skills as rows and runs three confirmations: restore, delete for good,
 * and empty the trash. The binding is tied to the model's overviewChanged signal and holds the
 * callbacks that rebuild the rows and announce the count. An ask method looks a skill up by id and
 * keeps a copy of it; the matching confirm method hands the copy's id to the model, then clears
 * the copy, which closes the confirmation. The copies and the empty-trash flag change only through
 * their setters, which signal real changes alone.
 */
#include "TrashController.h"

#include "TrashRules.h"

#include "ORUVENApp/App/AppModel.h"
#include "ORUVENApp/Features/Categories/CategoryVisuals.h"
#include "ORUVENCore/Domain/Formats.h"

namespace oruven {

QVariant TrashRowModel::data(const QModelIndex &index, int role) const
{
    const TrashRow *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case IdRole:
        return row->id;
    case Qt::DisplayRole:
    case DisplayNameRole:
        return row->displayName;
    case RevisionTextRole:
        return TrashRules::revisionText(row->revision);
    case CategoryLabelRole:
        return TrashRules::categoryLabel(row->categoryName);
    case CategoryColorRole:
        return Color::oruvenHex(row->categoryColorHex);
    case RestoreLabelRole:
        return TrashRules::restoreLabel(row->displayName);
    case DeleteLabelRole:
        return TrashRules::deleteLabel(row->displayName);
    default:
        return {};
    }
}

QHash<int, QByteArray> TrashRowModel::roleNames() const
{
    // These names are what QML delegates bind to, so renaming one breaks the bindings that use it.
    // Qt::DisplayRole has no name here, though data() answers it with the display name.
    return {
        {IdRole, "skillId"},
        {DisplayNameRole, "displayName"},
        {RevisionTextRole, "revisionText"},
        {CategoryLabelRole, "categoryLabel"},
        {CategoryColorRole, "categoryColor"},
        {RestoreLabelRole, "restoreLabel"},
        {DeleteLabelRole, "deleteLabel"},
    };
}

void TrashRowModel::update(const AppModel *model)
{
    // Stays empty without a model or an overview, so setRows then clears the rows instead of
    // leaving those of an earlier model.
    QList<TrashRow> next;
    if (model && model->overview()) {
        const QList<SkillSummary> &trashed = model->overview()->trashedSkills;
        next.reserve(trashed.size());
        for (const SkillSummary &skill : trashed) {
            const SkillCategory category = model->category(skill.category);
            // The values follow the field order of TrashRow. The category name and colour are both
            // strings, so swapping them would still compile.
            next.append({uuidText(skill.id), skill.displayName, skill.revision, category.name, category.colorHex});
        }
    }
    setRows(next);
}

TrashController::TrashController(QObject *parent)
    : QObject(parent)
    , m_binding(this, &AppModel::overviewChanged,
                {[this](const AppModel *model) { m_rows.update(model); }, [this] { return count(); },
                 [this] { emit countChanged(); }})
{
}

void TrashController::setModel(AppModel *model)
{
    if (m_binding.setModel(model))
        emit modelChanged();
}

QString TrashController::countText() const
{
    return TrashRules::countText(count());
}

QString TrashController::emptyTrashMessage() const
{
    // Reads the live count, not one captured when the confirmation opened, so the sentence can
    // change while it is shown.
    return TrashRules::emptyTrashMessage(count());
}

QString TrashController::restoreTitle() const
{
    return m_skillToRestore ? TrashRules::restoreTitle(m_skillToRestore->displayName) : QString();
}

QString TrashController::restoreMessage() const
{
    return m_skillToRestore ? TrashRules::restoreMessage(m_skillToRestore->displayName) : QString();
}

QString TrashController::deleteTitle() const
{
    return m_skillToDelete ? TrashRules::deleteTitle(m_skillToDelete->displayName) : QString();
}

QString TrashController::deleteMessage() const
{
    return TrashRules::deleteMessage();
}

void TrashController::askRestore(const QString &id)
{
    if (const auto skill = trashedSkill(id))
        setSkillToRestore(skill);
}

void TrashController::askDelete(const QString &id)
{
    if (const auto skill = trashedSkill(id))
        setSkillToDelete(skill);
}

void TrashController::askEmptyTrash()
{
    setConfirmingEmptyTrash(true);
}

void TrashController::confirmRestore()
{
    if (!m_skillToRestore)
        return;
    // A copy of the id, so the value passed to the model doesn't depend on m_skillToRestore
    // staying set during the call.
    const QUuid id = m_skillToRestore->id;
    if (AppModel *model = m_binding.model())
        model->restore(id);
    // Runs even without a model: the confirmation closes and nothing is restored. Once cleared, a
    // second confirm returns at the check above.
    setSkillToRestore(std::nullopt);
}

void TrashController::dismissRestore()
{
    setSkillToRestore(std::nullopt);
}

void TrashController::confirmDelete()
{
    if (!m_skillToDelete)
        return;
    const QUuid id = m_skillToDelete->id;
    if (AppModel *model = m_binding.model())
        model->deletePermanently(id);
    setSkillToDelete(std::nullopt);
}

void TrashController::dismissDelete()
{
    setSkillToDelete(std::nullopt);
}

void TrashController::confirmEmptyTrash()
{
    if (!m_isConfirmingEmptyTrash)
        return;
    if (AppModel *model = m_binding.model())
        model->emptyTrash();
    setConfirmingEmptyTrash(false);
}

void TrashController::dismissEmptyTrash()
{
    setConfirmingEmptyTrash(false);
}

std::optional<SkillSummary> TrashController::trashedSkill(const QString &id) const
{
    // Hexadecimal digits of either case are accepted, since ids are compared as QUuid values and
    // not as text.
    const auto uuid = parseUuidText(id);
    const AppModel *model = m_binding.model();
    if (!uuid || !model || !model->overview())
        return std::nullopt;
    for (const SkillSummary &skill : model->overview()->trashedSkills) {
        if (skill.id == *uuid)
            return skill;
    }
    return std::nullopt;
}

void TrashController::setSkillToRestore(const std::optional<SkillSummary> &skill)
{
    // Two empty optionals are equal, so dismissing a confirmation that is already closed emits
    // nothing.
    if (m_skillToRestore == skill)
        return;
    // Stored before the signal, because slots and QML bindings read the new value back while it is
    // being emitted.
    m_skillToRestore = skill;
    emit skillToRestoreChanged();
}

void TrashController::setSkillToDelete(const std::optional<SkillSummary> &skill)
{
    if (m_skillToDelete == skill)
        return;
    m_skillToDelete = skill;
    emit skillToDeleteChanged();
}

void TrashController::setConfirmingEmptyTrash(bool confirming)
{
    if (m_isConfirmingEmptyTrash == confirming)
        return;
    m_isConfirmingEmptyTrash = confirming;
    emit isConfirmingEmptyTrashChanged();
}

} // namespace oruven
