// reload() on generated workspaces, against its floor: every file of the three trees
// listed, read and digested on all cores (and, for reference, cat and a one-thread read).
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
        for (int round = 0; round < arguments.rounds; ++round) {
            reads.push_back(timeCommand(cat));
            inProcess.push_back(timeMs([&] { readEveryFile({workspace + QStringLiteral("/skills"), claude, codex}); }));
            floors.push_back(
                timeMs([&] { readAndDigestOnAllCores({workspace + QStringLiteral("/skills"), claude, codex}); }));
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
        std::printf("N=%d: generated in %.0f ms; reload median %.1f ms (min %.1f); all-core read-and-digest floor "
                    "median %.1f ms (min %.1f), ratio %.2f; cat of every file %.1f ms (ratio %.2f); one-thread "
                    "in-process read %.1f ms (ratio %.2f); %d skills, %d in sync\n",
                    n, generation, reload, minimum(reloads), floor, minimum(floors), reload / floor, read,
                    reload / read, median(inProcess), reload / median(inProcess), skills, inSync);
        std::fflush(stdout);
    }
    return 0;
}
