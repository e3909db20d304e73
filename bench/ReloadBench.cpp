// reload() on generated workspaces, against its floors: every file of the three trees
// listed, read and digested on all cores, the listing either on one thread (the floor
// first used) or in each core's task (the floor that counts); and, for reference, cat
// and a one-thread read.
//   ReloadBench [N ...] [--dir parent-folder] [--rounds R]

#include "BenchSupport.h"
#include "WorkspaceGenerator.h"

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace oruven;
using namespace oruven::bench;

namespace {

// Every byte of the trees read once by this thread, without digests.
void readEveryFile(const QStringList &folders)
{
    std::function<void(const QString &)> visit = [&](const QString &folder) {
        for (const fs::DirectoryEntry &entry : fs::listDirectory(folder)) {
            const QString path = folder + QLatin1Char('/') + entry.name;
            if (entry.status.kind == fs::Kind::directory)
                visit(path);
            else if (entry.status.kind == fs::Kind::regular)
                fs::readFile(path, fs::maximumFileSize, false, false);
        }
    };
    for (const QString &folder : folders)
        visit(folder);
}

// The floor reload is measured against: every file of the trees listed, then read
// and digested (SHA-256) on all cores, one file per task.
void readAndDigestOnAllCores(const QStringList &folders)
{
    QStringList files;
    std::function<void(const QString &)> visit = [&](const QString &folder) {
        for (const fs::DirectoryEntry &entry : fs::listDirectory(folder)) {
            const QString path = folder + QLatin1Char('/') + entry.name;
            if (entry.status.kind == fs::Kind::directory)
                visit(path);
            else if (entry.status.kind == fs::Kind::regular)
                files.append(path);
        }
    };
    for (const QString &folder : folders)
        visit(folder);
    QtConcurrent::blockingMap(files, [](const QString &path) { fs::readFile(path, fs::maximumFileSize, false, true); });
}

// The floor without the one-thread listing: each top folder of the trees (a skill or
// a skill's copy) listed, read and digested by one task, all tasks on all cores; the
// folders are listed by descriptor with the kinds readdir gives, the files opened
// relative to their folder. What a reload does and this does not: the manifests, the
// checks of each name and path, the entries' bookkeeping, their order, the listing's
// digest.
void walkReadAndDigest(const fs::Folder &folder)
{
    for (const fs::DirectoryEntry &entry : folder.list(false)) {
        if (entry.status.kind == fs::Kind::directory)
            walkReadAndDigest(fs::Folder(folder, entry));
        else if (entry.status.kind == fs::Kind::regular)
            folder.readFile(entry, fs::maximumFileSize, false, true);
    }
}

void listReadAndDigestOnAllCores(const QStringList &roots)
{
    QStringList folders;
    for (const QString &root : roots)
        for (const fs::DirectoryEntry &entry : fs::Folder(root).list(false))
            if (entry.status.kind == fs::Kind::directory)
                folders.append(root + QLatin1Char('/') + entry.name);
    QtConcurrent::blockingMap(folders, [](const QString &path) { walkReadAndDigest(fs::Folder(path)); });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchArguments arguments = parseBenchArguments(app.arguments(), 5);
    if (arguments.sizes.empty())
        arguments.sizes = {1000, 10000};

    std::printf("cores: %d (global pool %d)\n", QThread::idealThreadCount(), QThreadPool::globalInstance()->maxThreadCount());
    for (const int n : arguments.sizes) {
        const std::unique_ptr<BenchFolders> folders = BenchFolders::make(arguments.parent, QStringLiteral("reload"));
        if (!folders)
            return 1;
        const QString &workspace = folders->workspace;
        const QString &claude = folders->claude;
        const QString &codex = folders->codex;

        LocalWorkspaceService service;
        service.bootstrap(workspace, claude, codex).waitForFinished();
        GeneratorOptions options;
        options.skills = n;
        const double generation = timeMs([&] { generateSkills(workspace, claude, codex, options); });

        const QString cat = QStringLiteral("find '%1/skills' '%2' '%3' -type f -exec cat {} + > /dev/null")
                                .arg(workspace, claude, codex);
        timeCommand(cat);   // warm the page cache once
        int skills = 0;
        int inSync = 0;
        std::vector<double> reloads;
        std::vector<double> reads;
        std::vector<double> inProcess;
        std::vector<double> floors;
        std::vector<double> parallelFloors;
        for (int round = 0; round < arguments.rounds; ++round) {
            reads.push_back(timeCommand(cat));
            inProcess.push_back(timeMs([&] { readEveryFile({workspace + QStringLiteral("/skills"), claude, codex}); }));
            floors.push_back(
                timeMs([&] { readAndDigestOnAllCores({workspace + QStringLiteral("/skills"), claude, codex}); }));
            parallelFloors.push_back(timeMs(
                [&] { listReadAndDigestOnAllCores({workspace + QStringLiteral("/skills"), claude, codex}); }));
            reloads.push_back(timeMs([&] {
                const WorkspaceOverview overview = service.reload().result();
                skills = int(overview.skills.size());
                inSync = int(std::count_if(overview.skills.cbegin(), overview.skills.cend(),
                                           [](const SkillSummary &s) { return s.syncState == SyncState::inSync; }));
            }));
        }
        const double reload = median(reloads);
        const double read = median(reads);
        const double floor = median(floors);
        const double parallelFloor = median(parallelFloors);
        std::printf("N=%d: generated in %.0f ms; reload median %.1f ms (min %.1f); floor (listed, read and "
                    "digested in all-core tasks) median %.1f ms (min %.1f), ratio %.2f; floor listed on one thread "
                    "median %.1f ms (min %.1f), ratio %.2f; cat of every file %.1f ms (ratio %.2f); one-thread "
                    "in-process read %.1f ms (ratio %.2f); %d skills, %d in sync\n",
                    n, generation, reload, minimum(reloads), parallelFloor, minimum(parallelFloors),
                    reload / parallelFloor, floor, minimum(floors), reload / floor, read, reload / read,
                    median(inProcess), reload / median(inProcess), skills, inSync);
        std::fflush(stdout);
    }
    return 0;
}
