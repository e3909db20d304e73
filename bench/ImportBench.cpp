// Importing N skills found identical in both assistants' folders (scan plus commit),
// against the all-core floor of the same work: every source skill copied, on every
// core, into the two places the import writes (the library and the history, each
// copy with a manifest of its own; the assistants' copies are already in place and
// stay untouched), followed by one syncfs.
//   ImportBench [N] [--dir parent-folder] [--rounds R]

#include "BenchSupport.h"
#include "WorkspaceGenerator.h"

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QCoreApplication>
#include <QJsonDocument>


#include <cstdio>
#include <vector>

using namespace oruven;
using namespace oruven::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchArguments arguments = parseBenchArguments(app.arguments(), 3);
    const int n = arguments.sizes.empty() ? 1000 : arguments.sizes.back();

    std::vector<double> scans, commits, imports, copies;
    for (int round = 0; round < arguments.rounds; ++round) {
        const std::unique_ptr<BenchFolders> folders = BenchFolders::make(arguments.parent, QStringLiteral("import"));
        if (!folders)
            return 1;
        const QString &claude = folders->claude;
        const QString &codex = folders->codex;

        GeneratorOptions options;
        options.skills = n;
        options.canonical = false;
        fs::makeDirectories(claude, 0700);
        fs::makeDirectories(codex, 0700);
        generateSkills(folders->workspace, claude, codex, options);
        timeCommand(QStringLiteral("sync"));

        // The floor: the same bytes copied into the library and the history, then
        // made durable.
        const QString baseline = folders->root + QStringLiteral("/baseline");
        const std::string manifest =
            QJsonDocument(benchManifest(0).toJson()).toJson(QJsonDocument::Indented).toStdString();
        copies.push_back(timeMs([&] {
            copyOnAllCores({{claude, baseline + QStringLiteral("/library"), "oruven.json", manifest},
                            {claude, baseline + QStringLiteral("/history"), "oruven.json", manifest}});
            plainSyncFileSystem(baseline);
        }));
        fs::removeTree(baseline);
        timeCommand(QStringLiteral("sync"));

        LocalWorkspaceService service;
        service.bootstrap(folders->workspace, claude, codex).waitForFinished();
        ImportPlan plan;
        int imported = 0;
        const double scan = timeMs([&] { plan = service.scanImports().result(); });
        const double commit = timeMs([&] { imported = int(service.commitImport(plan.id).result().skills.size()); });
        scans.push_back(scan);
        commits.push_back(commit);
        imports.push_back(scan + commit);
        std::printf("round %d: %d candidates, %d imported; scan %.0f ms, commit %.0f ms, floor %.0f ms\n",
                    round + 1, int(plan.candidates.size()), imported, scan, commit, copies.back());
        std::fflush(stdout);
    }
    std::printf("N=%d: import (scan + commit) median %.0f ms (scan %.0f, commit %.0f); all-core floor (copy x2 + syncfs, "
                "%d threads) median %.0f ms; ratio %.2f\n",
                n, median(imports), median(scans), median(commits), floorThreads(), median(copies),
                median(imports) / median(copies));
    return 0;
}
