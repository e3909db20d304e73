// A root folder replaced by a link while an operation runs: the operation goes on in
// the folder it checked, and nothing outside the three roots changes.

#include "OperationsSupport.h"

#include <QProcess>

#include <atomic>
#include <thread>

#include <cstdio>
#include <fcntl.h>

using namespace oruven;
using namespace oruven::testing;

namespace {

enum class Root { workspace, claude, codex };
// The two moments differ when an operation's first move lies in another root: firstMove swaps
// right there, firstMoveIntoTheRoot waits for a move below the root under test, with earlier steps
// already done.
enum class Moment { firstMove, firstMoveIntoTheRoot };

class RootSwapTest : public OperationsFixture
{
public:
    using OperationsFixture::create;

protected:
    QString rootPath(Root which) const
    {
        return which == Root::workspace ? workspace : which == Root::claude ? claude : codex;
    }
    QString decoyOf(Root which) const
    {
        return outside + (which == Root::workspace ? "/decoy-workspace" : which == Root::claude ? "/decoy-claude"
                                                                                                 : "/decoy-codex");
    }

    // A fresh service on empty roots.
    void reset()
    {
        restartService();
        // A round that swapped leaves the real folder at .moved and a link in its place. Leftovers
        // would break the next one: rename() refuses a target folder that is not empty, and cp
        // would copy into an existing decoy instead of creating it. bootstrap() comes last, once
        // the roots are gone.
        for (const Root which : {Root::workspace, Root::claude, Root::codex}) {
            fs::removeTree(rootPath(which));
            fs::removeTree(rootPath(which) + ".moved");
            fs::removeTree(decoyOf(which));
        }
        bootstrap();
    }

    // Each decoy is a copy of its root as the operation starts: a path followed
    // through the link finds what it expects there, and any write or move shows.
    QMap<QString, QMap<QString, QByteArray>> makeDecoys()
    {
        QMap<QString, QMap<QString, QByteArray>> states;
        for (const Root which : {Root::workspace, Root::claude, Root::codex}) {
            // mkpath() covers a root that does not exist yet, on which cp would fail. The state is
            // then read from the decoy rather than the root, so a difference made by cp itself
            // does not count as a change.
            QDir().mkpath(rootPath(which));
            EXPECT_EQ(QProcess::execute("cp", {"-a", rootPath(which), decoyOf(which)}), 0);
            states.insert(decoyOf(which), diskState(decoyOf(which)));
        }
        return states;
    }

