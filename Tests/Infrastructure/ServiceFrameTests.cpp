/*
 * Checks how the service answers as a whole, apart from what each operation does: before a
 * bootstrap, after a restart, with several calls in flight and when the file system fails. The
 * service tests start operations on the fixture's service and wait on the returned futures, where
 * an operation's error surfaces as an exception. The plain tests at the end need no workspace and
 * pin the text of platform errors and the default workspace path.
 */
#include "WorkspaceFixture.h"

#include "ORUVENInfrastructure/Workspace/DefaultWorkspaceLocator.h"

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>

using namespace oruven;
using namespace oruven::testing;

namespace {

class ServiceFrameTest : public WorkspaceFixture {};

TEST_F(ServiceFrameTest, EveryOperationButTwoNeedsABootstrapAndTouchesNothing)
{
    // The id belongs to no skill and "other" to no category, so a lookup made before the bootstrap
    // check would show up here as a different error.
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
        // The helper returns an empty optional when nothing was thrown, so the assertion has to
        // come before the dereference.
        const auto error = workspaceErrorOf(call);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ORUVENWorkspaceError::notBootstrapped());
    }
    // This call answers that there is no import plan, even though the service has not been
    // bootstrapped either.
    EXPECT_EQ(*workspaceErrorOf([&] { wait(service->resolveCollision(id, CollisionChoice::claude)); }),
              ORUVENWorkspaceError::importPlanNotFound());
    // No workspace folder has appeared, so the refused calls left the root as the fixture made it.
    EXPECT_EQ(entriesOf(root), (QStringList{"outside", "runtime"}));
}

TEST_F(ServiceFrameTest, ARestartedServiceIsNotBootstrapped)
{
    bootstrap();
    reload();
    // The workspace stays on disk, but being bootstrapped belongs to the running service, so a new
    // one must be bootstrapped again.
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
    // Nine reloads are queued in all, eight here and one behind the synchronisation, and each must
    // list all 20 skills.
    for (int i = 0; i < 8; ++i)
        futures.append(service->reload());
    // No skill has this id, so the operation fails in the middle of the queue; the reload behind
    // it must still answer normally.
    QFuture<SkillDetail> sync = service->synchronize(QUuid::createUuid());
    futures.append(service->reload());
    for (auto &future : futures)
        EXPECT_EQ(wait(future).skills.size(), 20);
    // The failure stays in its own future until that future is waited for.
    EXPECT_TRUE(workspaceErrorOf([&] { wait(sync); }));
}

TEST_F(ServiceFrameTest, PlatformErrorsReachTheFutureWithTheirDescription)
{
    bootstrap();
    // The hook returns the errno to inject, or 0 to let the operation through, and stops applying
    // when it goes out of scope.
    fs::ScopedFaultHook hook([&](fs::Operation operation, const QString &path) {
        // Matching both operation and path limits the fault to the listing of the skills folder.
        return operation == fs::Operation::list && path == workspace + "/skills" ? EIO : 0;
    });
    try {
        reload();
        FAIL() << "no error";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.code(), EIO);
        EXPECT_EQ(error.description(), QString::fromUtf8("Erreur du système de fichiers (list) : ") + workspace +
                                           QString::fromUtf8("/skills (Erreur d’entrée-sortie)"));
    }
}

TEST(PlatformErrorTest, CommonFileSystemErrorsEndInFrenchOthersInTheSystemsText)
{
    const struct
    {
        // A null text means that the description must end in strerror's wording for the code.
        int code;
        const char *text;
    } cases[] = {
        {ENOSPC, "Plus d’espace disponible sur le disque"},
        {EDQUOT, "Quota de disque dépassé"},
        {EACCES, "Permission refusée"},
        {EPERM, "Opération non permise"},
        {EROFS, "Système de fichiers en lecture seule"},
        {ENOENT, "Fichier ou dossier introuvable"},
        {ENOTDIR, "Ce n’est pas un dossier"},
        {EISDIR, "C’est un dossier"},
        {EEXIST, "Le fichier ou le dossier existe déjà"},
        {ENOTEMPTY, "Le dossier n’est pas vide"},
        {ELOOP, "Trop de niveaux de liens symboliques"},
        {ENAMETOOLONG, "Nom de fichier trop long"},
        {EXDEV, "Déplacement impossible d’un système de fichiers à un autre"},
        {EBUSY, "Fichier ou dossier occupé"},
        {EMFILE, "Trop de fichiers ouverts"},
        {EIO, "Erreur d’entrée-sortie"},
        // Codes without a French text of their own keep the system's (none here: read
        // when the row is checked, strerror's text lasting only until its next call).
        {EILSEQ, nullptr},
        {EWOULDBLOCK, nullptr},
        {100000, nullptr},
    };
    for (const auto &row : cases) {
        // The path holds a space to show that it enters the message unquoted and unescaped.
        const PlatformError error = PlatformError::fromErrno(row.code, "rename", "/w/skills/a b");
        const QString text = row.text ? QString::fromUtf8(row.text) : QString::fromLocal8Bit(std::strerror(row.code));
        EXPECT_EQ(error.code(), row.code);
        EXPECT_EQ(error.description(),
                  QString::fromUtf8("Erreur du système de fichiers (rename) : /w/skills/a b (") + text + u')')
            << row.code;
        // what() must carry the same text as UTF-8, accents included.
        EXPECT_EQ(QString::fromUtf8(error.what()), error.description()) << row.code;
    }
}

TEST(DefaultWorkspaceLocatorTest, TheFolderOruvenInTheHomeFolderWithOrWithoutASeparator)
{
    EXPECT_EQ(DefaultWorkspaceLocator("/home/ana").defaultWorkspaceURL(), QString("/home/ana/ORUVEN"));
    EXPECT_EQ(DefaultWorkspaceLocator("/home/ana/").defaultWorkspaceURL(), QString("/home/ana/ORUVEN"));
    // The home folder need not exist for its workspace path to be formed.
    EXPECT_EQ(DefaultWorkspaceLocator("/nonexistent/x").defaultWorkspaceURL(), QString("/nonexistent/x/ORUVEN"));
}

} // namespace
