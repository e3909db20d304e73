/*
 * Checks how the category list, the library's drop target and the category manager follow the
 * model's overview. Overviews are built by small helpers, delivered as answers to recorded service
 * calls, and read back through the rows model or the controllers. The rows tests watch both
 * content and signals, since views depend on precise row changes. The manager tests start an
 * operation, answer or fail the latest call, and compare the editor's state before and after.
 */
#include "ModelTestSupport.h"

#include "ORUVENApp/Features/Categories/CategoryManagerController.h"
#include "ORUVENApp/Features/Categories/CategoryRowsModel.h"
#include "ORUVENApp/Features/Library/LibraryController.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace oruven;
using namespace oruven::testing;

namespace {

SkillCategory category(const QString &id, const QString &name, const QString &hex, bool isProtected = false)
{
    return SkillCategory{id, name, hex, isProtected};
}

// Takes the skills through overviewOf() and then replaces the category list, so a skill may name a
// category that the list lacks.
WorkspaceOverview withCategories(QList<SkillSummary> skills, QList<SkillCategory> categories)
{
    WorkspaceOverview overview = overviewOf(skills);
    overview.categories = std::move(categories);
    return overview;
}

// The order matters to the tests: design is first, research second, and the protected other is
// last. Thus mid(1) is the catalogue without design, and index 2 is other.
QList<SkillCategory> catalogue()
{
    return {category("design", "Design", "D152F0"), category("research", "Recherche", "63DE91"),
            category("other", "Autre", "EDE8DB", true)};
}

// Reads ids through data() as a view would. The "Toutes" row has no id and shows up as an empty
// string.
QStringList ids(const CategoryRowsModel &rows)
{
    QStringList list;
    for (int i = 0; i < rows.rowCount(); ++i)
        list.append(rows.data(rows.index(i), CategoryRowsModel::CategoryIdRole).toString());
    return list;
}

QList<int> counts(const CategoryRowsModel &rows)
{
    QList<int> list;
    for (int i = 0; i < rows.rowCount(); ++i)
        list.append(rows.data(rows.index(i), CategoryRowsModel::SkillCountRole).toInt());
    return list;
}

// --- The rows model -------------------------------------------------------------

class CategoryRowsModelTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Set before the model is attached, so the lists in these tests begin with the "Toutes"
        // row unless a test turns it off.
        rows.setIncludesAll(true);
        rows.setModel(model.get());
        // Checks each change the rows announce against the item model contract and aborts on a
        // breach, so tests that only compare content also cover the signals' consistency.
        tester = std::make_unique<QAbstractItemModelTester>(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // Answers a reload with overview.
    void publish(const WorkspaceOverview &overview)
    {
        // reload() records a new call, which makes service->last() the one to answer.
        model->reload();
        service->answer(service->last(), overview);
        drain();
    }

    CategoryRowsModel rows;
    // Declared after rows, hence destroyed before it: the tester never outlives the model it
    // watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(CategoryRowsModelTest, WithoutAnOverviewTheBuiltInsAreListedWithNoSkills)
{
    const QList<CategoryRules::CategoryRow> &list = rows.rows();
    // Seven rows are "Toutes" plus the six built-in categories, so row i matches default i - 1.
    ASSERT_EQ(list.size(), 7);
    EXPECT_TRUE(list.at(0).isAll);
    EXPECT_EQ(list.at(0).name, QStringLiteral("Toutes"));
    for (qsizetype i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list.at(i).count, 0) << i;
        if (i > 0) {
            EXPECT_EQ(list.at(i).id, SkillCategory::defaults().at(i - 1).id);
        }
    }
    rows.setIncludesAll(false);
    EXPECT_EQ(rows.rowCount(), 6);
}

// Ids are compared exactly, without trimming or case folding. Of the six active skills, two count
// for design and one for other; the remaining three appear only in the "Toutes" total of 6. The
// trashed skill counts nowhere.
TEST_F(CategoryRowsModelTest, CountsAreExactActiveSkillCountsInCatalogueOrder)
{
    WorkspaceOverview overview = withCategories(
        {
            summary(1, "A", "design"),
            summary(2, "B", "design"),
            summary(3, "C", "Design"),   // differs in letter case: not Design's
            summary(4, "D", " design"),  // leading space: not Design's either
            summary(5, "E", "vanished"), // names no category: "Toutes" only
            summary(6, "F", "other"),
        },
        catalogue());
    overview.trashedSkills = {summary(7, "Trashed", "design")};
    startReady(overview);

    const QList<CategoryRules::CategoryRow> expected = {
        {true, {}, "Toutes", {}, false, 6},
        {false, "design", "Design", "D152F0", false, 2},
        {false, "research", "Recherche", "63DE91", false, 0},
        {false, "other", "Autre", "EDE8DB", true, 1},
    };
    EXPECT_EQ(rows.rows(), expected);
    rows.setIncludesAll(false);
    // Turning "Toutes" off removes the first row and leaves the others with the same counts.
    EXPECT_EQ(rows.rows(), expected.mid(1));
}

TEST_F(CategoryRowsModelTest, RolesOfTheAllRowAndACategoryRow)
{
    startReady(withCategories({summary(1, "A", "design")}, catalogue()));
    ASSERT_EQ(rows.rowCount(), 4);
    const QHash<int, QByteArray> names = rows.roleNames();
    // Looks roles up by their text name, because that is how QML delegates reach them; renaming a
    // role breaks the test even if its number stays.
    const auto role = [&](int row, const char *name) { return rows.data(rows.index(row), names.key(name)); };
    EXPECT_TRUE(role(0, "isAll").toBool());
    EXPECT_EQ(role(0, "name").toString(), QStringLiteral("Toutes"));
    // The label agrees with the count: singular for 1 here, plural for 0 on the research row
    // below.
    EXPECT_EQ(role(0, "accessibilityLabel").toString(), QStringLiteral("Toutes, 1 compétence"));
    EXPECT_FALSE(role(1, "isAll").toBool());
    EXPECT_EQ(role(1, "categoryId").toString(), QStringLiteral("design"));
    EXPECT_EQ(role(1, "colorHex").toString(), QStringLiteral("D152F0"));
    EXPECT_EQ(role(1, "skillCount").toInt(), 1);
    EXPECT_EQ(role(2, "accessibilityLabel").toString(), QStringLiteral("Recherche, 0 compétences"));
    EXPECT_TRUE(role(3, "isProtected").toBool());
}

TEST_F(CategoryRowsModelTest, CountsIgnoreSearchAndMaturity)
{
    startReady(withCategories({summary(1, "Alpha", "design", SyncState::inSync, {}, Maturity::draft),
                               summary(2, "Beta", "design", SyncState::inSync, {}, Maturity::ready)},
                              catalogue()));
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    // Each filter alone would hide at least one of the two skills, yet the counts stay at 2 and no
    // row is signalled: they describe the overview, not the filtered list.
    model->setSearchText("alpha");
    model->setSelectedMaturity(Maturity::ready);
    model->setSelectedCategory(QStringLiteral("research"));
    EXPECT_EQ(counts(rows), QList<int>({2, 2, 0, 0}));
    EXPECT_EQ(changed.count(), 0);
}

// Rows are updated in place, since a model reset would make a view drop its delegates and scroll
// position. The spies are never cleared, so their counts add up over the three overviews.
TEST_F(CategoryRowsModelTest, ANewOverviewChangesOnlyTheRowsThatDiffer)
{
    startReady(withCategories({summary(1, "A", "design")}, catalogue()));
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&rows, &QAbstractItemModel::rowsMoved);

