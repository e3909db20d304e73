#pragma once

// The hash of a skill id in every QHash and QSet of the program: all 16 bytes
// through qHashBits.
//
// Qt 6.4's own qHash(QUuid) XORs the id's words together, so that ids which
// differ in mirrored words hash equal and ids that differ only in their last
// digits (made by hand or by a script, any valid UUID is a valid skill id)
// collide in the low bits that pick a bucket: a set of such ids degrades to
// a list. A QUuid key is hashed through QHashPrivate::calculateHash, which is
// specialised here for QUuid. Every translation unit of the program sees this
// header before any other (the build includes it first), so that all of them
// hash ids alike.

#include <QHash>
#include <QUuid>

static_assert(sizeof(QUuid) == 16, "a QUuid is its 16 bytes");

namespace oruven {

inline size_t skillIDHash(const QUuid &id, size_t seed = 0) noexcept
{
    return qHashBits(&id, sizeof(QUuid), seed);
}

} // namespace oruven

namespace QHashPrivate {

template <>
inline size_t calculateHash<QUuid>(const QUuid &id, size_t seed)
{
    return oruven::skillIDHash(id, seed);
}

} // namespace QHashPrivate
