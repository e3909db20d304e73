/*
 * Drives the app's model against a scripted workspace service and checks how operations on skills,
 * categories, trash and selection end: on success, on refusal, on a part-way failure and on a late
 * answer. An operation issues a service call, the test answers or fails it by index, and drain()
 * lets the model take in the result, which may start a follow-up such as loadSkill or reload.
 * Indices count from startReady() or the last calls.clear(), so an extra call in the middle of a
 * test shifts the ones after it. Expected values come from the same helpers that feed the service.
 */
#include "ModelTestSupport.h"

#include <QSignalSpy>

#include <functional>

using namespace oruven;
using namespace oruven::testing;

namespace {

using OperationTest = ModelFixture;

// Spells a fixed ID the way callTexts() prints it, so an expected call can be put together with +.
QString id(int n)
{
    return uuidText(fixedID(n));
}

// Starting overview: three active skills and two trashed ones. Skill 3 is given the category
// design, and 8 and 9 are the trashed IDs that the restore and delete rows name.
WorkspaceOverview base()
{
    return overviewOf({summary(1, "One"), summary(2, "Two"), summary(3, "Three", "design")},
                      {summary(8, "Old one"), summary(9, "Old two")});
}

// Differs from base() in its number of skills, in the category given to skill 1 and in its empty
// trash, so a test can tell whether an answer was stored or the previous overview kept.
WorkspaceOverview changed()
{
    return overviewOf({summary(1, "One", "quality")}, {});
}

// A failure of another kind than partialSync(). After this one restore stops with a single call,
// whereas after partialSync() it goes on to reload.
ORUVENWorkspaceError refusalError()
{
    return ORUVENWorkspaceError::integrityFailure(QStringLiteral("Catégorie introuvable."));
}

std::exception_ptr refusal()
{
    return std::make_exception_ptr(refusalError());
}

// One row for an operation whose answer is a whole overview. The success test and the failure test
// run the same rows, so one new entry covers both paths.
struct OverviewCase
{
    const char *label;
    std::function<void(AppModel &)> invoke;
    // Exact text expected from callTexts(), with the arguments as the service received them.
    QString call;
    QString confirmation;
    // Operations over several skills may fail part-way: they reload.
    bool refreshesAfterFailure;
};

const QList<OverviewCase> &overviewCases()
{
    // Static, so the returned reference stays valid. The updateCategory row keeps the spaces
    // around Dessin and the lower-case aabbcc in its expected call, which pins that the model
    // hands both on unchanged. For assignSkills and moveSkillsToTrash the confirmation depends on
    // the size of the set: one ID gives a fixed text, two give a count, as in 2 DÉPLACÉES.
    static const QList<OverviewCase> cases{
        {"createCategory", [](AppModel &m) { m.createCategory("Nouvelle", "AABBCC"); },
         "createCategory(Nouvelle, AABBCC)", "CATÉGORIE CRÉÉE", false},
        {"updateCategory", [](AppModel &m) { m.updateCategory("design", " Dessin ", "aabbcc"); },
         "updateCategory(design,  Dessin , aabbcc)", "CATÉGORIE MODIFIÉE", false},
        {"deleteCategory without selection", [](AppModel &m) { m.deleteCategory("design"); },
         "deleteCategory(design)", "CATÉGORIE SUPPRIMÉE", true},
        {"assignSkills one", [](AppModel &m) { m.assignSkills(QSet<QUuid>{fixedID(1)}, "quality"); },
         "assignSkills({" + id(1) + "}, quality)", "CATÉGORIE MODIFIÉE", true},
        {"assignSkills two", [](AppModel &m) { m.assignSkills(QSet<QUuid>{fixedID(1), fixedID(2)}, "quality"); },
         "assignSkills({" + id(1) + " " + id(2) + "}, quality)", "2 DÉPLACÉES", true},
        {"moveSkillsToTrash one", [](AppModel &m) { m.moveSkillsToTrash(QSet<QUuid>{fixedID(2)}); },
         "moveToTrashSet({" + id(2) + "})", "CORBEILLE", true},
        {"moveSkillsToTrash two", [](AppModel &m) { m.moveSkillsToTrash(QSet<QUuid>{fixedID(1), fixedID(2)}); },
         "moveToTrashSet({" + id(1) + " " + id(2) + "})", "2 DÉPLACÉES", true},
        {"restore", [](AppModel &m) { m.restore(fixedID(8)); }, "restore(" + id(8) + ")", "RESTAURÉE", false},
        {"deletePermanently", [](AppModel &m) { m.deletePermanently(fixedID(9)); },
         "deletePermanently(" + id(9) + ")", "SUPPRIMÉE", false},
        {"emptyTrash", [](AppModel &m) { m.emptyTrash(); }, "emptyTrash()", "CORBEILLE VIDÉE", true},
    };
    return cases;
}

// Leaves an error on screen, so that clearing it can be seen.
void leaveAnError(AppModel &model, FakeWorkspaceService &service)
{
    model.reload();
    service.fail(service.last(), ORUVENWorkspaceError::notBootstrapped());
    drain();
    // Restarts the numbering, so the operation under test becomes call 0.
    service.calls.clear();
}

// Each row must finish with one call: the answer itself carries the new overview, so no reload
// follows. The old error is taken down when the operation starts, before its own result is known.
TEST_F(OperationTest, OverviewOperationsFollowTheFrameOnSuccess)
{
    for (const OverviewCase &c : overviewCases()) {
        SCOPED_TRACE(c.label);
        // gtest sets the fixture up once per test, not per row, so it is rebuilt by hand;
        // otherwise calls and messages of one row would leak into the next. SetUp() comes last
        // because gtest runs its own TearDown() after the loop.
        TearDown();
        SetUp();
        startReady(base());
        leaveAnError(*model, *service);
        ASSERT_TRUE(model->errorMessage());
        c.invoke(*model);
        EXPECT_TRUE(model->isWorking());
        EXPECT_FALSE(model->errorMessage());
        ASSERT_EQ(service->callTexts(), QStringList{c.call});
        service->answer(0, changed());
        drain();
        EXPECT_EQ(model->overview(), changed());
        EXPECT_EQ(model->transientMessage(), c.confirmation);
        EXPECT_FALSE(model->isWorking());
        // Checked after the drain, so a follow-up call started by the answer would be seen.
        EXPECT_EQ(service->calls.size(), 1);
    }
}

// A failure ends in one of two ways. Rows without refreshesAfterFailure stop after the first call
// and keep base(); the others ask for the overview again, as some skills may already have changed.
// Either way the text of the refusal is shown and EARLIER is left in place.
TEST_F(OperationTest, OverviewOperationsFailWithTheErrorTextAndKeepTheConfirmation)
{
    for (const OverviewCase &c : overviewCases()) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        startReady(base());
        model->setTransientMessage(QStringLiteral("EARLIER"));
        c.invoke(*model);
        service->fail(0, refusal());
        drain();
        if (c.refreshesAfterFailure) {
            // Fault mended: a part-way failure is followed by a fresh overview.
            ASSERT_EQ(service->callTexts(), (QStringList{c.call, "reload()"}));
            // The error is held back while the refresh runs: the operation still counts as
            // working, and the text appears only once call 1 has been answered.
            EXPECT_TRUE(model->isWorking());
            EXPECT_FALSE(model->errorMessage());
            service->answer(1, changed());
            drain();
            EXPECT_EQ(model->overview(), changed());
        } else {
            EXPECT_EQ(service->calls.size(), 1);
            EXPECT_EQ(model->overview(), base());
        }
        EXPECT_EQ(model->errorMessage(), refusalError().errorDescription());
        EXPECT_EQ(model->transientMessage(), QStringLiteral("EARLIER"));
        EXPECT_FALSE(model->isWorking());
    }
}

