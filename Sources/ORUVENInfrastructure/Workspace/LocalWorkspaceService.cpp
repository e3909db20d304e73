#include "LocalWorkspaceService.h"

#include "FileSystem.h"

#include "ORUVENCore/Domain/Formats.h"

namespace oruven {

LocalWorkspaceService::LocalWorkspaceService()
{
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
}

LocalWorkspaceService::~LocalWorkspaceService()
{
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

QDateTime LocalWorkspaceService::currentDate()
{
    return wholeSecondsUtc(QDateTime::currentDateTimeUtc());
}

} // namespace oruven
