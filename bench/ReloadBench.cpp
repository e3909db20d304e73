// reload() on generated workspaces, against reading every byte of the three trees once.
//   ReloadBench [N ...] [--dir parent-folder] [--rounds R]

#include "WorkspaceGenerator.h"

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace oruven;
using namespace oruven::bench;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    QString parent = QDir::tempPath();
    int rounds = 5;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            parent = args[++i];
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else
            sizes.push_back(args[i].toInt());
    }
    if (sizes.empty())
        sizes = {1000, 10000};

    std::printf("cores: %d (global pool %d)\n", QThread::idealThreadCount(), QThreadPool::globalInstance()->maxThreadCount());
    for (const int n : sizes) {
        QTemporaryDir temporary(parent + QStringLiteral("/oruven-reload-bench-XXXXXX"));
        if (!temporary.isValid()) {
            std::fprintf(stderr, "cannot create a folder in %s\n", qPrintable(parent));
            return 1;
        }
        const QString root = fs::standardize(temporary.path());
        const QString workspace = root + QStringLiteral("/workspace");
        const QString claude = root + QStringLiteral("/claude");
        const QString codex = root + QStringLiteral("/codex");
        qputenv("XDG_RUNTIME_DIR", root.toUtf8());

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
        for (int round = 0; round < rounds; ++round) {
            reads.push_back(timeCommand(cat));
            inProcess.push_back(timeMs([&] { readEveryFile({workspace + QStringLiteral("/skills"), claude, codex}); }));
            reloads.push_back(timeMs([&] {
                const WorkspaceOverview overview = service.reload().result();
                skills = int(overview.skills.size());
                inSync = int(std::count_if(overview.skills.cbegin(), overview.skills.cend(),
                                           [](const SkillSummary &s) { return s.syncState == SyncState::inSync; }));
            }));
        }
        const double reload = median(reloads);
        const double read = median(reads);
        std::printf("N=%d: generated in %.0f ms; reload median %.1f ms (min %.1f), read-all median %.1f ms (min %.1f), "
                    "ratio %.2f; one-thread in-process read %.1f ms (ratio %.2f); %d skills, %d in sync\n",
                    n, generation, reload, *std::min_element(reloads.begin(), reloads.end()), read,
                    *std::min_element(reads.begin(), reads.end()), reload / read, median(inProcess),
                    reload / median(inProcess), skills, inSync);
        std::fflush(stdout);
        fs::removeTree(root);
    }
    return 0;
}