// Two failures occur in a row: the refusal of emptyTrash, then notBootstrapped from the reload it
// caused. The first one belongs to what was asked for, so it is the one shown, and the old
// overview stays.
TEST_F(OperationTest, AFailedRefreshAfterAPartWayFailureKeepsTheFirstError)
{
    startReady(base());
    model->emptyTrash();
    service->fail(0, refusal());
    drain();
    service->fail(1, ORUVENWorkspaceError::notBootstrapped());
    drain();
    EXPECT_EQ(model->errorMessage(), refusalError().errorDescription());
    EXPECT_EQ(model->overview(), base());
    EXPECT_FALSE(model->isWorking());
}

// After a part-way failure the open skill is loaded before the overview, but only if the operation
// may have touched it. For assignSkills that means its ID is in the set; deleteCategory passes no
// IDs, so the open skill is loaded there too.
TEST_F(OperationTest, APartWayFailureAlsoRefreshesTheOpenSkillItMayHaveChanged)
{
    struct Case
    {
        const char *label;
        std::function<void(AppModel &)> invoke;
        QString call;
        bool loadsTheOpenSkill;
    };
    const QList<Case> cases{
        {"assign with the open skill",
         [](AppModel &m) { m.assignSkills(QSet<QUuid>{fixedID(1), fixedID(2)}, "quality"); },
         "assignSkills({" + id(1) + " " + id(2) + "}, quality)", true},
        {"assign without the open skill", [](AppModel &m) { m.assignSkills(QSet<QUuid>{fixedID(2)}, "quality"); },
         "assignSkills({" + id(2) + "}, quality)", false},
        {"delete category", [](AppModel &m) { m.deleteCategory("design"); }, "deleteCategory(design)", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        startReady(base());
        open(detailOf(1, 1));
        // Drops the load made by open(), so the operation is call 0 and its follow-ups start at 1.
        service->calls.clear();
        c.invoke(*model);
        service->fail(0, refusal());
        drain();
        if (c.loadsTheOpenSkill) {
            // Its revision may have been raised before the failure: a later
            // save must not be refused as stale.
            ASSERT_EQ(service->callTexts(), (QStringList{c.call, "loadSkill(" + id(1) + ")"}));
            service->answer(1, detailOf(1, 2));
            drain();
        }
        // The reload comes last in both forms: operation, loadSkill and reload make 3 calls;
        // without the open skill, operation and reload make 2.
        ASSERT_EQ(service->calls.size(), c.loadsTheOpenSkill ? 3 : 2);
        EXPECT_EQ(service->calls.last().text(), "reload()");
        EXPECT_TRUE(model->isWorking());
        service->answer(service->last(), changed());
        drain();
        // Revision 2 can only come from the loadSkill answer. When skill 1 is not in the set, the
        // detail opened at revision 1 stays.
        EXPECT_EQ(model->selectedSkill(), detailOf(1, c.loadsTheOpenSkill ? 2 : 1));
        EXPECT_EQ(model->overview(), changed());
        EXPECT_EQ(model->errorMessage(), refusalError().errorDescription());
        EXPECT_FALSE(model->transientMessage());
        EXPECT_FALSE(model->isWorking());
    }
}

// Three operations run at once and each future must carry its own outcome: true, false, true. The
// model does not queue them, as calls 0, 1 and 2 exist before the first answer. No skill is open
// and a refused updateCategory does not refresh, so one drain finishes them all.
TEST_F(OperationTest, AwaitedOperationsAnswerTrueOrFalse)
{
    startReady(base());
    QFuture<bool> created = model->createCategory("A", "000000");
    QFuture<bool> updated = model->updateCategory("a", "B", "000000");
    QFuture<bool> deleted = model->deleteCategory("design");
    service->answer(0, changed());
    service->fail(1, refusal());
    service->answer(2, changed());
    drain();
    ASSERT_TRUE(created.isFinished() && updated.isFinished() && deleted.isFinished());
    EXPECT_TRUE(created.result());
    EXPECT_FALSE(updated.result());
    EXPECT_TRUE(deleted.result());
}

// An operation with nothing to act on must return before it touches any state: no call, no working
// signal, and the error on screen stays, although an operation that really starts would clear it.
TEST_F(OperationTest, GuardsDoNothingAtAll)
{
    // Without an overview, emptyTrash has nothing to empty.
    model->emptyTrash();
    startReady(overviewOf({summary(1, "One")}));
    leaveAnError(*model, *service);
    // Created after leaveAnError(), so that its reload cannot add to the count.
    QSignalSpy working(model.get(), &AppModel::isWorkingChanged);
    model->emptyTrash(); // no trashed skill
    model->assignSkills(QSet<QUuid>{}, "quality");
    model->moveSkillsToTrash(QSet<QUuid>{});
    model->moveSelectedSkillToTrash();
    model->synchronizeSelectedSkill();
    // Without a selection the caller still gets a future, which finishes with false, so waiting
    // for it does not hang.
    QFuture<bool> saved = model->saveSelectedSkill("text");
    drain();
    EXPECT_TRUE(service->calls.isEmpty());
    EXPECT_EQ(working.count(), 0);
    EXPECT_TRUE(model->errorMessage());
    ASSERT_TRUE(saved.isFinished());
    EXPECT_FALSE(saved.result());
}

// 1000 is the smallest count at which digit grouping would show, so it tells plain digits from a
// locale's format. The number comes from the size of the set passed in, not from the overview,
// where these IDs do not occur.
TEST_F(OperationTest, CountedConfirmationUsesPlainDigits)
{
    startReady(base());
    QSet<QUuid> many;
    for (int i = 0; i < 1000; ++i)
        many.insert(fixedID(10000 + i));
    model->assignSkills(many, "quality");
    service->answer(0, changed());
    drain();
    EXPECT_EQ(model->transientMessage(), QStringLiteral("1000 D\u00C9PLAC\u00C9ES"));
    model->moveSkillsToTrash(many);
    service->answer(1, base());
    drain();
    EXPECT_EQ(model->transientMessage(), QStringLiteral("1000 DÉPLACÉES"));
}

// Both restores end with the same confirmation, and setting an equal message emits nothing. The
// first one changes the message from none to RESTAURÉE, which is the one signal counted.
TEST_F(OperationTest, SameConfirmationTwiceIsSilent)
{
    startReady(base());
    QSignalSpy spy(model.get(), &AppModel::transientMessageChanged);
    model->restore(fixedID(8));
    service->answer(0, changed());
    drain();
    model->restore(fixedID(9));
    service->answer(1, base());
    drain();
    EXPECT_EQ(spy.count(), 1);
}

// --- Skills ------------------------------------------------------------------

TEST_F(OperationTest, CreateSkillSelectsTheNewSkillThenReloads)
{
    // Creation takes two calls: createSkill, whose answer becomes the selected detail at once,
    // then reload for the overview. The confirmation and the true result depend on both.
    startReady(base());
    CreateSkillRequest request;
    request.slug = " New-Skill ";
    request.displayName = "  Nom ";
    request.summary = "Résumé";
    request.category = "quality";
    request.tags = {"b", "a"};
    request.maturity = Maturity::ready;
    // An optional holding a null QString is still present, and must not turn into an absent one on
    // its way to the service.
    request.skillMD = QString();
    QFuture<bool> answer = model->createSkill(request);
    // Passed on exactly as received: no trimming, no validation.
    ASSERT_TRUE(service->lastRequest);
    EXPECT_EQ(*service->lastRequest, request);
    EXPECT_TRUE(service->lastRequest->skillMD.has_value());
    EXPECT_TRUE(model->isWorking());
    ASSERT_EQ(service->callTexts(), QStringList{"createSkill( New-Skill )"});
    service->answer(0, detailOf(5));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(5));
    EXPECT_EQ(model->selectedSkillID(), fixedID(5));
    EXPECT_FALSE(model->isDetailLoading());
    ASSERT_EQ(service->calls.size(), 2);
    EXPECT_EQ(service->calls[1].text(), "reload()");
    // The new skill is already open at this point, yet the future waits for the reload.
    EXPECT_FALSE(answer.isFinished());
    service->answer(1, changed());
    drain();
    EXPECT_EQ(model->overview(), changed());
    EXPECT_EQ(model->transientMessage(), QStringLiteral("CRÉÉE"));
    EXPECT_FALSE(model->isWorking());
    EXPECT_TRUE(answer.result());
}

