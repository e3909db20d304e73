/*
 * Checks how AttentionRowModel takes a new list of skills: update() must turn the rows it holds
 * into the given ones by insertions, removals, moves and data changes, with no model reset. One
 * test counts the signals of hand-written cases, another sends random lists through a single
 * model, and the last pins role names and values. skills() builds the lists, namesOf() makes model
 * and list comparable, and Spies counts what the model emits.
 */
#include "ORUVENApp/Features/Health/NeedsAttentionController.h"

#include "Support/FixedIDs.h"

#include "ORUVENCore/Domain/Formats.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace oruven;
using oruven::testing::fixedID;

namespace {

// Skills named by number; `n` drifted, `-n` the same skill failed.
QList<SkillSummary> skills(std::initializer_list<int> numbers)
{
    QList<SkillSummary> list;
    for (int n : numbers) {
        SkillSummary s;
        // The id drops the sign, so 2 and -2 are one row in two states. That makes {1, 2, 3} to
        // {1, -2, 3} a data change, not a removal and an insertion.
        s.id = fixedID(std::abs(n));
        s.displayName = QStringLiteral("Skill %1").arg(std::abs(n));
        s.syncState = n < 0 ? SyncState::failed : SyncState::drifted;
        list.append(s);
    }
    return list;
}

QStringList namesOf(const AttentionRowModel &model)
{
    QStringList names;
    for (int i = 0; i < model.rowCount(); ++i)
        names.append(model.index(i).data(AttentionRowModel::DisplayNameRole).toString());
    return names;
}

QStringList namesOf(const QList<SkillSummary> &list)
{
    QStringList names;
    for (const SkillSummary &s : list)
        names.append(s.displayName);
    return names;
}

// Counting starts at construction, so a set built after the first fill leaves those insertions
// out.
struct Spies
{
    explicit Spies(QAbstractItemModel *model)
        : inserted(model, &QAbstractItemModel::rowsInserted)
        , removed(model, &QAbstractItemModel::rowsRemoved)
        , moved(model, &QAbstractItemModel::rowsMoved)
        , changed(model, &QAbstractItemModel::dataChanged)
        , reset(model, &QAbstractItemModel::modelReset)
        , layout(model, &QAbstractItemModel::layoutChanged)
    {
    }
    QSignalSpy inserted, removed, moved, changed, reset, layout;
};

struct UpdateCase
{
    const char *label;
    QList<SkillSummary> before;
    QList<SkillSummary> after;
    // Numbers of signals, not rows: neighbouring rows that come or go together count once.
    qsizetype inserted, removed, moved, changed;
};

TEST(KeyedRowModel, AnUpdateChangesOnlyWhatChangedAndNeverResets)
{
    // The moves fit a walk from the top: for {2, 3, 1}, 2 is lifted above 1, then 3 is, hence two.
    // In the last case 2 and 4 leave separately, 5 goes in at the front, and 3 moves above 1 and
    // changes state. Filling {2, 5} up to six takes three insertions: 1, then 3 with 4, then 6.
    const UpdateCase cases[] = {
        {"nothing changed", skills({1, 2, 3}), skills({1, 2, 3}), 0, 0, 0, 0},
        {"first rows, in one insertion", {}, skills({1, 2, 3}), 1, 0, 0, 0},
        {"all rows leave", skills({1, 2}), {}, 0, 1, 0, 0},
        {"one row leaves the middle", skills({1, 2, 3}), skills({1, 3}), 0, 1, 0, 0},
        {"two apart leave", skills({1, 2, 3, 4, 5}), skills({1, 3, 5}), 0, 2, 0, 0},
        {"one row arrives", skills({1, 3}), skills({1, 2, 3}), 1, 0, 0, 0},
        {"two runs arrive", skills({2, 5}), skills({1, 2, 3, 4, 5, 6}), 3, 0, 0, 0},
        {"a state changes", skills({1, 2, 3}), skills({1, -2, 3}), 0, 0, 0, 1},
        {"a row moves up", skills({1, 2, 3}), skills({3, 1, 2}), 0, 0, 1, 0},
        {"a row moves down", skills({1, 2, 3}), skills({2, 3, 1}), 0, 0, 2, 0},
        {"leave, arrive and change at once", skills({1, 2, 3, 4}), skills({5, -3, 1}), 1, 2, 1, 1},
    };
    for (const UpdateCase &c : cases) {
        SCOPED_TRACE(c.label);
        AttentionRowModel model;
        // Fatal mode aborts the run as soon as the model's signals and its contents disagree,
        // which the final counts alone could miss.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.update(c.before);
        Spies spies(&model);
        model.update(c.after);
        EXPECT_EQ(namesOf(model), namesOf(c.after));
        EXPECT_EQ(spies.inserted.size(), c.inserted);
        EXPECT_EQ(spies.removed.size(), c.removed);
        EXPECT_EQ(spies.moved.size(), c.moved);
        EXPECT_EQ(spies.changed.size(), c.changed);
        EXPECT_EQ(spies.reset.size(), 0);
        EXPECT_EQ(spies.layout.size(), 0);
    }
}

TEST(KeyedRowModel, AnyReorderingWithArrivalsAndDeparturesEndsOnTheNewList)
{
    // The fixed seed lets a failing round be repeated.
    QRandomGenerator random(20261219);
    AttentionRowModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Spies spies(&model);
    for (int round = 0; round < 300; ++round) {
        QList<SkillSummary> next;
        for (int n = 1; n <= 12; ++n) {
            if (random.bounded(3) == 0)
                continue;
            SkillSummary s = skills({n}).constFirst();
            // About a quarter become missing and the rest stay drifted, so a skill kept from the
            // last round may also change state.
            if (random.bounded(4) == 0)
                s.syncState = SyncState::missing;
            next.append(s);
        }
        std::shuffle(next.begin(), next.end(), random);
        model.update(next);
        // Stops at the first mismatch, since the row loop below needs both lists to be equally
        // long.
        ASSERT_EQ(namesOf(model), namesOf(next)) << "round " << round;
        // Names can be right while a state is stale, so the states are compared as well.
        for (int i = 0; i < next.size(); ++i)
            ASSERT_EQ(model.index(i).data(AttentionRowModel::SyncStateRole).toString(),
                      toRawValue(next.at(i).syncState));
    }
    EXPECT_EQ(spies.reset.size(), 0);
}

TEST(KeyedRowModel, RolesAreCamelCaseAndTheIdIsTheUpperCaseUuidText)
{
    AttentionRowModel model;
    model.update(skills({-7}));
    const QModelIndex row = model.index(0);
    const QHash<int, QByteArray> roles = model.roleNames();
    EXPECT_EQ(roles.value(AttentionRowModel::IdRole), "skillId");
    EXPECT_EQ(roles.value(AttentionRowModel::DisplayNameRole), "displayName");
    EXPECT_EQ(roles.value(AttentionRowModel::StateLabelRole), "stateLabel");
    EXPECT_EQ(roles.value(AttentionRowModel::StateToneRole), "stateTone");
    EXPECT_EQ(row.data(AttentionRowModel::IdRole).toString(), uuidText(fixedID(7)));
    EXPECT_TRUE(isCanonicalUuidText(row.data(AttentionRowModel::IdRole).toString()));
    EXPECT_EQ(row.data(AttentionRowModel::StateLabelRole).toString(), QStringLiteral("ÉCHEC"));
    EXPECT_EQ(row.data(AttentionRowModel::StateToneRole).toString(), QStringLiteral("danger"));
}

} // namespace
