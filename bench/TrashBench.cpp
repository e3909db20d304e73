// Moving a selection of N skills (each with both assistants' copies in sync) to the
// trash, then emptying a trash of N skills, each against the all-core floor of the
// same work on a copy of the same folders, measured in the same round:
//   trash a selection: the 2N assistant copies renamed into a parking folder, one
//   syncfs, the parked copies removed on every core, the N skill folders renamed
//   into the trash, one more syncfs;
//   empty the trash: the N trash entries and their N history folders renamed into a
//   parking folder, one syncfs, the parked trees removed on every core.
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

    std::vector<double> trashes, trashCopies, empties, emptyCopies;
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

        // The floors work on copies of the folders the operations change, made first
        // (untimed) and made durable like the originals.
        const QString floor = folders->root + QStringLiteral("/floor");
        const auto duplicate = [&](const std::vector<std::pair<QString, QString>> &folders) {
            std::vector<FolderCopy> copies;
            for (const auto &[from, name] : folders)
                copies.push_back({from, floor + QLatin1Char('/') + name, {}, {}});
            copyOnAllCores(copies);
            fs::makeDirectories(floor + QStringLiteral("/trash"), 0700);
            fs::makeDirectories(floor + QStringLiteral("/recovery"), 0700);
            timeCommand(QStringLiteral("sync"));
        };
        const auto paths = [&](const QString &folder) {
            std::vector<std::string> found;
            for (const std::string &name : plainList(floor + QLatin1Char('/') + folder))
                found.push_back((floor + QLatin1Char('/') + folder + QLatin1Char('/')).toStdString() + name);
            return found;
        };
        const auto parkAll = [&](const std::vector<std::string> &items, const QString &into, const char *tag) {
            const std::string base = (floor + QLatin1Char('/') + into + QLatin1Char('/')).toStdString();
            std::vector<std::string> parked(items.size());
            onAllCores(qsizetype(items.size()), [&](qsizetype i) {
                parked[size_t(i)] = base + tag + std::to_string(i);
                plainRename(items[size_t(i)], parked[size_t(i)]);
            });
            return parked;
        };

        duplicate({{workspace + QStringLiteral("/skills"), QStringLiteral("skills")},
                   {claude, QStringLiteral("claude")},
                   {codex, QStringLiteral("codex")}});
        {
            std::vector<std::string> copies = paths(QStringLiteral("claude"));
            const std::vector<std::string> codexCopies = paths(QStringLiteral("codex"));
            copies.insert(copies.end(), codexCopies.cbegin(), codexCopies.cend());
            const std::vector<std::string> skills = paths(QStringLiteral("skills"));
            trashCopies.push_back(timeMs([&] {
                const std::vector<std::string> parked = parkAll(copies, QStringLiteral("recovery"), "copy-");
                plainSyncFileSystem(floor);
                removeOnAllCores(parked);
                parkAll(skills, QStringLiteral("trash"), "skill-");
                plainSyncFileSystem(floor);
            }));
        }
        fs::removeTree(floor);
        timeCommand(QStringLiteral("sync"));

        int trashed = 0;
        trashes.push_back(timeMs([&] { trashed = int(service.moveToTrash(ids).result().trashedSkills.size()); }));
        timeCommand(QStringLiteral("sync"));

        duplicate({{workspace + QStringLiteral("/.oruven/trash"), QStringLiteral("trashed")},
                   {workspace + QStringLiteral("/.oruven/history"), QStringLiteral("history")}});
        {
            std::vector<std::string> items = paths(QStringLiteral("trashed"));
            const std::vector<std::string> histories = paths(QStringLiteral("history"));
            items.insert(items.end(), histories.cbegin(), histories.cend());
            emptyCopies.push_back(timeMs([&] {
                const std::vector<std::string> parked = parkAll(items, QStringLiteral("recovery"), "item-");
                plainSyncFileSystem(floor);
                removeOnAllCores(parked);
            }));
        }
        fs::removeTree(floor);
        timeCommand(QStringLiteral("sync"));

        int left = -1;
        empties.push_back(timeMs([&] { left = int(service.emptyTrash().result().trashedSkills.size()); }));

        std::printf("round %d: %d trashed in %.0f ms (floor %.0f ms); emptied (%d left) in %.0f ms (floor %.0f ms)\n",
                    round + 1, trashed, trashes.back(), trashCopies.back(), left, empties.back(), emptyCopies.back());
        std::fflush(stdout);
    }
    std::printf("N=%d: trash a selection median %.0f ms; all-core floor (%d threads) median %.0f ms; ratio %.2f\n", n,
                median(trashes), floorThreads(), median(trashCopies), median(trashes) / median(trashCopies));
    std::printf("N=%d: empty the trash median %.0f ms; all-core floor median %.0f ms; ratio %.2f\n", n,
                median(empties), median(emptyCopies), median(empties) / median(emptyCopies));
    return 0;
}
