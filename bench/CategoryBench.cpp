// Moving N skills into a new category (assignSkills) and then deleting that category
// (deleteCategory, which moves them all back to "other"), each against the all-core
// floor of the same work measured in the same round: on every core, each skill's
// manifest written anew and each skill folder copied as its history snapshot, then
// one syncfs. A second floor publishes the same bytes as the operation must: the
// manifests written beside the ones they replace and the snapshots into stages, one
// syncfs, all renamed into place on every core, one more syncfs.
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

    std::vector<double> assigns, deletes, copies, atomics;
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

        // The floor: every manifest written once and every skill folder copied once,
        // on every core, then made durable.
        const QString baseline = folders->root + QStringLiteral("/baseline");
        fs::makeDirectories(baseline + QStringLiteral("/manifests"), 0700);
        fs::makeDirectories(baseline + QStringLiteral("/history"), 0700);
        const std::string skillsFolder = (folders->workspace + QStringLiteral("/skills")).toStdString();
        const std::vector<std::string> slugs = plainList(folders->workspace + QStringLiteral("/skills"));
        std::vector<std::string> manifests;
        for (const std::string &slug : slugs)
            manifests.push_back(fs::readWholeFile(QString::fromStdString(skillsFolder + '/' + slug + "/oruven.json"))
                                    .toStdString());
        const std::string manifestsFolder = (baseline + QStringLiteral("/manifests/")).toStdString();
        const std::string historyFolder = (baseline + QStringLiteral("/history/")).toStdString();
        copies.push_back(timeMs([&] {
            onAllCores(qsizetype(slugs.size()), [&](qsizetype i) {
                const std::string &slug = slugs[size_t(i)];
                plainWriteFile(manifestsFolder + slug + ".json", manifests[size_t(i)]);
                plainCopyTree(skillsFolder + '/' + slug, historyFolder + slug);
            });
            plainSyncFileSystem(baseline);
        }));
        fs::removeTree(baseline);

        // The same bytes made durable as the operation must make them: each new
        // manifest written beside the one it replaces and each snapshot copied into a
        // stage, one syncfs, then (on every core) each manifest renamed over the old
        // one and each stage renamed into the history, and one more syncfs.
        const QString published = folders->root + QStringLiteral("/published");
        const std::string publishedFolder = published.toStdString();
        fs::makeDirectories(published + QStringLiteral("/staging"), 0700);
        fs::makeDirectories(published + QStringLiteral("/history"), 0700);
        for (size_t i = 0; i < slugs.size(); ++i) {
            fs::makeDirectories(published + QStringLiteral("/skills/") + QString::fromStdString(slugs[i]), 0700);
            plainWriteFile(publishedFolder + "/skills/" + slugs[i] + "/oruven.json", manifests[i]);
        }
        timeCommand(QStringLiteral("sync"));
        atomics.push_back(timeMs([&] {
            onAllCores(qsizetype(slugs.size()), [&](qsizetype i) {
                const std::string &slug = slugs[size_t(i)];
                plainWriteFile(publishedFolder + "/skills/" + slug + "/.oruven.json.tmp", manifests[size_t(i)]);
                plainCopyTree(skillsFolder + '/' + slug, publishedFolder + "/staging/" + slug);
            });
            plainSyncFileSystem(published);
            onAllCores(qsizetype(slugs.size()), [&](qsizetype i) {
                const std::string &slug = slugs[size_t(i)];
                plainRename(publishedFolder + "/skills/" + slug + "/.oruven.json.tmp",
                            publishedFolder + "/skills/" + slug + "/oruven.json");
                plainRename(publishedFolder + "/staging/" + slug, publishedFolder + "/history/" + slug);
            });
            plainSyncFileSystem(published);
        }));
        fs::removeTree(published);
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
                    "floor %.0f ms, published floor %.0f ms\n",
                    round + 1, int(ids.size()), assign, moved, remove, back, copies.back(), atomics.back());
        std::fflush(stdout);
    }
    std::printf("N=%d: assign median %.0f ms, ratio %.2f; delete category median %.0f ms, ratio %.2f; "
                "all-core floor (%d threads) median %.0f ms\n",
                n, median(assigns), median(assigns) / median(copies), median(deletes),
                median(deletes) / median(copies), floorThreads(), median(copies));
    std::printf("N=%d: against the published floor (two syncfs, renames in place) median %.0f ms: assign ratio %.2f, "
                "delete category ratio %.2f\n",
                n, median(atomics), median(assigns) / median(atomics), median(deletes) / median(atomics));
    return 0;
}
