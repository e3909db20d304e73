/*
 * Checks how a card list and a section list take over a newly published page: rows are rewritten
 * in place, come and go only at the end, and no reset is sent. The builders make cards and
 * sections from small numbers, so equal numbers give equal content. Each test publishes a first
 * state, then attaches its signal spies and publishes again, so that the spies count the second
 * step alone.
 */
#include "LibraryPageModel.h"

#include "ModelTestSupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace oruven::testing {
namespace {

// The category argument reaches the summary only; the card's own category is the first default,
// whatever is passed.
LibraryCardModel::Card card(int n, const QString &category = QStringLiteral("development"), bool selected = false)
{
    LibraryCardModel::Card made;
    made.skill = summary(n, QStringLiteral("Skill %1").arg(n), category);
    made.category = SkillCategory::defaults().constFirst();
    made.isSelected = selected;
    return made;
}

QList<LibraryCardModel::Card> cards(std::initializer_list<int> numbers)
{
    QList<LibraryCardModel::Card> list;
    for (const int n : numbers)
        list.append(card(n));
    return list;
}

// Reads the ids through SkillIDRole, as a view would, so comparing them with the published list
// covers data() as well.
QList<QUuid> idsOf(const LibraryCardModel &model)
{
    QList<QUuid> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(QUuid::fromString(model.index(row).data(LibraryCardModel::SkillIDRole).toString()));
    return ids;
}

QList<QUuid> idsOf(const QList<LibraryCardModel::Card> &list)
{
    QList<QUuid> ids;
    for (const LibraryCardModel::Card &c : list)
        ids.append(c.skill.id);
    return ids;
}

// Every signal a card list sends while it publishes.
struct CardSignals
{
    // Counting starts at construction, so create this after the first publish; otherwise the
    // initial fill would count as insertions.
    explicit CardSignals(LibraryCardModel &model)
        : resets(&model, &QAbstractItemModel::modelReset)
        , inserted(&model, &QAbstractItemModel::rowsInserted)
        , removed(&model, &QAbstractItemModel::rowsRemoved)
        , changed(&model, &QAbstractItemModel::dataChanged)
    {
    }
    QSignalSpy resets, inserted, removed, changed;
};

struct PublishCase
{
    const char *name;
    QList<LibraryCardModel::Card> before, after;
    int changedRows;       // rows whose roles changed in place
    int insertedRows;      // at the end
    int removedRows;       // at the end
};

// Rows are compared by position, not by skill: 3, 1, 2 over 1, 2, 3 changes three rows and moves
// none. With 5, 2 over 1, 2, 3, 4, row 0 changes, row 1 stays as it is and rows 2 and 3 go, hence
// 1, 0, 2.
TEST(LibraryCardModelTest, PublishChangesRowsInPlaceAndOnlyTheTailComesOrGoes)
{
    QList<LibraryCardModel::Card> renamed = cards({1, 2, 3});
    renamed[1].skill.displayName = QStringLiteral("Renommée");
    QList<LibraryCardModel::Card> selected = cards({1, 2, 3});
    selected[2].isSelected = true;
    // The summary text reaches no role, so the card differs but a view has nothing to redraw and
    // no dataChanged may come.
    QList<LibraryCardModel::Card> summaryOnly = cards({1, 2, 3});
    summaryOnly[0].skill.summary = QStringLiteral("Un autre résumé");
    const QList<PublishCase> table{
        {"the same cards", cards({1, 2, 3}), cards({1, 2, 3}), 0, 0, 0},
        {"one renamed", cards({1, 2, 3}), renamed, 1, 0, 0},
        {"one selected", cards({1, 2, 3}), selected, 1, 0, 0},
        {"a field no role shows", cards({1, 2, 3}), summaryOnly, 0, 0, 0},
        {"other skills, as many", cards({1, 2, 3}), cards({7, 8, 9}), 3, 0, 0},
        {"the same skills reordered", cards({1, 2, 3}), cards({3, 1, 2}), 3, 0, 0},
        {"fewer", cards({1, 2, 3, 4}), cards({5, 2}), 1, 0, 2},
        {"more", cards({1, 2}), cards({1, 2, 3, 4, 5}), 0, 3, 0},
        {"from none", {}, cards({1, 2}), 0, 2, 0},
        {"to none", cards({1, 2}), {}, 0, 0, 2},
    };
    for (const PublishCase &c : table) {
        SCOPED_TRACE(c.name);
        LibraryCardModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.publish(c.before);
        CardSignals spies(model);
        model.publish(c.after);
        EXPECT_EQ(spies.resets.count(), 0);
        // This counts signals, so three changed rows must arrive as three signals and not as one
        // range.
        EXPECT_EQ(spies.changed.count(), c.changedRows);
        int inserted = 0;
        for (const QList<QVariant> &args : std::as_const(spies.inserted)) {
            // The arguments are parent, first and last, with last inclusive: two rows put into an
            // empty list come as 0 and 1, and 1 - 0 + 1 gives 2.
            EXPECT_EQ(args.at(1).toInt(), c.before.size()) << "rows are inserted at the end only";
            inserted += args.at(2).toInt() - args.at(1).toInt() + 1;
        }
        int removed = 0;
        for (const QList<QVariant> &args : std::as_const(spies.removed)) {
            EXPECT_EQ(args.at(1).toInt(), c.after.size()) << "rows are removed at the end only";
            removed += args.at(2).toInt() - args.at(1).toInt() + 1;
        }
        EXPECT_EQ(inserted, c.insertedRows);
        EXPECT_EQ(removed, c.removedRows);
        EXPECT_EQ(idsOf(model), idsOf(c.after));
        for (qsizetype i = 0; i < c.after.size(); ++i) {
            // The lookup by id has to follow rows that were rewritten in place; further down, it
            // must answer -1 for skills that are gone.
            EXPECT_EQ(model.rowOf(c.after.at(i).skill.id), i);
            EXPECT_EQ(model.index(int(i)).data(LibraryCardModel::DisplayNameRole).toString(),
                      c.after.at(i).skill.displayName);
            EXPECT_EQ(model.index(int(i)).data(LibraryCardModel::IsSelectedRole).toBool(), c.after.at(i).isSelected);
        }
        for (const LibraryCardModel::Card &gone : c.before) {
            if (!idsOf(c.after).contains(gone.skill.id)) {
                EXPECT_EQ(model.rowOf(gone.skill.id), -1);
            }
        }
    }
}

TEST(LibraryCardModelTest, AChangedRowNamesTheRolesThatChanged)
{
    LibraryCardModel model;
    model.publish(cards({1, 2}));
    QList<LibraryCardModel::Card> next = cards({1, 2});
    next[0].isSelected = true;
    next[1].skill.syncState = SyncState::drifted;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.publish(next);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{LibraryCardModel::IsSelectedRole});
    // The sync state shows in three roles because the accessible name contains the sync label. The
    // order of the roles counts too, and the outer parentheses keep the macro from splitting the
    // list at its commas.
    EXPECT_EQ(changed.at(1).at(2).value<QList<int>>(),
              (QList<int>{LibraryCardModel::SyncStateRole, LibraryCardModel::SyncLabelRole,
                          LibraryCardModel::AccessibleNameRole}));
}

