/*
 * Presents one open skill to a QML view: it derives strings and flags from the stored detail, the
 * model's categories and the live draft, and hands the user's actions to the model. A new detail
 * feeds both the file tree and the saved text that the draft is compared with, while edits arrive
 * through the attached document and the tracker's signal. Most values are computed when read, so
 * the change signals must cover each input they depend on. Without a model the actions do nothing
 * and the categories come from the built-in list.
 */
#include "SkillEditorController.h"

#include "SkillAuthoringRules.h"

#include "ORUVENApp/App/FrenchNumbers.h"
#include "ORUVENApp/App/AppModel.h"
#include "ORUVENCore/Domain/Formats.h"

#include <QFontDatabase>
#include <QFuture>
#include <QSet>

namespace oruven {

SkillEditorController::SkillEditorController(QObject *parent)
    : QObject(parent)
{
    // Whether saving or synchronizing is offered depends on the draft being modified, so a draft
    // change must announce the actions as well.
    connect(&m_draft, &SkillDraftTracker::changed, this, [this] {
        emit draftChanged();
        emit actionsChanged();
    });
}

void SkillEditorController::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    // The old model may live on after being replaced; without these disconnects its signals would
    // still reach this editor. Before the first model the connections are empty and disconnecting
    // them has no effect.
    disconnect(m_overviewConnection);
    disconnect(m_workingConnection);
    m_model = model;
    if (model) {
        m_overviewConnection = connect(model, &AppModel::overviewChanged, this, &SkillEditorController::categoryChanged);
        m_workingConnection = connect(model, &AppModel::isWorkingChanged, this, &SkillEditorController::actionsChanged);
    }
    // Sent for a null model too, since the categories then switch to the defaults and the editor
    // no longer counts as working.
    emit modelChanged();
    emit categoryChanged();
    emit actionsChanged();
}

QVariant SkillEditorController::detailValue() const
{
    return m_detail ? QVariant::fromValue(*m_detail) : QVariant();
}

void SkillEditorController::setDetail(const QVariant &value)
{
    // An undefined or foreign value leaves the current detail in place; it does not clear the
    // editor.
    if (!value.canConvert<SkillDetail>() || !value.isValid())
        return;
    setDetail(value.value<SkillDetail>());
}

void SkillEditorController::setDetail(const SkillDetail &detail)
{
    // This editor belongs to its first skill. A newer detail is taken as it
    // comes, without comparing it to the last one: comparing SKILL.md texts
    // canonically costs a normalisation of both.
    if (m_detail && m_detail->manifest.id != detail.manifest.id)
        return;
    // The detail, the tree and the saved text are all replaced before the signals below, so their
    // handlers never read a new detail beside an old tree. The pane is announced even though the
    // selection stays, because its content is also derived from the tree's nodes.
    m_detail = detail;
    m_fileTree.setPaths(detail.relativeFiles);
    m_draft.setSavedText(detail.skillMD);
    emit detailChanged();
    emit categoryChanged();
    emit paneChanged();
    emit actionsChanged();
}

QString SkillEditorController::skillID() const
{
    return m_detail ? uuidText(m_detail->manifest.id) : QString();
}

QString SkillEditorController::displayName() const
{
    return m_detail ? m_detail->manifest.displayName : QString();
}

QString SkillEditorController::savedText() const
{
    return m_detail ? m_detail->skillMD : QString();
}

QString SkillEditorController::revisionText() const
{
    return m_detail ? SkillAuthoring::revisionText(m_detail->manifest.revision) : QString();
}

QString SkillEditorController::maturityLabel() const
{
    return m_detail ? SkillAuthoring::editorMaturityLabel(m_detail->manifest.maturity) : QString();
}

QString SkillEditorController::maturityTone() const
{
    return m_detail ? SkillAuthoring::editorMaturityTone(m_detail->manifest.maturity) : QStringLiteral("neutral");
}

QString SkillEditorController::syncCaption() const
{
    return SkillAuthoring::syncCaption(m_detail ? m_detail->syncState : SyncState::unknown);
}

QString SkillEditorController::syncColorName() const
{
    return SkillAuthoring::syncColorName(m_detail ? m_detail->syncState : SyncState::unknown);
}

QString SkillEditorController::trashTitle() const
{
    return QStringLiteral("Placer « %1 » dans la corbeille ?").arg(displayName());
}

QString SkillEditorController::fileCountText() const
{
    return formattedCount(m_detail ? m_detail->relativeFiles.size() : 0);
}

