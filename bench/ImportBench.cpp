// Importing N skills found identical in both assistants' folders (scan plus commit),
// against `cp -a` of the sources into the four places an import writes (stage,
// renamed into the canonical folder; history; the two assistant copies) followed by
// `sync`.
//   ImportBench [N] [--dir parent-folder] [--rounds R]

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
    int n = 1000;
    QString parent = QDir::tempPath();
    int rounds = 3;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            parent = args[++i];
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else
            n = args[i].toInt();
    }

    std::vector<double> scans, commits, imports, copies;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir temporary(parent + QStringLiteral("/oruven-import-bench-XXXXXX"));
        if (!temporary.isValid()) {
            std::fprintf(stderr, "cannot create a folder in %s\n", qPrintable(parent));
            return 1;
        }
        const QString root = fs::standardize(temporary.path());
        const QString workspace = root + QStringLiteral("/workspace");
        const QString claude = root + QStringLiteral("/claude");
        const QString codex = root + QStringLiteral("/codex");
        qputenv("XDG_RUNTIME_DIR", root.toUtf8());

        GeneratorOptions options;
        options.skills = n;
        options.canonical = false;
        fs::makeDirectories(claude, 0700);
        fs::makeDirectories(codex, 0700);
        generateSkills(workspace, claude, codex, options);
        timeCommand(QStringLiteral("sync"));

        // The baseline: the same bytes copied four times, then made durable.
        const QString baseline = root + QStringLiteral("/baseline");
        QString command = QStringLiteral("mkdir -p");
        for (const char *place : {"stage", "history", "claude", "codex"})
            command += QStringLiteral(" '%1/%2'").arg(baseline, QLatin1String(place));
        for (const char *place : {"stage", "history", "claude", "codex"})
            command += QStringLiteral(" && cp -a '%1/.' '%2/%3/'").arg(claude, baseline, QLatin1String(place));
        command += QStringLiteral(" && sync");
        copies.push_back(timeCommand(command));
        fs::removeTree(baseline);
        timeCommand(QStringLiteral("sync"));

        LocalWorkspaceService service;
        service.bootstrap(workspace, claude, codex).waitForFinished();
        ImportPlan plan;
        int imported = 0;
        const double scan = timeMs([&] { plan = service.scanImports().result(); });
        const double commit = timeMs([&] { imported = int(service.commitImport(plan.id).result().skills.size()); });
        scans.push_back(scan);
        commits.push_back(commit);
        imports.push_back(scan + commit);
        std::printf("round %d: %d candidates, %d imported; scan %.0f ms, commit %.0f ms, cp -a x4 + sync %.0f ms\n",
                    round + 1, int(plan.candidates.size()), imported, scan, commit, copies.back());
        std::fflush(stdout);
    }
    std::printf("N=%d: import (scan + commit) median %.0f ms (scan %.0f, commit %.0f); cp -a x4 + sync median %.0f ms; "
                "ratio %.2f\n",
                n, median(imports), median(scans), median(commits), median(copies), median(imports) / median(copies));
    return 0;
}
