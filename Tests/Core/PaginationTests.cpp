/*
 * Runs a page calculation through a table of item counts, page sizes and requested pages, and
 * compares all derived values with written-out results. Out-of-range input is expected to be
 * clamped instead of rejected, and the table reaches to both ends of the 64-bit range. Two further
 * tests fix the default page size and show that equality works on the clamped values.
 */
#include "TestSupport.h"

#include "ORUVENCore/Domain/Pagination.h"

#include <limits>

namespace oruven {
namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The three inputs are raw and may be out of range. Lower and upper form a zero-based range that
// excludes its upper end, while first and last count from one: 50 items in pages of 24 give page 3
// the range 48 to 50 and the item numbers 49 to 50.
struct PageCase
{
    const char *label;
    qint64 itemCount, pageSize, requestedPage;
    // expectations
    qint64 count, size, page, pageCount, lower, upper, first, last;
    bool previous, next;
};

void PrintTo(const PageCase &c, std::ostream *os) { *os << c.label; }

class PaginationTable : public ::testing::TestWithParam<PageCase>
{
};

// Count, size and page are read back as well, because they must return the clamped values and not
// the arguments.
TEST_P(PaginationTable, ComputesEveryProperty)
{
    const PageCase &c = GetParam();
    const Pagination p(c.itemCount, c.pageSize, c.requestedPage);
    EXPECT_EQ(p.itemCount(), c.count);
    EXPECT_EQ(p.pageSize(), c.size);
    EXPECT_EQ(p.page(), c.page);
    EXPECT_EQ(p.pageCount(), c.pageCount);
    EXPECT_EQ(p.itemRange().lowerBound, c.lower);
    EXPECT_EQ(p.itemRange().upperBound, c.upper);
    EXPECT_EQ(p.firstItemNumber(), c.first);
    EXPECT_EQ(p.lastItemNumber(), c.last);
    EXPECT_EQ(p.hasPreviousPage(), c.previous);
    EXPECT_EQ(p.hasNextPage(), c.next);
}

// An empty list still has one page, with the range 0 to 0 and the item numbers 0 and 0. A count of
// -5 becomes 0, and a size of 0 becomes 1. kMax is odd and so no multiple of 24, hence kMax / 24 +
// 1 pages. Multiplying that page number by 24 would overflow, as would adding the page size to
// kMax before dividing, so the upper end must be found another way.
INSTANTIATE_TEST_SUITE_P(
    Table, PaginationTable,
    ::testing::Values(
        //        label                      items size  req   count size page pages lower upper first last  prev   next
        PageCase{"empty list", 0, 24, 5, 0, 24, 1, 1, 0, 0, 0, 0, false, false},
        PageCase{"last partial page", 50, 24, 3, 50, 24, 3, 3, 48, 50, 49, 50, true, false},
        PageCase{"page 0 raised", 50, 24, 0, 50, 24, 1, 3, 0, 24, 1, 24, false, true},
        PageCase{"page 99 lowered", 50, 24, 99, 50, 24, 3, 3, 48, 50, 49, 50, true, false},
        PageCase{"middle page", 50, 24, 2, 50, 24, 2, 3, 24, 48, 25, 48, true, true},
        PageCase{"exact two pages", 48, 24, 2, 48, 24, 2, 2, 24, 48, 25, 48, true, false},
        PageCase{"one more item", 49, 24, 3, 49, 24, 3, 3, 48, 49, 49, 49, true, false},
        PageCase{"negative inputs", -5, 0, -1, 0, 1, 1, 1, 0, 0, 0, 0, false, false},
        PageCase{"single item", 1, 24, 1, 1, 24, 1, 1, 0, 1, 1, 1, false, false},
        // Extremes: no arithmetic may overflow.
        PageCase{"max items, page size 1, last page", kMax, 1, kMax, kMax, 1, kMax, kMax, kMax - 1, kMax, kMax, kMax, true, false},
        PageCase{"max items, default size, max page", kMax, 24, kMax, kMax, 24, kMax / 24 + 1, kMax / 24 + 1,
                 (kMax / 24) * 24, kMax, (kMax / 24) * 24 + 1, kMax, true, false},
        PageCase{"max items, max size", kMax, kMax, kMax, kMax, kMax, 1, 1, 0, kMax, 1, kMax, false, false},
        PageCase{"one item, max size", 1, kMax, 1, 1, kMax, 1, 1, 0, 1, 1, 1, false, false},
        PageCase{"max - 1 items, max size", kMax - 1, kMax, 2, kMax - 1, kMax, 1, 1, 0, kMax - 1, 1, kMax - 1, false, false},
        PageCase{"max items, size max - 1, page 2", kMax, kMax - 1, 2, kMax, kMax - 1, 2, 2, kMax - 1, kMax, kMax, kMax, true, false},
        PageCase{"minimum inputs", kMin, kMin, kMin, 0, 1, 1, 1, 0, 0, 0, 0, false, false},
        PageCase{"max items, first page", kMax, 24, kMin, kMax, 24, 1, kMax / 24 + 1, 0, 24, 1, 24, false, true}));

TEST(Pagination, DefaultPageSizeIs24)
{
    EXPECT_EQ(Pagination::defaultPageSize, 24);
}

TEST(Pagination, ValuesClampedToTheSamePageAreEqual)
{
    // 50 items in pages of 24 make 3 pages, so requests for 7 and 9 both become page 3.
    EXPECT_EQ(Pagination(50, 24, 7), Pagination(50, 24, 9));
    EXPECT_NE(Pagination(50, 24, 1), Pagination(50, 24, 2));
    // Both show items 1 to 24 on page 1, yet the differing item counts keep them unequal.
    EXPECT_NE(Pagination(49, 24, 1), Pagination(50, 24, 1));
}

} // namespace
} // namespace oruven
