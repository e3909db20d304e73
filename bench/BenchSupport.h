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
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// ---- All-core floors ------------------------------------------------------------
//
// What the batch operations are measured against: the least a program can do to
// write the same bytes, on every core, with plain system calls (one open, read and
// close per file read; one open, write and close per file written; one mkdir per
// folder), and the same number of syncfs. Nothing is checked, digested or made
// atomic: no real operation can go below it.

inline int floorThreads()
{
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// Runs job(0) .. job(count - 1) on every core, each index once.
template <typename Job>
void onAllCores(qsizetype count, Job &&job)
{
    std::atomic<qsizetype> next{0};
    std::vector<std::thread> threads;
    const int width = int(std::min<qsizetype>(floorThreads(), std::max<qsizetype>(1, count)));
    for (int t = 0; t < width; ++t)
        threads.emplace_back([&] {
            for (qsizetype i = next++; i < count; i = next++)
                job(i);
        });
    for (std::thread &thread : threads)
        thread.join();
}

[[noreturn]] inline void floorFailed(const char *what, const std::string &path)
{
    std::fprintf(stderr, "floor: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    std::exit(2);
}

// One file read whole and written anew (0600).
inline void plainCopyFile(const std::string &from, const std::string &to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        floorFailed("open", from);
    std::string data;
    char buffer[64 * 1024];
    for (ssize_t got; (got = ::read(in, buffer, sizeof buffer)) != 0;) {
        if (got < 0)
            floorFailed("read", from);
        data.append(buffer, size_t(got));
    }
    ::close(in);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0)
        floorFailed("create", to);
    if (::write(out, data.data(), data.size()) != ssize_t(data.size()))
        floorFailed("write", to);
    ::close(out);
}

// A folder tree copied (folders 0700, regular files; hidden entries too).
inline void plainCopyTree(const std::string &from, const std::string &to)
{
    if (::mkdir(to.c_str(), 0700) != 0)
        floorFailed("mkdir", to);
    DIR *dir = ::opendir(from.c_str());
    if (!dir)
        floorFailed("opendir", from);
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const std::string source = from + '/' + entry->d_name;
        const std::string target = to + '/' + entry->d_name;
        if (entry->d_type == DT_DIR)
            plainCopyTree(source, target);
        else
            plainCopyFile(source, target);
    }
    ::closedir(dir);
}

// A folder tree removed (no link followed: the floors remove only what they made).
inline void plainRemoveTree(const std::string &path)
{
    if (DIR *dir = ::opendir(path.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            const std::string child = path + '/' + entry->d_name;
            if (entry->d_type == DT_DIR)
                plainRemoveTree(child);
            else if (::unlink(child.c_str()) != 0)
                floorFailed("unlink", child);
        }
        ::closedir(dir);
    }
    if (::rmdir(path.c_str()) != 0)
        floorFailed("rmdir", path);
}

inline void plainRename(const std::string &from, const std::string &to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        floorFailed("rename", from);
}

// syncfs of the file system holding path.
inline void plainSyncFileSystem(const QString &path)
{
    const std::string name = path.toStdString();
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0)
        floorFailed("syncfs", name);
    ::close(fd);
}

// The names in one folder (no "." nor "..").
inline std::vector<std::string> plainList(const QString &folder)
{
    std::vector<std::string> names;
    const std::string path = folder.toStdString();
    DIR *dir = ::opendir(path.c_str());
    if (!dir)
        floorFailed("opendir", path);
    while (const dirent *entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// Every entry of each source folder copied into its destination folder (made here,
// with its parents), one entry per job on every core.
// extraName, when not empty: each copied folder also gets that file, written new
// with extraBytes (the manifest an operation adds to what it copies).
struct FolderCopy
{
    QString from;   // the folder whose entries are copied
    QString to;     // made, with its missing parents
    std::string extraName;
    std::string extraBytes;
};

inline void plainWriteFile(const std::string &path, const std::string &bytes)
{
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0)
        floorFailed("create", path);
    if (::write(out, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        floorFailed("write", path);
    ::close(out);
}

inline void copyOnAllCores(const std::vector<FolderCopy> &copies)
{
    struct Job
    {
        std::string from, to;
        const FolderCopy *copy;
    };
    std::vector<Job> jobs;
    for (const FolderCopy &copy : copies) {
        fs::makeDirectories(copy.to, 0700);
        for (const std::string &name : plainList(copy.from))
            jobs.push_back({copy.from.toStdString() + '/' + name, copy.to.toStdString() + '/' + name, &copy});
    }
    onAllCores(qsizetype(jobs.size()), [&](qsizetype i) {
        const Job &job = jobs[size_t(i)];
        struct stat info;
        if (::lstat(job.from.c_str(), &info) != 0)
            floorFailed("lstat", job.from);
        if (!S_ISDIR(info.st_mode)) {
            plainCopyFile(job.from, job.to);
            return;
        }
        plainCopyTree(job.from, job.to);
        if (!job.copy->extraName.empty())
            plainWriteFile(job.to + '/' + job.copy->extraName, job.copy->extraBytes);
    });
}

// Trees removed on every core, one tree per job.
inline void removeOnAllCores(const std::vector<std::string> &trees)
{
    onAllCores(qsizetype(trees.size()), [&](qsizetype i) { plainRemoveTree(trees[size_t(i)]); });
}

} // namespace oruven::bench