    // The same overview again: nothing.
    publish(withCategories({summary(1, "A", "design")}, catalogue()));
    EXPECT_EQ(changed.count() + inserted.count() + removed.count() + moved.count(), 0);

    // The skill moves to Recherche: two counts change ("Toutes" stays 1).
    publish(withCategories({summary(1, "A", "research")}, catalogue()));
    EXPECT_EQ(counts(rows), QList<int>({1, 0, 1, 0}));
    // Counts go from 1, 1, 0, 0 to 1, 0, 1, 0, so only design and research are signalled. Each
    // signal lists just the roles that depend on the count, sparing delegates needless updates.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(),
              QList<int>({CategoryRowsModel::SkillCountRole, CategoryRowsModel::AccessibilityLabelRole}));

    // A category created, one renamed, one deleted, and the order changed.
    QList<SkillCategory> next = {category("other", "Divers", "EDE8DB", true), category("research", "Recherche", "63DE91"),
                                 category("veille", "Veille", "FF571A")};
    // Compared with the previous list, design goes, veille arrives, other moves ahead of research
    // and is renamed. The id identifies a row, which is why the rename is not a removal plus an
    // insertion.
    publish(withCategories({summary(1, "A", "research")}, next));
    EXPECT_EQ(ids(rows), QStringList({"", "other", "research", "veille"}));
    EXPECT_EQ(rows.data(rows.index(1), CategoryRowsModel::NameRole).toString(), QStringLiteral("Divers"));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(counts(rows), QList<int>({1, 0, 1, 0}));
}

