/*
 * Turns an item count, a page size and a requested page into a valid page and its half-open range
 * of positions; the constructor clamps its arguments once, so the getters compute from stored
 * values without checking them.
 */
#include "ORUVENCore/Domain/Pagination.h"

#include <algorithm>

namespace oruven {

namespace {

// ceil(itemCount / pageSize), at least 1, without forming itemCount + pageSize.
constexpr qint64 pagesFor(qint64 itemCount, qint64 pageSize) noexcept
{
    const qint64 pages = itemCount / pageSize + (itemCount % pageSize != 0 ? 1 : 0);
    return std::max<qint64>(pages, 1);
}

} // namespace

// The page is clamped against the members set just before it, so m_itemCount and m_pageSize must
// stay declared ahead of m_page.
Pagination::Pagination(qint64 itemCount, qint64 pageSize, qint64 requestedPage) noexcept
    : m_itemCount(std::max<qint64>(itemCount, 0))
    , m_pageSize(std::max<qint64>(pageSize, 1))
    , m_page(std::clamp<qint64>(requestedPage, 1, pagesFor(m_itemCount, m_pageSize)))
{
}

qint64 Pagination::pageCount() const noexcept
{
    return pagesFor(m_itemCount, m_pageSize);
}

ItemRange Pagination::itemRange() const noexcept
{
    if (m_itemCount == 0)
        return {};
    // page <= pageCount, so (page - 1) * pageSize < itemCount: no overflow.
    const qint64 lower = (m_page - 1) * m_pageSize;
    // The last page may be short: 50 items, 24 per page, page 3 give 48 to 50.
    const qint64 upper = lower + std::min(m_pageSize, m_itemCount - lower);
    return {lower, upper};
}

qint64 Pagination::firstItemNumber() const noexcept
{
    const ItemRange range = itemRange();
    if (m_itemCount == 0 || range.isEmpty())
        return 0;
    return range.lowerBound + 1;
}

qint64 Pagination::lastItemNumber() const noexcept
{
    if (m_itemCount == 0)
        return 0;
    return itemRange().upperBound;
}

} // namespace oruven
