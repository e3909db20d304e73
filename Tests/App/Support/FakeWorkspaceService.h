/*
 * Records each service request as an entry holding its name and its arguments as text, and hands
 * the caller the future of a promise kept in that entry. Three private helpers, one per result
 * type, do the recording; a test then settles an entry by its index with answer or fail. The class
 * appends entries and never removes or reorders them, so an index stays valid and the list shows
 * the order in which calls arrived. The destructor closes whatever is still open.
 */
#pragma once

#include "ORUVENCore/Contracts/WorkspaceServicing.h"
#include "ORUVENCore/Domain/Formats.h"

#include <QList>
#include <QPromise>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace oruven::testing {

// A workspace service whose every call stays pending until the test answers
// it, so that the order and overlap of calls are in the test's hands.
class FakeWorkspaceService : public WorkspaceServicing
{
public:
    // One recorded request. A call that waits for the test holds exactly one of the three
    // promises, the one matching its result type; a bootstrap answered at once holds none and
    // starts out done.
    struct Call
    {
        QString name;
        QStringList arguments;
        // Shared pointers because QPromise can be moved but not copied, while Call is copied into
        // the list. The copies then refer to the same promise.
        std::shared_ptr<QPromise<WorkspaceOverview>> overview;
        std::shared_ptr<QPromise<ImportPlan>> plan;
        std::shared_ptr<QPromise<SkillDetail>> detail;
        // Set once the call is settled; cancelAll skips such entries and pendingCount leaves them
        // out.
        bool done = false;

        // "name(arg, arg)"
        QString text() const { return name + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')'); }
    };

    // The position in this list is the index that answer and fail take.
    QList<Call> calls;
    // When set, bootstrap answers at once with this overview (an already
    // finished future).
    std::optional<WorkspaceOverview> immediateBootstrap;
    // The request of the last createSkill call, as received.
    std::optional<CreateSkillRequest> lastRequest;

    ~FakeWorkspaceService() override { cancelAll(); }

    QStringList callTexts() const
    {
        QStringList texts;
        for (const Call &call : calls)
            texts.append(call.text());
        return texts;
    }
    qsizetype pendingCount() const
    {
        return std::count_if(calls.cbegin(), calls.cend(), [](const Call &c) { return !c.done; });
    }
    // Gives -1 before the first call, which is no valid index for answer or fail.
    int last() const { return static_cast<int>(calls.size()) - 1; }

    // The type of the value selects the promise, so it must match the result type of the call at
    // that index. For an entry of another type the promise pointer is null, as it is for a
    // bootstrap answered at once.
    void answer(int index, const WorkspaceOverview &value) { finish(index, calls[index].overview, value); }
    void answer(int index, const ImportPlan &value) { finish(index, calls[index].plan, value); }
    void answer(int index, const SkillDetail &value) { finish(index, calls[index].detail, value); }
    void fail(int index, const std::exception_ptr &error)
    {
        Call &call = calls[index];
        call.done = true;
        // The entry does not name its result type, so each pointer is tested; at most one of them
        // is set.
        if (call.overview)
            failPromise(*call.overview, error);
        if (call.plan)
            failPromise(*call.plan, error);
        if (call.detail)
            failPromise(*call.detail, error);
    }
    // The exception keeps its own type, so code that reads the future's result can catch it as
    // ORUVENWorkspaceError.
    void fail(int index, const ORUVENWorkspaceError &error) { fail(index, std::make_exception_ptr(error)); }
    // Finishes each open promise with neither a result nor an exception. Entries stay in the list,
    // marked done, so their texts can still be read, and a second run finds nothing to do.
    void cancelAll()
    {
        for (Call &call : calls) {
            if (call.done)
                continue;
            call.done = true;
            if (call.overview)
                call.overview->finish();
            if (call.plan)
                call.plan->finish();
            if (call.detail)
                call.detail->finish();
        }
    }

    static QString ids(const QSet<QUuid> &set)
    {
        QStringList texts;
        for (const QUuid &id : set)
            texts.append(uuidText(id));
        // QSet iterates in no fixed order; sorting makes the text comparable between runs. An
        // empty set gives "{}".
        texts.sort();
        return QLatin1Char('{') + texts.join(QLatin1Char(' ')) + QLatin1Char('}');
    }

    QFuture<WorkspaceOverview> bootstrap(const QString &workspaceURL, const QString &claudeRoot,
                                         const QString &codexRoot) override
    {
        // The stored overview is not consumed: while it is set, each bootstrap call takes this
        // path. The call is still recorded, with done already true, so pendingCount does not count
        // it.
        if (immediateBootstrap) {
            calls.append(Call{QStringLiteral("bootstrap"), {workspaceURL, claudeRoot, codexRoot}, {}, {}, {}, true});
            QPromise<WorkspaceOverview> promise;
            promise.start();
            promise.addResult(*immediateBootstrap);
            promise.finish();
            // The future shares the promise's state, so the result outlives the local promise.
            return promise.future();
        }
        return overviewCall(QStringLiteral("bootstrap"), {workspaceURL, claudeRoot, codexRoot});
    }
    QFuture<ImportPlan> scanImports() override { return planCall(QStringLiteral("scanImports"), {}); }
    QFuture<ImportPlan> resolveCollision(const QUuid &id, CollisionChoice choice) override
    {
        return planCall(QStringLiteral("resolveCollision"), {uuidText(id), toRawValue(choice)});
    }
    QFuture<WorkspaceOverview> commitImport(const QUuid &planID) override
    {
        return overviewCall(QStringLiteral("commitImport"), {uuidText(planID)});
    }
    QFuture<WorkspaceOverview> reload() override { return overviewCall(QStringLiteral("reload"), {}); }
    QFuture<SkillDetail> createSkill(const CreateSkillRequest &request) override
    {
        // The recorded arguments hold only the slug; the other parts of the request can be checked
        // through this copy.
        lastRequest = request;
        return detailCall(QStringLiteral("createSkill"), {request.slug});
    }
    QFuture<SkillDetail> loadSkill(const QUuid &id) override
    {
        return detailCall(QStringLiteral("loadSkill"), {uuidText(id)});
    }
    QFuture<SkillDetail> saveSkill(const QUuid &id, qint64 expectedRevision, const QString &skillMD) override
    {
        // The revision is written in plain decimal and the whole text is kept as the last
        // argument. Nothing is quoted, so a comma inside the text looks like a separator in
        // text().
        return detailCall(QStringLiteral("saveSkill"), {uuidText(id), QString::number(expectedRevision), skillMD});
    }
    QFuture<WorkspaceOverview> createCategory(const QString &name, const QString &colorHex) override
    {
        return overviewCall(QStringLiteral("createCategory"), {name, colorHex});
    }
    QFuture<WorkspaceOverview> updateCategory(const QString &id, const QString &name, const QString &colorHex) override
    {
        return overviewCall(QStringLiteral("updateCategory"), {id, name, colorHex});
    }
    QFuture<WorkspaceOverview> deleteCategory(const QString &id) override
    {
        return overviewCall(QStringLiteral("deleteCategory"), {id});
    }
    QFuture<WorkspaceOverview> assignSkills(const QSet<QUuid> &set, const QString &to) override
    {
        return overviewCall(QStringLiteral("assignSkills"), {ids(set), to});
    }
    QFuture<SkillDetail> synchronize(const QUuid &id) override
    {
        return detailCall(QStringLiteral("synchronize"), {uuidText(id)});
    }
    QFuture<WorkspaceOverview> moveToTrash(const QUuid &id) override
    {
        return overviewCall(QStringLiteral("moveToTrash"), {uuidText(id)});
    }
    QFuture<WorkspaceOverview> moveToTrash(const QSet<QUuid> &set) override
    {
        // Recorded under a name of its own, so that the two overloads can be told apart in
        // callTexts.
        return overviewCall(QStringLiteral("moveToTrashSet"), {ids(set)});
    }
    QFuture<WorkspaceOverview> restore(const QUuid &id) override
    {
        return overviewCall(QStringLiteral("restore"), {uuidText(id)});
    }
    QFuture<WorkspaceOverview> deletePermanently(const QUuid &id) override
    {
        return overviewCall(QStringLiteral("deletePermanently"), {uuidText(id)});
    }
    QFuture<WorkspaceOverview> emptyTrash() override { return overviewCall(QStringLiteral("emptyTrash"), {}); }