TEST_F(CategoryRowsModelTest, RowsFollowTheIncludesAllFlagAndDuplicatesSettle)
{
    startReady(withCategories({}, catalogue()));
    rows.setIncludesAll(false);
    EXPECT_EQ(ids(rows), QStringList({"design", "research", "other"}));
    // A catalogue that named one id twice, then once.
    rows.apply({{false, "a", "A", "000000", false, 0}, {false, "a", "A", "000000", false, 0}});
    // Going from two rows with the same id to one must drop the surplus row, even though the id
    // alone cannot tell them apart.
    rows.apply({{false, "a", "A", "000000", false, 0}});
    EXPECT_EQ(ids(rows), QStringList({"a"}));
}

// --- Drop targets -------------------------------------------------------------------

TEST_F(CategoryRowsModelTest, ADragCrossingRowsLeavesOnlyTheRowItIsOver)
{
    startReady(withCategories({}, catalogue()));
    LibraryController library;
    library.setModel(model.get());
    // Played in order on a single controller, so each expected value depends on the steps before
    // it. An invalid QVariant stands for the "Toutes" row and, as an expected value, for no
    // target.
    const struct
    {
        const char *label;
        QVariant row;
        bool entered;
        QVariant expected;
    } steps[] = {
        {"entering Design targets it", "design", true, "design"},
        {"entering Recherche before leaving Design", "research", true, "research"},
        {"leaving Design then keeps Recherche", "design", false, "research"},
        {"entering Toutes changes nothing", QVariant(), true, "research"},
        {"leaving Toutes changes nothing", QVariant(), false, "research"},
        {"leaving Recherche clears it", "research", false, QVariant()},
    };
    for (const auto &step : steps) {
        // Entering the next row can be reported before leaving the previous one. A leave therefore
        // clears the target only if it names the current one; otherwise leaving design would wipe
        // out research.
        library.dragTargeted(step.row, step.entered);
        EXPECT_EQ(library.dropTargetID(), step.expected) << step.label;
    }
}

// --- The manager's controller -------------------------------------------------------

class CategoryManagerTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Gives design two skills, research none and other one, which the delete messages below
        // rely on.
        startReady(withCategories({summary(1, "A", "design"), summary(2, "B", "design"), summary(3, "C", "other")},
                                  catalogue()));
        manager.setModel(model.get());
        // appear() needs the model in place, as it picks the first category to edit from the
        // overview.
        manager.appear();
    }
    void answer(const WorkspaceOverview &overview)
    {
        service->answer(service->last(), overview);
        drain();
    }
    // Fails the latest call with an error unrelated to any particular operation, for the paths
    // where the service says no.
    void failLast()
    {
        service->fail(service->last(), ORUVENWorkspaceError::integrityFailure(QStringLiteral("Non.")));
        drain();
    }

    CategoryManagerController manager;
};

TEST_F(CategoryManagerTest, FirstDisplayEditsTheFirstCategory)
{
    EXPECT_EQ(manager.selectedIDValue(), QVariant(QStringLiteral("design")));
    EXPECT_EQ(manager.draftName(), QStringLiteral("Design"));
    EXPECT_EQ(manager.colorHex(), QStringLiteral("D152F0"));
    EXPECT_FALSE(manager.isSelectedProtected());
    EXPECT_EQ(manager.deleteTitle(), QStringLiteral("Supprimer « Design » ?"));
    // Counts design's two skills and names the category that will receive them.
    EXPECT_EQ(manager.deleteMessage(), QStringLiteral("2 compétences seront déplacées dans Autre."));
    manager.select("other");
    EXPECT_TRUE(manager.isSelectedProtected());
    // Creation has no selected category, so the protection that came with other must not carry
    // over to the new draft.
    manager.beginCreation();
    EXPECT_FALSE(manager.isSelectedProtected());
    EXPECT_FALSE(manager.selectedIDValue().isValid());
}

// The destination's name is read from the current overview rather than fixed in the text. A
// category without skills gets a shorter message, since nothing has to be moved.
TEST_F(CategoryManagerTest, DeleteMessageNamesTheRenamedOtherCategory)
{
    QList<SkillCategory> renamed = catalogue();
    renamed[2].name = "Divers";
    model->reload();
    answer(withCategories({summary(1, "A", "design")}, renamed));
    EXPECT_EQ(manager.deleteMessage(), QStringLiteral("1 compétences seront déplacées dans Divers."));
    manager.select("research");
    EXPECT_EQ(manager.deleteMessage(), QStringLiteral("Cette catégorie sera supprimée."));
}

