/*
 * Gives one process exclusive use of a workspace through two file locks, and lets services inside
 * that process share them. Both acquire calls look in a registry, guarded by one mutex, for a live
 * handle before they try to lock. The registry keeps only weak references, so a lock ends with its
 * last outside handle. The runtime lock is keyed by its path, the inner one by device and inode.
 */
#include "WorkspaceLock.h"

#include "FileSystem.h"
#include "PlatformError.h"
#include "Sha256.h"

#include "ORUVENCore/Domain/WorkspaceError.h"

#include <QHash>
#include <QMutex>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace oruven {

namespace {

const QString alreadyOpen = QStringLiteral("Le workspace est déjà ouvert par une autre instance d’ORUVEN.");

// The locks this process holds, by lock file (its path, or its device and inode),
// with the process that took each: after a fork, the child's copy of the table
// names its parent's locks, which the child does not hold.
struct Held
{
    std::weak_ptr<WorkspaceLock> lock;
    pid_t owner = 0;
};
QMutex registryMutex;
QHash<QString, Held> &registry()
{
    static QHash<QString, Held> locks;
    return locks;
}

std::shared_ptr<WorkspaceLock> heldByThisProcess(const QString &key)
{
    const auto it = registry().constFind(key);
    if (it == registry().constEnd() || it->owner != ::getpid())
        return nullptr;
    // Gives null once the last handle is gone; the caller then locks anew and its insert replaces
    // the stale entry.
    return it->lock.lock();
}

bool isPrivateFolder(const QString &path)
{
    struct stat info;
    // lstat does not follow links, so a symlink to a directory fails the S_ISDIR test.
    if (::lstat(path.toUtf8().constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

} // namespace

WorkspaceLock::~WorkspaceLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString WorkspaceLock::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.startsWith(QLatin1Char('/')) && isPrivateFolder(runtime))
        return fs::standardize(runtime);
    const QString fallback = QStringLiteral("/tmp/oruven-runtime-%1").arg(::getuid());
    if (fs::linkStatus(fallback).kind == fs::Kind::none) {
        try {
            fs::makeDirectory(fallback, 0700);
        } catch (const PlatformError &error) {
            // EEXIST means something appeared there since the check above; the ownership test
            // below decides whether it is usable.
            if (error.code() != EEXIST)
                throw;
        }
    }
    if (!isPrivateFolder(fallback))
        throw PlatformError::fromErrno(EPERM, QStringLiteral("lock"), fallback);
    return fallback;
}

QString WorkspaceLock::lockFilePath(const QString &workspace)
{
    // Links are resolved first, so a workspace reached through a symlink gets the same lock name.
    const QString key = Sha256::hexDigest(fs::resolveExisting(workspace).toUtf8()).left(32);
    return fs::join(runtimeFolder(), QStringLiteral("oruven-workspace-%1.lock").arg(key));
}

std::shared_ptr<WorkspaceLock> WorkspaceLock::acquire(const QString &workspace)
{
    const QString path = lockFilePath(workspace);
    // Held from lookup to insert, so two threads cannot both miss the entry and compete for the
    // file.
    QMutexLocker locker(&registryMutex);
    if (std::shared_ptr<WorkspaceLock> held = heldByThisProcess(path))
        return held;
    const int fd = fs::tryLockFile(path);
    if (fd < 0)
        throw ORUVENWorkspaceError::integrityFailure(alreadyOpen);
    std::shared_ptr<WorkspaceLock> lock(new WorkspaceLock(path, fd));
    registry().insert(path, Held{lock, ::getpid()});
    return lock;
}

std::shared_ptr<WorkspaceLock> WorkspaceLock::acquireInside(const QString &lockFile)
{
    QMutexLocker locker(&registryMutex);
    const int fd = fs::openLockFile(lockFile);
    // Owns the descriptor from here on, so each throw below closes it.
    std::shared_ptr<WorkspaceLock> lock(new WorkspaceLock(lockFile, fd));
    struct stat info;
    if (::fstat(fd, &info) != 0)
        throw PlatformError::fromErrno(errno, QStringLiteral("lock"), lockFile);
    // Keyed by the file itself: another path to the same workspace finds it.
    const QString key = QStringLiteral("inode:%1:%2").arg(quint64(info.st_dev)).arg(quint64(info.st_ino));
    // Must come before tryLock: flock treats a second open of the file as a rival, even within one
    // process.
    if (std::shared_ptr<WorkspaceLock> held = heldByThisProcess(key))
        return held;   // the new descriptor closes with `lock`
    if (!fs::tryLock(fd, lockFile))
        throw ORUVENWorkspaceError::integrityFailure(alreadyOpen);
    registry().insert(key, Held{lock, ::getpid()});
    return lock;
}

} // namespace oruven