private:
    template <typename T>
    static std::shared_ptr<QPromise<T>> started()
    {
        auto promise = std::make_shared<QPromise<T>>();
        // Starting the promise here makes its future report a running operation while it waits for
        // the test.
        promise->start();
        return promise;
    }
    QFuture<WorkspaceOverview> overviewCall(const QString &name, const QStringList &arguments)
    {
        Call call{name, arguments, started<WorkspaceOverview>(), {}, {}, false};
        // The list receives a copy, but both copies point to one promise, so the future returned
        // below is the one that a later answer completes.
        calls.append(call);
        return call.overview->future();
    }
    QFuture<ImportPlan> planCall(const QString &name, const QStringList &arguments)
    {
        Call call{name, arguments, {}, started<ImportPlan>(), {}, false};
        calls.append(call);
        return call.plan->future();
    }
    QFuture<SkillDetail> detailCall(const QString &name, const QStringList &arguments)
    {
        Call call{name, arguments, {}, {}, started<SkillDetail>(), false};
        calls.append(call);
        return call.detail->future();
    }
    template <typename T>
    void finish(int index, const std::shared_ptr<QPromise<T>> &promise, const T &value)
    {
        // Set before the promise is touched: code that runs during finish, such as a continuation
        // attached to the future, already sees this call as settled.
        calls[index].done = true;
        // The result has to come before finish, since a finished promise takes no more results.
        promise->addResult(value);
        promise->finish();
    }
    template <typename T>
    static void failPromise(QPromise<T> &promise, const std::exception_ptr &error)
    {
        // As with a result, the exception must be stored before finish, or it would be ignored.
        promise.setException(error);
        promise.finish();
    }
};

} // namespace oruven::testing
