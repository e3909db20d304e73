/*
 * Checks the onboarding from the inside out: first the plain functions that turn a step or an
 * import plan into texts, flags and counts, then the list model of collisions, then the controller
 * that offers both for a live AppModel. The function tests need no event loop or service. The
 * controller tests drive the model through the fake service: the model starts a call, the test
 * answers or fails it, drain() delivers the outcome, and the controller is read again. Expected
 * texts are the exact French wording, so a change of wording must be made here too.
 */
#include "ModelTestSupport.h"
#include "ORUVENApp/Features/Onboarding/ImportCollisionList.h"
#include "ORUVENApp/Features/Onboarding/OnboardingController.h"
#include "ORUVENApp/App/FrenchNumbers.h"
#include "ORUVENApp/Features/Onboarding/OnboardingRules.h"
#include "ORUVENCore/Domain/Formats.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace oruven;
using namespace oruven::onboarding;
using oruven::testing::fixedID;

namespace {

// The number n fixes the identity: two collisions made with the same n and different choices stand
// for one collision before and after a decision. Leaving out the choice means that it is still
// unresolved.
ImportCollision collision(int n, const QString &slug, std::optional<CollisionChoice> choice = std::nullopt)
{
    ImportCollision c;
    c.id = fixedID(n);
    c.slug = slug;
    c.choice = choice;
    return c;
}

// Candidates and collisions are separate lists here, so planWith(5, two collisions, 1) describes
// seven skills found, not five. Candidate ids start at fixedID(700) and the plan id is
// fixedID(900), so collisions passed in should use other numbers.
ImportPlan planWith(int candidates, QList<ImportCollision> collisions, int blocked)
{
    ImportPlan plan;
    plan.id = fixedID(900);
    for (int i = 0; i < candidates; ++i) {
        ImportCandidate candidate;
        candidate.id = fixedID(700 + i);
        candidate.slug = QStringLiteral("skill-%1").arg(i);
        plan.candidates.append(candidate);
    }
    plan.collisions = std::move(collisions);
    for (int i = 0; i < blocked; ++i)
        plan.blocked.append(BlockedImport{TargetKind::codex, QStringLiteral("bad-%1").arg(i), QStringLiteral("link")});
    return plan;
}

} // namespace

// --- Step texts --------------------------------------------------------------

TEST(OnboardingSteps, EachStepHasItsCounterLabelSegmentsAndControls)
{
    struct Row
    {
        Step step;
        const char *counter;
        const char *label;
        // One flag per segment, lit from the first up to and including the current step: the third
        // step lights three and leaves two dark.
        QList<bool> lit;
        bool back;
        bool next;
    };
    const QList<Row> rows{
        {Step::library, "01 / 05", "Étape 1 sur 5", {true, false, false, false, false}, false, true},
        {Step::canonical, "02 / 05", "Étape 2 sur 5", {true, true, false, false, false}, true, true},
        {Step::synchronized, "03 / 05", "Étape 3 sur 5", {true, true, true, false, false}, true, true},
        {Step::protected_, "04 / 05", "Étape 4 sur 5", {true, true, true, true, false}, true, true},
        {Step::importSkills, "05 / 05", "Étape 5 sur 5", {true, true, true, true, true}, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.counter);
        // The expected texts hold accented letters as UTF-8 bytes, so they are decoded explicitly
        // before the comparison.
        EXPECT_EQ(counterText(row.step), QString::fromUtf8(row.counter));
        EXPECT_EQ(progressLabel(row.step), QString::fromUtf8(row.label));
        EXPECT_EQ(segmentsLit(row.step), row.lit);
        EXPECT_EQ(canGoBack(row.step), row.back);
        EXPECT_EQ(hasNextControl(row.step), row.next);
    }
}

