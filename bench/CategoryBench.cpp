// Moving N skills into a new category (assignSkills) and then deleting that category
// (deleteCategory, which moves them all back to "other"), each against the floor of
// the same work measured in the same round: `cp -a` of what the operation changes
// (every skill's manifest, and every skill folder as its history snapshot) followed
// by one `sync`.
//   CategoryBench [N] [--dir parent-folder] [--rounds R]

#include "BenchSupport.h"
#include "WorkspaceGenerator.h"

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

using namespace oruven;
using namespace oruven::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchArguments arguments = parseBenchArguments(app.arguments(), 3);
    const int n = arguments.sizes.empty() ? 2000 : arguments.sizes.back();

    std::vector<double> assigns, deletes, copies;
    for (int round = 0; round < arguments.rounds; ++round) {
        const std::unique_ptr<BenchFolders> folders = BenchFolders::make(arguments.parent, QStringLiteral("category"));
        if (!folders)
            return 1;
        GeneratorOptions options;
        options.skills = n;
        options.claudeCopies = false;
        options.codexCopies = false;
        fs::makeDirectories(folders->workspace + QStringLiteral("/skills"), 0700);
        generateSkills(folders->workspace, folders->claude, folders->codex, options);

        LocalWorkspaceService service;
        service.bootstrap(folders->workspace, folders->claude, folders->codex).waitForFinished();
        const WorkspaceOverview created = service.createCategory(QStringLiteral("Bench"), QStringLiteral("#21D6D1")).result();
        QString category;
        for (const SkillCategory &each : created.categories)
            if (each.name == QLatin1String("Bench"))
                category = each.id;
        QSet<QUuid> ids;
        for (const SkillSummary &skill : created.skills)
            ids.insert(skill.id);
        timeCommand(QStringLiteral("sync"));

        // The baseline: every manifest and every skill folder copied once, then made durable.
        const QString baseline = folders->root + QStringLiteral("/baseline");
        const QString command = QStringLiteral("mkdir -p '%1/manifests' '%1/history' && cd '%2' && "
                                               "cp -a --parents skills/*/oruven.json '%1/manifests/' && "
                                               "cp -a skills/. '%1/history/' && sync")
                                    .arg(baseline, folders->workspace);
        copies.push_back(timeCommand(command));
        fs::removeTree(baseline);
        timeCommand(QStringLiteral("sync"));

        int moved = 0;
        const double assign = timeMs([&] {
            for (const SkillSummary &skill : service.assignSkills(ids, category).result().skills)
                moved += skill.category == category ? 1 : 0;
        });
        timeCommand(QStringLiteral("sync"));
        int back = 0;
        const double remove = timeMs([&] {
            for (const SkillSummary &skill : service.deleteCategory(category).result().skills)
                back += skill.category == QLatin1String("other") ? 1 : 0;
        });
        assigns.push_back(assign);
        deletes.push_back(remove);
        std::printf("round %d: %d skills; assign %.0f ms (%d moved), delete category %.0f ms (%d back), "
                    "cp -a + sync %.0f ms\n",
                    round + 1, int(ids.size()), assign, moved, remove, back, copies.back());
        std::fflush(stdout);
    }
    std::printf("N=%d: assign median %.0f ms, ratio %.2f; delete category median %.0f ms, ratio %.2f; "
                "cp -a + sync median %.0f ms\n",
                n, median(assigns), median(assigns) / median(copies), median(deletes),
                median(deletes) / median(copies), median(copies));
    return 0;
}
