/*
 * Checks that the workspace contracts can be implemented and called through their abstract types,
 * and that failures travel inside futures instead of being thrown by the call itself. A stub
 * service answers bootstrap with a finished value and the other operations with finished futures
 * that hold a workspace error. One helper builds such a failed future, and another waits on a
 * future and turns its error back into a value that can be compared. The last test sends the same
 * kind of failure through a chain of continuations.
 */
#include "TestSupport.h"

#include "ORUVENCore/Contracts/WorkspaceLocating.h"
#include "ORUVENCore/Contracts/WorkspaceServicing.h"

#include <QFutureInterface>

#include <memory>

namespace oruven {
namespace {

// Builds a future that is already finished and holds the error, so callers get a failure without
// any thread or event loop running.
template <typename T>
QFuture<T> failed(const ORUVENWorkspaceError &error)
{
    QFutureInterface<T> promise;
    promise.reportStarted();
    // The exception has to be reported before the finish: Qt ignores an exception reported on a
    // future that has already finished, and the failure would be lost.
    promise.reportException(error);
    promise.reportFinished();
    return promise.future();
}

// A service that has never been bootstrapped: every operation fails the way
// the contract states.
class UnbootstrappedService final : public WorkspaceServicing
{
public:
    // Echoes the given URL back with empty lists and the default categories. It records nothing,
    // so the other operations go on failing after a successful bootstrap.
    QFuture<WorkspaceOverview> bootstrap(const QString &workspaceURL, const QString &, const QString &) override
    {
        return QtFuture::makeReadyFuture(WorkspaceOverview{workspaceURL, {}, {}, SkillCategory::defaults()});
    }
    QFuture<ImportPlan> scanImports() override { return failed<ImportPlan>(notBootstrapped()); }
    // Fails with a different error from its neighbours, whatever the arguments, because this
    // service holds no plan that an id could match. The test can thereby tell that each error
    // arrives unchanged and is not a fixed one.
    QFuture<ImportPlan> resolveCollision(const QUuid &, CollisionChoice) override
    {
        return failed<ImportPlan>(ORUVENWorkspaceError::importPlanNotFound());
    }
    QFuture<WorkspaceOverview> commitImport(const QUuid &) override { return overviewFailure(); }
    QFuture<WorkspaceOverview> reload() override { return overviewFailure(); }
    QFuture<SkillDetail> createSkill(const CreateSkillRequest &) override { return detailFailure(); }
    QFuture<SkillDetail> loadSkill(const QUuid &) override { return detailFailure(); }
    QFuture<SkillDetail> saveSkill(const QUuid &, qint64, const QString &) override { return detailFailure(); }
    QFuture<WorkspaceOverview> createCategory(const QString &, const QString &) override { return overviewFailure(); }
    QFuture<WorkspaceOverview> updateCategory(const QString &, const QString &, const QString &) override
    {
        return overviewFailure();
    }
    QFuture<WorkspaceOverview> deleteCategory(const QString &) override { return overviewFailure(); }
    QFuture<WorkspaceOverview> assignSkills(const QSet<QUuid> &, const QString &) override { return overviewFailure(); }
    QFuture<SkillDetail> synchronize(const QUuid &) override { return detailFailure(); }
    QFuture<WorkspaceOverview> moveToTrash(const QUuid &) override { return overviewFailure(); }
    QFuture<WorkspaceOverview> moveToTrash(const QSet<QUuid> &) override { return overviewFailure(); }
    QFuture<WorkspaceOverview> restore(const QUuid &) override { return overviewFailure(); }
    QFuture<WorkspaceOverview> deletePermanently(const QUuid &) override { return overviewFailure(); }
    QFuture<WorkspaceOverview> emptyTrash() override { return overviewFailure(); }

private:
    static ORUVENWorkspaceError notBootstrapped() { return ORUVENWorkspaceError::notBootstrapped(); }
    // The two failure helpers differ only in the result type of the future, which has to match the
    // return type of the overridden method.
    static QFuture<WorkspaceOverview> overviewFailure() { return failed<WorkspaceOverview>(notBootstrapped()); }
    static QFuture<SkillDetail> detailFailure() { return failed<SkillDetail>(notBootstrapped()); }
};

class HomeLocator final : public WorkspaceLocating
{
public:
    QString defaultWorkspaceURL() const override { return QStringLiteral("/home/u/ORUVEN"); }
};

// Turns the outcome of a future into a value: the workspace error it holds, or nullopt when it
// succeeded. As nullopt never equals an error, an operation that wrongly succeeds fails the
// comparison in the caller. An exception of another type is not caught here and fails the running
// test.
template <typename T>
std::optional<ORUVENWorkspaceError> failureOf(QFuture<T> future)
{
    try {
        // Waiting already rethrows a stored exception, so it must stand inside the try block
        // together with the read of the result.
        future.waitForFinished();
        (void)future.result();
    } catch (const ORUVENWorkspaceError &error) {
        return error;
    }
    return std::nullopt;
}

// Calls go through base class pointers, so a signature that no longer matches its contract breaks
// the build at the override, and a wrong result shows up here.
TEST(Contracts, ImplementationsAreUsedThroughTheAbstractTypes)
{
    std::unique_ptr<WorkspaceServicing> service = std::make_unique<UnbootstrappedService>();
    std::unique_ptr<WorkspaceLocating> locator = std::make_unique<HomeLocator>();
    EXPECT_EQ(locator->defaultWorkspaceURL(), QStringLiteral("/home/u/ORUVEN"));

    const auto overview = service->bootstrap(locator->defaultWorkspaceURL(), "/c", "/x").result();
    EXPECT_EQ(overview.workspaceURL, QStringLiteral("/home/u/ORUVEN"));

    const auto notBootstrapped = ORUVENWorkspaceError::notBootstrapped();
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ(failureOf(service->scanImports()), notBootstrapped);
    EXPECT_EQ(failureOf(service->resolveCollision(id, CollisionChoice::codex)),
              ORUVENWorkspaceError::importPlanNotFound());
    EXPECT_EQ(failureOf(service->commitImport(id)), notBootstrapped);
    EXPECT_EQ(failureOf(service->reload()), notBootstrapped);
    EXPECT_EQ(failureOf(service->createSkill(CreateSkillRequest{})), notBootstrapped);
    EXPECT_EQ(failureOf(service->loadSkill(id)), notBootstrapped);
    EXPECT_EQ(failureOf(service->saveSkill(id, 1, "# x")), notBootstrapped);
    EXPECT_EQ(failureOf(service->createCategory("A", "000000")), notBootstrapped);
    EXPECT_EQ(failureOf(service->updateCategory("a", "A", "000000")), notBootstrapped);
    EXPECT_EQ(failureOf(service->deleteCategory("a")), notBootstrapped);
    EXPECT_EQ(failureOf(service->assignSkills({id}, "other")), notBootstrapped);
    EXPECT_EQ(failureOf(service->synchronize(id)), notBootstrapped);
    EXPECT_EQ(failureOf(service->moveToTrash(id)), notBootstrapped);
    // Naming the set type selects the overload that takes several ids; the line before it reaches
    // the one that takes a single id.
    EXPECT_EQ(failureOf(service->moveToTrash(QSet<QUuid>{id})), notBootstrapped);
    EXPECT_EQ(failureOf(service->restore(id)), notBootstrapped);
    EXPECT_EQ(failureOf(service->deletePermanently(id)), notBootstrapped);
    EXPECT_EQ(failureOf(service->emptyTrash()), notBootstrapped);
}

// A failed future skips the then step and lands in the onFailed handler whose parameter type
// matches the exception. The handler must return QString like the then step, since both feed the
// same future. Success would give an empty text, so the comparison also proves that the handler
// ran.
TEST(Contracts, FailureReachesAContinuationAsTheWorkspaceError)
{
    UnbootstrappedService service;
    QString message;
    auto handled = service.reload()
                       .then([](const WorkspaceOverview &) { return QString(); })
                       .onFailed([](const ORUVENWorkspaceError &error) { return error.errorDescription(); });
    handled.waitForFinished();
    message = handled.result();
    EXPECT_EQ(message, QStringLiteral("Le workspace ORUVEN n’est pas initialisé."));
}

} // namespace
} // namespace oruven
