#pragma once

namespace oruven {

// Qt Quick 6.4 reports every accessible item as enabled, whatever its
// `enabled`: a disabled button is announced as available. Installs, once, the
// accessibility of Qt Quick's items with one change: an item that is not
// enabled (itself or through an ancestor) is reported disabled and not
// focusable, and assistive technologies are told when that changes.
void installAccessibleItemStates();

} // namespace oruven