TEST(OnboardingSteps, NarrativesOfTheFourStoryStepsAndNoneForTheImport)
{
    // The match is exact, down to the line breaks and the typographic apostrophe, which is written
    // as an escape so that it is not mistaken for a straight one.
    const QList<std::pair<Step, Narrative>> rows{
        {Step::library,
         {"01", "BIBLIOTHÈQUE", "Tout au même\nendroit.", "Vos compétences restent organisées.", "square.grid.2x2"}},
        {Step::canonical,
         {"02", "REPÈRES", "Trouvez ce qu\u2019il\nvous faut.", "Une carte. Un rôle. Un état.",
          "rectangle.grid.2x2.fill"}},
        {Step::synchronized,
         {"03", "À JOUR", "Toujours\ndisponible.", "Vos assistants partagent la même version.",
          "arrow.triangle.2.circlepath"}},
        {Step::protected_,
         {"04", "PROTÉGÉ", "Rien ne\ndisparaît.", "Historique. Corbeille. Restauration.", "shield.lefthalf.filled"}},
    };
    for (const auto &[step, expected] : rows) {
        SCOPED_TRACE(expected.index.toStdString());
        // narrative() returns an optional, and an empty one never equals a Narrative, so a step
        // that lost its story fails here as well.
        ASSERT_EQ(narrative(step), expected);
        // Each title shows on two lines.
        EXPECT_EQ(expected.title.count(QLatin1Char('\n')), 1);
    }
    EXPECT_FALSE(narrative(Step::importSkills).has_value());
}

// --- Import step ---------------------------------------------------------------

TEST(OnboardingImport, StateIsBusyWhileWorkingThenReadyWithoutPlanElseReview)
{
    EXPECT_EQ(importState(true, false), ImportState::busy);
    // Work in progress wins over a plan already at hand, which is the case while a choice on a
    // reviewed plan is being recorded.
    EXPECT_EQ(importState(true, true), ImportState::busy);
    EXPECT_EQ(importState(false, false), ImportState::ready);
    EXPECT_EQ(importState(false, true), ImportState::review);
    EXPECT_EQ(rawValue(ImportState::busy), "busy");
    EXPECT_EQ(rawValue(ImportState::ready), "ready");
    EXPECT_EQ(rawValue(ImportState::review), "review");
}

TEST(OnboardingImport, MetricsCountEachCollisionOnceBesideTheCandidates)
{
    EXPECT_EQ(importMetrics(std::nullopt), (ImportMetrics{0, 0, 0}));
    EXPECT_EQ(importMetrics(planWith(0, {}, 0)), (ImportMetrics{0, 0, 0}));
    // Blocked entries have their own count and do not add to the number of skills.
    EXPECT_EQ(importMetrics(planWith(0, {}, 3)), (ImportMetrics{0, 0, 3}));
    // The first number is 5 candidates + 2 collisions = 7: a collision is one skill, though it has
    // two sides.
    EXPECT_EQ(importMetrics(planWith(5, {collision(1, "a"), collision(2, "b")}, 1)), (ImportMetrics{7, 2, 1}));
}

TEST(OnboardingImport, CountsShowTheFrenchGroupingSeparatorWhateverTheLocale)
{
    // The separator is U+202F, the narrow no-break space. The English, German and C locales would
    // each format these numbers differently, so a formatter that followed the default locale would
    // fail on their rows.
    const struct
    {
        QLocale locale;
        qint64 count;
        QString text;
    } rows[] = {
        {QLocale(QLocale::French, QLocale::France), 7, QStringLiteral("7")},
        {QLocale(QLocale::French, QLocale::France), 1234, QStringLiteral("1\u202F234")},
        {QLocale(QLocale::English, QLocale::UnitedStates), 12345, QStringLiteral("12\u202F345")},
        {QLocale(QLocale::German, QLocale::Germany), 1000000, QStringLiteral("1\u202F000\u202F000")},
        {QLocale::c(), 1234, QStringLiteral("1\u202F234")},
    };
    // A default-constructed QLocale takes the current default, so this must be read before the
    // loop changes it.
    const QLocale before;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.locale.name().toStdString());
        QLocale::setDefault(row.locale);
        EXPECT_EQ(formattedCount(row.count), row.text);
    }
    // The default locale is shared by the whole process. The loop uses EXPECT, which does not
    // leave the test, so a failed row still gets here and later tests keep their locale.
    QLocale::setDefault(before);
}

TEST(OnboardingImport, ChoiceLabelsAndChosenSide)
{
    EXPECT_EQ(choiceLabel(QStringLiteral("Claude"), true), "Claude, sélectionné");
    EXPECT_EQ(choiceLabel(QStringLiteral("Codex"), false), "Codex, non sélectionné");
    // Without a choice neither side is chosen; there is no side preselected for the user.
    const ImportCollision open = collision(1, "twin");
    EXPECT_FALSE(isChosen(open, CollisionChoice::claude));
    EXPECT_FALSE(isChosen(open, CollisionChoice::codex));
    const ImportCollision codex = collision(1, "twin", CollisionChoice::codex);
    EXPECT_FALSE(isChosen(codex, CollisionChoice::claude));
    EXPECT_TRUE(isChosen(codex, CollisionChoice::codex));
}

