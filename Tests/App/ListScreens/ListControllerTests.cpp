/*
 * Checks that two list controllers follow the model they are given: a test sets the model, answers
 * the service with a workspace overview, and reads rows, counts and texts back from the
 * controller. Later overviews arrive through reload(), which is answered by hand and drained
 * before anything is read. The trash tests also cover three confirmations, which open with an ask,
 * close on dismiss or confirm, and reach the service only on confirm; service->calls records what
 * went out, so it is cleared between steps.
 */
#include "ModelTestSupport.h"

#include "ORUVENApp/Features/Health/NeedsAttentionController.h"
#include "ORUVENApp/Features/Trash/TrashController.h"

#include "ORUVENCore/Domain/Formats.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>

using namespace oruven;
using namespace oruven::testing;

namespace {

// The same text as the IdRole of the row models, so it serves both as an expected value and as the
// argument of an ask.
QString id(int n)
{
    return uuidText(fixedID(n));
}

// Reads one role from top to bottom, so comparing the result checks row order and row count along
// with the values.
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int i = 0; i < model.rowCount(); ++i)
        values.append(model.index(i, 0).data(role).toString());
    return values;
}

SkillSummary trashed(int n, const QString &name, const QString &category, qint64 revision)
{
    SkillSummary s = summary(n, name, category, SyncState::unknown);
    s.revision = revision;
    return s;
}

// --- Needs attention ----------------------------------------------------------

using AttentionControllerTest = ModelFixture;

TEST_F(AttentionControllerTest, RowsFollowTheModelsListInItsOrderWithoutReset)
{
    NeedsAttentionController controller;
    QAbstractItemModelTester tester(controller.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The model is set before it has an overview, so the zero count covers the empty state and the
    // later rows can only come from following the model.
    controller.setModel(model.get());
    // No overview yet.
    EXPECT_EQ(controller.count(), 0);
    EXPECT_EQ(controller.countText(), "0");

    // The overview's order is kept as it is, not sorted again.
    startReady(overviewOf({summary(1, "Zeta", "development", SyncState::missing),
                           summary(2, "Alpha", "development", SyncState::inSync),
                           summary(3, "Mu", "quality", SyncState::drifted),
                           summary(4, "Beta", "quality", SyncState::failed)}));
    // Alpha is in sync and drops out. Zeta, Mu, Beta is neither alphabetical nor grouped by state
    // label, so a sort would show.
    EXPECT_EQ(column(*controller.rows(), AttentionRowModel::DisplayNameRole), (QStringList{"Zeta", "Mu", "Beta"}));
    EXPECT_EQ(column(*controller.rows(), AttentionRowModel::StateLabelRole),
              (QStringList{"À RECONNECTER", "À METTRE À JOUR", "ÉCHEC"}));
    EXPECT_EQ(controller.count(), 3);

    // A synchronisation brings Mu back in sync: one row leaves.
    QSignalSpy removed(controller.rows(), &QAbstractItemModel::rowsRemoved);
    // The spies start after the first fill, so they see just the step from three rows to two.
    QSignalSpy reset(controller.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy counted(&controller, &NeedsAttentionController::countChanged);
    model->reload();
    service->answer(service->last(), overviewOf({summary(1, "Zeta", "development", SyncState::missing),
                                                 summary(2, "Alpha", "development", SyncState::inSync),
                                                 summary(3, "Mu", "quality", SyncState::inSync),
                                                 summary(4, "Beta", "quality", SyncState::failed)}));
    drain();
    EXPECT_EQ(column(*controller.rows(), AttentionRowModel::IdRole), (QStringList{id(1), id(4)}));
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(reset.size(), 0);
    // Three to two is one change of count and is announced once.
    EXPECT_EQ(counted.size(), 1);
    EXPECT_EQ(controller.countText(), "2");
}

// --- Trash ----------------------------------------------------------------------

class TrashControllerTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        controller.setModel(model.get());
    }

    // Skill 1 is active beside the deleted ones, which gives the tests an id the workspace knows
    // but the trash does not.
    WorkspaceOverview trash(const QList<SkillSummary> &skills)
    {
        return overviewOf({summary(1, "Active", "development")}, skills);
    }
    // Clearing the calls afterwards removes the reload itself, so a later look at callTexts()
    // shows just what the confirmations sent.
    void answerReload(const WorkspaceOverview &overview)
    {
        model->reload();
        service->answer(service->last(), overview);
        drain();
        service->calls.clear();
    }

    TrashController controller;
};

