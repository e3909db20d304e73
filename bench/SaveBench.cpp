// Saving one skill in workspaces of N skills, followed by reload() as the
// application does after a save.
//   SaveBench [N ...] [--dir parent-folder] [--rounds R]

#include "WorkspaceGenerator.h"

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QCoreApplication>
#include <QTemporaryDir>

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    QString parent = QDir::tempPath();
    int rounds = 10;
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

    for (const int n : sizes) {
        QTemporaryDir temporary(parent + QStringLiteral("/oruven-save-bench-XXXXXX"));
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
        generateSkills(workspace, claude, codex, options);
        timeCommand(QStringLiteral("sync"));

        WorkspaceOverview overview = service.reload().result();
        const auto chosen = std::find_if(overview.skills.cbegin(), overview.skills.cend(),
                                         [n](const SkillSummary &skill) { return skill.slug == benchSlug(n / 2); });
        if (chosen == overview.skills.cend())
            return 1;
        const QUuid id = chosen->id;
        qint64 revision = chosen->revision;
        QString text = service.loadSkill(id).result().skillMD;

        std::vector<double> saves, reloads, totals;
        for (int round = 0; round < rounds; ++round) {
            text += QStringLiteral("\nEdited in round %1.").arg(round);
            double save = 0;
            double reload = 0;
            save = timeMs([&] { revision = service.saveSkill(id, revision, text).result().manifest.revision; });
            reload = timeMs([&] { overview = service.reload().result(); });
            saves.push_back(save);
            reloads.push_back(reload);
            totals.push_back(save + reload);
        }
        std::printf("N=%d: save median %.1f ms (min %.1f), reload after it median %.1f ms, save + reload median %.1f ms "
                    "(%d rounds, revision now %lld)\n",
                    n, median(saves), *std::min_element(saves.begin(), saves.end()), median(reloads), median(totals),
                    rounds, static_cast<long long>(revision));
        std::fflush(stdout);
        fs::removeTree(root);
    }
    return 0;
}
