/*
 * Drives an AppModel through launch, onboarding and skill import against a scripted service,
 * checking its state, its signals and the calls it makes. A test calls a model method, answers or
 * fails the recorded call by its position in service->calls, then runs drain() so the event loop
 * can deliver the result. Checks placed before drain() pin down what must not have happened yet.
 * Positions follow the order of the calls, so adding a model call to a test shifts the numbers
 * after it. The completion flag in the defaults store decides whether a bootstrap ends in
 * onboarding or in ready.
 */
#include "ModelTestSupport.h"

#include <QSignalSpy>

#include <chrono>
#include <thread>

using namespace oruven;
using namespace oruven::testing;

namespace {

using StartTest = ModelFixture;

// Nothing has called start() here, so these are the values a view sees before launch. The empty
// call list at the end shows that building the model asks the service for nothing.
TEST_F(StartTest, InitialStateIsTheDocumentedOne)
{
    EXPECT_EQ(model->phase(), AppModel::Phase::launching());
    EXPECT_EQ(model->onboardingStep(), AppModel::OnboardingStep::library);
    EXPECT_FALSE(model->overview());
    EXPECT_FALSE(model->importPlan());
    EXPECT_EQ(model->selectedDestination(), AppModel::Destination::library);
    EXPECT_FALSE(model->selectedSkillID());
    EXPECT_FALSE(model->selectedSkill());
    EXPECT_EQ(model->searchText(), QString());
    EXPECT_FALSE(model->selectedCategory());
    EXPECT_FALSE(model->selectedMaturity());
    EXPECT_FALSE(model->isWorking());
    EXPECT_FALSE(model->isDetailLoading());
    EXPECT_FALSE(model->errorMessage());
    EXPECT_FALSE(model->transientMessage());
    EXPECT_TRUE(service->calls.isEmpty());
}

TEST_F(StartTest, FirstRunBootstrapsTheThreeFoldersAndEntersOnboarding)
{
    QSignalSpy working(model.get(), &AppModel::isWorkingChanged);
    QFuture<void> started = model->start();
    // An ASSERT because answer(0) below needs a recorded call; without one the test has to stop
    // here.
    ASSERT_EQ(service->callTexts(),
              QStringList{"bootstrap(/work/space, /home/u/.claude/skills, /home/u/.codex/skills)"});
    EXPECT_EQ(model->phase(), AppModel::Phase::launching());
    const WorkspaceOverview overview = overviewOf({summary(1, "A")});
    service->answer(0, overview);
    // Stored only once the event loop runs, never inside the completing call.
    EXPECT_FALSE(model->overview());
    drain();
    EXPECT_TRUE(started.isFinished());
    EXPECT_EQ(model->overview(), overview);
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding());
    EXPECT_EQ(model->onboardingStep(), AppModel::OnboardingStep::library);
    // The bootstrap must leave the busy flag alone: launch progress is carried by the phase, so
    // not even a brief true-then-false pair may be signalled.
    EXPECT_EQ(working.count(), 0);
    EXPECT_FALSE(model->transientMessage());
}

TEST_F(StartTest, AnAlreadyFinishedAnswerStillWaitsForTheEventLoop)
{
    // The service hands back a result that is already complete, so no answer() call is needed. The
    // model must still go through the event loop, which gives callers the same order of events
    // however fast the service is.
    service->immediateBootstrap = overviewOf({});
    model->start();
    EXPECT_FALSE(model->overview());
    EXPECT_EQ(model->phase(), AppModel::Phase::launching());
    drain();
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding());
}

TEST_F(StartTest, CompletedOnboardingGoesStraightToReady)
{
    // This flag is the one difference from a first run: the same bootstrap answer now leads to
    // ready instead of onboarding.
    defaults->setValue(onboardingCompletedKey(), true);
    model->start();
    service->answer(0, overviewOf({}));
    drain();
    EXPECT_EQ(model->phase(), AppModel::Phase::ready());
    EXPECT_EQ(model->selectedDestination(), AppModel::Destination::library);
}

