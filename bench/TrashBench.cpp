// Moving a selection of N skills (each with both assistants' copies in sync) to the
// trash, then emptying a trash of N skills, each against the floor of the same work:
// `cp -a` of exactly the folders the operation moves, followed by one `sync`.
//   trash a selection: the N skill folders and their 2N assistant copies;
//   empty the trash: the N trash entries and their N history folders.
// For reference, the bench also times `rm -rf` of as many trees as the trash removes
// (the 2N assistant copies, equal to their skills): removing them is part of the work
// of the operation and is not covered by the copying floor.
//   TrashBench [N] [--dir parent-folder] [--rounds R]

#include "BenchSupport.h"
#include "WorkspaceGenerator.h"

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QCoreApplication>
#include <QSet>

#include <cstdio>
#include <vector>

using namespace oruven;
using namespace oruven::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchArguments arguments = parseBenchArguments(app.arguments(), 3);
    const int n = arguments.sizes.empty() ? 2000 : arguments.sizes.back();

    std::vector<double> trashes, trashCopies, empties, emptyCopies, removals;
    for (int round = 0; round < arguments.rounds; ++round) {
        const std::unique_ptr<BenchFolders> folders = BenchFolders::make(arguments.parent, QStringLiteral("trash"));
        if (!folders)
            return 1;
        const QString &workspace = folders->workspace;
        const QString &claude = folders->claude;
        const QString &codex = folders->codex;

        // The layout from a first bootstrap, then the skills and their copies.
        {
            fs::makeDirectories(claude, 0700);
            fs::makeDirectories(codex, 0700);
            LocalWorkspaceService first;
            first.bootstrap(workspace, claude, codex).waitForFinished();
        }
        GeneratorOptions options;
        options.skills = n;
        generateSkills(workspace, claude, codex, options);
        timeCommand(QStringLiteral("sync"));

        LocalWorkspaceService service;
        const WorkspaceOverview overview = service.bootstrap(workspace, claude, codex).result();
        QSet<QUuid> ids;
        for (const SkillSummary &skill : overview.skills)
            ids.insert(skill.id);
        // One snapshot per skill, as a skill made by the application has: emptying the
        // trash takes the history too.
        for (const SkillSummary &skill : overview.skills) {
            const QString history = workspace + QStringLiteral("/.oruven/history/") + uuidText(skill.id);
            writeBenchTree(history + QStringLiteral("/1-snapshot"),
                           benchSkillFiles(skill.slug.mid(skill.slug.lastIndexOf(QLatin1Char('-')) + 1).toInt(), options));
        }
        timeCommand(QStringLiteral("sync"));

        const QString baseline = folders->root + QStringLiteral("/baseline");
        const auto copyAndSync = [&](const QStringList &sources) {
            QString command = QStringLiteral("mkdir -p '%1'").arg(baseline);
            for (qsizetype i = 0; i < sources.size(); ++i)
                command += QStringLiteral(" && mkdir '%1/%2' && cp -a '%3/.' '%1/%2/'").arg(baseline).arg(i).arg(sources[i]);
            command += QStringLiteral(" && sync");
            const double elapsed = timeCommand(command);
            fs::removeTree(baseline);
            timeCommand(QStringLiteral("sync"));
            return elapsed;
        };

        trashCopies.push_back(copyAndSync({workspace + QStringLiteral("/skills"), claude, codex}));
        {
            const QString doomed = folders->root + QStringLiteral("/doomed");
            timeCommand(QStringLiteral("mkdir -p '%1/claude' '%1/codex' && cp -a '%2/.' '%1/claude/' && cp -a '%3/.' "
                                       "'%1/codex/' && sync")
                            .arg(doomed, claude, codex));
            removals.push_back(timeCommand(QStringLiteral("rm -rf '%1'").arg(doomed)));
            timeCommand(QStringLiteral("sync"));
        }
        int trashed = 0;
        trashes.push_back(timeMs([&] { trashed = int(service.moveToTrash(ids).result().trashedSkills.size()); }));
        timeCommand(QStringLiteral("sync"));

        emptyCopies.push_back(copyAndSync({workspace + QStringLiteral("/.oruven/trash"),
                                           workspace + QStringLiteral("/.oruven/history")}));
        int left = -1;
        empties.push_back(timeMs([&] { left = int(service.emptyTrash().result().trashedSkills.size()); }));

        std::printf("round %d: %d trashed in %.0f ms (cp -a + sync %.0f ms, rm -rf of the copies %.0f ms); "
                    "emptied (%d left) in %.0f ms (cp -a + sync %.0f ms)\n",
                    round + 1, trashed, trashes.back(), trashCopies.back(), removals.back(), left, empties.back(),
                    emptyCopies.back());
        std::fflush(stdout);
    }
    std::printf("N=%d: trash a selection median %.0f ms; cp -a + sync median %.0f ms; ratio %.2f\n", n,
                median(trashes), median(trashCopies), median(trashes) / median(trashCopies));
    std::printf("N=%d: rm -rf of the 2N copies alone median %.0f ms\n", n, median(removals));
    std::printf("N=%d: empty the trash median %.0f ms; cp -a + sync median %.0f ms; ratio %.2f\n", n,
                median(empties), median(emptyCopies), median(empties) / median(emptyCopies));
    return 0;
}
