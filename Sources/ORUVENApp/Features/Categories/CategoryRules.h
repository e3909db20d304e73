#pragma once

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The rules of the category rail and of the category manager, as plain
// functions of their inputs.
namespace oruven::CategoryRules {

// --- Rows with counts ---------------------------------------------------------

// One row of a category list: a category with its number of active skills,
// or the leading "Toutes" row (isAll, no id) counting every active skill.
struct CategoryRow
{
    bool isAll = false;
    QString id;
    QString name;
    QString colorHex;
    bool isProtected = false;
    int count = 0;

    bool operator==(const CategoryRow &other) const = default;
};

// The rows of categories (in their order), each with count(id) skills; with
// includesAll, first the "Toutes" row with allCount skills.
QList<CategoryRow> categoryRows(const QList<SkillCategory> &categories, int allCount,
                                const std::function<int(const QString &)> &count, bool includesAll);

// "Design, 0 compétences", "Toutes, 12 compétences", "Design, 1 compétence":
// the count in plain decimal digits.
QString rowAccessibilityLabel(const QString &name, int count);

// --- The manager's state ---------------------------------------------------------

// The colour of a new category, and of the editor before anything is chosen.
inline constexpr const char *newCategoryColorHex = "21D6D1";

// The preset colours, in the picker's order.
const QStringList &palette();

// The sheet's view state. Editing: isCreating false, selectedID names a
// category. Creating: isCreating true, selectedID absent.
struct ManagerState
{
    std::optional<QString> selectedID;
    bool isCreating = false;
    QString draftName;
    QColor draftColor;
    bool isConfirmingDelete = false;

    bool operator==(const ManagerState &other) const = default;
};

ManagerState initialState();

// The first entry of list whose id is selectedID, exactly.
std::optional<SkillCategory> selectedCategory(const ManagerState &state, const QList<SkillCategory> &list);

// Editing category: its name and colour replace the draft.
ManagerState select(ManagerState state, const SkillCategory &category);
// Creating: empty name, the new-category colour.
ManagerState beginCreation(ManagerState state);
// When first shown with nothing selected: editing the list's first entry.
ManagerState firstDisplay(ManagerState state, const QList<SkillCategory> &list);
// A new selectedID: when it differs and names an entry of list, that entry's
// name and colour fill the draft; the mode is left alone.
ManagerState withSelectedID(ManagerState state, const std::optional<QString> &id, const QList<SkillCategory> &list);

// After a delete answered ok (list is the category list as it now stands):
// editing its first entry. A false answer changes nothing.
ManagerState afterDelete(ManagerState state, bool ok, const QList<SkillCategory> &list);
// After a create of trimmedName answered ok: editing the first entry named
// so (ignoring case), if any. A false answer changes nothing.
ManagerState afterCreate(ManagerState state, bool ok, const QList<SkillCategory> &list, const QString &trimmedName);

// The name sent on save: draftName without white space and line breaks at
// both ends.
QString trimmedName(const QString &draftName);
// A name is savable when its trimmed form is not empty.
bool canSave(const QString &draftName);
// The preview's name line: the draft as typed, or "Sans nom" when empty.
QString previewName(const QString &draftName);

// "Supprimer « name » ?" (an empty name without a selected category).
QString deleteTitle(const std::optional<SkillCategory> &category);
// "Cette catégorie sera supprimée." without a category or active skill;
// otherwise "N compétences seront déplacées dans <otherName>.", otherName
// being the current name of the category that takes them in.
QString deleteMessage(const std::optional<SkillCategory> &category, int activeSkillCount, const QString &otherName);

} // namespace oruven::CategoryRules