// A launch failure lives in the phase, message included, while errorMessage stays empty. Filling
// both would report the same failure twice, once in the panel and once in the alert.
TEST_F(StartTest, FailureShowsTheFailurePanelNotTheAlertAndRetryRelaunches)
{
    model->start();
    service->fail(0, ORUVENWorkspaceError::invalidPath(PathViolation::overlappingRoots));
    drain();
    const QString text = ORUVENWorkspaceError::invalidPath(PathViolation::overlappingRoots).errorDescription();
    EXPECT_EQ(model->phase(), AppModel::Phase::failed(text));
    EXPECT_EQ(model->phase().message, text);
    EXPECT_FALSE(model->errorMessage());
    EXPECT_FALSE(model->overview());

    model->retryStart();
    // The retry's start begins from the event loop.
    EXPECT_EQ(model->phase().kind, AppModel::PhaseKind::failed);
    // Still only the original bootstrap: retryStart() has queued the new start but not run it, so
    // the failed phase stays visible until drain().
    EXPECT_EQ(service->calls.size(), 1);
    drain();
    EXPECT_EQ(model->phase(), AppModel::Phase::launching());
    // Call 1 is the retry's bootstrap, and it has to exist before it can be answered below.
    ASSERT_EQ(service->calls.size(), 2);
    service->answer(1, overviewOf({}));
    drain();
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding());
}

TEST_F(StartTest, StartClearsAnErrorAndKeepsTheOnboardingStep)
{
    model->start();
    service->answer(0, overviewOf({}));
    drain();
    // Moves from library to canonical, so the last check can tell a kept step from one reset to
    // the initial value.
    model->advanceOnboarding();
    model->beginImportScan();
    // Call 0 was the bootstrap and call 1 is the scan. Its failure supplies the error that the
    // second start() has to clear.
    service->fail(1, ORUVENWorkspaceError::notBootstrapped());
    drain();
    ASSERT_TRUE(model->errorMessage());
    model->start();
    // Checked before drain(): the error is cleared and the phase returns to launching inside
    // start() itself, not when the bootstrap answers.
    EXPECT_FALSE(model->errorMessage());
    EXPECT_EQ(model->phase(), AppModel::Phase::launching());
    service->answer(2, overviewOf({}));
    drain();
    // The second bootstrap leads to onboarding again, yet the user resumes at the step already
    // reached.
    EXPECT_EQ(model->onboardingStep(), AppModel::OnboardingStep::canonical);
}

// The launch asks for the bootstrap before the window exists: nothing shows of it
// until the view's start(), which takes that answer instead of asking again.
TEST_F(StartTest, ABootstrapAskedAheadIsTheFirstStartsAndOnlyItsOwn)
{
    defaults->setValue(onboardingCompletedKey(), true);
    QSignalSpy phases(model.get(), &AppModel::phaseChanged);
    QSignalSpy overviews(model.get(), &AppModel::overviewChanged);
    model->bootstrapAhead();
    // Asking ahead twice must still produce one service call, as the exact call list below
    // confirms.
    model->bootstrapAhead();
    ASSERT_EQ(service->callTexts(),
              QStringList{"bootstrap(/work/space, /home/u/.claude/skills, /home/u/.codex/skills)"});
    // Answered before any view starts: still nothing stored, nothing announced.
    const WorkspaceOverview overview = overviewOf({summary(1, "A")});
    service->answer(0, overview);
    drain();
    EXPECT_FALSE(model->overview());
    EXPECT_EQ(model->phase(), AppModel::Phase::launching());
    EXPECT_EQ(phases.count(), 0);
    EXPECT_EQ(overviews.count(), 0);

    QFuture<void> started = model->start();
    // The count stays at 1 because start() takes over the answer obtained ahead. Although that
    // answer has long been there, it is stored only by the drain() that follows.
    EXPECT_EQ(service->calls.size(), 1);
    EXPECT_FALSE(model->overview());
    drain();
    EXPECT_TRUE(started.isFinished());
    EXPECT_EQ(model->overview(), overview);
    EXPECT_EQ(model->phase(), AppModel::Phase::ready());

    // A later start asks again.
    model->start();
    // The answer obtained ahead serves one start only; reusing it here would show stale data.
    EXPECT_EQ(service->calls.size(), 2);
}

