#pragma once

#include "ORUVENCore/Domain/Pagination.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

// The library screen's pure rules: the library order, the page of 24 and its
// category sections, the drag payload, the selection and the screen's texts.
namespace oruven::library {

inline constexpr qint64 pageSize = 24;

// "oruven-skills:", the drag payload's prefix.
QString payloadPrefix();

// Dropped texts larger than this (in UTF-16 code units, all items together)
// are refused unread: a drop from another application may carry anything.
inline constexpr qsizetype payloadCap = 16 * 1024 * 1024;

// --- Library order -------------------------------------------------------------

// The place of every skill of an overview in the library order, computed once
// per overview: the sort keys are made once, so that ordering a filtered list
// is an integer sort. Ranks are distinct, so equal keys keep the overview's
// order (the sort is stable).
class LibraryOrder
{
public:
    LibraryOrder() = default;
    LibraryOrder(const QList<SkillSummary> &skills, const QList<SkillCategory> &categories);

    // `skills` (a subset of the overview's, in its order) in library order:
    // by category position (only when `byCategory`), then display name, then
    // slug, each in the standard order. Skills the overview did not hold go
    // last, in their given order.
    QList<SkillSummary> ordered(const QList<SkillSummary> &skills, bool byCategory) const;
    // Makes both orders of the whole overview now rather than when first
    // asked (for an order made off the main thread).
    void prepareWholeOrders() const;

private:
    struct Keys;
    const QHash<QUuid, qsizetype> &ranks(bool byCategory) const;
    QList<SkillSummary> orderedCopy(const QList<SkillSummary> &skills, bool byCategory) const;

    // Made with the order; the ranks without positions only when first asked.
    std::shared_ptr<Keys> m_keys;
    QHash<QUuid, qsizetype> m_withCategory;
    mutable std::optional<QHash<QUuid, qsizetype>> m_byName;
};

// The category position of the library order: the index of `categoryID` in
// `categories` (exact text); an id missing from the list counts as after
// every position, but right after the category that the library falls back
// to ("other") when the list holds it, so that such skills and those of
// "other" form one run. Positions are doubled to leave that room.
qint64 categoryPosition(const QString &categoryID, const QList<SkillCategory> &categories);

// --- Page and sections -----------------------------------------------------------

// One category section of a page.
struct SkillGroup
{
    SkillCategory category;
    QList<SkillSummary> skills; // never empty
    qsizetype totalCount = 0;   // this section's skills over every page

    bool operator==(const SkillGroup &) const = default;
};

struct SkillPage
{
    Pagination pagination;
    QList<SkillSummary> skills; // the page's slice, in library order
    QList<SkillGroup> groups;   // in category-list order

    bool operator==(const SkillPage &) const = default;
};

// The category a skill of `categoryID` shows in: the listed one, else the
// list's "other", else the built-in "other" (as the model's category lookup).
SkillCategory sectionCategory(const QString &categoryID, const QList<SkillCategory> &categories);

// Cuts `ordered` (in library order) into the requested page and its sections.
// A skill whose category the list lacks shows in the section of the category
// it falls back to, counted in that section's total.
SkillPage skillPage(const QList<SkillSummary> &ordered, const QList<SkillCategory> &categories,
                    qint64 requestedPage);

// --- Texts ---------------------------------------------------------------------

// "1–24 sur 25" (each number as formattedCount writes it), "0–0 sur 0" for no item.
QString rangeText(const Pagination &pagination);
// "Page 1 sur 2" (plain digits).
QString pageText(const Pagination &pagination);
// "Design, 3 compétences": the plural for every count.
QString sectionAccessibleName(const QString &categoryName, qsizetype totalCount);
// "1 sélectionnée" / "3 sélectionnées".
QString selectionCounterText(qsizetype count);
// The trash confirmation's title for a selection of `count` skills.
QString massTrashTitle(qsizetype count);
QString maturityLabel(Maturity maturity);
QString syncLabel(SyncState state);
// The card's accessibility label: name, category name, sync label.
QString cardAccessibleName(const QString &displayName, const QString &categoryName, SyncState state);
// Upper-casing of labels: the Unicode default mapping, whatever the locale.
QString upperLabel(const QString &text);

// --- Page layout -------------------------------------------------------------------

// Where the page's cards stand: each section a header (when shown) and a grid
// of cells in as many columns of 182 to 224 points, 14 apart, as `width`
// holds; rows `cardHeight` tall, 16 apart; a shown header 24 tall and 14
// above its grid; sections 32 apart.
struct PageLayout
{
    int columns = 1;
    qreal cellWidth = 0;
    // Each card's top-left corner, section after section; a section's first
    // card stands in the first column, its header (if any) 38 above it.
    QList<QPointF> cells;
    qreal height = 0;
};
inline constexpr qreal sectionHeaderHeight = 24;
inline constexpr qreal sectionHeaderGap = 14;
PageLayout pageLayout(const QList<qsizetype> &sectionSizes, const QList<bool> &showsHeaders, qreal width,
                      qreal cardHeight);

// --- Selection and drag payload ----------------------------------------------------

// True when the select-all button empties the selection (the selection holds
// as many ids as there are filtered skills), false when it selects them all.
bool selectAllClears(qsizetype selectedCount, qsizetype filteredCount);

// The payload of the card of `id`: every selected id when selecting and the
// card is selected, else `id` alone; upper-case texts in ascending order.
QString encodedSkillIDs(const QUuid &id, bool isSelecting, const QSet<QUuid> &selected);
// The payload naming `ids`.
QString encodedPayload(const QSet<QUuid> &ids);
// `ids` in the payload's order (that of their upper-case texts).
QList<QUuid> sortedForPayload(const QSet<QUuid> &ids);
// The payload naming `sorted`, already in the payload's order.
QString encodedPayload(const QList<QUuid> &sorted);

// The ids named by dropped texts: only items beginning with the prefix count;
// each part between commas must be a 36-character 8-4-4-4-12 hexadecimal UUID
// text, anything else is skipped. None when no id was read, or when the texts
// together exceed payloadCap (then they are not read at all).
std::optional<QSet<QUuid>> decodedSkillIDs(const QStringList &items);

} // namespace oruven::library