// False does not mean here that no skill was created: it exists and is open, but the overview is
// still base() because the reload failed. A caller that simply retries on false would send
// createSkill a second time.
TEST_F(OperationTest, CreateSkillWhoseReloadFailsAnswersFalseWithTheSkillOpen)
{
    startReady(base());
    QFuture<bool> answer = model->createSkill(CreateSkillRequest{});
    service->answer(0, detailOf(5));
    drain();
    service->fail(1, refusal());
    drain();
    EXPECT_FALSE(answer.result());
    EXPECT_EQ(model->selectedSkill(), detailOf(5));
    EXPECT_EQ(model->overview(), base());
    EXPECT_FALSE(model->transientMessage());
}

// A refusal leaves nothing to refresh, so call 0 stays the only one and no skill is selected.
// After partialSync() the model does reload.
TEST_F(OperationTest, RefusedCreateChangesNothing)
{
    startReady(base());
    QFuture<bool> answer = model->createSkill(CreateSkillRequest{});
    service->fail(0, ORUVENWorkspaceError::duplicateSlug("x"));
    drain();
    EXPECT_FALSE(answer.result());
    EXPECT_EQ(service->calls.size(), 1);
    EXPECT_FALSE(model->selectedSkillID());
    EXPECT_EQ(model->errorMessage(), ORUVENWorkspaceError::duplicateSlug("x").errorDescription());
}

