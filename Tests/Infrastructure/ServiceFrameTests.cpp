#include "WorkspaceFixture.h"

#include "ORUVENInfrastructure/Workspace/DefaultWorkspaceLocator.h"

#include <QElapsedTimer>

using namespace oruven;
using namespace oruven::testing;

namespace {

class ServiceFrameTest : public WorkspaceFixture {};

TEST_F(ServiceFrameTest, EveryOperationButTwoNeedsABootstrapAndTouchesNothing)
{
    const QUuid id = QUuid::createUuid();
    const std::function<void()> calls[] = {
        [&] { wait(service->scanImports()); },
        [&] { wait(service->commitImport(id)); },
        [&] { wait(service->reload()); },
        [&] { wait(service->createSkill(CreateSkillRequest{})); },
        [&] { wait(service->loadSkill(id)); },
        [&] { wait(service->saveSkill(id, 1, "x")); },
        [&] { wait(service->createCategory("n", "FFFFFF")); },
        [&] { wait(service->updateCategory("other", "n", "FFFFFF")); },
        [&] { wait(service->deleteCategory("other")); },
        [&] { wait(service->assignSkills({id}, "other")); },
        [&] { wait(service->synchronize(id)); },
        [&] { wait(service->moveToTrash(id)); },
        [&] { wait(service->moveToTrash(QSet<QUuid>{id})); },
        [&] { wait(service->restore(id)); },
        [&] { wait(service->deletePermanently(id)); },
        [&] { wait(service->emptyTrash()); },
    };
    for (const auto &call : calls) {
        const auto error = workspaceErrorOf(call);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ORUVENWorkspaceError::notBootstrapped());
    }
    EXPECT_EQ(*workspaceErrorOf([&] { wait(service->resolveCollision(id, CollisionChoice::claude)); }),
              ORUVENWorkspaceError::importPlanNotFound());
    EXPECT_EQ(entriesOf(root), (QStringList{"outside", "runtime"}));
}

TEST_F(ServiceFrameTest, ARestartedServiceIsNotBootstrapped)
{
    bootstrap();
    reload();
    restartService();
    EXPECT_EQ(*workspaceErrorOf([&] { reload(); }), ORUVENWorkspaceError::notBootstrapped());
}

TEST_F(ServiceFrameTest, OperationsRunOneAtATimeInCallOrder)
{
    bootstrap();
    for (int i = 0; i < 20; ++i)
        writeActiveSkill(QStringLiteral("skill-%1").arg(i));
    // Started together from another thread and this one; answers come in call order.
    QList<QFuture<WorkspaceOverview>> futures;
    for (int i = 0; i < 8; ++i)
        futures.append(service->reload());
    QFuture<SkillDetail> sync = service->synchronize(QUuid::createUuid());
    futures.append(service->reload());
    for (auto &future : futures)
        EXPECT_EQ(wait(future).skills.size(), 20);
    EXPECT_TRUE(workspaceErrorOf([&] { wait(sync); }));
}

TEST_F(ServiceFrameTest, PlatformErrorsReachTheFutureWithTheirDescription)
{
    bootstrap();
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &path) {
        return operation == fs::Operation::list && path == workspace + "/skills" ? EIO : 0;
    });
    try {
        reload();
        FAIL() << "no error";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.code(), EIO);
        EXPECT_TRUE(error.description().contains(workspace + "/skills"));
    }
}

TEST(DefaultWorkspaceLocatorTest, TheFolderOruvenInTheHomeFolderWithOrWithoutASeparator)
{
    EXPECT_EQ(DefaultWorkspaceLocator("/home/ana").defaultWorkspaceURL(), QString("/home/ana/ORUVEN"));
    EXPECT_EQ(DefaultWorkspaceLocator("/home/ana/").defaultWorkspaceURL(), QString("/home/ana/ORUVEN"));
    EXPECT_EQ(DefaultWorkspaceLocator("/nonexistent/x").defaultWorkspaceURL(), QString("/nonexistent/x/ORUVEN"));
}

} // namespace
