#pragma once

// What the benchmarks share: their command line, a private set of folders for one
// run, timing and the statistics they print.

#include "ORUVENInfrastructure/Workspace/FileSystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace oruven::bench {

//   <bench> [N ...] [--dir parent-folder] [--rounds R]
struct BenchArguments
{
    std::vector<int> sizes;          // the numbers of skills asked for, in order
    QString parent = QDir::tempPath();
    int rounds = 1;
};

inline BenchArguments parseBenchArguments(const QStringList &arguments, int defaultRounds)
{
    BenchArguments parsed;
    parsed.rounds = defaultRounds;
    const QStringList args = arguments.mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            parsed.parent = args[++i];
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            parsed.rounds = std::max(1, args[++i].toInt());
        else
            parsed.sizes.push_back(args[i].toInt());
    }
    return parsed;
}

// A workspace folder and two assistant folders (not created) inside a temporary
// folder of their own, which also takes the workspace lock. Everything goes with it.
class BenchFolders
{
public:
    // Answers nothing (and says why) when the folder cannot be made.
    static std::unique_ptr<BenchFolders> make(const QString &parent, const QString &tag)
    {
        std::unique_ptr<BenchFolders> folders(new BenchFolders(parent, tag));
        if (!folders->temporary_.isValid()) {
            std::fprintf(stderr, "cannot create a folder in %s\n", qPrintable(parent));
            return nullptr;
        }
        folders->root = fs::standardize(folders->temporary_.path());
        folders->workspace = folders->root + QStringLiteral("/workspace");
        folders->claude = folders->root + QStringLiteral("/claude");
        folders->codex = folders->root + QStringLiteral("/codex");
        qputenv("XDG_RUNTIME_DIR", folders->root.toUtf8());
        return folders;
    }
    ~BenchFolders()
    {
        if (!root.isEmpty())
            fs::removeTree(root);
    }
    BenchFolders(const BenchFolders &) = delete;
    BenchFolders &operator=(const BenchFolders &) = delete;

    // Leaves the removal to a detached `rm -rf`, for trees so big that removing them
    // (on a disk that discards every freed block) would take longer than the run.
    // Call it once the timings are all taken: the removal competes for the disk.
    void removeInBackground()
    {
        if (root.isEmpty())
            return;
        temporary_.setAutoRemove(false);
        if (!QProcess::startDetached(QStringLiteral("rm"), {QStringLiteral("-rf"), QStringLiteral("--"), root}))
            fs::removeTree(root);
        root.clear();
    }

    QString root, workspace, claude, codex;

private:
    BenchFolders(const QString &parent, const QString &tag)
        : temporary_(parent + QStringLiteral("/oruven-%1-bench-XXXXXX").arg(tag))
    {
    }
    QTemporaryDir temporary_;
};

// Runs a shell command in this process's run and answers its wall time in ms.
inline double timeCommand(const QString &command)
{
    QElapsedTimer timer;
    timer.start();
    const int status = std::system(command.toLocal8Bit().constData());
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (status != 0)
        std::fprintf(stderr, "command failed (%d): %s\n", status, qPrintable(command));
    return elapsed;
}

template <typename Body>
double timeMs(Body &&body)
{
    QElapsedTimer timer;
    timer.start();
    body();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double minimum(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace oruven::bench