// With partialSync() the workspace may have changed in spite of the error, so the model reloads to
// list the new skill. The future still ends with false and the sync error is shown, even though
// the reload itself succeeds.
TEST_F(OperationTest, CreateWithPartialSyncListsTheNewSkill)
{
    startReady(base());
    QFuture<bool> answer = model->createSkill(CreateSkillRequest{});
    service->fail(0, partialSync());
    drain();
    ASSERT_EQ(service->callTexts(), (QStringList{"createSkill()", "reload()"}));
    EXPECT_FALSE(answer.isFinished());
    service->answer(1, changed());
    drain();
    EXPECT_EQ(model->overview(), changed());
    EXPECT_EQ(model->errorMessage(), partialSync().errorDescription());
    EXPECT_FALSE(model->isWorking());
    EXPECT_FALSE(answer.result());
}

// The revision is taken from the open detail, not from the caller: a detail at revision 3 makes
// the save send 3, and the answer at revision 4 replaces it before the overview is asked for.
TEST_F(OperationTest, SaveSendsTheHeldRevisionAndStoresTheAnswer)
{
    startReady(base());
    open(detailOf(1, 3));
    service->calls.clear();
    QFuture<bool> answer = model->saveSelectedSkill("# new text");
    ASSERT_EQ(service->callTexts(), QStringList{"saveSkill(" + id(1) + ", 3, # new text)"});
    service->answer(0, detailOf(1, 4));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(1, 4));
    ASSERT_EQ(service->calls.size(), 2);
    EXPECT_EQ(service->calls[1].text(), "reload()");
    service->answer(1, changed());
    drain();
    EXPECT_EQ(model->transientMessage(), QStringLiteral("ENREGISTRÉE"));
    EXPECT_TRUE(answer.result());
}