// A total of 0 means as many as there are cards. An id that the defaults lack gets the last
// default category.
LibrarySectionModel::Section section(const QString &categoryID, std::initializer_list<int> numbers,
                                     qsizetype total = 0, bool header = true)
{
    SkillCategory category = SkillCategory::defaults().constLast();
    for (const SkillCategory &c : SkillCategory::defaults()) {
        if (c.id == categoryID)
            category = c;
    }
    return {category, total ? total : qsizetype(numbers.size()), header, cards(numbers)};
}

TEST(LibrarySectionModelTest, ACompositionChangeKeepsTheRowsAndTheirCardListsWithoutAReset)
{
    LibrarySectionModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.publish({section("development", {1, 2, 3}, 30), section("design", {4, 5}, 10)});
    // Fetched after the first publish, which creates the rows. The later comparisons with this
    // pointer show that row 0 keeps its card list object while the section in it changes.
    LibraryCardModel *first = model.cardsAt(0);
    QAbstractItemModelTester cardTester(first, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy cardResets(first, &QAbstractItemModel::modelReset);

    // A category filter: one section without a header.
    model.publish({section("design", {4, 5, 6, 7}, 4, false)});
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(cardResets.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 1);
    // Row 0 turns from development into design in place, with a single signal, and the old design
    // row 1 is the one removed: sections are matched by position, not by id.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.cardsAt(0), first);
    EXPECT_EQ(model.cardsAt(0)->rowCount(), 4);
    const QModelIndex row = model.index(0);
    EXPECT_EQ(row.data(LibrarySectionModel::SectionIDRole).toString(), "design");
    EXPECT_FALSE(row.data(LibrarySectionModel::ShowsHeaderRole).toBool());
    EXPECT_EQ(row.data(LibrarySectionModel::TotalCountRole).toLongLong(), 4);
    EXPECT_EQ(row.data(LibrarySectionModel::CardsRole).value<QObject *>(), first);

    // Back to every category: the second section comes back at the end.
    model.publish({section("development", {1, 2, 3}, 30), section("design", {4, 5}, 10)});
    EXPECT_EQ(resets.count(), 0);
    // The spies have been counting since the first publish, and inserted was still 0 after the
    // filter, so this signal is the second section's return.
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(model.cardsAt(0), first);
    EXPECT_EQ(model.index(1).data(LibrarySectionModel::SectionIDRole).toString(), "design");
    EXPECT_EQ(model.cardsAt(1)->rowCount(), 2);
}

TEST(LibrarySectionModelTest, TheSamePageSendsNothing)
{
    LibrarySectionModel model;
    model.publish({section("development", {1, 2}), section("design", {3})});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy cardChanges(model.cardsAt(0), &QAbstractItemModel::dataChanged);
    // Built afresh with equal values, so silence here depends on comparing contents.
    model.publish({section("development", {1, 2}), section("design", {3})});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(cardChanges.count(), 0);
}

} // namespace
} // namespace oruven::testing
