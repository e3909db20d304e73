/*
 * Defines equality and hashing for the import types, and tells whether a plan still waits for
 * choices. Names, slugs, digests and reasons are compared with canonicallyEqual and hashed with
 * canonicalHash, while ids, enumerations and paths are compared exactly. Each qHash covers the
 * same fields as its operator==, and the two must change together: equal values with different
 * hashes would get lost in a QHash or QSet. A plan's hash is built from those of its candidates,
 * collisions and blocked imports.
 */
#include "ORUVENCore/Domain/ImportModels.h"

#include "ORUVENCore/Domain/TextRules.h"

#include <algorithm>

namespace oruven {

using TextRules::canonicalHash;
using TextRules::canonicallyEqual;
using TextRules::hashCombine;

bool ImportCandidate::operator==(const ImportCandidate &other) const
{
    // Folder locations are file-system paths: compared exactly.
    return id == other.id && canonicallyEqual(slug, other.slug) && source == other.source
        && canonicallyEqual(digest, other.digest) && classification == other.classification
        && sourceURL == other.sourceURL;
}

size_t qHash(const ImportCandidate &candidate, size_t seed)
{
    // The seed enters with the first field only; the later hashes are mixed into that result.
    size_t hash = qHash(candidate.id, seed);
    hash = hashCombine(hash, canonicalHash(candidate.slug));
    hash = hashCombine(hash, qHash(candidate.source));
    hash = hashCombine(hash, canonicalHash(candidate.digest));
    hash = hashCombine(hash, qHash(candidate.classification));
    return hashCombine(hash, ::qHash(candidate.sourceURL));
}

bool ImportCollision::operator==(const ImportCollision &other) const
{
    return id == other.id && canonicallyEqual(slug, other.slug) && claude == other.claude
        && codex == other.codex && choice == other.choice;
}

size_t qHash(const ImportCollision &collision, size_t seed)
{
    size_t hash = qHash(collision.id, seed);
    hash = hashCombine(hash, canonicalHash(collision.slug));
    hash = hashCombine(hash, qHash(collision.claude));
    hash = hashCombine(hash, qHash(collision.codex));
    // Whether a choice exists is mixed in before its value, so an open collision is hashed
    // differently from a decided one, whichever choice was made.
    hash = hashCombine(hash, size_t(collision.choice.has_value()));
    return collision.choice ? hashCombine(hash, qHash(*collision.choice)) : hash;
}

bool BlockedImport::operator==(const BlockedImport &other) const
{
    return source == other.source && canonicallyEqual(name, other.name)
        && canonicallyEqual(reason, other.reason);
}

size_t qHash(const BlockedImport &blocked, size_t seed)
{
    size_t hash = qHash(blocked.source, seed);
    hash = hashCombine(hash, canonicalHash(blocked.name));
    return hashCombine(hash, canonicalHash(blocked.reason));
}

qint64 ImportPlan::unresolvedCollisionCount() const
{
    // A choice that is set counts as resolved, whatever its value.
    return std::count_if(collisions.cbegin(), collisions.cend(),
                         [](const ImportCollision &collision) { return !collision.choice; });
}

bool ImportPlan::isReadyToCommit() const
{
    // True for a plan without collisions, as all_of holds on an empty range. This agrees with
    // unresolvedCollisionCount() being 0.
    return std::all_of(collisions.cbegin(), collisions.cend(),
                       [](const ImportCollision &collision) { return collision.choice.has_value(); });
}

bool ImportPlan::operator==(const ImportPlan &other) const
{
    // The lists are compared element by element in order, so the same candidates in another order
    // make a different plan.
    return id == other.id && revision == other.revision && candidates == other.candidates
        && collisions == other.collisions && blocked == other.blocked;
}

size_t qHash(const ImportPlan &plan, size_t seed)
{
    size_t hash = qHash(plan.id, seed);
    // The qHash overloads of this namespace hide the global ones from ordinary lookup, so the
    // global one is named explicitly.
    hash = hashCombine(hash, ::qHash(plan.revision));
    // Each list's size goes in ahead of its elements, which marks where one list stops and the
    // next begins, and lets an empty list count too.
    hash = hashCombine(hash, size_t(plan.candidates.size()));
    for (const ImportCandidate &candidate : plan.candidates)
        hash = hashCombine(hash, qHash(candidate));
    hash = hashCombine(hash, size_t(plan.collisions.size()));
    for (const ImportCollision &collision : plan.collisions)
        hash = hashCombine(hash, qHash(collision));
    hash = hashCombine(hash, size_t(plan.blocked.size()));
    for (const BlockedImport &blocked : plan.blocked)
        hash = hashCombine(hash, qHash(blocked));
    return hash;
}

} // namespace oruven