// --- Collision rows ------------------------------------------------------------

class CollisionListTest : public ::testing::Test
{
protected:
    // Must come before the tester and the spies: members are built in this order, and those below
    // attach to the list as they are built.
    ImportCollisionList list;
    // Checks the model's signals and indexes on each change and aborts the test program on a
    // breach of the item model rules, even where a test has no expectation about it.
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy resets{&list, &QAbstractItemModel::modelReset};
    QSignalSpy inserted{&list, &QAbstractItemModel::rowsInserted};
    QSignalSpy removed{&list, &QAbstractItemModel::rowsRemoved};
    QSignalSpy changed{&list, &QAbstractItemModel::dataChanged};

    QVariant at(int row, ImportCollisionList::Roles role) const { return list.data(list.index(row), role); }
};

TEST_F(CollisionListTest, RowsCarryTheIdTheModelTakesTheSlugAndEachSidesState)
{
    list.setCollisions({collision(1, "alpha", CollisionChoice::claude), collision(2, "beta")});
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(at(0, ImportCollisionList::CollisionIdRole).toString(), uuidText(fixedID(1)));
    // The id has to be in canonical text form, because a view hands it back to the model as a
    // string.
    EXPECT_TRUE(isCanonicalUuidText(at(0, ImportCollisionList::CollisionIdRole).toString()));
    EXPECT_EQ(at(0, ImportCollisionList::SlugRole).toString(), "alpha");
    EXPECT_EQ(at(0, ImportCollisionList::ClaudeChosenRole).toBool(), true);
    EXPECT_EQ(at(0, ImportCollisionList::CodexChosenRole).toBool(), false);
    EXPECT_EQ(at(0, ImportCollisionList::ClaudeLabelRole).toString(), "Claude, sélectionné");
    EXPECT_EQ(at(0, ImportCollisionList::CodexLabelRole).toString(), "Codex, non sélectionné");
    // The undecided row still has a label for each side, saying that it is not selected.
    EXPECT_EQ(at(1, ImportCollisionList::ClaudeLabelRole).toString(), "Claude, non sélectionné");
    const QHash<int, QByteArray> names = list.roleNames();
    EXPECT_EQ(names.value(ImportCollisionList::CollisionIdRole), "collisionId");
    EXPECT_EQ(names.value(ImportCollisionList::ClaudeChosenRole), "claudeChosen");
}

TEST_F(CollisionListTest, ARecordedChoiceChangesOnlyThatRowInPlace)
{
    list.setCollisions({collision(1, "alpha"), collision(2, "beta")});
    // Forgets the insertion from the first fill, so that the count below covers the second call
    // alone.
    inserted.clear();
    list.setCollisions({collision(1, "alpha"), collision(2, "beta", CollisionChoice::codex)});
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(inserted.size(), 0);
    EXPECT_EQ(removed.size(), 0);
    ASSERT_EQ(changed.size(), 1);
    // The first argument of dataChanged is the top left index; row 1 is "beta", the one whose
    // choice changed.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_TRUE(at(1, ImportCollisionList::CodexChosenRole).toBool());

    // The same plan again changes nothing.
    list.setCollisions({collision(1, "alpha"), collision(2, "beta", CollisionChoice::codex)});
    // The spy was not cleared, so a total still at 1 means that the repeated plan sent no signal.
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(CollisionListTest, AnotherScanReplacesTheRowsWithoutAReset)
{
    list.setCollisions({collision(1, "alpha")});
    list.setCollisions({collision(3, "gamma"), collision(4, "delta")});
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(removed.size(), 1);
    // This total includes the first fill: one signal for "alpha", then a single one for "gamma"
    // and "delta" together.
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(at(0, ImportCollisionList::SlugRole).toString(), "gamma");
    list.setCollisions({});
    EXPECT_EQ(list.rowCount(), 0);
}

// --- The controller on a model ----------------------------------------------------

class OnboardingControllerTest : public oruven::testing::ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        model->start();
        // The onboarding flag was not set in the fresh settings, so this empty overview leads to
        // onboarding rather than to ready.
        service->answer(service->last(), oruven::testing::overviewOf({}));
        oruven::testing::drain();
        ASSERT_EQ(model->phase(), AppModel::Phase::onboarding());
        // The controller gets a plain pointer. TearDown gives up the fixture's model while the
        // controller still exists, since the controller is destroyed later with the fixture.
        controller.setModel(model.get());
    }

    OnboardingController controller;
};

