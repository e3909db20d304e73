// Saving one skill in workspaces of N skills, followed by reload() as the
// application does after a save.
//   SaveBench [N ...] [--dir parent-folder] [--rounds R]

#include "BenchSupport.h"
#include "WorkspaceGenerator.h"

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace oruven;
using namespace oruven::bench;

// Times how long it takes to store an edit to one skill and then read the whole workspace again.
// For each size it bootstraps and fills a workspace, picks the skill in the middle and repeats the
// edit, save and reload. Each save hands its new revision to the next one, so the rounds must run
// in order.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchArguments arguments = parseBenchArguments(app.arguments(), 10);
    if (arguments.sizes.empty())
        arguments.sizes = {1000, 10000};
    const int rounds = arguments.rounds;

    for (const int n : arguments.sizes) {
        const std::unique_ptr<BenchFolders> folders = BenchFolders::make(arguments.parent, QStringLiteral("save"));
        if (!folders)
            return 1;

        LocalWorkspaceService service;
        service.bootstrap(folders->workspace, folders->claude, folders->codex).waitForFinished();
        GeneratorOptions options;
        options.skills = n;
        generateSkills(folders->workspace, folders->claude, folders->codex, options);
        // Flushes the generated files to disk, so that their pending writes do not slow the timed
        // saves.
        timeCommand(QStringLiteral("sync"));

        WorkspaceOverview overview = service.reload().result();
        // For N = 1000 this is the skill with benchSlug(500); if the reload did not list it, the
        // run stops with 1.
        const auto chosen = std::find_if(overview.skills.cbegin(), overview.skills.cend(),
                                         [n](const SkillSummary &skill) { return skill.slug == benchSlug(n / 2); });
        if (chosen == overview.skills.cend())
            return 1;
        // Copied out, because the reloads below replace overview and leave chosen dangling.
        const QUuid id = chosen->id;
        qint64 revision = chosen->revision;
        QString text = service.loadSkill(id).result().skillMD;

        std::vector<double> saves, reloads, totals;
        for (int round = 0; round < rounds; ++round) {
            // The text grows each round, so every save has new content to write.
            text += QStringLiteral("\nEdited in round %1.").arg(round);
            const double save = timeMs([&] { revision = service.saveSkill(id, revision, text).result().manifest.revision; });
            const double reload = timeMs([&] { overview = service.reload().result(); });
            saves.push_back(save);
            reloads.push_back(reload);
            // Summed per round, since a median of sums can differ from the sum of medians: saves
            // 1, 2, 9 with reloads 9, 2, 1 give 10, not 4.
            totals.push_back(save + reload);
        }
        std::printf("N=%d: save median %.1f ms (min %.1f), reload after it median %.1f ms, save + reload median %.1f ms "
                    "(%d rounds, revision now %lld)\n",
                    n, median(saves), minimum(saves), median(reloads), median(totals), rounds,
                    static_cast<long long>(revision));
        std::fflush(stdout);
    }
    return 0;
}
