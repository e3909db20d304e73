/*
 * Sets up and winds down the one-thread executor, and supplies helpers the operations share: the
 * bootstrap check, the holding of folders, the current time and a fixed order for id sets.
 * Bootstrapped operations pass through requireConfiguration and then holdRoot before their own
 * work starts.
 */
#include "LocalWorkspaceService.h"

#include "FileSystem.h"

#include "ORUVENCore/Domain/Formats.h"

#include <algorithm>
#include <cerrno>

namespace oruven {

LocalWorkspaceService::LocalWorkspaceService()
{
    // A single thread runs the operations one at a time, so they can share the service's state
    // without locks. The negative timeout keeps that thread from expiring when idle.
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
}

LocalWorkspaceService::~LocalWorkspaceService()
{
    // Queued work captures this, so it has to finish before the members go away.
    pool_.waitForDone();
}

Configuration LocalWorkspaceService::requireConfiguration() const
{
    if (!configuration_)
        throw ORUVENWorkspaceError::notBootstrapped();
    return *configuration_;
}

void LocalWorkspaceService::rejectRootSymlink(const QString &path)
{
    // The item itself, not its target: a dangling link at a root is refused too.
    if (fs::linkStatus(path).kind == fs::Kind::symlink)
        throw ORUVENWorkspaceError::symlinkUnsupported(path);
}

std::shared_ptr<fs::HeldFolder> LocalWorkspaceService::holdRoot(const QString &path)
{
    try {
        return std::make_shared<fs::HeldFolder>(path);
    } catch (const PlatformError &error) {
        if (error.code() == ELOOP)
            throw ORUVENWorkspaceError::symlinkUnsupported(path);
        throw;
    }
}

QList<std::shared_ptr<fs::HeldFolder>> LocalWorkspaceService::holdFolders(const QStringList &paths)
{
    QList<std::shared_ptr<fs::HeldFolder>> held;
    for (const QString &path : paths) {
        try {
            held.append(std::make_shared<fs::HeldFolder>(path));
        } catch (const PlatformError &) {
        }
    }
    return held;
}

QDateTime LocalWorkspaceService::currentDate()
{
    return wholeSecondsUtc(QDateTime::currentDateTimeUtc());
}

QList<QUuid> LocalWorkspaceService::inUuidOrder(const QSet<QUuid> &ids)
{
    QList<QUuid> ordered(ids.cbegin(), ids.cend());
    // QSet iterates in no fixed order; sorting makes a batch run the same way each time.
    std::sort(ordered.begin(), ordered.end(),
              [](const QUuid &lhs, const QUuid &rhs) { return uuidText(lhs) < uuidText(rhs); });
    return ordered;
}

} // namespace oruven