// A saved detail can bring a notice along. The model moves it to noticeMessage, apart from the
// error and the confirmation, so that it outlives the reload ending this save and later operations
// until clearNotice() is called.
TEST_F(OperationTest, ASaveThatKeptTheOldVersionSucceedsAndHoldsItsNoticeUntilDismissed)
{
    startReady(base());
    open(detailOf(1, 3));
    service->calls.clear();
    QSignalSpy noticeChanges(model.get(), &AppModel::noticeMessageChanged);
    QFuture<bool> answer = model->saveSelectedSkill("# new text");
    SkillDetail saved = detailOf(1, 4);
    saved.notice = QStringLiteral("Le skill « Un » avait été modifié en dehors d’ORUVEN : l’ancienne version est "
                                  "conservée dans .oruven/recovery/X-canonical-un.");
    service->answer(0, saved);
    drain();
    service->answer(1, changed());
    drain();
    EXPECT_TRUE(answer.result());
    EXPECT_EQ(model->errorMessage(), std::nullopt);
    EXPECT_EQ(model->transientMessage(), QStringLiteral("ENREGISTRÉE"));
    EXPECT_EQ(model->noticeMessage(), saved.notice);
    EXPECT_EQ(model->property("noticeMessage").toString(), saved.notice);
    // One change for the whole save: the reload that follows must neither clear the notice nor
    // announce it again.
    EXPECT_EQ(noticeChanges.count(), 1);
    // The detail shown is the skill's, without the notice.
    EXPECT_EQ(model->selectedSkill(), detailOf(1, 4));

    // Another operation does not take it away; dismissing it does.
    model->reload();
    service->answer(2, changed());
    drain();
    EXPECT_EQ(model->noticeMessage(), saved.notice);
    model->clearNotice();
    EXPECT_EQ(model->noticeMessage(), std::nullopt);
    // As a property, an absent notice is an invalid QVariant rather than a text.
    EXPECT_FALSE(model->property("noticeMessage").isValid());
    EXPECT_EQ(noticeChanges.count(), 2);
}

// After a conflict the model still holds revision 3, so saving again without a load in between
// would send 3 once more. The single call shows that the model neither loads the skill nor reloads
// by itself.
TEST_F(OperationTest, RefusedSaveKeepsTheOldDetail)
{
    startReady(base());
    open(detailOf(1, 3));
    service->calls.clear();
    QFuture<bool> answer = model->saveSelectedSkill("x");
    service->fail(0, ORUVENWorkspaceError::revisionConflict(3, 4));
    drain();
    EXPECT_FALSE(answer.result());
    EXPECT_EQ(model->selectedSkill(), detailOf(1, 3));
    EXPECT_EQ(service->calls.size(), 1);
}

// After partialSync() the service may already hold revision 4 while the model holds 3. The error
// carries no detail, so the model loads the skill, then the overview, and ends with the sync
// error. The save at the end shows the gain: it sends 4, not the stale 3.
TEST_F(OperationTest, SaveWithPartialSyncStoresTheNewRevisionSoTheNextSaveIsNotStale)
{
    startReady(base());
    open(detailOf(1, 3));
    service->calls.clear();
    QFuture<bool> answer = model->saveSelectedSkill("x");
    service->fail(0, partialSync());
    drain();
    ASSERT_EQ(service->callTexts(), (QStringList{"saveSkill(" + id(1) + ", 3, x)", "loadSkill(" + id(1) + ")"}));
    service->answer(1, detailOf(1, 4));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(1, 4));
    ASSERT_EQ(service->calls.size(), 3);
    EXPECT_EQ(service->calls[2].text(), "reload()");
    service->answer(2, changed());
    drain();
    EXPECT_EQ(model->overview(), changed());
    EXPECT_EQ(model->errorMessage(), partialSync().errorDescription());
    EXPECT_FALSE(answer.result());
    EXPECT_FALSE(model->isWorking());

    // No drain is needed before reading call 3, since the model calls the service before
    // saveSelectedSkill() returns.
    model->saveSelectedSkill("y");
    EXPECT_EQ(service->calls[3].text(), "saveSkill(" + id(1) + ", 4, y)");
}

// Works in the same two steps as a save: the answer replaces the open detail while the reload is
// still unanswered, and À JOUR is checked once call 1 has delivered the overview.
TEST_F(OperationTest, SynchronizeStoresTheDetailThenTheOverview)
{
    startReady(base());
    open(detailOf(1));
    service->calls.clear();
    model->synchronizeSelectedSkill();
    EXPECT_EQ(service->callTexts(), QStringList{"synchronize(" + id(1) + ")"});
    SkillDetail synced = detailOf(1);
    synced.syncState = SyncState::inSync;
    synced.contentRevision = "abc";
    service->answer(0, synced);
    drain();
    EXPECT_EQ(model->selectedSkill(), synced);
    service->answer(1, changed());
    drain();
    EXPECT_EQ(model->transientMessage(), QStringLiteral("À JOUR"));
    EXPECT_FALSE(model->isWorking());
}