TEST_F(OnboardingControllerTest, FollowsTheModelsStep)
{
    // Attached after setModel(), so it counts the moves between steps and not the first connection
    // to the model.
    QSignalSpy steps(&controller, &OnboardingController::stepChanged);
    EXPECT_EQ(controller.counterText(), "01 / 05");
    EXPECT_FALSE(controller.canGoBack());
    for (int i = 0; i < 4; ++i)
        model->advanceOnboarding();
    EXPECT_EQ(steps.size(), 4);
    // Steps count from 0 here but from 1 in the texts, so four moves from the start give 4 and
    // "Étape 5 sur 5".
    EXPECT_EQ(controller.step(), 4);
    EXPECT_EQ(controller.progressLabel(), "Étape 5 sur 5");
    EXPECT_TRUE(controller.isImportStep());
    EXPECT_FALSE(controller.hasNextControl());
    EXPECT_EQ(controller.narrative(4), QVariantMap());
    EXPECT_EQ(controller.narrative(0).value(QStringLiteral("signal")).toString(), "BIBLIOTHÈQUE");
    // A number beyond the steps gives an empty map, just as the import step does.
    EXPECT_EQ(controller.narrative(9), QVariantMap());
}

TEST_F(OnboardingControllerTest, ImportStateFollowsTheScanAChoiceAndAFailure)
{
    EXPECT_EQ(controller.importState(), "ready");
    model->beginImportScan();
    // Busy shows at once, before the event loop has run.
    EXPECT_EQ(controller.importState(), "busy");
    service->answer(service->last(), planWith(5, {collision(1, "alpha"), collision(2, "beta")}, 1));
    oruven::testing::drain();
    EXPECT_EQ(controller.importState(), "review");
    EXPECT_EQ(controller.skillCountText(), "7");
    EXPECT_EQ(controller.collisionCountText(), "2");
    EXPECT_EQ(controller.blockedCountText(), "1");
    EXPECT_TRUE(controller.hasCollisions());
    ASSERT_EQ(controller.collisions()->rowCount(), 2);

    // The row's own id is what the model's operation takes.
    const QString id = controller.collisions()->data(controller.collisions()->index(0),
                                                     ImportCollisionList::CollisionIdRole).toString();
    // The id read from the row goes back unchanged, and the recorded call below proves that it
    // names collision 1.
    model->resolveCollision(id, QStringLiteral("claude"));
    EXPECT_EQ(controller.importState(), "busy");
    EXPECT_EQ(service->calls.last().text(), QStringLiteral("resolveCollision(%1, claude)").arg(uuidText(fixedID(1))));
    service->fail(service->last(), ORUVENWorkspaceError::integrityFailure(QStringLiteral("Non.")));
    oruven::testing::drain();
    // A failed choice does not lose the plan: the review comes back with both rows, so the user
    // can choose again.
    EXPECT_EQ(controller.importState(), "review");
    EXPECT_EQ(controller.collisions()->rowCount(), 2);
}

// The review says how many collisions still wait for a choice, so that the
// ones the list hides below its edge are not missed.
TEST(OnboardingImport, UnresolvedCollisionsAreCountedAndTold)
{
    EXPECT_EQ(unresolvedCollisions(std::nullopt), 0);
    ImportPlan plan;
    plan.collisions = {collision(1, "a"), collision(2, "b", CollisionChoice::claude), collision(3, "c")};
    // "a" and "c" have no choice and "b" has one, which leaves 2.
    EXPECT_EQ(unresolvedCollisions(plan), 2);

    // Zero gives no text at all, one takes the singular, and 1234 is written without the separator
    // that formattedCount puts in.
    const struct { qint64 count; const char *text; } rows[] = {
        {0, ""}, {1, "1 doublon à départager"}, {2, "2 doublons à départager"},
        {6, "6 doublons à départager"}, {1234, "1234 doublons à départager"}};
    for (const auto &row : rows)
        EXPECT_EQ(unresolvedText(row.count), QString::fromUtf8(row.text)) << row.count;
}