TEST_F(StartTest, AFailedBootstrapAskedAheadFailsTheFirstStartAndRetryAsksAgain)
{
    model->bootstrapAhead();
    service->fail(0, ORUVENWorkspaceError::invalidPath(PathViolation::overlappingRoots));
    drain();
    // The failure is held back just like a success would be: until a view starts, the phase shows
    // nothing of it.
    EXPECT_EQ(model->phase(), AppModel::Phase::launching());
    model->start();
    drain();
    const QString text = ORUVENWorkspaceError::invalidPath(PathViolation::overlappingRoots).errorDescription();
    EXPECT_EQ(model->phase(), AppModel::Phase::failed(text));
    EXPECT_FALSE(model->errorMessage());
    model->retryStart();
    drain();
    // Call 0 was the failed bootstrap asked ahead and call 1 comes from the retry. The held
    // failure was used up by the first start, otherwise the retry would fail again without asking.
    ASSERT_EQ(service->calls.size(), 2);
    EXPECT_EQ(model->phase(), AppModel::Phase::launching());
    service->answer(1, overviewOf({}));
    drain();
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding());
}

TEST_F(StartTest, OnboardingStepsMoveOneAtATimeAndStopSilentlyAtTheEnds)
{
    QSignalSpy spy(model.get(), &AppModel::onboardingStepChanged);
    model->retreatOnboarding();
    // Stepping back from the first step is a no-op and emits nothing.
    EXPECT_EQ(spy.count(), 0);
    // The cast ties the enum order to the numbers 0 to 4: library is 0 and, after four advances,
    // importSkills is 4.
    for (int i = 1; i <= 4; ++i) {
        model->advanceOnboarding();
        EXPECT_EQ(static_cast<int>(model->onboardingStep()), i);
    }
    model->advanceOnboarding();
    EXPECT_EQ(model->onboardingStep(), AppModel::OnboardingStep::importSkills);
    // Four moves give four signals; the fifth advance, refused at the last step, adds none.
    EXPECT_EQ(spy.count(), 4);
    model->retreatOnboarding();
    EXPECT_EQ(model->onboardingStep(), AppModel::OnboardingStep::protected_);
    EXPECT_TRUE(service->calls.isEmpty());
    EXPECT_FALSE(model->isWorking());

    // The conversion from a number accepts 0 to 4 and gives an empty result outside that range, so
    // -1 and 5 select no step.
    EXPECT_EQ(AppModel::onboardingStep(0), AppModel::OnboardingStep::library);
    EXPECT_EQ(AppModel::onboardingStep(4), AppModel::OnboardingStep::importSkills);
    EXPECT_FALSE(AppModel::onboardingStep(5));
    EXPECT_FALSE(AppModel::onboardingStep(-1));
    EXPECT_EQ(AppModel::allOnboardingSteps().size(), 5);
}

// Starts each test with a bootstrapped model in onboarding, holding an empty overview.
class ImportTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        model->start();
        service->answer(0, overviewOf({}));
        drain();
        // Drops the bootstrap from the record so that the first call a test makes is number 0.
        service->calls.clear();
    }
};

// Both the scan and the collision choice end by storing the plan the service returns, without a
// transient message. The first plan has an open collision and cannot be committed; once the choice
// is made, it can.
TEST_F(ImportTest, ScanAndChoicesStoreThePlanWithoutConfirmation)
{
    model->beginImportScan();
    EXPECT_TRUE(model->isWorking());
    EXPECT_EQ(service->callTexts(), QStringList{"scanImports()"});
    const ImportPlan first = planOf(1, false);
    service->answer(0, first);
    drain();
    EXPECT_EQ(model->importPlan(), first);
    EXPECT_FALSE(model->isWorking());
    EXPECT_FALSE(model->canCommitImport());

    model->resolveCollision(QUuid(fixedID(951)), CollisionChoice::codex);
    EXPECT_EQ(service->calls[1].text(), "resolveCollision(" + uuidText(fixedID(951)) + ", codex)");
    ImportPlan resolved = first;
    resolved.collisions[0].choice = CollisionChoice::codex;
    // The service's answer carries a new revision, so the equality check below proves that the
    // whole returned plan was stored.
    resolved.revision = 2;
    service->answer(1, resolved);
    drain();
    EXPECT_EQ(model->importPlan(), resolved);
    EXPECT_TRUE(model->canCommitImport());
    EXPECT_FALSE(model->transientMessage());

    // A second scan replaces the plan.
    model->beginImportScan();
    const ImportPlan second = planOf(2, true);
    service->answer(2, second);
    drain();
    EXPECT_EQ(model->importPlan(), second);
}