    // Renaming keeps the folder itself: a descriptor opened earlier still reaches it under its
    // .moved name, while the path now leads to the decoy. A failed ASSERT leaves only this
    // function, so the operation under test goes on.
    void swapForLink(Root which)
    {
        const QByteArray folder = rootPath(which).toUtf8();
        ASSERT_EQ(::rename(folder.constData(), (folder + ".moved").constData()), 0);
        makeSymlink(decoyOf(which), rootPath(which));
    }
};

struct OperationRow
{
    const char *name;
    std::function<void(RootSwapTest &)> prepare;
    std::function<void(RootSwapTest &)> run;
};

// Set up through the service, then run one operation; their answers do not matter
// here, only what happens on disk.
class Operations
{
public:
    // The lambdas hold id by reference: prepare stores the skill's identifier there and run reads
    // it later, so the caller's variable must outlive the rows.
    static QList<OperationRow> rows(QUuid &id)
    {
        return {
            {"synchronise",
             [&id](RootSwapTest &test) {
                 id = test.writeActiveSkill(QStringLiteral("demo")).id;
                 for (const TargetKind target : {TargetKind::claude, TargetKind::codex})
                     test.writeCopy(target, QStringLiteral("demo"), Files{{QStringLiteral("SKILL.md"), "edited"}});
             },
             [&id](RootSwapTest &test) { wait(test.service->synchronize(id)); }},
            {"install", [](RootSwapTest &) {},
             [](RootSwapTest &test) { test.create(QStringLiteral("fresh")); }},
            {"removal",
             [&id](RootSwapTest &test) {
                 // Moving to the trash belongs to the preparation, so the hook sees only the moves
                 // of the permanent deletion.
                 id = test.create(QStringLiteral("demo")).id();
                 wait(test.service->moveToTrash(id));
             },
             [&id](RootSwapTest &test) { wait(test.service->deletePermanently(id)); }},
            {"trash", [&id](RootSwapTest &test) { id = test.create(QStringLiteral("demo")).id(); },
             [&id](RootSwapTest &test) { wait(test.service->moveToTrash(id)); }},
            {"import",
             [](RootSwapTest &test) {
                 for (const QString &slug : {QStringLiteral("first"), QStringLiteral("second")})
                     test.writeCopy(TargetKind::claude, slug, defaultSkillFiles(slug));
             },
             [](RootSwapTest &test) {
                 const ImportPlan plan = wait(test.service->scanImports());
                 wait(test.service->commitImport(plan.id));
             }},
        };
    }
};

// Five operations, three roots and two moments make 30 rounds, each starting from reset().
TEST_F(RootSwapTest, ARootSwappedForALinkAtAMoveIsNeverFollowed)
{
    QUuid id;
    for (const OperationRow &operation : Operations::rows(id)) {
        for (const Root which : {Root::workspace, Root::claude, Root::codex}) {
            for (const Moment moment : {Moment::firstMove, Moment::firstMoveIntoTheRoot}) {
                SCOPED_TRACE(std::string(operation.name) + ", root " + rootPath(which).toStdString()
                             + (moment == Moment::firstMove ? ", first move" : ", first move into it"));
                reset();
                operation.prepare(*this);
                const auto decoys = makeDecoys();
                std::atomic<bool> swapped{false};
                // The closing slash keeps out the root itself and neighbours such as the .moved
                // folder.
                const QString prefix = rootPath(which) + QLatin1Char('/');
                {
                    // The hook is the clock: the swap happens just before the move is made.
                    fs::ScopedFaultHook hook([&](fs::Operation call, const QString &path) {
                        const bool move = call == fs::Operation::rename || call == fs::Operation::exchange;
                        // exchange(true) stands last, so a move that does not match leaves the
                        // swap unused; of several calls arriving together, only the one that gets
                        // false back swaps.
                        if (move && (moment == Moment::firstMove || path.startsWith(prefix)) && !swapped.exchange(true))
                            swapForLink(which);
                        return 0;
                    });
                    try {
                        operation.run(*this);
                    } catch (const std::exception &) {
                    }
                }
                for (auto it = decoys.cbegin(); it != decoys.cend(); ++it)
                    EXPECT_EQ(diskState(it.key()), it.value()) << it.key().toStdString() << " changed";
            }
        }
    }
}

TEST_F(RootSwapTest, ARaceAgainstAFlippingAssistantRootLeavesTheOutsideAsItWas)
{
    bootstrap();
    const QUuid id = create(QStringLiteral("demo")).id();
    const auto decoys = makeDecoys();
    // The root and a link to its decoy trade places atomically, again and again, so
    // the root is always there, as a folder or as a link.
    const QByteArray folder = claude.toUtf8();
    const QByteArray link = (claude + ".link").toUtf8();
    // RENAME_EXCHANGE needs both names to exist, so the link is made before the thread starts.
    makeSymlink(decoyOf(Root::claude), claude + ".link");
    std::atomic<bool> stop{false};
    std::thread flipper([&] {
        while (!stop.load())
            ::renameat2(AT_FDCWD, folder.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE);
    });
    for (int round = 0; round < 60; ++round) {
        try {
            // The edit goes to codex, which is not flipped: the test's own write through a claude
            // link would change the decoy.
            writeCopy(TargetKind::codex, QStringLiteral("demo"), Files{{QStringLiteral("SKILL.md"), "edited"}});
            wait(service->synchronize(id));
        } catch (const std::exception &) {
        }
        // A separate try, so a failed synchronisation does not skip the trash. If moveToTrash()
        // throws, restore() is not tried and the next round starts from whatever state is left.
        try {
            wait(service->moveToTrash(id));
            wait(service->restore(id));
        } catch (const std::exception &) {
        }
    }
    stop = true;
    flipper.join();
    // After an odd number of exchanges the link stands at the root's path; one more, with the
    // thread ended, puts the folder back.
    if (isSymlink(claude))
        ::renameat2(AT_FDCWD, folder.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE);
    ASSERT_FALSE(isSymlink(claude));
    for (auto it = decoys.cbegin(); it != decoys.cend(); ++it)
        EXPECT_EQ(diskState(it.key()), it.value()) << it.key().toStdString() << " changed";
}

} // namespace