TEST_F(CategoryManagerTest, CreateAnsweredTrueEditsTheNewCategory)
{
    manager.beginCreation();
    manager.setDraftName("  veille \n");
    manager.chooseSwatch("FF571A");
    manager.save();
    // The name is sent without the surrounding spaces and line break that were typed.
    ASSERT_EQ(service->calls.constLast().text(), QStringLiteral("createCategory(veille, FF571A)"));
    QList<SkillCategory> next = catalogue();
    // Inserted between research and other, so an editor that merely picked the first or last
    // category would fail. The service also returns "Veille" for "veille", and the draft must take
    // the returned spelling.
    next.insert(2, category("veille", "Veille", "FF571A"));
    answer(withCategories({}, next));
    EXPECT_FALSE(manager.isCreating());
    EXPECT_EQ(manager.selectedIDValue(), QVariant(QStringLiteral("veille")));
    EXPECT_EQ(manager.draftName(), QStringLiteral("Veille"));
}

TEST_F(CategoryManagerTest, CreateAnsweredFalseKeepsWhatWasTyped)
{
    manager.beginCreation();
    manager.setDraftName(" design ");
    manager.save();
    // Taken after save(), so the comparison covers just what the failed answer does: the typed
    // text and the creation mode must survive for another try.
    const CategoryRules::ManagerState before = manager.state();
    failLast();
    EXPECT_EQ(manager.state(), before);
    EXPECT_TRUE(manager.isCreating());
    EXPECT_TRUE(model->errorMessage().has_value());
}

TEST_F(CategoryManagerTest, UpdateChangesNothingInTheEditorWhateverTheAnswer)
{
    manager.select("research");
    manager.setDraftName(" Recherches ");
    manager.chooseSwatch("8A61E6");
    manager.save();
    ASSERT_EQ(service->calls.constLast().text(), QStringLiteral("updateCategory(research, Recherches, 8A61E6)"));
    // Captured while the update is pending. The answer changes the catalogue beneath the editor,
    // but must not rewrite the draft being edited.
    const CategoryRules::ManagerState before = manager.state();
    QList<SkillCategory> next = catalogue();
    next[1] = category("research", "Recherches", "8A61E6");
    answer(withCategories({}, next));
    EXPECT_EQ(manager.state(), before);

    // Saves again and fails this time; the state must still equal the one captured before the
    // first answer.
    manager.save();
    failLast();
    EXPECT_EQ(manager.state(), before);
}

TEST_F(CategoryManagerTest, SaveIsRefusedForABlankNameOrWhileTheModelWorks)
{
    // Only white space, line break included, counts as blank, and no call may leave the manager.
    manager.setDraftName(" \n ");
    manager.save();
    EXPECT_TRUE(service->calls.isEmpty());

    manager.setDraftName("Design");
    model->reload();
    ASSERT_TRUE(model->isWorking());
    manager.save();
    // The one call is the reload. The name is valid now, so it is the busy model alone that holds
    // the save back.
    EXPECT_EQ(service->calls.size(), 1);
}

TEST_F(CategoryManagerTest, DeleteAnsweredTrueEditsTheNewFirstCategory)
{
    manager.setConfirmingDelete(true);
    manager.confirmDelete();
    // The confirmation closes as soon as the delete is sent, without waiting for the answer.
    EXPECT_FALSE(manager.isConfirmingDelete());
    ASSERT_EQ(service->calls.constLast().text(), QStringLiteral("deleteCategory(design)"));
    // With design gone, research is first, and name and colour are loaded along with the
    // selection.
    answer(withCategories({}, catalogue().mid(1)));
    EXPECT_EQ(manager.selectedIDValue(), QVariant(QStringLiteral("research")));
    EXPECT_EQ(manager.draftName(), QStringLiteral("Recherche"));
    EXPECT_EQ(manager.colorHex(), QStringLiteral("63DE91"));
}

TEST_F(CategoryManagerTest, DeleteAnsweredFalseKeepsTheSelection)
{
    // An unsaved edit, there to show that a failed delete keeps the draft as well as the
    // selection.
    manager.setDraftName("Design typed");
    manager.confirmDelete();
    const CategoryRules::ManagerState before = manager.state();
    failLast();
    // The failed delete refreshes the overview first.
    answer(withCategories({}, catalogue()));
    EXPECT_EQ(manager.state(), before);
}

TEST_F(CategoryManagerTest, AnAnswerAfterTheSheetClosedIsDropped)
{
    // A separate controller stands in for the closed sheet, because it must be destroyed while its
    // delete is still pending.
    auto closing = std::make_unique<CategoryManagerController>();
    closing->setModel(model.get());
    closing->appear();
    closing->confirmDelete();
    closing.reset();
    answer(withCategories({}, catalogue().mid(1)));
    // The model still takes in the answer and ends with two categories; only the controller's
    // follow-up is dropped, as there is no editor left to update.
    EXPECT_EQ(model->categoryList().size(), 2);
}

} // namespace
