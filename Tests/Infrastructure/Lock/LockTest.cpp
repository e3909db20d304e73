// A workspace open in one process is refused to every other process, whatever path
// or runtime folder reaches it, and is free again once that process is killed.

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

namespace {

const ORUVENWorkspaceError alreadyOpen =
    ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le workspace est déjà ouvert par une autre instance d’ORUVEN."));
const QByteArray refusal = "refused " + alreadyOpen.description().toUtf8();

struct Child
{
    pid_t pid = -1;
    int output = -1;
};

Child start(const QStringList &arguments)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};
    QList<QByteArray> bytes;
    bytes.append(QByteArray(ORUVEN_LOCK_DRIVER));
    for (const QString &argument : arguments)
        bytes.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

// The child's first line, waited for as long as a loaded machine may need.
QByteArray readLine(int fd)
{
    QByteArray line;
    QElapsedTimer timer;
    timer.start();
    while (!line.endsWith('\n')) {
        pollfd poller{fd, POLLIN, 0};
        const int left = 120000 - int(timer.elapsed());
        if (left <= 0 || ::poll(&poller, 1, left) <= 0)
            break;
        char c;
        const ssize_t got = ::read(fd, &c, 1);
        if (got <= 0)
            break;
        line.append(c);
    }
    return line.trimmed();
}

int finish(Child &child)
{
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(child.output);
    return status;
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
        finish(child);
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
            finish(*child);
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
    const int status = finish(holder);
    holder.pid = -1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(tryFrom(dir + "/alias/workspace", "r2"), QByteArray("ready"));
    {
        LocalWorkspaceService service;
        EXPECT_NO_THROW(service.bootstrap(workspace, claude, codex).result());
    }
}
