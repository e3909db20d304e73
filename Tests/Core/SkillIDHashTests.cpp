#include "ORUVENCore/Domain/SkillIDHash.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include <unordered_set>

namespace oruven {
namespace {

QUuid sequentialID(int n)
{
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// What a QHash or QSet of skill ids computes for `id`.
size_t containerHash(const QUuid &id, size_t seed)
{
    return QHashPrivate::calculateHash(id, seed);
}

TEST(SkillIDHashTest, ContainersHashAllSixteenBytes)
{
    const size_t seed = 0x5eed;
    const QUuid seventh = sequentialID(7);
    EXPECT_EQ(containerHash(seventh, seed), qHashBits(&seventh, 16, seed));
    // Ids whose words mirror each other, which a hash folding the words
    // together takes for one.
    const QUuid a(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const QUuid b(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const QUuid c(0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_NE(containerHash(a, seed), containerHash(b, seed));
    EXPECT_NE(containerHash(a, seed), containerHash(c, seed));
    EXPECT_NE(containerHash(b, seed), containerHash(c, seed));
}

TEST(SkillIDHashTest, SequentialIDsSpreadOverTheLowBits)
{
    // 20,000 ids that differ in their last digits only fill nearly all of
    // 2^16 low-bit buckets' share: a bucket index is taken from the low bits.
    constexpr int count = 20000;
    std::unordered_set<size_t> buckets;
    for (int n = 1; n <= count; ++n)
        buckets.insert(containerHash(sequentialID(n), 42) & 0xffff);
    // Random 16-bit values would leave about 15% of draws on a taken bucket.
    EXPECT_GT(buckets.size(), size_t(count * 0.8));
}

TEST(SkillIDHashTest, SetsOfSequentialIDsFindEveryID)
{
    QSet<QUuid> ids;
    for (int n = 1; n <= 5000; ++n)
        ids.insert(sequentialID(n));
    EXPECT_EQ(ids.size(), 5000);
    for (int n = 1; n <= 5000; ++n)
        ASSERT_TRUE(ids.contains(sequentialID(n))) << n;
    EXPECT_FALSE(ids.contains(sequentialID(5001)));
}

} // namespace
} // namespace oruven
