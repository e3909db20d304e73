/*
 * Computes the default workspace path from text alone.
 */
#include "DefaultWorkspaceLocator.h"

#include "FileSystem.h"

#include "ORUVENCore/Domain/ORUVENProduct.h"

namespace oruven {

QString DefaultWorkspaceLocator::defaultWorkspaceURL() const
{
    // A relative home resolves against the current folder.
    return fs::join(fs::standardize(homeDirectory), ORUVENProduct::name);
}

} // namespace oruven