// The failed state reaches the model through the loadSkill answer, so the detail is loaded again
// even though the synchronization did not succeed. Each step has its own drain because the next
// call exists only after the previous answer was taken in.
TEST_F(OperationTest, SynchronizeWithPartialSyncRefreshesDetailAndOverview)
{
    startReady(base());
    open(detailOf(1));
    service->calls.clear();
    model->synchronizeSelectedSkill();
    service->fail(0, partialSync());
    drain();
    SkillDetail failed = detailOf(1);
    failed.syncState = SyncState::failed;
    service->answer(1, failed);
    drain();
    service->answer(2, changed());
    drain();
    EXPECT_EQ(service->callTexts(),
              (QStringList{"synchronize(" + id(1) + ")", "loadSkill(" + id(1) + ")", "reload()"}));
    EXPECT_EQ(model->selectedSkill(), failed);
    EXPECT_EQ(model->overview(), changed());
    EXPECT_EQ(model->errorMessage(), partialSync().errorDescription());
    EXPECT_FALSE(model->transientMessage());
}

// As its row in overviewCases() shows, restore does not refresh after an ordinary failure. With
// partialSync() the skill may have left the trash already, hence the reload.
TEST_F(OperationTest, RestoreWithPartialSyncRefreshesTheTrash)
{
    startReady(base());
    model->restore(fixedID(8));
    service->fail(0, partialSync());
    drain();
    ASSERT_EQ(service->callTexts(), (QStringList{"restore(" + id(8) + ")", "reload()"}));
    service->answer(1, changed());
    drain();
    EXPECT_EQ(model->overview(), changed());
    EXPECT_EQ(model->errorMessage(), partialSync().errorDescription());
}

// --- Selection -----------------------------------------------------------------

TEST_F(OperationTest, SelectSkillLoadsWithItsOwnBusyFlag)
{
    // Loading a detail uses isDetailLoading and leaves isWorking alone, so a view can tell reading
    // a skill from changing one. Selecting also clears the old error.
    startReady(base());
    leaveAnError(*model, *service);
    model->selectSkill(fixedID(1));
    EXPECT_EQ(model->selectedSkillID(), fixedID(1));
    EXPECT_TRUE(model->isDetailLoading());
    EXPECT_FALSE(model->isWorking());
    EXPECT_FALSE(model->errorMessage());
    EXPECT_EQ(service->callTexts(), QStringList{"loadSkill(" + id(1) + ")"});
    service->answer(0, detailOf(1));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(1));
    EXPECT_FALSE(model->isDetailLoading());

    // The same id loads again, keeping the detail on screen meanwhile.
    model->selectSkill(fixedID(1));
    EXPECT_TRUE(model->isDetailLoading());
    EXPECT_EQ(model->selectedSkill(), detailOf(1));
    service->answer(1, detailOf(1, 2));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(1, 2));

    // Closing is local: detail and ID go at once and the count stays at the two loads made above.
    model->selectSkill(std::nullopt);
    EXPECT_FALSE(model->selectedSkillID());
    EXPECT_FALSE(model->selectedSkill());
    EXPECT_EQ(service->calls.size(), 2);
}

// Choosing skill 2 drops the detail of skill 1 even though the load fails, so ID 2 is not shown
// with the text of skill 1. The ID stays selected, which lets moveSelectedSkillToTrash() act on
// it.
TEST_F(OperationTest, FailedLoadKeepsTheIdWithoutADetail)
{
    startReady(base());
    open(detailOf(1));
    model->selectSkill(fixedID(2));
    service->fail(service->last(), ORUVENWorkspaceError::skillNotFound(fixedID(2)));
    drain();
    EXPECT_EQ(model->selectedSkillID(), fixedID(2));
    EXPECT_FALSE(model->selectedSkill());
    EXPECT_FALSE(model->isDetailLoading());
    EXPECT_EQ(model->errorMessage(), ORUVENWorkspaceError::skillNotFound(fixedID(2)).errorDescription());
}

// isDetailLoading follows the outstanding request, not the selection: closing the skill does not
// cancel the load, and the flag falls only with its answer.
TEST_F(OperationTest, ClosingWhileALoadRunsKeepsTheLoadingFlagUntilItAnswers)
{
    startReady(base());
    model->selectSkill(fixedID(1));
    model->selectSkill(std::nullopt);
    EXPECT_TRUE(model->isDetailLoading());
    service->answer(0, detailOf(1));
    drain();
    EXPECT_FALSE(model->isDetailLoading());
    // Fault mended: the late answer does not reopen a closed skill.
    EXPECT_FALSE(model->selectedSkill());
}

