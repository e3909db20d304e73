#pragma once

#include <QMetaType>
#include <QObject>
#include <QtGlobal>

namespace oruven {

// A half-open range of zero-based item positions.
struct ItemRange
{
    Q_GADGET
    Q_PROPERTY(qint64 lowerBound MEMBER lowerBound)
    Q_PROPERTY(qint64 upperBound MEMBER upperBound)

public:
    qint64 lowerBound = 0;
    qint64 upperBound = 0;

    qint64 count() const noexcept { return upperBound - lowerBound; }
    bool isEmpty() const noexcept { return upperBound == lowerBound; }
    bool operator==(const ItemRange &) const = default;
};

// Cuts a list of items into pages. Every value is safe for the whole range of
// qint64: nothing overflows.
class Pagination
{
    Q_GADGET
    Q_PROPERTY(qint64 itemCount READ itemCount CONSTANT)
    Q_PROPERTY(qint64 pageSize READ pageSize CONSTANT)
    Q_PROPERTY(qint64 page READ page CONSTANT)
    Q_PROPERTY(qint64 pageCount READ pageCount CONSTANT)
    Q_PROPERTY(oruven::ItemRange itemRange READ itemRange CONSTANT)
    Q_PROPERTY(qint64 firstItemNumber READ firstItemNumber CONSTANT)
    Q_PROPERTY(qint64 lastItemNumber READ lastItemNumber CONSTANT)
    Q_PROPERTY(bool hasPreviousPage READ hasPreviousPage CONSTANT)
    Q_PROPERTY(bool hasNextPage READ hasNextPage CONSTANT)

public:
    static constexpr qint64 defaultPageSize = 24;

    // itemCount below 0 becomes 0, pageSize below 1 becomes 1, and the page
    // is clamped to 1 ... pageCount.
    Pagination(qint64 itemCount, qint64 pageSize, qint64 requestedPage) noexcept;
    Pagination() noexcept : Pagination(0, defaultPageSize, 1) {}

    qint64 itemCount() const noexcept { return m_itemCount; }
    qint64 pageSize() const noexcept { return m_pageSize; }
    qint64 page() const noexcept { return m_page; }

    // At least 1: a list of no items has one page.
    qint64 pageCount() const noexcept;
    ItemRange itemRange() const noexcept;
    // One-based numbers of the first and last item shown; 0 for no items.
    qint64 firstItemNumber() const noexcept;
    qint64 lastItemNumber() const noexcept;
    bool hasPreviousPage() const noexcept { return m_page >= 2; }
    bool hasNextPage() const noexcept { return pageCount() > m_page; }

    bool operator==(const Pagination &) const = default;

private:
    qint64 m_itemCount;
    qint64 m_pageSize;
    qint64 m_page;
};

} // namespace oruven

Q_DECLARE_METATYPE(oruven::ItemRange)
Q_DECLARE_METATYPE(oruven::Pagination)
