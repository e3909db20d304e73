/*
 * Checks the functions behind the category manager: count labels, state transitions, the name
 * being typed, the delete prompt and the colour palette. A transition takes a ManagerState and
 * returns the next one, so a test prepares a state, applies the function and compares the whole
 * result with an expected value. Service answers enter as a plain true or false beside the list as
 * it stands afterwards, which lets afterDelete and afterCreate run without any waiting.
 */
#include "ModelTestSupport.h"

#include "ORUVENApp/Features/Categories/CategoryRules.h"

using namespace oruven;
using namespace oruven::CategoryRules;
using namespace oruven::testing;

namespace {

SkillCategory category(const QString &id, const QString &name, const QString &hex, bool isProtected = false)
{
    return SkillCategory{id, name, hex, isProtected};
}

// The order counts: tests reach design at 0 and research at 1 by index, and the protected entry
// stands last.
QList<SkillCategory> threeCategories()
{
    return {category("design", "Design", "D152F0"), category("research", "Recherche", "63DE91"),
            category("other", "Autre", "EDE8DB", true)};
}

// --- Rows and counts ------------------------------------------------------------

TEST(CategoryRowsTest, AccessibilityLabelsNameTheCountInPlainDigits)
{
    // Of these counts only 1 takes the singular, and 12345 stays ungrouped. The name holding "%1"
    // must come through untouched: with chained arg() calls the count would land inside the name,
    // giving "50 2 d’effort" and leaving a later placeholder unfilled.
    const struct
    {
        QString name;
        int count;
        QString expected;
    } cases[] = {
        {"Design", 0, "Design, 0 compétences"},
        {"Toutes", 12, "Toutes, 12 compétences"},
        {"Design", 1, "Design, 1 compétence"},
        {"Toutes", 12345, "Toutes, 12345 compétences"},
        {"50 %1 d’effort", 2, "50 %1 d’effort, 2 compétences"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rowAccessibilityLabel(c.name, c.count), c.expected) << c.expected.toStdString();
}

// --- The manager's state ----------------------------------------------------------

ManagerState editing(const SkillCategory &c)
{
    // Goes through select, so the state holds the id, name and colour that choosing the entry's
    // row would load.
    return select(initialState(), c);
}

TEST(CategoryManagerStateTest, InitialStateIsEmptyWithTheNewCategoryColour)
{
    const ManagerState state = initialState();
    EXPECT_FALSE(state.selectedID);
    EXPECT_FALSE(state.isCreating);
    EXPECT_TRUE(state.draftName.isEmpty());
    EXPECT_EQ(state.draftColor, QColor(0x21, 0xD6, 0xD1));
    EXPECT_FALSE(state.isConfirmingDelete);
}

TEST(CategoryManagerStateTest, Transitions)
{
    const QList<SkillCategory> list = threeCategories();
    const SkillCategory design = list.at(0), research = list.at(1);
    // The typed name and colour match no entry of the list, so a transition that wrongly reloads
    // or resets a field shows up in the comparison. The trailing space of "Recherches " below
    // serves the same end.
    ManagerState creatingTyped = beginCreation(editing(design));
    creatingTyped.draftName = "Veille";
    creatingTyped.draftColor = QColor(0xFF, 0x57, 0x1A);
    ManagerState editingTyped = editing(research);
    editingTyped.draftName = "Recherches ";

    // Expected states are filled field by field instead of through select or beginCreation, so a
    // mistake in those functions cannot cancel itself out on both sides of the comparison.
    ManagerState creatingFresh = initialState();
    creatingFresh.isCreating = true;
    ManagerState editingDesign = initialState();
    editingDesign.selectedID = "design";
    editingDesign.draftName = "Design";
    editingDesign.draftColor = QColor(0xD1, 0x52, 0xF0);
    ManagerState editingResearch = editingDesign;
    editingResearch.selectedID = "research";
    editingResearch.draftName = "Recherche";
    editingResearch.draftColor = QColor(0x63, 0xDE, 0x91);

    // With design gone, research is the first entry, the one afterDelete must choose.
    const QList<SkillCategory> afterDeletingDesign = list.mid(1);
    QList<SkillCategory> withVeille = list;
    // Goes in just before the protected entry, so the case for creation finds it again with at(2).
    withVeille.insert(2, category("veille", "Veille", "FF571A"));

    const struct
    {
        const char *label;
        ManagerState result;
        ManagerState expected;
    } cases[] = {
        {"first display edits the first entry", firstDisplay(initialState(), list), editingDesign},
        {"first display of an empty list changes nothing", firstDisplay(initialState(), {}), initialState()},
        {"first display keeps a selection", firstDisplay(editingResearch, list), editingResearch},
        {"a row replaces what was typed", select(editingTyped, design), editingDesign},
        {"a row ends creation", select(creatingTyped, research), editingResearch},
        {"Nouvelle clears the selection, name and colour", beginCreation(editingTyped), creatingFresh},
        {"delete answered true edits the new first entry", afterDelete(editingDesign, true, afterDeletingDesign),
         editingResearch},
        {"delete answered true while creating ends creation", afterDelete(creatingTyped, true, afterDeletingDesign),
         editingResearch},
        {"delete answered false changes nothing", afterDelete(editingTyped, false, afterDeletingDesign),
         editingTyped},
        {"create answered true edits the entry of that name, any case",
         afterCreate(creatingTyped, true, withVeille, "VEILLE"), select(creatingTyped, withVeille.at(2))},
        {"create answered true without a matching entry changes nothing",
         afterCreate(creatingTyped, true, list, "Veille"), creatingTyped},
        {"create answered false keeps creation as typed", afterCreate(creatingTyped, false, withVeille, "Veille"),
         creatingTyped},
        {"a new id loads its entry, mode untouched", withSelectedID(creatingTyped, "research", list),
         [&] {
             // Only the id and the two draft fields change; isCreating stays true from
             // creatingTyped.
             ManagerState s = creatingTyped;
             s.selectedID = "research";
             s.draftName = "Recherche";
             s.draftColor = QColor(0x63, 0xDE, 0x91);
             return s;
         }()},
        {"the same id reloads nothing", withSelectedID(editingTyped, "research", list), editingTyped},
        {"an unknown id loads nothing", withSelectedID(editingTyped, "nope", list),
         [&] {
             // The unknown id is stored all the same, while the typed name and colour survive
             // because there is no entry to load.
             ManagerState s = editingTyped;
             s.selectedID = "nope";
             return s;
         }()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, c.expected) << c.label;
}

TEST(CategoryManagerStateTest, SelectedCategoryMatchesTheIdExactly)
{
    const QList<SkillCategory> list = threeCategories();
    ManagerState state = initialState();
    EXPECT_FALSE(selectedCategory(state, list));
    state.selectedID = "research";
    EXPECT_EQ(selectedCategory(state, list), list.at(1));
    // Differs from the stored id in case alone. Ids are compared exactly, unlike the name given to
    // afterCreate, where "VEILLE" finds "Veille".
    state.selectedID = "Research";
    EXPECT_FALSE(selectedCategory(state, list));
}

TEST(CategoryManagerStateTest, NamesSavedAndPreviewed)
{
    // A draft can be saved when something is left after trimming, and trimming covers line breaks,
    // tabs and the em space U+2003 too. The preview shows the draft untrimmed and falls back to
    // "Sans nom" only for an empty one: three spaces are previewed as three spaces.
    const struct
    {
        QString draft;
        bool canSave;
        QString trimmed;
        QString preview;
    } cases[] = {
        {"", false, "", "Sans nom"},
        {"   ", false, "", "   "},
        {" \n\t\u2003", false, "", " \n\t\u2003"},
        {"  Veille \n", true, "Veille", "  Veille \n"},
        {"Veille techno", true, "Veille techno", "Veille techno"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(canSave(c.draft), c.canSave) << c.draft.toStdString();
        EXPECT_EQ(trimmedName(c.draft), c.trimmed) << c.draft.toStdString();
        EXPECT_EQ(previewName(c.draft), c.preview) << c.draft.toStdString();
    }
}

TEST(CategoryManagerStateTest, DeleteConfirmationTexts)
{
    const SkillCategory design = category("design", "Design", "D152F0");
    // A count of 0 leaves out the sentence about moving, and so does a missing category, even with
    // a count of 5. Placeholders inside names stay literal: the category "%1 %2" and the target
    // "%1" must not be filled by later substitutions.
    const struct
    {
        std::optional<SkillCategory> category;
        int count;
        QString other;
        QString title;
        QString message;
    } cases[] = {
        {design, 0, "Autre", "Supprimer « Design » ?", "Cette catégorie sera supprimée."},
        {design, 1, "Autre", "Supprimer « Design » ?", "1 compétences seront déplacées dans Autre."},
        {design, 1234, "Autre", "Supprimer « Design » ?", "1234 compétences seront déplacées dans Autre."},
        {design, 3, "Divers", "Supprimer « Design » ?", "3 compétences seront déplacées dans Divers."},
        {category("x", "%1 %2", "000000"), 2, "%1", "Supprimer « %1 %2 » ?",
         "2 compétences seront déplacées dans %1."},
        {std::nullopt, 5, "Autre", "Supprimer «  » ?", "Cette catégorie sera supprimée."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(deleteTitle(c.category), c.title);
        EXPECT_EQ(deleteMessage(c.category, c.count, c.other), c.message);
    }
}

TEST(CategoryManagerStateTest, PaletteHoldsTheEightPresetsInOrder)
{
    EXPECT_EQ(palette(), QStringList({"FF571A", "FFB347", "63DE91", "21D6D1", "8A61E6", "D152F0", "FF6474", "EDE8DB"}));
    // Compared as text, so a built-in colour has to be written as in the palette: upper case,
    // without "#".
    for (const SkillCategory &builtIn : SkillCategory::defaults())
        EXPECT_TRUE(palette().contains(builtIn.colorHex)) << builtIn.id.toStdString();
}

} // namespace