TEST_F(ImportTest, ScanFailureKeepsThePlanAndShowsTheError)
{
    model->beginImportScan();
    service->answer(0, planOf(1, true));
    drain();
    model->beginImportScan();
    service->fail(1, ORUVENWorkspaceError::notBootstrapped());
    drain();
    // Only a successful scan replaces the plan, so choices already made survive a failed rescan.
    EXPECT_EQ(model->importPlan(), planOf(1, true));
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Le workspace ORUVEN n’est pas initialisé."));
    EXPECT_FALSE(model->isWorking());
}

TEST_F(ImportTest, CanCommitImportFollowsThePlanAndTheBusyFlag)
{
    QSignalSpy spy(model.get(), &AppModel::canCommitImportChanged);
    model->beginImportScan();
    service->answer(0, planOf(1, true));
    drain();
    EXPECT_TRUE(model->canCommitImport());
    model->reload();
    EXPECT_FALSE(model->canCommitImport());
    service->answer(1, overviewOf({}));
    drain();
    EXPECT_TRUE(model->canCommitImport());
    // One signal per change of value: true when the plan arrives, false when reload() starts, true
    // when it ends.
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(ImportTest, CommitWithoutPlanDoesNothing)
{
    // The guard sits in the model: with no plan there is no id to send, so no call is made and the
    // busy flag stays down.
    model->commitImport();
    EXPECT_TRUE(service->calls.isEmpty());
    EXPECT_FALSE(model->isWorking());
}

TEST_F(ImportTest, CommitStoresEverythingInOrderAndKeepsThePlan)
{
    model->beginImportScan();
    const ImportPlan plan = planOf(1, true);
    service->answer(0, plan);
    drain();
    // Leaves the library on purpose, so that the return to it after the commit is a visible
    // change.
    model->setSelectedDestination(AppModel::Destination::trash);
    model->commitImport();
    EXPECT_EQ(service->calls[1].text(), "commitImport(" + uuidText(plan.id) + ")");
    const WorkspaceOverview overview = overviewOf({summary(1, "Imported")});
    service->answer(1, overview);
    drain();
    EXPECT_EQ(model->overview(), overview);
    EXPECT_EQ(model->phase(), AppModel::Phase::ready());
    EXPECT_EQ(model->selectedDestination(), AppModel::Destination::library);
    EXPECT_EQ(model->transientMessage(), QStringLiteral("PRÊT"));
    EXPECT_EQ(model->importPlan(), plan);
    EXPECT_FALSE(model->isWorking());
    // Written through to the store's file.
    QSettings reread(defaults->fileName(), QSettings::IniFormat);
    EXPECT_TRUE(reread.value(onboardingCompletedKey()).toBool());
}

TEST_F(ImportTest, RefusedCommitStaysInOnboardingWithoutTheFlag)
{
    model->beginImportScan();
    service->answer(0, planOf(1, false));
    drain();
    // The plan still has an open collision, but commitImport() sends it anyway; the refusal comes
    // from the service. The model must then leave phase, flag and plan as they were.
    model->commitImport();
    service->fail(1, ORUVENWorkspaceError::unresolvedCollisions({fixedID(951)}));
    drain();
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding());
    EXPECT_EQ(model->errorMessage(), QStringLiteral("1 collision(s) doivent être résolues avant l’import."));
    EXPECT_FALSE(defaults->value(onboardingCompletedKey(), false).toBool());
    EXPECT_EQ(model->importPlan(), planOf(1, false));
    // Scan and commit only: a refusal does not trigger a reload, unlike the partial failure in the
    // next test.
    EXPECT_EQ(service->calls.size(), 2);
}

