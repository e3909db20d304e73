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

QMutex registryMutex;
QHash<QString, std::weak_ptr<WorkspaceLock>> &registry()
{
    static QHash<QString, std::weak_ptr<WorkspaceLock>> locks;
    return locks;
}

bool isPrivateFolder(const QString &path)
{
    struct stat info;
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
    const QString key = Sha256::hexDigest(fs::resolveExisting(workspace).toUtf8()).left(32);
    return fs::join(runtimeFolder(), QStringLiteral("oruven-workspace-%1.lock").arg(key));
}

std::shared_ptr<WorkspaceLock> WorkspaceLock::acquire(const QString &workspace)
{
    const QString path = lockFilePath(workspace);
    QMutexLocker locker(&registryMutex);
    if (std::shared_ptr<WorkspaceLock> held = registry().value(path).lock())
        return held;
    const int fd = fs::tryLockFile(path);
    if (fd < 0)
        throw ORUVENWorkspaceError::integrityFailure(
            QStringLiteral("Le workspace est déjà ouvert par une autre instance d’ORUVEN."));
    std::shared_ptr<WorkspaceLock> lock(new WorkspaceLock(path, fd));
    registry().insert(path, lock);
    return lock;
}

} // namespace oruven
