// Importing N skills found identical in both assistants' folders (scan plus commit),
// against the all-core floor of the same work: every source skill copied, on every
// core, into the two places the import writes (the library and the history, each
// copy with a manifest of its own; the assistants' copies are already in place and
// stay untouched), followed by one syncfs. A second floor publishes the same bytes as
// the import must: the copies made in stages, one syncfs, each stage renamed into its
// place on every core, one more syncfs.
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

    std::vector<double> scans, commits, imports, copies, atomics;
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

        // The same bytes published as the import must publish them: both copies made
        // in stages, one syncfs, each stage renamed into its place on every core, one
        // more syncfs.
        const QString published = folders->root + QStringLiteral("/published");
        const std::string publishedFolder = published.toStdString();
        const std::vector<std::string> slugs = plainList(claude);
        for (const char *place : {"/library", "/history"})
            fs::makeDirectories(published + QLatin1String(place), 0700);
        atomics.push_back(timeMs([&] {
            copyOnAllCores({{claude, published + QStringLiteral("/staging/library"), "oruven.json", manifest},
                            {claude, published + QStringLiteral("/staging/history"), "oruven.json", manifest}});
            plainSyncFileSystem(published);
            onAllCores(qsizetype(slugs.size()), [&](qsizetype i) {
                const std::string &slug = slugs[size_t(i)];
                for (const char *place : {"/library/", "/history/"})
                    plainRename(publishedFolder + "/staging" + place + slug, publishedFolder + place + slug);
            });
            plainSyncFileSystem(published);
        }));
        fs::removeTree(published);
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
        std::printf("round %d: %d candidates, %d imported; scan %.0f ms, commit %.0f ms, floor %.0f ms, "
                    "published floor %.0f ms\n",
                    round + 1, int(plan.candidates.size()), imported, scan, commit, copies.back(), atomics.back());
        std::fflush(stdout);
    }
    std::printf("N=%d: import (scan + commit) median %.0f ms (scan %.0f, commit %.0f); all-core floor (copy x2 + syncfs, "
                "%d threads) median %.0f ms; ratio %.2f\n",
                n, median(imports), median(scans), median(commits), floorThreads(), median(copies),
                median(imports) / median(copies));
    std::printf("N=%d: against the published floor (copies staged, two syncfs, renames into place) median %.0f ms; "
                "ratio %.2f\n",
                n, median(atomics), median(imports) / median(atomics));
    return 0;
}
