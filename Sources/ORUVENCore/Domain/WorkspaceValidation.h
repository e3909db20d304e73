#pragma once

#include <QString>

// The slug rule and the relative-path rule. Both leave the text unchanged and
// throw ORUVENWorkspaceError::invalidPath on refusal.
namespace oruven::WorkspaceValidation {

// 1 to 80 characters of a-z, 0-9 and "-", neither beginning nor ending with
// "-" and without "--". Throws invalidPath(empty) or invalidPath(invalidSlug).
void validateSlug(const QString &slug);

// A path relative to a skill folder that stays inside it and out of the
// metadata folder. Throws invalidPath with empty, absolute, nullByte,
// parentTraversal or reserved.
void validateRelativePath(const QString &path);

// Non-throwing forms of the same rules.
bool isValidSlug(const QString &slug);
bool isValidRelativePath(const QString &path);

} // namespace oruven::WorkspaceValidation