// A load answer is stored only if its skill is still the selected one. Skill 2 is answered first,
// as call 1, then skill 1, as call 0; arriving last must not make it win.
TEST_F(OperationTest, LateAnswersNeverShowAnotherSkillsDetail)
{
    startReady(base());
    model->selectSkill(fixedID(1));
    model->selectSkill(fixedID(2));
    service->answer(1, detailOf(2));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(2));
    service->answer(0, detailOf(1));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(2));
    EXPECT_EQ(model->selectedSkillID(), fixedID(2));

    // A late failed load shows its error but closes no other skill.
    model->selectSkill(fixedID(3));
    model->selectSkill(fixedID(2));
    // Calls 2 and 3 are the loads of skills 3 and 2, again answered in reverse order.
    service->answer(3, detailOf(2, 2));
    drain();
    service->fail(2, ORUVENWorkspaceError::skillNotFound(fixedID(3)));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(2, 2));
    EXPECT_TRUE(model->errorMessage());
}

// The rule for late loads holds for saves and synchronizations too. The first open() is call 0,
// the save 1, the synchronization 2 and the second open() 3. Both late answers hold skill 1 and
// must leave skill 2 on screen.
TEST_F(OperationTest, LateSaveOrSynchronizeAnswerIsNotShownForAnotherSkill)
{
    startReady(base());
    open(detailOf(1, 3));
    model->saveSelectedSkill("x");
    model->synchronizeSelectedSkill();
    open(detailOf(2));
    service->answer(1, detailOf(1, 4));
    service->answer(2, detailOf(1, 4));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(2));
    EXPECT_EQ(model->selectedSkillID(), fixedID(2));
}

// On success the one answer replaces the overview, sets the confirmation and clears the selection,
// since the selected skill is now in the trash.
TEST_F(OperationTest, MoveSelectedSkillToTrashClearsTheSelection)
{
    startReady(base());
    model->selectSkill(fixedID(1));
    service->fail(0, ORUVENWorkspaceError::missingSkillFile("skill-1"));
    drain();
    // Works with an id whose detail failed to load.
    model->moveSelectedSkillToTrash();
    EXPECT_EQ(service->calls[1].text(), "moveToTrash(" + id(1) + ")");
    service->answer(1, changed());
    drain();
    EXPECT_FALSE(model->selectedSkillID());
    EXPECT_FALSE(model->selectedSkill());
    EXPECT_EQ(model->overview(), changed());
    EXPECT_EQ(model->transientMessage(), QStringLiteral("CORBEILLE"));
}

// The selection is cleared only if it is still the skill that was moved. Skill 2 is opened while
// skill 1 is on its way to the trash, so the answer updates the overview but closes nothing.
TEST_F(OperationTest, MoveSelectedSkillToTrashKeepsASkillOpenedMeanwhile)
{
    startReady(base());
    open(detailOf(1));
    model->moveSelectedSkillToTrash();
    open(detailOf(2));
    service->answer(1, changed());
    drain();
    EXPECT_EQ(model->selectedSkillID(), fixedID(2));
    EXPECT_EQ(model->selectedSkill(), detailOf(2));
    EXPECT_EQ(model->transientMessage(), QStringLiteral("CORBEILLE"));
}

// The selection is given up only on success. Even partialSync() leads to no further call here: the
// two counted are the load from open() and the move.
TEST_F(OperationTest, FailedMoveToTrashKeepsTheSelection)
{
    startReady(base());
    open(detailOf(1));
    model->moveSelectedSkillToTrash();
    service->fail(1, partialSync());
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(1));
    EXPECT_EQ(service->calls.size(), 2);
}

// What counts is whether the open skill is in the moved set. In the second half skill 1 is open
// when the move of skill 2 starts, but skill 2 is open when call 2 is answered, so the selection
// is cleared.
TEST_F(OperationTest, MoveSkillsToTrashClearsTheSelectionOnlyWhenItIsInTheSet)
{
    startReady(base());
    open(detailOf(1));
    model->moveSkillsToTrash(QSet<QUuid>{fixedID(2), fixedID(3)});
    service->answer(1, changed());
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(1));
    // The selection is read when the answer arrives.
    model->moveSkillsToTrash(QSet<QUuid>{fixedID(2)});
    open(detailOf(2));
    service->answer(2, changed());
    drain();
    EXPECT_FALSE(model->selectedSkillID());
    EXPECT_FALSE(model->selectedSkill());
}