// A partial sync error means the import itself went through. The model therefore reloads to fetch
// the real state, finishes onboarding and stores the flag, but shows the error in place of the
// success message.
TEST_F(ImportTest, CommitWhoseCopiesPartlyFailedStillLeavesTheOnboarding)
{
    model->beginImportScan();
    service->answer(0, planOf(1, true));
    drain();
    model->commitImport();
    service->fail(1, partialSync());
    drain();
    ASSERT_EQ(service->calls.size(), 3);
    EXPECT_EQ(service->calls[2].text(), "reload()");
    // The busy flag spans both calls, the failed commit and the reload it triggers.
    EXPECT_TRUE(model->isWorking());
    const WorkspaceOverview fresh = overviewOf({summary(1, "Imported", "other", SyncState::failed)});
    service->answer(2, fresh);
    drain();
    EXPECT_EQ(model->overview(), fresh);
    EXPECT_EQ(model->phase(), AppModel::Phase::ready());
    EXPECT_TRUE(defaults->value(onboardingCompletedKey(), false).toBool());
    EXPECT_EQ(model->errorMessage(), partialSync().errorDescription());
    EXPECT_FALSE(model->transientMessage());
    EXPECT_FALSE(model->isWorking());
}

TEST_F(ImportTest, ReloadReplacesTheOverviewSilentlyWhenEqual)
{
    // Copies the current overview so that the service can return an equal one; the model compares
    // values and signals only a real difference.
    const WorkspaceOverview same = *model->overview();
    QSignalSpy spy(model.get(), &AppModel::overviewChanged);
    model->reload();
    service->answer(0, same);
    drain();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(model->transientMessage());
    model->reload();
    service->answer(1, overviewOf({summary(3, "New")}));
    drain();
    EXPECT_EQ(spy.count(), 1);
}

// The busy flag is a plain flag, not a count. The scan, started second, is answered first and
// clears it while the reload is still pending; the reload's own end then leaves it down.
TEST_F(ImportTest, OverlappingOperationsClearTheBusyFlagWhenTheFirstEnds)
{
    model->reload();
    model->beginImportScan();
    EXPECT_TRUE(model->isWorking());
    service->answer(1, planOf(1, true));
    drain();
    EXPECT_FALSE(model->isWorking());
    EXPECT_EQ(service->pendingCount(), 1);
    service->answer(0, overviewOf({}));
    drain();
    EXPECT_FALSE(model->isWorking());
}

TEST_F(ImportTest, APendingOperationKeepsTheModelAlive)
{
    // A weak pointer watches the model without adding an owner. After reset(), the pending reload
    // is what keeps it alive, and the reference goes once the late answer has been handled.
    std::weak_ptr<AppModel> weak = model;
    model->reload();
    model.reset();
    drain();
    EXPECT_FALSE(weak.expired());
    service->answer(0, overviewOf({summary(1, "Late")}));
    drain();
    EXPECT_TRUE(weak.expired());
}

TEST_F(ImportTest, FinishingPendingTasksWaitsForTheServiceAndReleasesTheModel)
{
    std::weak_ptr<AppModel> weak = model;
    model->emptyTrash(); // nothing to empty: no call
    model->reload();
    model->beginImportScan();
    // The answers have to come from another thread because finishPendingTasks() blocks this one.
    // Both calls were recorded beforehand, so positions 0 and 1 already exist when the thread
    // wakes.
    auto answerLater = std::thread([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        service->answer(0, overviewOf({summary(1, "Late")}));
        service->answer(1, planOf(1, true));
    });
    model->finishPendingTasks();
    answerLater.join();
    // No drain() here: the results must be stored by the time finishPendingTasks() returns.
    EXPECT_EQ(model->overview(), overviewOf({summary(1, "Late")}));
    EXPECT_EQ(model->importPlan(), planOf(1, true));
    EXPECT_FALSE(model->isWorking());
    model.reset();
    // Expires at once, which shows that no finished task still holds a reference to the model.
    EXPECT_TRUE(weak.expired());
}

TEST_F(ImportTest, TwoModelsShareOneServiceButKeepTheirOwnPhase)
{
    // Shares the service and the defaults store with the fixture's model, but has its own skill
    // folders and is not started yet.
    auto other = AppModel::make(service, "/work/space", "/c", "/x", defaults);
    model->beginImportScan();
    service->answer(0, planOf(1, true));
    drain();
    model->commitImport();
    service->answer(1, overviewOf({}));
    drain();
    EXPECT_EQ(model->phase(), AppModel::Phase::ready());
    EXPECT_EQ(other->phase(), AppModel::Phase::launching());
    other->start();
    service->answer(2, overviewOf({}));
    drain();
    // The second model skips onboarding because the first one's commit wrote the completion flag
    // to the store they share.
    EXPECT_EQ(other->phase(), AppModel::Phase::ready());
}

} // namespace
