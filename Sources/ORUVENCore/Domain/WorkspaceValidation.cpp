/*
 * Decides whether a slug or a relative path is acceptable. For each rule one private function
 * returns the first violation it finds or none, and both public forms rest on it: the validate
 * functions throw the violation, the isValid functions reduce it to a bool. The two forms
 * therefore cannot disagree.
 */
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include "ORUVENCore/Domain/WorkspaceError.h"

#include <QStringView>

#include <optional>

namespace oruven::WorkspaceValidation {

namespace {

constexpr qsizetype kMaximumSlugLength = 80;

bool isSlugCharacter(QChar c) noexcept
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-';
}

std::optional<PathViolation> slugViolation(QStringView slug)
{
    if (slug.isEmpty())
        return PathViolation::empty;
    // Every character of a valid slug is one UTF-16 code unit, so a text
    // longer than 80 code units is either too long or holds a character
    // outside the allowed set; both are invalidSlug.
    if (slug.size() > kMaximumSlugLength)
        return PathViolation::invalidSlug;
    // front() and back() need a non-empty text, which the first test guarantees.
    if (slug.front() == u'-' || slug.back() == u'-')
        return PathViolation::invalidSlug;
    // The character loop below accepts each "-" by itself, so "a--b" has to be caught here.
    if (slug.contains(u"--"))
        return PathViolation::invalidSlug;
    for (QChar c : slug) {
        if (!isSlugCharacter(c))
            return PathViolation::invalidSlug;
    }
    return std::nullopt;
}

// The order of the tests decides which violation is reported: "/a/../b" is absolute, not
// parentTraversal.
std::optional<PathViolation> relativePathViolation(QStringView path)
{
    if (path.isEmpty())
        return PathViolation::empty;
    if (path.front() == u'/')
        return PathViolation::absolute;
    if (path.contains(QChar(u'\0')))
        return PathViolation::nullByte;
    // Whole components are compared, so "a..b" passes while "a/../b" does not.
    const auto components = path.split(u'/', Qt::KeepEmptyParts);
    for (QStringView component : components) {
        if (component == u"..")
            return PathViolation::parentTraversal;
    }
    // A second pass, so that ".." anywhere wins over the reserved name: ".oruven/../x" reports
    // parentTraversal.
    for (QStringView component : components) {
        if (component == u".oruven")
            return PathViolation::reserved;
    }
    return std::nullopt;
}

} // namespace

void validateSlug(const QString &slug)
{
    if (const auto violation = slugViolation(slug))
        throw ORUVENWorkspaceError::invalidPath(*violation);
}

void validateRelativePath(const QString &path)
{
    if (const auto violation = relativePathViolation(path))
        throw ORUVENWorkspaceError::invalidPath(*violation);
}

bool isValidSlug(const QString &slug)
{
    return !slugViolation(slug).has_value();
}

bool isValidRelativePath(const QString &path)
{
    return !relativePathViolation(path).has_value();
}

} // namespace oruven::WorkspaceValidation
