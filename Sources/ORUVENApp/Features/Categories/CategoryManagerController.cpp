/*
 * Keeps the category editor's state in one value, m_state, and turns the sheet's actions into
 * requests to the model. Setters and actions compute a next state, mostly through the shared
 * rules, and pass it to setState(), which signals only a real change. Saving and deleting return
 * at once; their answers come back through whenAnswered(), and the handler then works on the state
 * as it is at that moment.
 */
#include "CategoryManagerController.h"

#include "CategoryVisuals.h"
#include "ORUVENApp/App/AppModel.h"

#include <QFutureWatcher>

namespace oruven {

namespace Rules = CategoryRules;

CategoryManagerController::CategoryManagerController(QObject *parent)
    : QObject(parent)
{
}

void CategoryManagerController::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    // Without this, a replaced model's overview would go on signalling this controller.
    QObject::disconnect(m_overviewConnection);
    m_model = model;
    // The rows change model before stateChanged is emitted, because deleteMessage() takes its
    // count from them.
    m_rows.setModel(model);
    // The counts and the protected flag of the selection follow the overview;
    // the draft does not.
    if (m_model)
        m_overviewConnection = connect(m_model, &AppModel::overviewChanged, this, &CategoryManagerController::stateChanged);
    emit modelChanged();
    // Emitted although m_state is untouched: the selected category is looked up in the model's
    // list, so values derived from it may differ now.
    emit stateChanged();
}

const QList<SkillCategory> &CategoryManagerController::categoryList() const
{
    // Without a model the default categories stand in, so a selection can still be resolved.
    return m_model ? m_model->categoryList() : SkillCategory::defaults();
}

std::optional<SkillCategory> CategoryManagerController::selectedCategory() const
{
    return Rules::selectedCategory(m_state, categoryList());
}

void CategoryManagerController::setState(const Rules::ManagerState &state)
{
    // All state properties share one signal, so writing back an unchanged value must stop here or
    // every binding would be evaluated again.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

QVariant CategoryManagerController::selectedIDValue() const
{
    return m_state.selectedID ? QVariant(*m_state.selectedID) : QVariant();
}

void CategoryManagerController::setDraftName(const QString &name)
{
    Rules::ManagerState next = m_state;
    next.draftName = name;
    setState(next);
}

void CategoryManagerController::setDraftColor(const QColor &color)
{
    Rules::ManagerState next = m_state;
    next.draftColor = color;
    setState(next);
}

void CategoryManagerController::setConfirmingDelete(bool confirming)
{
    Rules::ManagerState next = m_state;
    next.isConfirmingDelete = confirming;
    setState(next);
}

QString CategoryManagerController::colorHex() const
{
    return Color::hexText(m_state.draftColor);
}

bool CategoryManagerController::isSelectedProtected() const
{
    // A new category is not in the list yet, so protection cannot apply to it.
    if (m_state.isCreating)
        return false;
    const std::optional<SkillCategory> category = selectedCategory();
    return category && category->isProtected;
}

QString CategoryManagerController::deleteTitle() const
{
    return Rules::deleteTitle(selectedCategory());
}

QString CategoryManagerController::deleteMessage() const
{
    const std::optional<SkillCategory> category = selectedCategory();
    if (!m_model)
        return Rules::deleteMessage(category, 0, {});
    // The count the list shows, computed once per overview.
    int count = 0;
    if (category) {
        for (const CategoryRules::CategoryRow &row : m_rows.rows()) {
            // The row that stands for all categories is passed over, whatever its id; a category
            // without a row keeps the count 0.
            if (!row.isAll && row.id == category->id) {
                count = row.count;
                break;
            }
        }
    }
    // The skills go to "other", under whatever name it carries now.
    return Rules::deleteMessage(category, count, m_model->category(QStringLiteral("other")).name);
}

void CategoryManagerController::appear()
{
    setState(Rules::firstDisplay(m_state, categoryList()));
}

void CategoryManagerController::select(const QString &id)
{
    // An unknown id leaves the state, draft included, as it was.
    for (const SkillCategory &category : categoryList()) {
        if (category.id == id) {
            setState(Rules::select(m_state, category));
            return;
        }
    }
}

void CategoryManagerController::beginCreation()
{
    setState(Rules::beginCreation(m_state));
}

QColor CategoryManagerController::colorOf(const QString &hex) const
{
    return Color::oruvenHex(hex);
}

void CategoryManagerController::chooseSwatch(const QString &hex)
{
    setDraftColor(Color::oruvenHex(hex));
}

template <typename Handler>
void CategoryManagerController::whenAnswered(const QFuture<bool> &future, Handler handler)
{
    // The watcher goes with the controller: a closed sheet hears nothing.
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, handler] {
        watcher->deleteLater();
        // A cancelled future finishes without a result, and result() needs one; the earlier tests
        // turn that case into a plain failure.
        const bool ok = watcher->future().isValid() && watcher->future().resultCount() > 0 && watcher->result();
        handler(ok);
    });
    // Set after the connection, so that the finished signal of an already completed future is not
    // missed.
    watcher->setFuture(future);
}

void CategoryManagerController::confirmDelete()
{
    // The confirmation closes first, even when there turns out to be nothing to delete.
    setConfirmingDelete(false);
    const std::optional<SkillCategory> category = selectedCategory();
    if (!m_model || !category)
        return;
    // The list is read when the answer arrives, not when the request is sent.
    whenAnswered(m_model->deleteCategory(category->id),
                 [this](bool ok) { setState(Rules::afterDelete(m_state, ok, categoryList())); });
}

void CategoryManagerController::save()
{
    if (!m_model || !canSave() || m_model->isWorking())
        return;
    const QString name = Rules::trimmedName(m_state.draftName);
    const QString hex = colorHex();
    if (m_state.isCreating) {
        // The name is captured as it was sent: if the draft is edited while the request runs,
        // afterCreate() still receives the requested name.
        whenAnswered(m_model->createCategory(name, hex), [this, name](bool ok) {
            setState(Rules::afterCreate(m_state, ok, categoryList(), name));
        });
    } else if (m_state.selectedID) {
        // Whatever the answer, the editor keeps what it shows.
        whenAnswered(m_model->updateCategory(*m_state.selectedID, name, hex), [](bool) {});
    }
}

} // namespace oruven