SkillCategory SkillEditorController::currentCategory() const
{
    // With a model, the model resolves the id, unknown or empty ones included. Without one, the
    // defaults are searched and the last of them stands in for an id not found, so that list must
    // not be empty.
    const QString id = m_detail ? m_detail->manifest.category : QString();
    if (m_model)
        return m_model->category(id);
    for (const SkillCategory &category : SkillCategory::defaults()) {
        if (category.id == id)
            return category;
    }
    return SkillCategory::defaults().last();
}

QString SkillEditorController::categoryAccessibleName() const
{
    return QStringLiteral("Catégorie, %1").arg(categoryName());
}

QVariantList SkillEditorController::categoryChoices() const
{
    const QList<SkillCategory> &categories = m_model ? m_model->categoryList() : SkillCategory::defaults();
    // The mark follows the resolved category, not the id stored in the detail: without a model, an
    // unknown id marks the last default.
    const QString current = categoryID();
    QVariantList list;
    list.reserve(categories.size());
    for (const SkillCategory &category : categories)
        list.append(QVariantMap{{QStringLiteral("id"), category.id},
                                {QStringLiteral("name"), category.name},
                                {QStringLiteral("colorHex"), category.colorHex},
                                {QStringLiteral("isCurrent"), category.id == current}});
    return list;
}

void SkillEditorController::setSelectedFile(const std::optional<QString> &path)
{
    if (m_selectedFile == path)
        return;
    m_selectedFile = path;
    emit paneChanged();
}

QVariant SkillEditorController::selectedFileValue() const
{
    return m_selectedFile ? QVariant(*m_selectedFile) : QVariant();
}

void SkillEditorController::setSelectedFileValue(const QVariant &value)
{
    // Only an exact string selects a file. Undefined, null or another type clears the selection,
    // so the number 3 is not turned into the path "3".
    if (!value.isValid() || value.isNull() || value.metaType() != QMetaType::fromType<QString>())
        setSelectedFile(std::nullopt);
    else
        setSelectedFile(value.toString());
}

bool SkillEditorController::showsTextEditor() const
{
    // The pane is worked out again at each read from the nodes and the selection, so a change of
    // either has to emit paneChanged.
    return SkillAuthoring::editorPane(m_fileTree.nodes(), m_selectedFile).showsTextEditor;
}

QString SkillEditorController::paneTitle() const
{
    return SkillAuthoring::editorPane(m_fileTree.nodes(), m_selectedFile).title;
}

QString SkillEditorController::paneMessage() const
{
    return SkillAuthoring::editorPane(m_fileTree.nodes(), m_selectedFile).message;
}

QString SkillEditorController::paneSymbol() const
{
    return SkillAuthoring::editorPane(m_fileTree.nodes(), m_selectedFile).symbol;
}

void SkillEditorController::setDocument(QQuickTextDocument *document)
{
    if (m_document == document)
        return;
    m_document = document;
    // The tracker follows the inner text document, not the Qt Quick wrapper; a null wrapper
    // detaches it.
    m_draft.setDocument(document ? document->textDocument() : nullptr);
    emit documentChanged();
}

QString SkillEditorController::characterCountText() const
{
    return SkillAuthoring::characterCountText(m_draft.characterCount());
}

bool SkillEditorController::isWorking() const
{
    // No model counts as not working, so canSave can be true without one; save therefore tests the
    // model itself.
    return m_model && m_model->isWorking();
}

QString SkillEditorController::fixedFontFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void SkillEditorController::save()
{
    if (!m_model || !canSave())
        return;
    // The draft's text is taken at the call, so later typing is not part of this save. The
    // continuation is tied to this object: it runs in its thread, and not at all once the editor
    // is destroyed. The saved text is not touched here; it moves on when a new detail is set.
    m_model->saveSelectedSkill(m_draft.draftText()).then(this, [this](bool saved) { emit saveFinished(saved); });
}

void SkillEditorController::synchronize()
{
    if (m_model)
        m_model->synchronizeSelectedSkill();
}

void SkillEditorController::assignCategory(const QString &id)
{
    // The skill is named by the id of this editor's own detail, so a detail is needed as well as a
    // model.
    if (m_model && m_detail)
        m_model->assignSkills(QSet<QUuid>{m_detail->manifest.id}, id);
}

void SkillEditorController::moveToTrash()
{
    if (m_model)
        m_model->moveSelectedSkillToTrash();
}

void SkillEditorController::close()
{
    // The empty optional stands for no selected skill.
    if (m_model)
        m_model->selectSkill(std::optional<QUuid>());
}

} // namespace oruven
