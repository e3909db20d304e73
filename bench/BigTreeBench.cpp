// Importing one skill of many small files found in the Claude folder (scan plus
// commit), against the floor of the same work: `cp -a` of the skill folder into the
// two places the import writes (the library and the history), followed by one `sync`.
// Two shapes: F files spread over folders of 1,000 files each, and F files in one
// flat folder. The folders are removed in the background once everything is timed.
//   BigTreeBench [F] [--dir parent-folder] [--rounds R]

#include "BenchSupport.h"
#include "WorkspaceGenerator.h"

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

using namespace oruven;
using namespace oruven::bench;

namespace {

void writeBigSkill(const QString &folder, int files, bool flat)
{
    GeneratorOptions options;
    const auto skill = benchSkillFiles(0, options);
    fs::makeDirectories(folder, 0700);
    fs::writeNewFile(folder + QStringLiteral("/SKILL.md"), skill.front().second, 0600);
    const int perFolder = flat ? files : 1000;
    for (int i = 0; i < files; ++i) {
        QString parent = folder;
        if (!flat) {
            parent += QStringLiteral("/part-%1").arg(i / perFolder, 4, 10, QLatin1Char('0'));
            if (i % perFolder == 0)
                fs::makeDirectories(parent, 0700);
        }
        fs::writeNewFile(parent + QStringLiteral("/file-%1.txt").arg(i, 6, 10, QLatin1Char('0')),
                         fillerText(64, quint32(i)), 0600);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchArguments arguments = parseBenchArguments(app.arguments(), 1);
    const int files = arguments.sizes.empty() ? 100000 : arguments.sizes.back();

    // Every round imports the same source tree into a workspace and a Codex folder of
    // its own; all the folders are removed once every shape is timed.
    std::vector<std::unique_ptr<BenchFolders>> made;
    for (const bool flat : {false, true}) {
        std::unique_ptr<BenchFolders> folders = BenchFolders::make(arguments.parent, QStringLiteral("bigtree"));
        if (!folders)
            return 1;
        const QString &claude = folders->claude;
        fs::makeDirectories(claude, 0700);
        const QString skill = claude + QStringLiteral("/big-skill");
        writeBigSkill(skill, files, flat);
        timeCommand(QStringLiteral("sync"));

        std::vector<double> scans, commits, imports, copies;
        for (int round = 0; round < arguments.rounds; ++round) {
            const QString suffix = QStringLiteral("-%1").arg(round + 1);
            const QString baseline = folders->root + QStringLiteral("/baseline") + suffix;
            QString command = QStringLiteral("mkdir -p");
            for (const char *place : {"library", "history"})
                command += QStringLiteral(" '%1/%2'").arg(baseline, QLatin1String(place));
            for (const char *place : {"library", "history"})
                command += QStringLiteral(" && cp -a '%1' '%2/%3/'").arg(skill, baseline, QLatin1String(place));
            command += QStringLiteral(" && sync");
            copies.push_back(timeCommand(command));

            const QString codex = folders->codex + suffix;
            fs::makeDirectories(codex, 0700);
            LocalWorkspaceService service;
            service.bootstrap(folders->workspace + suffix, claude, codex).waitForFinished();
            ImportPlan plan;
            int imported = 0;
            const double scan = timeMs([&] { plan = service.scanImports().result(); });
            const double commit = timeMs([&] { imported = int(service.commitImport(plan.id).result().skills.size()); });
            scans.push_back(scan);
            commits.push_back(commit);
            imports.push_back(scan + commit);
            std::printf("%s, round %d: %d candidates, %d imported; scan %.0f ms, commit %.0f ms, cp -a x2 + sync %.0f ms\n",
                        flat ? "flat" : "nested", round + 1, int(plan.candidates.size()), imported, scan, commit,
                        copies.back());
            std::fflush(stdout);
        }
        std::printf("%s, F=%d: import (scan + commit) median %.0f ms (scan %.0f, commit %.0f); cp -a x2 + sync median "
                    "%.0f ms; ratio %.2f\n",
                    flat ? "flat" : "nested", files, median(imports), median(scans), median(commits), median(copies),
                    median(imports) / median(copies));
        std::fflush(stdout);
        made.push_back(std::move(folders));
    }
    for (const std::unique_ptr<BenchFolders> &folders : made)
        folders->removeInBackground();
    std::printf("the bench folders are being removed in the background\n");
    return 0;
}
