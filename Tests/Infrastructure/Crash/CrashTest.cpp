// Kills a process driving the workspace service at random moments and checks, with
// a fresh service in a fresh process after every kill, that nothing was lost.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <algorithm>
#include <functional>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../ChildProcess.h"

using namespace oruven::testing;

namespace {

Child start(const QStringList &arguments)
{
    return startChild(ORUVEN_CRASH_DRIVER, arguments);
}

// Runs a mode to its end; answers its first line of output and its exit status.
std::pair<QByteArray, int> runToEnd(const QStringList &arguments)
{
    Child child = start(arguments);
    const QByteArray line = readChildLine(child.output, 60000);
    const int status = finishChild(child);
    return {line, status};
}

// The runtime folder of every child's workspace lock: one of this test's own.
void useRuntimeFolderIn(const QString &dir)
{
    const QString runtime = dir + QStringLiteral("/runtime");
    ASSERT_TRUE(QDir().mkpath(runtime));
    ::chmod(runtime.toUtf8().constData(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.toUtf8().constData(), 1);
}

struct KillRounds
{
    int rounds = 60;          // unless ORUVEN_CRASH_ROUNDS says otherwise
    quint32 window = 60000;   // the kill comes this many microseconds after "ready" at most
    qint64 budgetMs = 25000;  // past it (and minimumKills), no more rounds
    int minimumKills = 15;
};

// Starts the driver with arguments(random) again and again; each waits for its
// "ready" (the check of what the last kill left), then is killed at a random moment
// of the operations that follow. Bounded in time whatever the machine: a slow build
// runs fewer rounds.
void killRepeatedly(const std::function<QStringList(QRandomGenerator &)> &arguments, const KillRounds &plan,
                    QRandomGenerator &random)
{
    const int rounds = qEnvironmentVariableIsSet("ORUVEN_CRASH_ROUNDS")
                           ? qEnvironmentVariableIntValue("ORUVEN_CRASH_ROUNDS")
                           : plan.rounds;
    QElapsedTimer budget;
    budget.start();
    int kills = 0;
    for (int round = 0; round < rounds; ++round) {
        Child child = start(arguments(random));
        ASSERT_GT(child.pid, 0);
        const QByteArray line = readChildLine(child.output, 60000);
        if (line != "ready") {
            const int status = finishChild(child);
            FAIL() << "round " << round << ": check failed: " << line.constData() << " (status " << status << ")";
        }
        ::usleep(useconds_t(random.bounded(plan.window)));
        ::kill(child.pid, SIGKILL);
        const QByteArray rest = readChildLine(child.output, 1000);
        const int status = finishChild(child);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            FAIL() << "round " << round << ": the driver stopped by itself: " << rest.constData();
        ++kills;
        if (budget.elapsed() > plan.budgetMs && kills >= plan.minimumKills)
            break;
    }
    EXPECT_GE(kills, std::min(rounds, plan.minimumKills));
}

// The final check of a mode, in a fresh process.
void expectCheckPasses(const QString &mode, const QString &dir)
{
    const auto [checkLine, checkStatus] = runToEnd({mode, dir});
    EXPECT_EQ(checkLine, QByteArray("ok"));
    EXPECT_TRUE(WIFEXITED(checkStatus) && WEXITSTATUS(checkStatus) == 0);
}

} // namespace

// Each case gets folders of its own (ORUVEN_CRASH_KEEP=1 keeps them for a look after
// a failure), its own runtime folder for the children's workspace lock, and a seeded
// random source; every failure names both.
class CrashSafety : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        temporary.setAutoRemove(!qEnvironmentVariableIsSet("ORUVEN_CRASH_KEEP"));
        trace.emplace(__FILE__, __LINE__, QStringLiteral("%1, seed %2").arg(dir).arg(seed).toStdString());
        ASSERT_NO_FATAL_FAILURE(useRuntimeFolderIn(dir));
    }

    QTemporaryDir temporary;
    const QString dir = temporary.path();
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random{seed};
    std::optional<::testing::ScopedTrace> trace;
};

TEST_F(CrashSafety, SkillsSurviveKillsAtRandomMoments)
{
    const auto [setupLine, setupStatus] = runToEnd({QStringLiteral("setup"), dir});
    ASSERT_TRUE(WIFEXITED(setupStatus) && WEXITSTATUS(setupStatus) == 0) << setupLine.constData();
    // Somewhere inside the operations that follow the check.
    ASSERT_NO_FATAL_FAILURE(killRepeatedly(
        [&](QRandomGenerator &r) { return QStringList{QStringLiteral("round"), dir, QString::number(r.generate())}; },
        {250, 25000, 50000, 50}, random));
    expectCheckPasses(QStringLiteral("check"), dir);
}

TEST_F(CrashSafety, SkillsSurviveKillsInTheMiddleOfATrashBatch)
{
    // A selection moved to the trash and the trash emptied, killed anywhere in
    // between: every skill is whole, active or in the trash, and no skill in the
    // trash (or gone) has a copy left in an assistant's folder.
    // Inside the batch that follows (it takes a few tens of milliseconds).
    ASSERT_NO_FATAL_FAILURE(killRepeatedly(
        [&](QRandomGenerator &) { return QStringList{QStringLiteral("batch"), dir}; }, KillRounds{}, random));
    expectCheckPasses(QStringLiteral("batch-check"), dir);
}

TEST_F(CrashSafety, SkillsSurviveKillsInTheMiddleOfACategoryBatch)
{
    // Every skill moved into a category that is then deleted, killed anywhere in
    // between: every manifest parses and names a category of the catalogue, and
    // every snapshot is whole and of a revision its skill has reached.
    // Inside the assignment or the deletion that follow.
    ASSERT_NO_FATAL_FAILURE(killRepeatedly(
        [&](QRandomGenerator &) { return QStringList{QStringLiteral("category"), dir}; }, KillRounds{}, random));
    expectCheckPasses(QStringLiteral("category-check"), dir);
}
