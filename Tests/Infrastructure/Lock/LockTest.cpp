// A workspace open in one process is refused to every other process, whatever path
// or runtime folder reaches it, and is free again once that process is killed.

#include "../ChildProcess.h"
#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace oruven;
using namespace oruven::testing;

namespace {

const ORUVENWorkspaceError alreadyOpen =
    ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le workspace est déjà ouvert par une autre instance d’ORUVEN."));
const QByteArray refusal = "refused " + alreadyOpen.description().toUtf8();

Child start(const QStringList &arguments)
{
    return startChild(ORUVEN_LOCK_DRIVER, arguments);
}

// The child's first line, waited for as long as a loaded machine may need.
QByteArray readLine(int fd)
{
    return readChildLine(fd, 120000);
}

} // namespace

class WorkspaceLockAcrossProcesses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        for (const QString name : {"r1", "r2", "r3", "r4", "sub"}) {
            ASSERT_TRUE(QDir().mkpath(dir + "/" + name));
            ::chmod((dir + "/" + name).toUtf8().constData(), 0700);
        }
        ASSERT_EQ(::symlink(dir.toUtf8().constData(), (dir + "/alias").toUtf8().constData()), 0);
    }

    // The first line of a "try" child on the workspace reached through `path`.
    QByteArray tryFrom(const QString &path, const QString &runtime)
    {
        Child child = start({"try", path, claude, codex, dir + "/" + runtime});
        const QByteArray line = readLine(child.output);
        finishChild(child);
        return line;
    }

    QTemporaryDir temporary;
    const QString dir = QDir(temporary.path()).canonicalPath();
    const QString workspace = dir + "/workspace";
    const QString claude = dir + "/claude";
    const QString codex = dir + "/codex";
};

TEST_F(WorkspaceLockAcrossProcesses, ASecondInstanceIsRefusedWhateverItsPathOrRuntimeFolder)
{
    Child holder = start({"hold", workspace, claude, codex, dir + "/r1"});
    ASSERT_GT(holder.pid, 0);
    // Killed however the test ends.
    std::unique_ptr<Child, void (*)(Child *)> killer(&holder, [](Child *child) {
        if (child->pid > 0) {
            ::kill(child->pid, SIGKILL);
            finishChild(*child);
        }
    });
    ASSERT_EQ(readLine(holder.output), QByteArray("ready"));

    EXPECT_EQ(tryFrom(workspace, "r1"), refusal);               // same runtime folder
    EXPECT_EQ(tryFrom(workspace, "r2"), refusal);               // another runtime folder
    EXPECT_EQ(tryFrom(dir + "/sub/../workspace", "r3"), refusal);
    EXPECT_EQ(tryFrom(dir + "/alias/workspace", "r3"), refusal);  // a second path to it

    // A service of this process, with yet another runtime folder.
    ::setenv("XDG_RUNTIME_DIR", (dir + "/r4").toUtf8().constData(), 1);
    {
        LocalWorkspaceService service;
        try {
            service.bootstrap(dir + "/alias/workspace", claude, codex).result();
            ADD_FAILURE() << "a second service opened the workspace";
        } catch (const ORUVENWorkspaceError &error) {
            EXPECT_EQ(error, alreadyOpen);
        }
    }

    // kill -9 releases the lock: the workspace opens again, here and elsewhere.
    ::kill(holder.pid, SIGKILL);
    const int status = finishChild(holder);
    holder.pid = -1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(tryFrom(dir + "/alias/workspace", "r2"), QByteArray("ready"));
    {
        LocalWorkspaceService service;
        EXPECT_NO_THROW(service.bootstrap(workspace, claude, codex).result());
    }
}
