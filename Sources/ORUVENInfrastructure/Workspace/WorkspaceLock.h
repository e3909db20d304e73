#pragma once

#include <QString>

#include <memory>

namespace oruven {

// An exclusive lock on one workspace folder, held by this process for as long as a
// handle to it lives. The lock file lies outside the workspace, in the user's
// runtime folder, named after a digest of the link-resolved workspace path. Several
// services of one process share one handle.
class WorkspaceLock
{
public:
    ~WorkspaceLock();
    WorkspaceLock(const WorkspaceLock &) = delete;
    WorkspaceLock &operator=(const WorkspaceLock &) = delete;

    // Takes (or shares) the lock. Another process holding it: integrityFailure
    // "Le workspace est déjà ouvert par une autre instance d’ORUVEN.".
    static std::shared_ptr<WorkspaceLock> acquire(const QString &workspace);

    // $XDG_RUNTIME_DIR when usable, else a private folder of the user under /tmp.
    static QString runtimeFolder();
    static QString lockFilePath(const QString &workspace);

    const QString &path() const { return path_; }

private:
    WorkspaceLock(QString path, int fd) : path_(std::move(path)), fd_(fd) {}
    QString path_;
    int fd_;
};

} // namespace oruven