TEST_F(TrashControllerTest, WithoutAnOverviewTheTrashCountsAsEmpty)
{
    EXPECT_EQ(controller.count(), 0);
    EXPECT_EQ(controller.countText(), "0 éléments");
    EXPECT_EQ(controller.emptyTrashMessage(), "0 éléments seront supprimés définitivement.");
    // Asking before an overview has arrived must open nothing, even for a well-formed id.
    controller.askRestore(id(1));
    EXPECT_FALSE(controller.isConfirmingRestore());
}

TEST_F(TrashControllerTest, RowsShowTheCategoryOfTheLookupAndTheRevision)
{
    QAbstractItemModelTester tester(controller.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // "gone" names no category of the overview, so Beta exercises the fallback label and colour
    // while Alpha has a real match.
    startReady(trash({trashed(5, "Alpha", "development", 12), trashed(6, "Beta", "gone", 1)}));
    const TrashRowModel &rows = *controller.rows();
    EXPECT_EQ(column(rows, TrashRowModel::IdRole), (QStringList{id(5), id(6)}));
    EXPECT_EQ(column(rows, TrashRowModel::DisplayNameRole), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(column(rows, TrashRowModel::RevisionTextRole), (QStringList{"R12", "R1"}));
    // An unknown category shows as "other".
    EXPECT_EQ(column(rows, TrashRowModel::CategoryLabelRole), (QStringList{"DÉVELOPPEMENT", "AUTRE"}));
    EXPECT_EQ(rows.index(0).data(TrashRowModel::CategoryColorRole).value<QColor>(), QColor(0x8A, 0x61, 0xE6));
    EXPECT_EQ(rows.index(1).data(TrashRowModel::CategoryColorRole).value<QColor>(), QColor(0xFF, 0xB3, 0x47));
    EXPECT_EQ(column(rows, TrashRowModel::RestoreLabelRole), (QStringList{"Restaurer Alpha", "Restaurer Beta"}));
    EXPECT_EQ(column(rows, TrashRowModel::DeleteLabelRole),
              (QStringList{"Supprimer définitivement Alpha", "Supprimer définitivement Beta"}));
    EXPECT_EQ(controller.countText(), "2 éléments");

    // A renamed category redraws its rows in place.
    WorkspaceOverview renamed = trash({trashed(5, "Alpha", "development", 12), trashed(6, "Beta", "gone", 1)});
    // The first category is the development one that Alpha uses; its row label goes from
    // DÉVELOPPEMENT to CODE.
    renamed.categories[0].name = QStringLiteral("Code");
    QSignalSpy changed(controller.rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(controller.rows(), &QAbstractItemModel::rowsInserted);
    answerReload(renamed);
    EXPECT_EQ(column(rows, TrashRowModel::CategoryLabelRole), (QStringList{"CODE", "AUTRE"}));
    // Skills, order and revisions are the same as before, so the looked-up label alone must cause
    // the update; Beta keeps AUTRE.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(inserted.size(), 0);

    // One left: the singular texts.
    answerReload(trash({trashed(6, "Beta", "gone", 1)}));
    EXPECT_EQ(controller.countText(), "1 élément");
    EXPECT_EQ(controller.emptyTrashMessage(), "1 élément sera supprimé définitivement.");
}

// What each confirmation calls when confirmed, and that dismissing calls nothing.
struct ConfirmationCase
{
    const char *label;
    std::function<void(TrashController &)> ask;
    std::function<bool(const TrashController &)> isOpen;
    std::function<void(TrashController &)> confirm;
    std::function<void(TrashController &)> dismiss;
    // Spelled as callTexts() reports it: the operation name with the id in brackets, or empty
    // brackets for emptyTrash.
    QString call;
};

TEST_F(TrashControllerTest, EachConfirmationCallsItsOperationOnceOnlyWhenConfirmed)
{
    const ConfirmationCase cases[] = {
        {"restore", [](TrashController &c) { c.askRestore(id(5)); },
         [](const TrashController &c) { return c.isConfirmingRestore(); },
         [](TrashController &c) { c.confirmRestore(); }, [](TrashController &c) { c.dismissRestore(); },
         "restore(" + id(5) + ")"},
        {"delete", [](TrashController &c) { c.askDelete(id(5)); },
         [](const TrashController &c) { return c.isConfirmingDelete(); },
         [](TrashController &c) { c.confirmDelete(); }, [](TrashController &c) { c.dismissDelete(); },
         "deletePermanently(" + id(5) + ")"},
        {"empty", [](TrashController &c) { c.askEmptyTrash(); },
         [](const TrashController &c) { return c.isConfirmingEmptyTrash(); },
         [](TrashController &c) { c.confirmEmptyTrash(); }, [](TrashController &c) { c.dismissEmptyTrash(); },
         "emptyTrash()"},
    };
    startReady(trash({trashed(5, "Alpha", "development", 2), trashed(6, "Beta", "quality", 3)}));
    for (const ConfirmationCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Opened and dismissed first, so the empty call list proves that neither step reaches the
        // service.
        c.ask(controller);
        EXPECT_TRUE(c.isOpen(controller));
        c.dismiss(controller);
        EXPECT_FALSE(c.isOpen(controller));
        EXPECT_TRUE(service->calls.isEmpty());

        c.ask(controller);
        c.confirm(controller);
        EXPECT_FALSE(c.isOpen(controller));
        EXPECT_EQ(service->callTexts(), QStringList{c.call});
        // A second confirm after closing calls nothing more.
        c.confirm(controller);
        EXPECT_EQ(service->callTexts().size(), 1);
        // The confirmed operation was never answered. Cancelling it and clearing the calls lets
        // the next case start with an empty list, which its dismiss check needs.
        service->cancelAll();
        drain();
        service->calls.clear();
    }
}

TEST_F(TrashControllerTest, AConfirmationActsOnTheSkillItCapturedWhenItOpened)
{
    startReady(trash({trashed(5, "Alpha", "development", 2), trashed(6, "Beta", "quality", 3)}));
    // Two confirmations are open together on different skills, so a shared target would show up as
    // a wrong name.
    controller.askRestore(id(5));
    controller.askDelete(id(6));
    EXPECT_EQ(controller.restoreTitle(), QStringLiteral("Restaurer « Alpha » ?"));
    EXPECT_EQ(controller.restoreMessage(), "Alpha sera à nouveau disponible dans vos assistants.");
    EXPECT_EQ(controller.deleteTitle(), QStringLiteral("Supprimer définitivement « Beta » ?"));
    EXPECT_EQ(controller.deleteMessage(), "Cette action est irréversible.");

    // Both skills leave the trash while the confirmations are open.
    answerReload(trash({}));
    // The trash no longer has a row to read the name from, so the titles must come from what was
    // stored at opening.
    EXPECT_EQ(controller.restoreTitle(), QStringLiteral("Restaurer « Alpha » ?"));
    EXPECT_EQ(controller.deleteTitle(), QStringLiteral("Supprimer définitivement « Beta » ?"));

    // The calls still go out with the captured ids, one while the other runs.
    controller.confirmRestore();
    EXPECT_TRUE(model->isWorking());
    controller.confirmDelete();
    EXPECT_EQ(service->callTexts(), (QStringList{"restore(" + id(5) + ")", "deletePermanently(" + id(6) + ")"}));

    // A refusal reaches the model's error message; the confirmations stay closed.
    service->fail(0, ORUVENWorkspaceError::integrityFailure(QStringLiteral("Absente.")));
    drain();
    EXPECT_TRUE(model->errorMessage().has_value());
    EXPECT_FALSE(controller.isConfirmingRestore());
    EXPECT_FALSE(controller.isConfirmingDelete());
}

TEST_F(TrashControllerTest, AnIdOutsideTheTrashOpensNothing)
{
    startReady(trash({trashed(5, "Alpha", "development", 2)}));
    // In turn: an active skill, an id no skill has, empty text, and text that is no UUID.
    for (const QString &text : {id(1), id(99), QString(), QStringLiteral("not-an-id")}) {
        controller.askRestore(text);
        controller.askDelete(text);
    }
    EXPECT_FALSE(controller.isConfirmingRestore());
    EXPECT_FALSE(controller.isConfirmingDelete());
    // With no confirmation open, the title is empty.
    EXPECT_EQ(controller.restoreTitle(), QString());
}

} // namespace