// An open skill that was moved has an outdated detail, so loadSkill follows the answer, and the
// operation counts as working until that load is done. If the open skill is not in the set, one
// call is enough.
TEST_F(OperationTest, AssignSkillsReloadsTheOpenSkillOnlyWhenItMoved)
{
    startReady(base());
    open(detailOf(1));
    service->calls.clear();
    model->assignSkills(QSet<QUuid>{fixedID(2)}, "quality");
    service->answer(0, changed());
    drain();
    EXPECT_EQ(service->calls.size(), 1);
    EXPECT_EQ(model->selectedSkill(), detailOf(1));

    // The first assignment left the same confirmation, so it is removed here; otherwise the checks
    // below could not tell that the second one is still pending.
    model->setTransientMessage(std::nullopt);
    model->assignSkills(QSet<QUuid>{fixedID(1)}, "quality");
    service->answer(1, changed());
    drain();
    ASSERT_EQ(service->calls.size(), 3);
    EXPECT_EQ(service->calls[2].text(), "loadSkill(" + id(1) + ")");
    EXPECT_TRUE(model->isWorking());
    EXPECT_FALSE(model->transientMessage());
    service->answer(2, detailOf(1, 2));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(1, 2));
    EXPECT_EQ(model->transientMessage(), QStringLiteral("CATÉGORIE MODIFIÉE"));
    EXPECT_FALSE(model->isWorking());
}

// The assignment itself succeeded, so its overview stays. Only the load of the open skill failed:
// its old detail is kept, the error is shown and the confirmation withheld.
TEST_F(OperationTest, AssignSkillsWhoseReloadOfTheOpenSkillFailsKeepsTheDetail)
{
    startReady(base());
    open(detailOf(1));
    model->assignSkills(QSet<QUuid>{fixedID(1)}, "quality");
    service->answer(1, changed());
    drain();
    service->fail(2, ORUVENWorkspaceError::skillNotFound(fixedID(1)));
    drain();
    EXPECT_EQ(model->overview(), changed());
    EXPECT_EQ(model->selectedSkill(), detailOf(1));
    EXPECT_FALSE(model->transientMessage());
    EXPECT_TRUE(model->errorMessage());
}

// A filter on the deleted category would point at a category that is gone, so it is reset when the
// answer arrives. The open skill is loaded because the deletion may have changed it, and the
// confirmation follows that load.
TEST_F(OperationTest, DeleteCategoryClearsTheMatchingFilterAndReloadsTheOpenSkill)
{
    startReady(base());
    model->setSelectedCategory(QString("design"));
    open(detailOf(1));
    service->calls.clear();
    QFuture<bool> answer = model->deleteCategory("design");
    service->answer(0, changed());
    drain();
    EXPECT_FALSE(model->selectedCategory());
    ASSERT_EQ(service->calls.size(), 2);
    EXPECT_EQ(service->calls[1].text(), "loadSkill(" + id(1) + ")");
    service->answer(1, detailOf(1, 2));
    drain();
    EXPECT_EQ(model->selectedSkill(), detailOf(1, 2));
    EXPECT_EQ(model->transientMessage(), QStringLiteral("CATÉGORIE SUPPRIMÉE"));
    EXPECT_TRUE(answer.result());
}

// Clearing the filter compares IDs exactly, although filteredSkills() matches a category in any
// case. Deleting design therefore leaves Design set.
TEST_F(OperationTest, DeleteCategoryLeavesAFilterThatDiffersInCase)
{
    startReady(base());
    model->setSelectedCategory(QString("Design"));
    model->deleteCategory("design");
    service->answer(0, changed());
    drain();
    EXPECT_EQ(model->selectedCategory(), QStringLiteral("Design"));
}

// Calls in order: 0 is the failed load, 1 the first deletion, 2 its load, 3 the second deletion
// and 4 its load, which fails. False again means only that a later step failed: the overview from
// call 3 is kept.
TEST_F(OperationTest, DeleteCategoryWhoseReloadFailsAnswersFalseButKeepsTheNewState)
{
    startReady(base());
    model->setSelectedCategory(QString("design"));
    // An id whose load failed earlier gets its detail through the reload.
    model->selectSkill(fixedID(1));
    service->fail(0, ORUVENWorkspaceError::skillNotFound(fixedID(1)));
    drain();
    QFuture<bool> first = model->deleteCategory("design");
    service->answer(1, changed());
    drain();
    service->answer(2, detailOf(1));
    drain();
    EXPECT_TRUE(first.result());
    EXPECT_EQ(model->selectedSkill(), detailOf(1));

    QFuture<bool> second = model->deleteCategory("quality");
    service->answer(3, base());
    drain();
    service->fail(4, ORUVENWorkspaceError::skillNotFound(fixedID(1)));
    drain();
    EXPECT_FALSE(second.result());
    EXPECT_EQ(model->overview(), base());
    EXPECT_EQ(model->selectedSkill(), detailOf(1));
    // The earlier confirmation is left as it was.
    EXPECT_EQ(model->transientMessage(), QStringLiteral("CATÉGORIE SUPPRIMÉE"));
}

// Clearing is local: it takes effect without a drain and makes no service call.
TEST_F(OperationTest, ClearErrorOnlyClearsTheError)
{
    startReady(base());
    leaveAnError(*model, *service);
    model->clearError();
    EXPECT_FALSE(model->errorMessage());
    EXPECT_TRUE(service->calls.isEmpty());
}

} // namespace
