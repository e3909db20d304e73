/*
 * Drives a LibraryController over a real model whose service records its calls and leaves them
 * pending until a test answers them. Changes reach the controller by two ways: directly, through
 * its paging, selection and drag methods, and through the model, when a filter is set or a new
 * overview is answered. The tests then read the outcome from the controller's texts, its section
 * and card models, and the list of recorded service calls. A call's effect on the overview appears
 * only after it is answered and the queue drained, whereas selection, page and confirmation are
 * checked at once.
 */
#include "LibraryController.h"

#include "ModelTestSupport.h"
#include "ORUVENCore/Domain/Formats.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace oruven::testing {
namespace {

// Ids run from `from` upwards and the number is padded to three digits: skillsIn(100, 4, "design")
// gives the ids 100 to 103, named "design 100" to "design 103". Ranges joined into one overview
// must not overlap, or two skills would share an id.
QList<SkillSummary> skillsIn(int from, int count, const QString &category)
{
    QList<SkillSummary> list;
    for (int i = 0; i < count; ++i)
        list.append(summary(from + i, QStringLiteral("%1 %2").arg(category).arg(from + i, 3, 10, QLatin1Char('0')),
                            category));
    return list;
}

// The text form of a fixed id, as activate, isSelected and the drag methods take it;
// toggleSelection takes the QUuid itself.
QString idText(int n)
{
    return uuidText(fixedID(n));
}

// Starts with 30 skills: development 1 to 20, then design 100 to 109. A page holds 24, so page 1
// shows all of development and design 100 to 103, and page 2 the remaining six. Many numbers below
// follow from this split.
class LibraryControllerTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        startReady(overviewOf(skillsIn(1, 20, "development") + skillsIn(100, 10, "design")));
        controller = std::make_unique<LibraryController>();
        controller->setModel(model.get());
        // Watches the section model for the whole test and aborts the run at the first signal or
        // index that breaks the item model contract, so tests that never mention it check this
        // too.
        sectionTester = std::make_unique<QAbstractItemModelTester>(
            controller->sections(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the tester watches a model obtained from the controller, and the
        // controller works on the fixture's model, which the base class takes down last.
        sectionTester.reset();
        controller.reset();
        // A cancelled move refreshes the overview with a call of its own:
        // end those too, so that no pending call keeps the model alive.
        for (int round = 0; round < 10 && service->pendingCount() > 0; ++round) {
            // Cancelling can lead to new calls once the queue has run, hence the repeated rounds;
            // the limit of ten keeps teardown from looping forever.
            service->cancelAll();
            drain();
        }
        ModelFixture::TearDown();
    }

    // Answers the pending call with a new overview.
    void answer(const QList<SkillSummary> &skills)
    {
        // Answers service->last() alone, then drains, so that model and controller have taken in
        // the overview on return.
        service->answer(service->last(), overviewOf(skills));
        drain();
    }
    // Stands for a change made elsewhere: the reload creates the pending call that answer() then
    // fills with the new list.
    void storeOverview(const QList<SkillSummary> &skills)
    {
        model->reload();
        answer(skills);
    }
    QStringList sectionIDs() const
    {
        QStringList ids;
        for (int row = 0; row < controller->sections()->rowCount(); ++row)
            ids.append(controller->sections()->data(controller->sections()->index(row),
                                                    LibrarySectionModel::SectionIDRole).toString());
        return ids;
    }

    // Declared before the tester, so that even without TearDown the tester would be destroyed
    // first.
    std::unique_ptr<LibraryController> controller;
    std::unique_ptr<QAbstractItemModelTester> sectionTester;
};

TEST_F(LibraryControllerTest, StartsOnPageOneOutsideSelectionMode)
{
    EXPECT_EQ(controller->currentPage(), 1);
    EXPECT_FALSE(controller->isSelecting());
    EXPECT_TRUE(controller->selectedIDs().isEmpty());
    EXPECT_FALSE(controller->dropTargetID().isValid());
    EXPECT_FALSE(controller->isConfirmingMassTrash());
    EXPECT_FALSE(controller->isPresentingCategories());
    // 30 skills at 24 a page make two pages, the first one full.
    EXPECT_EQ(controller->rangeText(), QStringLiteral("1\u201324 sur 30"));
    EXPECT_EQ(controller->pageText(), "Page 1 sur 2");
    // Categories of the built-in list: development before design.
    EXPECT_EQ(sectionIDs(), (QStringList{"development", "design"}));
    EXPECT_EQ(controller->eyebrow(), "TOUTES LES CATÉGORIES");
    // Attaching to a model that already has its overview asks nothing of the service.
    EXPECT_TRUE(service->calls.isEmpty());
}

TEST_F(LibraryControllerTest, PagingButtonsStayWithinThePages)
{
    // Counts real changes of page: of the three button presses that follow, only the one from page
    // 1 to page 2 may emit.
    QSignalSpy scrolls(controller.get(), &LibraryController::currentPageChanged);
    controller->previousPage();
    EXPECT_EQ(controller->currentPage(), 1);
    controller->nextPage();
    EXPECT_EQ(controller->page(), 2);
    // The last page ends at the total, 30, and not at 48.
    EXPECT_EQ(controller->rangeText(), QStringLiteral("25\u201330 sur 30"));
    EXPECT_FALSE(controller->hasNextPage());
    controller->nextPage();
    EXPECT_EQ(controller->page(), 2);
    EXPECT_EQ(scrolls.count(), 1);
    // A requested page beyond the last shows the last one.
    controller->setCurrentPage(5);
    // page() is the page shown, the request brought within 1 and 2. The step back then starts from
    // the shown page 2 and lands on 1; counted from the requested 5 it would reach 4.
    EXPECT_EQ(controller->page(), 2);
    controller->previousPage();
    EXPECT_EQ(controller->currentPage(), 1);
}

TEST_F(LibraryControllerTest, FilterChangesReturnToPageOne)
{
    // Page 2 is chosen again before the next filter, since the return to page one can only be seen
    // from another page.
    controller->setCurrentPage(2);
    model->setSearchText("d");
    EXPECT_EQ(controller->currentPage(), 1);

    controller->setCurrentPage(2);
    model->setSelectedMaturity(Maturity::draft);
    EXPECT_EQ(controller->currentPage(), 1);

    model->setSelectedCategory(QStringLiteral("development"));
    // The 20 development skills fit on one page, yet currentPage() goes on reading 2 below: it
    // keeps the request as made until something resets or clamps it.
    controller->setCurrentPage(2);
    EXPECT_TRUE(controller->hasFilters());
    EXPECT_EQ(controller->eyebrow(), "DÉVELOPPEMENT");
    // Choosing the category already chosen keeps the page.
    model->setSelectedCategory(QStringLiteral("development"));
    EXPECT_EQ(controller->currentPage(), 2);

    // Clears category and maturity but leaves the search text, which hasFilters() does not count
    // as a filter.
    controller->clearFilters();
    EXPECT_FALSE(controller->hasFilters());
    EXPECT_EQ(model->searchText(), "d");
    EXPECT_EQ(controller->currentPage(), 1);
}

TEST_F(LibraryControllerTest, ACategoryFilterShowsOneGridWithoutHeader)
{
    // All ten design skills fit on one page. Their only section needs no header, as the eyebrow
    // already names the category.
    model->setSelectedCategory(QStringLiteral("design"));
    ASSERT_EQ(controller->sections()->rowCount(), 1);
    const QModelIndex row = controller->sections()->index(0);
    EXPECT_FALSE(row.data(LibrarySectionModel::ShowsHeaderRole).toBool());
    EXPECT_EQ(controller->sections()->cardsAt(0)->rowCount(), 10);

    // An id the list does not hold: still one grid, under the "other" eyebrow.
    model->setSelectedCategory(QStringLiteral("ghost"));
    EXPECT_EQ(controller->eyebrow(), "AUTRE");
    // No skill carries the id "ghost", so there is no section row, and the empty title speaks of
    // results because the library itself is not empty.
    EXPECT_EQ(controller->sections()->rowCount(), 0);
    EXPECT_EQ(controller->emptyTitle(), "Aucun résultat");
}

TEST_F(LibraryControllerTest, EmptyStateTitleAndMaturityMenu)
{
    EXPECT_TRUE(controller->canFilterMaturity());
    model->setSearchText("zzz");
    EXPECT_EQ(controller->itemCount(), 0);
    // An empty list starts its range at 0 instead of 1 and still counts as one page, so the text
    // never reads "Page 1 sur 0".
    EXPECT_EQ(controller->rangeText(), QStringLiteral("0\u20130 sur 0"));
    EXPECT_EQ(controller->pageText(), "Page 1 sur 1");
    EXPECT_FALSE(controller->hasPreviousPage());
    EXPECT_FALSE(controller->hasNextPage());
    EXPECT_EQ(controller->emptyTitle(), "Aucun résultat");
    // Skills exist: a search that matches none leaves the menu enabled.
    EXPECT_TRUE(controller->canFilterMaturity());

    // A blank search keeps the wording for missing results. The other title appears below, with
    // the search emptied and an overview without skills.
    model->setSearchText("   ");
    EXPECT_EQ(controller->emptyTitle(), "Aucun résultat");
    model->setSearchText("");
    storeOverview({});
    EXPECT_EQ(controller->emptyTitle(), "Aucune compétence");
    EXPECT_FALSE(controller->canFilterMaturity());

    // The choice is taken even while the menu is disabled, and the help text names the chosen
    // maturity.
    controller->chooseMaturity(QStringLiteral("ready"));
    EXPECT_EQ(controller->maturityHelp(), "Prête");
    // An invalid QVariant stands for no maturity and brings the general label back.
    controller->chooseMaturity(QVariant());
    EXPECT_EQ(controller->maturityHelp(), "État");
}

TEST_F(LibraryControllerTest, OverviewChangesPruneTheSelectionAndClampThePage)
{
    // Both chosen skills stand on page 1, so going to page 2 also shows that paging leaves the
    // selection alone.
    controller->setSelecting(true);
    controller->toggleSelection(fixedID(1));
    controller->toggleSelection(fixedID(101));
    controller->setCurrentPage(2);

    // Trashing every skill of page 2 (six of them) brings page 1 back.
    QList<SkillSummary> kept = skillsIn(1, 20, "development") + skillsIn(100, 4, "design");
    // 20 + 4 = 24 skills fill exactly one page, so page 2 is gone while both selected skills are
    // still there.
    storeOverview(kept);
    EXPECT_EQ(controller->currentPage(), 1);
    EXPECT_EQ(controller->selectedIDs(), (QSet<QUuid>{fixedID(1), fixedID(101)}));

    // Drops skill 1, which is selected, and design 103, which is not; only the first may alter the
    // selection, leaving 101.
    kept.removeFirst();
    kept.removeLast();
    storeOverview(kept);
    EXPECT_EQ(controller->selectedIDs(), (QSet<QUuid>{fixedID(101)}));

    kept.removeIf([](const SkillSummary &s) { return s.id == fixedID(101); });
    storeOverview(kept);
    EXPECT_TRUE(controller->selectedIDs().isEmpty());
    // Losing the last selected skill does not end selection mode; only the set becomes empty.
    EXPECT_TRUE(controller->isSelecting());

    storeOverview({});
    EXPECT_EQ(controller->currentPage(), 1);
}

TEST_F(LibraryControllerTest, AReorderKeepsTheSelectionAndReclampsThePage)
{
    controller->setSelecting(true);
    controller->toggleSelection(fixedID(2));
    // Beyond the last page on purpose: the new overview must bring the stored request down from 9
    // to 2.
    controller->setCurrentPage(9);
    // A copy: std::reverse works on it alone, and the model keeps its order until the reload is
    // answered.
    QList<SkillSummary> reversed = model->overview()->skills;
    std::reverse(reversed.begin(), reversed.end());
    storeOverview(reversed);
    EXPECT_EQ(controller->currentPage(), 2);
    EXPECT_EQ(controller->selectedIDs(), QSet<QUuid>{fixedID(2)});
}

TEST_F(LibraryControllerTest, SelectionToggleUpdatesOneCardWithoutRepublishing)
{
    QAbstractItemModelTester cardTester(controller->sections()->cardsAt(0),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A reset would make a view rebuild its delegates, so a mere click must produce none, only a
    // dataChanged on the card concerned.
    QSignalSpy resets(controller->sections(), &QAbstractItemModel::modelReset);
    QSignalSpy cardChanges(controller->sections()->cardsAt(0), &QAbstractItemModel::dataChanged);
    controller->setSelecting(true);
    controller->activate(idText(3));
    EXPECT_TRUE(controller->isSelected(idText(3)));
    EXPECT_EQ(controller->selectionCounterText(), "1 sélectionnée");
    EXPECT_EQ(resets.count(), 0);
    // One signal in total: entering selection mode sends none to the cards, and the click reports
    // its own row. Skill 3 stands at row 2, as development starts with id 1.
    ASSERT_EQ(cardChanges.count(), 1);
    EXPECT_EQ(cardChanges.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_TRUE(controller->sections()->cardsAt(0)->index(2).data(LibraryCardModel::IsSelectedRole).toBool());
    // In selection mode a click never opens the editor.
    EXPECT_TRUE(service->calls.isEmpty());
    controller->activate(idText(3));
    EXPECT_FALSE(controller->isSelected(idText(3)));
}

TEST_F(LibraryControllerTest, AnOverviewOfTheSameCompositionUpdatesCardsInPlace)
{
    QSignalSpy resets(controller->sections(), &QAbstractItemModel::modelReset);
    // Kept as a pointer so that the checks below can tell an updated card list from a replaced
    // one.
    LibraryCardModel *cards = controller->sections()->cardsAt(0);
    QSignalSpy cardChanges(cards, &QAbstractItemModel::dataChanged);
    QList<SkillSummary> skills = model->overview()->skills;
    skills[0].syncState = SyncState::drifted;
    storeOverview(skills);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(controller->sections()->cardsAt(0), cards);
    // The whole overview was replaced, but only the skill whose sync state differs may be
    // reported.
    ASSERT_EQ(cardChanges.count(), 1);
    EXPECT_EQ(cards->index(0).data(LibraryCardModel::SyncStateRole).toString(), "drifted");
    EXPECT_EQ(cards->index(0).data(LibraryCardModel::SyncLabelRole).toString(), "Mise à jour nécessaire");

    // Another page is another composition, shown in the same rows: the first
    // section row takes page 2's only section with the same card list, the
    // second goes.
    QSignalSpy removed(controller->sections(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy cardResets(cards, &QAbstractItemModel::modelReset);
    controller->nextPage();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(cardResets.count(), 0);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(sectionIDs(), (QStringList{"design"}));
    EXPECT_EQ(controller->sections()->cardsAt(0), cards);
    // The list went from 20 development cards to design's last six without a reset, so a view
    // holding it can stay attached.
    EXPECT_EQ(cards->rowCount(), 6);
}

TEST_F(LibraryControllerTest, OutsideSelectionModeACardOpensItsSkill)
{
    controller->activate(idText(5));
    ASSERT_EQ(service->calls.size(), 1);
    EXPECT_EQ(service->calls[0].text(), "loadSkill(" + idText(5) + ")");
    // Without a selection the payload is the prefix and the card's own id.
    EXPECT_EQ(controller->dragPayload(idText(5)), "oruven-skills:" + idText(5));
}

TEST_F(LibraryControllerTest, TheSelectionsPayloadFollowsEveryChangeOfTheSelection)
{
    // Skill 2 is chosen before skill 1, yet the payload names 1 first: its order does not follow
    // the clicks, which gives a fixed text to compare.
    controller->setSelecting(true);
    controller->toggleSelection(fixedID(2));
    controller->toggleSelection(fixedID(1));
    EXPECT_EQ(controller->dragPayload(idText(1)), "oruven-skills:" + idText(1) + "," + idText(2));
    controller->toggleSelection(fixedID(3));
    EXPECT_EQ(controller->dragPayload(idText(1)), "oruven-skills:" + idText(1) + "," + idText(2) + "," + idText(3));
    controller->toggleSelection(fixedID(1));
    EXPECT_EQ(controller->dragPayload(idText(2)), "oruven-skills:" + idText(2) + "," + idText(3));
    controller->selectAllOrNone();
    // All 30 ids joined by commas make 29 commas, so skills on page 2 are included.
    EXPECT_EQ(controller->dragPayload(idText(2)).count(QLatin1Char(',')), 29);
    controller->selectAllOrNone();
    // With the selection emptied, the dragged card travels alone again.
    EXPECT_EQ(controller->dragPayload(idText(2)), "oruven-skills:" + idText(2));
}

TEST_F(LibraryControllerTest, LeavingSelectionModeEmptiesTheSelectionEnteringKeepsIt)
{
    controller->toggleSelectionMode();
    controller->toggleSelection(fixedID(1));
    controller->toggleSelection(fixedID(2));
    EXPECT_EQ(controller->dragCount(idText(1)), 2);
    EXPECT_EQ(controller->dragPayload(idText(2)), "oruven-skills:" + idText(1) + "," + idText(2));
    // Skill 3 is not part of the selection, so dragging it takes neither of the two selected
    // skills along.
    EXPECT_EQ(controller->dragPayload(idText(3)), "oruven-skills:" + idText(3));
    controller->toggleSelectionMode();
    EXPECT_FALSE(controller->isSelecting());
    EXPECT_TRUE(controller->selectedIDs().isEmpty());
}

TEST_F(LibraryControllerTest, SelectAllTakesEveryFilteredSkillOnEveryPage)
{
    controller->setSelecting(true);
    EXPECT_EQ(controller->selectAllTitle(), "Tout sélectionner");
    // Works on the filtered list and not on the page: 30 skills, where page 1 shows 24.
    controller->selectAllOrNone();
    EXPECT_EQ(controller->selectedCount(), 30);
    EXPECT_EQ(controller->selectionCounterText(), "30 sélectionnées");
    EXPECT_EQ(controller->selectAllTitle(), "Tout désélectionner");
    controller->selectAllOrNone();
    EXPECT_EQ(controller->selectedCount(), 0);

    // Two design skills selected, then a search showing one other, then one
    // design skill let go: equal counts, so the button empties the whole selection, hidden skills too.
    controller->toggleSelection(fixedID(100));
    controller->toggleSelection(fixedID(101));
    model->setSearchText("development 02");
    // Names are padded to three digits, so "development 02" matches "development 020" but not
    // "development 002". One skill is shown and, after the next toggle, one hidden skill is
    // selected: 1 equals 1.
    ASSERT_EQ(model->filteredSkills().size(), 1);
    controller->toggleSelection(fixedID(101));
    EXPECT_EQ(controller->selectAllTitle(), "Tout désélectionner");
    controller->selectAllOrNone();
    EXPECT_TRUE(controller->selectedIDs().isEmpty());

    // An empty filtered list and an empty selection.
    model->setSearchText("zzz");
    // Nothing selected and nothing shown are equal counts as well, 0 and 0, so the title is the
    // one for deselecting and pressing the button changes nothing.
    EXPECT_EQ(controller->selectAllTitle(), "Tout désélectionner");
    controller->selectAllOrNone();
    EXPECT_TRUE(controller->selectedIDs().isEmpty());
}

TEST_F(LibraryControllerTest, MassTrashTakesTheWholeSelectionOnlyWhenConfirmed)
{
    controller->setSelecting(true);
    controller->toggleSelection(fixedID(1));
    controller->toggleSelection(fixedID(100));
    // Hides design skill 100, which remains selected: the title still counts two, and the
    // confirmed call must name both ids.
    model->setSearchText("development");
    // Only opens the question. Cancelling afterwards keeps selection and mode as they were and
    // reaches no service.
    controller->requestMassTrash();
    EXPECT_TRUE(controller->isConfirmingMassTrash());
    EXPECT_EQ(controller->massTrashTitle(), "Placer 2 compétences dans la corbeille ?");
    controller->cancelMassTrash();
    EXPECT_FALSE(controller->isConfirmingMassTrash());
    EXPECT_EQ(controller->selectedCount(), 2);
    EXPECT_TRUE(controller->isSelecting());
    EXPECT_TRUE(service->calls.isEmpty());

    controller->requestMassTrash();
    controller->confirmMassTrash();
    // One call carries the whole set. It is still unanswered here, so leaving selection mode does
    // not wait for the service.
    ASSERT_EQ(service->calls.size(), 1);
    EXPECT_EQ(service->calls[0].text(), "moveToTrashSet({" + idText(1) + " " + idText(100) + "})");
    EXPECT_FALSE(controller->isSelecting());
    EXPECT_TRUE(controller->selectedIDs().isEmpty());
    EXPECT_FALSE(controller->isConfirmingMassTrash());
}

TEST_F(LibraryControllerTest, MovingTheSelectionAssignsItAndLeavesSelectionMode)
{
    controller->setSelecting(true);
    // With nothing selected there is nothing to assign, so no call may go out.
    controller->moveSelection("design");
    EXPECT_TRUE(service->calls.isEmpty());
    controller->toggleSelection(fixedID(1));
    controller->toggleSelection(fixedID(2));
    controller->moveSelection("design");
    ASSERT_EQ(service->calls.size(), 1);
    EXPECT_EQ(service->calls[0].text(), "assignSkills({" + idText(1) + " " + idText(2) + "}, design)");
    // Mode and selection are given up as soon as the call is made, before any answer.
    EXPECT_FALSE(controller->isSelecting());
    EXPECT_TRUE(controller->selectedIDs().isEmpty());
}

TEST_F(LibraryControllerTest, DropsOnCategoryRows)
{
    controller->setSelecting(true);
    controller->toggleSelection(fixedID(1));
    controller->toggleSelection(fixedID(2));
    controller->toggleSelection(fixedID(3));

    // "Toutes" is never a target and refuses every drop.
    controller->dragTargeted(QVariant(), true);
    EXPECT_FALSE(controller->dropTargetID().isValid());
    // The payload is a valid one, so the refusal can only come from the missing category id.
    EXPECT_FALSE(controller->dropOnCategory(QVariant(), {controller->dragPayload(idText(1))}));

    struct Refused
    {
        const char *what;
        QStringList texts;
    };
    // Four ways to carry no usable id: a bare id without the prefix, parts that are no ids, a
    // prefix with nothing behind it, and no text at all.
    const Refused refused[] = {
        {"no prefix", {idText(1)}},
        {"malformed parts", {"oruven-skills:nope,,x"}},
        {"empty payload", {"oruven-skills:"}},
        {"nothing", {}},
    };
    for (const Refused &r : refused) {
        // Marks the row again for each case, so that an invalid target afterwards proves the
        // refused drop removed the mark.
        controller->dragTargeted(QStringLiteral("design"), true);
        EXPECT_EQ(controller->dropTargetID().toString(), "design");
        EXPECT_FALSE(controller->dropOnCategory(QStringLiteral("design"), r.texts)) << r.what;
        EXPECT_FALSE(controller->dropTargetID().isValid()) << r.what;
    }
    EXPECT_TRUE(service->calls.isEmpty());
    // Refused drops leave the selection whole, so the drag can be tried again.
    EXPECT_EQ(controller->selectedCount(), 3);

    controller->dragTargeted(QStringLiteral("design"), true);
    // Leaving the row without dropping removes the mark too.
    controller->dragTargeted(QStringLiteral("design"), false);
    EXPECT_FALSE(controller->dropTargetID().isValid());

    controller->dragTargeted(QStringLiteral("quality"), true);
    // Skill 1 belongs to the selection, so its payload brings all three selected skills.
    EXPECT_TRUE(controller->dropOnCategory(QStringLiteral("quality"), {controller->dragPayload(idText(1))}));
    ASSERT_EQ(service->calls.size(), 1);
    EXPECT_EQ(service->calls[0].text(),
              "assignSkills({" + idText(1) + " " + idText(2) + " " + idText(3) + "}, quality)");
    EXPECT_TRUE(controller->selectedIDs().isEmpty());
    // Unlike moveSelection, an accepted drop empties the selection but stays in selection mode.
    EXPECT_TRUE(controller->isSelecting());
    EXPECT_FALSE(controller->dropTargetID().isValid());
}

TEST_F(LibraryControllerTest, SectionsCountSkillsOfUnlistedCategoriesUnderOther)
{
    // "ghost" is not in the category list. Its three skills join the two of "other" in a single
    // section of five instead of vanishing or forming a section without a name.
    storeOverview(skillsIn(1, 2, "other") + skillsIn(10, 3, "ghost"));
    EXPECT_EQ(sectionIDs(), (QStringList{"other"}));
    const QModelIndex row = controller->sections()->index(0);
    EXPECT_EQ(row.data(LibrarySectionModel::TotalCountRole).toInt(), 5);
    EXPECT_EQ(row.data(LibrarySectionModel::AccessibleNameRole).toString(), "Autre, 5 compétences");
    EXPECT_EQ(row.data(LibrarySectionModel::UpperNameRole).toString(), "AUTRE");
    EXPECT_EQ(controller->sections()->cardsAt(0)->rowCount(), 5);
    EXPECT_EQ(controller->sections()->cardsAt(0)->index(4).data(LibraryCardModel::CategoryNameRole).toString(),
              "Autre");
}

// The page's own list keeps one row per card the page ever held: a change of
// composition (another page, a category, a search) changes rows in place,
// marks the rows it does not need as absent and never removes one, so that
// the view keeps every card delegate. Each row knows where it stands and
// carries its section's header on the section's first card.
TEST_F(LibraryControllerTest, ThePageCardsKeepTheirRowsWhateverThePageHolds)
{
    LibraryCardModel *cards = controller->pageCards();
    QAbstractItemModelTester tester(cards, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Columns are 14 apart: (1009 - 4 * 14) / 5 = 190.6.
    controller->setPageWidth(1009); // five columns of 190.6
    controller->setCardHeight(247);
    // Both spies run to the end of the test, so their zero counts cover all the changes of page,
    // category and width in between.
    QSignalSpy removed(cards, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(cards, &QAbstractItemModel::modelReset);
    // Counts the rows in use. rowCount() cannot tell, because rows no longer needed stay in the
    // list marked as absent.
    auto present = [&] {
        int count = 0;
        for (int row = 0; row < cards->rowCount(); ++row)
            count += cards->index(row).data(LibraryCardModel::PresentRole).toBool() ? 1 : 0;
        return count;
    };
    auto at = [&](int row, LibraryCardModel::Roles role) { return cards->index(row).data(role); };

    ASSERT_EQ(cards->rowCount(), 24);
    EXPECT_EQ(present(), 24);
    EXPECT_DOUBLE_EQ(controller->cellWidth(), 190.6);
    // Development's 20 cards in four rows under its header, design's first
    // four under its own, 32 below.
    EXPECT_TRUE(at(0, LibraryCardModel::StartsSectionRole).toBool());
    EXPECT_TRUE(at(0, LibraryCardModel::ShowsSectionHeaderRole).toBool());
    // The header counts the whole section and not the cards on this page; on page 2 design reads
    // "10" above six cards.
    EXPECT_EQ(at(0, LibraryCardModel::SectionTotalTextRole).toString(), "20");
    // The first 38 are the header's height, so the cards start below it.
    EXPECT_DOUBLE_EQ(at(0, LibraryCardModel::CellYRole).toReal(), 38);
    EXPECT_FALSE(at(1, LibraryCardModel::StartsSectionRole).toBool());
    // Row 6 is the second card of the second line: x = 190.6 + 14 and y = 38 + 247 + 16, where 16
    // is the gap between lines.
    EXPECT_DOUBLE_EQ(at(6, LibraryCardModel::CellXRole).toReal(), 204.6);
    EXPECT_DOUBLE_EQ(at(6, LibraryCardModel::CellYRole).toReal(), 38 + 247 + 16);
    EXPECT_TRUE(at(20, LibraryCardModel::StartsSectionRole).toBool());
    EXPECT_EQ(at(20, LibraryCardModel::SectionIDRole).toString(), "design");
    EXPECT_DOUBLE_EQ(at(20, LibraryCardModel::CellXRole).toReal(), 0);
    // Header, four lines of cards with three gaps, 32 between sections, then design's own header:
    // 38 + 988 + 48 + 32 + 38 = 1144.
    const qreal designTop = 38 + 4 * 247 + 3 * 16 + 32 + 38;
    EXPECT_DOUBLE_EQ(at(20, LibraryCardModel::CellYRole).toReal(), designTop);
    EXPECT_DOUBLE_EQ(controller->pageHeight(), designTop + 247);

    controller->nextPage(); // design's last six
    EXPECT_EQ(cards->rowCount(), 24);
    EXPECT_EQ(present(), 6);
    EXPECT_EQ(at(0, LibraryCardModel::SectionIDRole).toString(), "design");
    EXPECT_EQ(at(0, LibraryCardModel::SectionTotalTextRole).toString(), "10");
    EXPECT_FALSE(at(6, LibraryCardModel::PresentRole).toBool());
    // Six cards in five columns take two lines. The 18 absent rows add no height.
    EXPECT_DOUBLE_EQ(controller->pageHeight(), 38 + 2 * 247 + 16);

    model->setSelectedCategory(QStringLiteral("design"));
    drain();
    EXPECT_EQ(present(), 10);
    EXPECT_FALSE(at(0, LibraryCardModel::ShowsSectionHeaderRole).toBool());
    // Without a header the first card moves up to the very top.
    EXPECT_DOUBLE_EQ(at(0, LibraryCardModel::CellYRole).toReal(), 0);

    // Narrower: fewer columns, the same rows moved.
    controller->setPageWidth(400);
    EXPECT_DOUBLE_EQ(at(1, LibraryCardModel::CellXRole).toReal(), 207);
    EXPECT_DOUBLE_EQ(at(2, LibraryCardModel::CellXRole).toReal(), 0);
    EXPECT_DOUBLE_EQ(at(2, LibraryCardModel::CellYRole).toReal(), 247 + 16);

    model->setSelectedCategory(std::nullopt);
    drain();
    EXPECT_EQ(present(), 24);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(resets.count(), 0);
    // A selection reaches the page's rows as well.
    controller->setSelecting(true);
    // The card list used here is a different one from those of the sections, so the selection has
    // to be passed on to both.
    controller->activate(idText(1));
    EXPECT_TRUE(at(0, LibraryCardModel::IsSelectedRole).toBool());
}

} // namespace
} // namespace oruven::testing
