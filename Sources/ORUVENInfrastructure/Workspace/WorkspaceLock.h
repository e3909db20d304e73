#pragma once

#include <QString>

#include <atomic>
#include <memory>

namespace oruven {

// An exclusive lock on one workspace, held by this process for as long as a handle
// to it lives. Two locks are taken, each an flock on its own file:
// - acquire: a file in the user's runtime folder, named after a digest of the
//   link-resolved workspace path, taken before the workspace is touched;
// - acquireInside: the file ".oruven/lock" of the workspace itself, the same file
//   (device and inode) whatever path, runtime folder or session reaches it, taken
//   before anything of the workspace is read.
// Several services of one process share one handle of each; a child process made
// by fork shares none (it takes its own, which its parent's lock refuses).
class WorkspaceLock
{
public:
    ~WorkspaceLock();
    WorkspaceLock(const WorkspaceLock &) = delete;
    WorkspaceLock &operator=(const WorkspaceLock &) = delete;

    // Takes (or shares) the runtime lock. Another process holding it: integrityFailure
    // "Le workspace est déjà ouvert par une autre instance d’ORUVEN.".
    static std::shared_ptr<WorkspaceLock> acquire(const QString &workspace);
    // Takes (or shares) the lock on lockFile, a file inside the workspace, with the
    // same refusal.
    static std::shared_ptr<WorkspaceLock> acquireInside(const QString &lockFile);

    // $XDG_RUNTIME_DIR when usable, else a private folder of the user under /tmp.
    static QString runtimeFolder();
    static QString lockFilePath(const QString &workspace);

    const QString &path() const { return path_; }
    // True the first time it is asked only: the process has just taken the lock, so
    // nothing of this process works in the workspace yet.
    bool claimFirstUse() { return !used_.exchange(true); }

private:
    WorkspaceLock(QString path, int fd) : path_(std::move(path)), fd_(fd) {}
    QString path_;
    int fd_;
    std::atomic<bool> used_{false};
};

} // namespace oruven
