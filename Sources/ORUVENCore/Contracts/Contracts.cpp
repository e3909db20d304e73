/*
 * Defines the virtual destructors of the two interfaces in one place.
 */
#include "ORUVENCore/Contracts/WorkspaceLocating.h"
#include "ORUVENCore/Contracts/WorkspaceServicing.h"

namespace oruven {

WorkspaceLocating::~WorkspaceLocating() = default;
WorkspaceServicing::~WorkspaceServicing() = default;

} // namespace oruven
