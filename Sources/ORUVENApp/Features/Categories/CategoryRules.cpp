/*
 * Computes the category rows and their texts, and the transitions of the category manager's state.
 * Each transition takes a ManagerState by value and returns the changed copy, so a caller has to
 * store the result. select() and beginCreation() set the two modes, while firstDisplay(),
 * afterDelete() and afterCreate() choose a category from the list they are given. That list must
 * therefore be the current one, above all after a delete or a create.
 */
#include "CategoryRules.h"

#include "CategoryVisuals.h"
#include "ORUVENCore/Domain/TextRules.h"

namespace oruven::CategoryRules {

QList<CategoryRow> categoryRows(const QList<SkillCategory> &categories, int allCount,
                                const std::function<int(const QString &)> &count, bool includesAll)
{
    QList<CategoryRow> rows;
    rows.reserve(categories.size() + (includesAll ? 1 : 0));
    if (includesAll) {
        CategoryRow all;
        all.isAll = true;
        all.name = QStringLiteral("Toutes");
        all.count = allCount;
        rows.append(all);
    }
    for (const SkillCategory &category : categories)
        rows.append({false, category.id, category.name, category.colorHex, category.isProtected, count(category.id)});
    return rows;
}

QString rowAccessibilityLabel(const QString &name, int count)
{
    if (count == 1)
        return QStringLiteral("%1, 1 compétence").arg(name);
    // Both values go into one arg() call, which substitutes in a single pass: a name containing
    // "%2" stays as it is.
    return QStringLiteral("%1, %2 compétences").arg(name, QString::number(count));
}

const QStringList &palette()
{
    // Built on the first call and then shared, so the returned reference stays valid.
    static const QStringList colors = {
        QStringLiteral("FF571A"), QStringLiteral("FFB347"), QStringLiteral("63DE91"), QStringLiteral("21D6D1"),
        QStringLiteral("8A61E6"), QStringLiteral("D152F0"), QStringLiteral("FF6474"), QStringLiteral("EDE8DB"),
    };
    return colors;
}

ManagerState initialState()
{
    ManagerState state;
    state.draftColor = Color::oruvenHex(QString::fromLatin1(newCategoryColorHex));
    return state;
}

std::optional<SkillCategory> selectedCategory(const ManagerState &state, const QList<SkillCategory> &list)
{
    if (!state.selectedID)
        return std::nullopt;
    for (const SkillCategory &category : list) {
        if (category.id == *state.selectedID)
            return category;
    }
    return std::nullopt;
}

ManagerState select(ManagerState state, const SkillCategory &category)
{
    // Any unsaved draft is replaced. isConfirmingDelete is carried over unchanged, as in the other
    // transitions.
    state.isCreating = false;
    state.selectedID = category.id;
    state.draftName = category.name;
    state.draftColor = Color::oruvenHex(category.colorHex);
    return state;
}

ManagerState beginCreation(ManagerState state)
{
    state.isCreating = true;
    // A creating state has no selectedID, so selectedCategory() finds nothing while a category is
    // being created.
    state.selectedID.reset();
    state.draftName.clear();
    state.draftColor = Color::oruvenHex(QString::fromLatin1(newCategoryColorHex));
    return state;
}

ManagerState firstDisplay(ManagerState state, const QList<SkillCategory> &list)
{
    // Only selectedID is tested, not the mode: after beginCreation(), a non-empty list would
    // switch the state back to editing.
    if (!state.selectedID && !list.isEmpty())
        return select(std::move(state), list.constFirst());
    return state;
}

ManagerState withSelectedID(ManagerState state, const std::optional<QString> &id, const QList<SkillCategory> &list)
{
    // Setting the same id again must not overwrite what the user has typed in the draft.
    if (state.selectedID == id)
        return state;
    // Stored even when it is absent or names no entry of list; the draft then keeps its previous
    // name and colour.
    state.selectedID = id;
    if (const std::optional<SkillCategory> category = selectedCategory(state, list)) {
        state.draftName = category->name;
        state.draftColor = Color::oruvenHex(category->colorHex);
    }
    return state;
}

ManagerState afterDelete(ManagerState state, bool ok, const QList<SkillCategory> &list)
{
    if (!ok)
        return state;
    // Stays absent for an empty list, which clears the selection.
    std::optional<QString> first;
    if (!list.isEmpty())
        first = list.constFirst().id;
    // Unlike select(), this keeps the draft if the first entry was already selected, and it leaves
    // the mode alone, hence the reset of isCreating below.
    state = withSelectedID(std::move(state), first, list);
    state.isCreating = false;
    return state;
}

ManagerState afterCreate(ManagerState state, bool ok, const QList<SkillCategory> &list, const QString &trimmedName)
{
    if (!ok)
        return state;
    // The answer carries no id, so the new category is looked up by name. Without a match the
    // state stays in creation with its draft.
    for (const SkillCategory &category : list) {
        if (TextRules::caselessEqual(category.name, trimmedName))
            return select(std::move(state), category);
    }
    return state;
}

QString trimmedName(const QString &draftName)
{
    return TextRules::trimmed(draftName);
}

bool canSave(const QString &draftName)
{
    // A draft of spaces alone cannot be saved, although previewName(), which tests the untrimmed
    // text, shows it as typed.
    return !trimmedName(draftName).isEmpty();
}

QString previewName(const QString &draftName)
{
    return draftName.isEmpty() ? QStringLiteral("Sans nom") : draftName;
}

QString deleteTitle(const std::optional<SkillCategory> &category)
{
    return QStringLiteral("Supprimer « %1 » ?").arg(category ? category->name : QString());
}

QString deleteMessage(const std::optional<SkillCategory> &category, int activeSkillCount, const QString &otherName)
{
    if (!category || activeSkillCount == 0)
        return QStringLiteral("Cette catégorie sera supprimée.");
    // One wording for every count from 1 upwards.
    return QStringLiteral("%1 compétences seront déplacées dans %2.").arg(QString::number(activeSkillCount), otherName);
}

} // namespace oruven::CategoryRules
