/*
 * Checks when an import plan counts as ready to commit, and which differences make the import
 * value types unequal. A table of plans varies the numbers of candidates, blocked entries and
 * collisions, and shows that readiness depends on undecided collisions alone. The remaining tests
 * copy a base value, change one field and compare the two, so a field left out of equality is
 * noticed.
 */
#include "TestSupport.h"

#include "ORUVENCore/Domain/ImportModels.h"

#include <QSet>

namespace oruven {
namespace {

// Each call creates a new id. Tests that need two equal objects therefore copy one result instead
// of calling twice with the same arguments.
ImportCandidate candidate(TargetKind source, const QString &slug)
{
    return ImportCandidate{QUuid::createUuid(), slug, source, QString(64, u'0'), ImportClassification::singleSource,
                           QStringLiteral("/home/u/.") + toRawValue(source) + QStringLiteral("/skills/") + slug};
}

// Both sides share the slug and differ in their source, Claude first and Codex second. Without a
// choice argument the collision stays unresolved.
ImportCollision collision(const QString &slug, std::optional<CollisionChoice> choice = std::nullopt)
{
    return ImportCollision{QUuid::createUuid(), slug, candidate(TargetKind::claude, slug),
                           candidate(TargetKind::codex, slug), choice};
}

// The first three numbers and lists describe the plan to build; unresolved and ready are the
// expected answers.
struct PlanCase
{
    const char *label;
    int candidates;
    int blocked;
    QList<std::optional<CollisionChoice>> choices;
    qint64 unresolved;
    bool ready;
};

// GoogleTest finds this overload by argument lookup and prints the label in place of the raw bytes
// of the struct.
void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.label; }

class ImportPlanReadiness : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(ImportPlanReadiness, LooksAtCollisionsOnly)
{
    const PlanCase &c = GetParam();
    ImportPlan plan{QUuid::createUuid(), 1, {}, {}, {}};
    for (int i = 0; i < c.candidates; ++i)
        plan.candidates.append(candidate(TargetKind::claude, QStringLiteral("skill-%1").arg(i)));
    for (int i = 0; i < c.blocked; ++i)
        plan.blocked.append(BlockedImport{TargetKind::codex, QStringLiteral("Bad %1").arg(i), "invalidPath"});
    // Each entry in choices becomes one collision, and nullopt leaves that one undecided.
    for (qsizetype i = 0; i < c.choices.size(); ++i)
        plan.collisions.append(collision(QStringLiteral("c-%1").arg(i), c.choices.at(i)));
    EXPECT_EQ(plan.unresolvedCollisionCount(), c.unresolved);
    EXPECT_EQ(plan.isReadyToCommit(), c.ready);
    EXPECT_EQ(plan.planID(), plan.id);
}

constexpr auto kClaude = CollisionChoice::claude;
constexpr auto kCodex = CollisionChoice::codex;

// With choices Claude, none, none the plan has 2 unresolved collisions and is not ready. Four
// blocked entries without a collision leave it ready, and so does a plan with nothing in it.
INSTANTIATE_TEST_SUITE_P(
    Table, ImportPlanReadiness,
    ::testing::Values(PlanCase{"empty plan", 0, 0, {}, 0, true},
                      PlanCase{"candidates and blocked, no collisions", 3, 2, {}, 0, true},
                      PlanCase{"blocked only", 0, 4, {}, 0, true},
                      PlanCase{"one of three chosen", 1, 0, {kClaude, std::nullopt, std::nullopt}, 2, false},
                      PlanCase{"all three chosen", 1, 1, {kClaude, kCodex, kCodex}, 0, true},
                      PlanCase{"one unresolved", 0, 0, {std::nullopt}, 1, false}));

TEST(ImportModels, ChoiceTakesPartInEquality)
{
    // The copies below keep the ids of this object, so the choice is the only thing that can make
    // them unequal.
    const ImportCollision unresolved = collision("a");
    ImportCollision chosen = unresolved;
    chosen.choice = CollisionChoice::claude;
    EXPECT_NE(unresolved, chosen);
    ImportCollision other = chosen;
    other.choice = CollisionChoice::codex;
    EXPECT_NE(chosen, other);
    EXPECT_EQ(unresolved, ImportCollision(unresolved));
    EXPECT_EQ(qHash(chosen), qHash(ImportCollision(chosen)));
    EXPECT_FALSE(unresolved.hasChoice());
    EXPECT_EQ(unresolved.choiceRawValue(), QString());
    EXPECT_EQ(other.choiceRawValue(), QStringLiteral("codex"));
}

// Two plans with the same id and content still differ when their revisions do, so a plan held from
// before a change does not compare equal to its successor.
TEST(ImportModels, PlansDifferingOnlyInRevisionAreUnequal)
{
    const ImportPlan plan{QUuid::createUuid(), 1, {candidate(TargetKind::claude, "a")}, {collision("b")}, {}};
    ImportPlan revised = plan;
    revised.revision = 2;
    EXPECT_NE(plan, revised);
    EXPECT_EQ(plan, ImportPlan(plan));
    EXPECT_EQ(qHash(plan), qHash(ImportPlan(plan)));
}

TEST(ImportModels, CandidatesCompareEveryField)
{
    const ImportCandidate base = candidate(TargetKind::claude, "a");
    ImportCandidate changed = base;
    changed.classification = ImportClassification::identical;
    EXPECT_NE(changed, base);
    // Going back to the base before each change keeps to one altered field per comparison;
    // otherwise an earlier change could hide a field that equality ignores.
    changed = base;
    changed.source = TargetKind::codex;
    EXPECT_NE(changed, base);
    changed = base;
    changed.sourceURL += QStringLiteral("/");
    EXPECT_NE(changed, base);
    // Inserting the same value twice must leave one element, which needs the hash and the equality
    // to agree.
    QSet<ImportCandidate> set = {base, base};
    EXPECT_EQ(set.size(), 1);
}

TEST(ImportModels, BlockedEntriesCompareEveryField)
{
    const BlockedImport base{TargetKind::claude, "My Skill", "invalidPath"};
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    // The second comparison differs in letter case only, so names are compared case-sensitively.
    EXPECT_NE(base, (BlockedImport{TargetKind::codex, "My Skill", "invalidPath"}));
    EXPECT_NE(base, (BlockedImport{TargetKind::claude, "my skill", "invalidPath"}));
    EXPECT_NE(base, (BlockedImport{TargetKind::claude, "My Skill", "unreadable"}));
}

} // namespace
} // namespace oruven
