/*
 * Holds the rules of the library page as functions apart from its models: the order of skills,
 * their split into pages and sections, the card grid, the French labels and the text payload that
 * carries skill ids. LibraryOrder ranks the whole overview once and then orders any list of its
 * skills by looking the ranks up. An ordered list goes to skillPage, which cuts out one page and
 * groups it by section, and pageLayout turns section sizes into card positions. The payload
 * functions write ids as prefixed text and read them back, so both sides must keep the same prefix
 * and id form.
 */
#include "LibraryRules.h"

#include "ORUVENApp/App/FrenchNumbers.h"
#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace oruven::library {

namespace {

// The id of the listed category that takes in skills whose own category is not in the list.
const QString kOther = QStringLiteral("other");

} // namespace

// Written by the encoders and required by decodedSkillIDs, which ignores items that do not start
// with it.
QString payloadPrefix()
{
    return QStringLiteral("oruven-skills:");
}

// Listed categories take even numbers, leaving the odd ones free for unlisted ids, which go just
// after "other". With the list a, other, b, the results are a 0, other 2, an unlisted id 3 and b
// 4. Without "other", unlisted ids go last.
qint64 categoryPosition(const QString &categoryID, const QList<SkillCategory> &categories)
{
    qsizetype otherIndex = -1;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        if (categories.at(i).id == categoryID)
            return 2 * static_cast<qint64>(i);
        if (categories.at(i).id == kOther)
            otherIndex = i;
    }
    if (otherIndex >= 0)
        return 2 * static_cast<qint64>(otherIndex) + 1;
    return std::numeric_limits<qint64>::max();
}

// The keys of the library order, one entry per skill of the overview. Sort
// keys compare as bytes, so the comparison is a strict weak ordering whatever
// the texts are (collator ties, equal names and slugs), as std::stable_sort
// requires. A slug's key is made only when two names tie.
struct LibraryOrder::Keys
{
    QList<SkillSummary> skills;
    // The whole list in library order, with and without category positions,
    // made when first asked.
    std::optional<QList<SkillSummary>> allByCategory, allByName;
    // This list and the two below run parallel to skills: entry i belongs to skill i.
    std::vector<qint64> positions;
    std::vector<std::optional<QCollatorSortKey>> names;
    std::vector<std::optional<QCollatorSortKey>> slugs;

    // Fills the slot on first use, so the sort in ranks writes to slugs while it compares.
    const QCollatorSortKey &slug(qsizetype i)
    {
        auto &key = slugs[static_cast<size_t>(i)];
        if (!key)
            key = TextRules::standardCollator().sortKey(skills.at(i).slug);
        return *key;
    }

    // Sorts indexes rather than skills, then turns the order round into a table from id to place,
    // 0 being first. Skills that tie on position, name and slug keep their order in the overview.
    QHash<QUuid, qsizetype> ranks(bool byCategory)
    {
        std::vector<qsizetype> order(static_cast<size_t>(skills.size()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const auto ua = static_cast<size_t>(a);
            const auto ub = static_cast<size_t>(b);
            if (byCategory && positions[ua] != positions[ub])
                return positions[ua] < positions[ub];
            if (const int byName = names[ua]->compare(*names[ub]); byName != 0)
                return byName < 0;
            return slug(a).compare(slug(b)) < 0;
        });
        QHash<QUuid, qsizetype> result;
        result.reserve(skills.size());
        for (size_t rank = 0; rank < order.size(); ++rank)
            result.insert(skills.at(order[rank]).id, static_cast<qsizetype>(rank));
        return result;
    }
};

// Prepares the sort keys and the ranking by category at once; the ranking by name alone waits
// until it is asked for.
LibraryOrder::LibraryOrder(const QList<SkillSummary> &skills, const QList<SkillCategory> &categories)
    : m_keys(std::make_shared<Keys>())
{
    Keys &keys = *m_keys;
    // Shares the caller's list data without copying the skills. Holding it also keeps that data
    // alive, which the address comparison in ordered depends on.
    keys.skills = skills;
    keys.positions.reserve(static_cast<size_t>(skills.size()));
    keys.slugs.resize(static_cast<size_t>(skills.size()));
    QHash<QString, qint64> positions;
    for (const SkillSummary &skill : skills) {
        // Many skills share few categories, so each category id is searched in the list once and
        // then remembered.
        auto found = positions.constFind(skill.category);
        if (found == positions.cend())
            found = positions.insert(skill.category, categoryPosition(skill.category, categories));
        keys.positions.push_back(*found);
    }
    // Sort keys are pure: large overviews make them in slices on the pool's
    // threads, each with its own collator.
    keys.names.resize(static_cast<size_t>(skills.size()));
    constexpr qsizetype slice = 512;
    QList<qsizetype> starts;
    // With 1300 skills the starts are 0, 512 and 1024, and the last slice ends at 1300. Up to 512
    // skills make a single slice, done on the calling thread.
    for (qsizetype start = 0; start < skills.size(); start += slice)
        starts.append(start);
    std::optional<QCollatorSortKey> *names = keys.names.data();
    auto makeSlice = [&](qsizetype start) {
        const QCollator &collator = TextRules::standardCollator();
        const qsizetype end = std::min(skills.size(), start + slice);
        for (qsizetype i = start; i < end; ++i)
            names[i].emplace(collator.sortKey(skills.at(i).displayName));
    };
    if (starts.size() > 1)
        QtConcurrent::blockingMap(starts, makeSlice);
    else if (!starts.isEmpty())
        makeSlice(starts.constFirst());
    m_withCategory = keys.ranks(true);
}

// The ranking by name is made at the first request and kept. An order without keys gives an empty
// table, under which orderedCopy leaves its input as it is.
const QHash<QUuid, qsizetype> &LibraryOrder::ranks(bool byCategory) const
{
    if (byCategory)
        return m_withCategory;
    if (!m_byName)
        m_byName = m_keys ? m_keys->ranks(false) : QHash<QUuid, qsizetype>();
    return *m_byName;
}

// Does the sorting ahead of time: later calls of ordered with the overview's own list return the
// stored results.
void LibraryOrder::prepareWholeOrders() const
{
    if (!m_keys)
        return;
    (void)ordered(m_keys->skills, true);
    (void)ordered(m_keys->skills, false);
}

QList<SkillSummary> LibraryOrder::ordered(const QList<SkillSummary> &skills, bool byCategory) const
{
    // The overview's own list (no filter keeps fewer skills) is ordered once
    // and shared.
    if (m_keys && !skills.isEmpty() && skills.size() == m_keys->skills.size()
        && skills.constData() == m_keys->skills.constData()) {
        std::optional<QList<SkillSummary>> &all = byCategory ? m_keys->allByCategory : m_keys->allByName;
        if (!all)
            all = orderedCopy(skills, byCategory);
        return *all;
    }
    return orderedCopy(skills, byCategory);
}

// Sorts pairs of rank and input index. Ids missing from the table get the largest rank and go
// last, and the index breaks ties, so they keep their input order. Ranks 5, missing, 2 give the
// input indexes 2, 0, 1.
QList<SkillSummary> LibraryOrder::orderedCopy(const QList<SkillSummary> &skills, bool byCategory) const
{
    const QHash<QUuid, qsizetype> &table = ranks(byCategory);
    const qsizetype unknown = std::numeric_limits<qsizetype>::max();
    std::vector<std::pair<qsizetype, qsizetype>> keyed; // (rank, input index)
    keyed.reserve(static_cast<size_t>(skills.size()));
    for (qsizetype i = 0; i < skills.size(); ++i)
        keyed.emplace_back(table.value(skills.at(i).id, unknown), i);
    std::sort(keyed.begin(), keyed.end());
    QList<SkillSummary> result;
    result.reserve(skills.size());
    for (const auto &entry : keyed)
        result.append(skills.at(entry.second));
    return result;
}

// The category itself if it is listed, otherwise the listed "other", otherwise the last built-in
// category. An unlisted id therefore always finds a section.
SkillCategory sectionCategory(const QString &categoryID, const QList<SkillCategory> &categories)
{
    const SkillCategory *other = nullptr;
    for (const SkillCategory &category : categories) {
        if (category.id == categoryID)
            return category;
        if (category.id == kOther)
            other = &category;
    }
    return other ? *other : SkillCategory::defaults().constLast();
}

// Expects skills already in library order and keeps that order within each group. Groups follow
// the category list, and a section with no skill on this page gets none.
SkillPage skillPage(const QList<SkillSummary> &ordered, const QList<SkillCategory> &categories,
                    qint64 requestedPage)
{
    SkillPage page;
    page.pagination = Pagination(ordered.size(), pageSize, requestedPage);
    const ItemRange range = page.pagination.itemRange();
    page.skills = ordered.mid(static_cast<qsizetype>(range.lowerBound), static_cast<qsizetype>(range.count()));
    if (page.skills.isEmpty())
        return page;

    // The section of each category id met, looked up once per id.
    QHash<QString, QString> sectionOf;
    // The reference points into the hash and holds only until the next insertion, so callers use
    // it at once.
    auto sectionID = [&](const QString &categoryID) -> const QString & {
        auto found = sectionOf.constFind(categoryID);
        if (found == sectionOf.cend())
            found = sectionOf.insert(categoryID, sectionCategory(categoryID, categories).id);
        return *found;
    };
    QHash<QString, qsizetype> totals;
    // Counts over all the pages, so that a section split between pages shows its full total: 12
    // cards here out of 30 still give 30.
    for (const SkillSummary &skill : ordered)
        ++totals[sectionID(skill.category)];
    QHash<QString, QList<SkillSummary>> members;
    for (const SkillSummary &skill : page.skills)
        members[sectionID(skill.category)].append(skill);

    // Removing the members once they are grouped keeps a category listed twice from making two
    // groups, and leaves behind only those without a listed section.
    auto addGroup = [&](const SkillCategory &category) {
        const auto found = members.constFind(category.id);
        if (found == members.cend())
            return;
        page.groups.append(SkillGroup{category, *found, totals.value(category.id, found->size())});
        members.remove(category.id);
    };
    for (const SkillCategory &category : categories)
        addGroup(category);
    // Without "other" in the list, skills of unlisted categories gather in a
    // trailing section of the built-in one.
    if (!members.isEmpty())
        addGroup(SkillCategory::defaults().constLast());
    return page;
}

QString rangeText(const Pagination &pagination)
{
    return QStringLiteral("%1\u2013%2 sur %3")
        .arg(formattedCount(pagination.firstItemNumber()), formattedCount(pagination.lastItemNumber()),
             formattedCount(pagination.itemCount()));
}

QString pageText(const Pagination &pagination)
{
    return QStringLiteral("Page %1 sur %2").arg(pagination.page()).arg(pagination.pageCount());
}

QString sectionAccessibleName(const QString &categoryName, qsizetype totalCount)
{
    return QStringLiteral("%1, %2 compétences").arg(categoryName).arg(totalCount);
}

// One has its own wording, as the French agreement changes with the plural.
QString selectionCounterText(qsizetype count)
{
    if (count == 1)
        return QStringLiteral("1 sélectionnée");
    return QStringLiteral("%1 sélectionnées").arg(count);
}

QString massTrashTitle(qsizetype count)
{
    if (count == 1)
        return QStringLiteral("Placer cette compétence dans la corbeille ?");
    return QStringLiteral("Placer %1 compétences dans la corbeille ?").arg(count);
}

// The switch has no default, which lets compilers warn when a new value lacks a label. A value
// outside the enum gives an empty text.
QString maturityLabel(Maturity maturity)
{
    switch (maturity) {
    case Maturity::draft:
        return QStringLiteral("Brouillon");
    case Maturity::ready:
        return QStringLiteral("Prête");
    case Maturity::active:
        return QStringLiteral("Active");
    case Maturity::obsolete:
        return QStringLiteral("Archivée");
    }
    return {};
}

QString syncLabel(SyncState state)
{
    switch (state) {
    case SyncState::unknown:
        return QStringLiteral("État inconnu");
    case SyncState::inSync:
        return QStringLiteral("À jour");
    case SyncState::drifted:
        return QStringLiteral("Mise à jour nécessaire");
    case SyncState::missing:
        return QStringLiteral("À reconnecter");
    case SyncState::failed:
        return QStringLiteral("À réparer");
    }
    return {};
}

// Joined piece by piece rather than through arg, so a percent sign in a name stays plain text.
QString cardAccessibleName(const QString &displayName, const QString &categoryName, SyncState state)
{
    return displayName + QStringLiteral(", ") + categoryName + QStringLiteral(", ") + syncLabel(state);
}

QString upperLabel(const QString &text)
{
    // QString::toUpper applies the Unicode default mapping (no locale).
    return text.toUpper();
}

// Lays the sections out from top to bottom and returns one position per card, in a single list
// that runs through the sections in order. The caller matches cards to positions by counting.
PageLayout pageLayout(const QList<qsizetype> &sectionSizes, const QList<bool> &showsHeaders, qreal width,
                      qreal cardHeight)
{
    constexpr qreal minimumCell = 182, maximumCell = 224, columnGap = 14, rowGap = 16, sectionGap = 32;
    PageLayout layout;
    width = std::max<qreal>(0, width);
    cardHeight = std::max<qreal>(0, cardHeight);
    // n columns need n cells and n - 1 gaps; adding one gap to the width makes that a plain
    // division. A width of 800 gives 814 / 196, so 4 columns. A narrower page than one cell still
    // gets 1.
    layout.columns = std::max(1, int(std::floor((width + columnGap) / (minimumCell + columnGap))));
    // The columns share what the gaps leave: (800 - 42) / 4 = 189.5. Above the maximum, the rest
    // of the width stays empty.
    layout.cellWidth = std::max<qreal>(0, std::min(maximumCell, (width - (layout.columns - 1) * columnGap) / layout.columns));
    qreal top = 0;
    for (qsizetype s = 0; s < sectionSizes.size(); ++s) {
        if (s > 0)
            top += sectionGap;
        // A section beyond the end of showsHeaders counts as having no header.
        if (s < showsHeaders.size() && showsHeaders.at(s))
            top += sectionHeaderHeight + sectionHeaderGap;
        const qsizetype count = std::max<qsizetype>(0, sectionSizes.at(s));
        for (qsizetype i = 0; i < count; ++i)
            layout.cells.append(QPointF((i % layout.columns) * (layout.cellWidth + columnGap),
                                        top + qreal(i / layout.columns) * (cardHeight + rowGap)));
        // Rounds up: 5 cards in 4 columns make 2 rows. An empty section makes 0, and the test
        // below then keeps a negative row gap out of the height.
        const qsizetype rows = (count + layout.columns - 1) / layout.columns;
        if (rows > 0)
            top += rows * cardHeight + (rows - 1) * rowGap;
    }
    layout.height = top;
    return layout;
}

// Compares counts, not ids, so it means "everything is selected" only while the selection lies
// within the filtered skills.
bool selectAllClears(qsizetype selectedCount, qsizetype filteredCount)
{
    return selectedCount == filteredCount;
}

// A set has no fixed order, so sorting makes equal selections give equal payloads.
QList<QUuid> sortedForPayload(const QSet<QUuid> &ids)
{
    // The 16 bytes in their written order: the order of the upper-case texts.
    auto bytesOf = [](const QUuid &id) {
        // The bytes are packed with the first one highest, so comparing two numbers gives the same
        // result as comparing 16 bytes in turn.
        quint64 low = 0;
        for (const uchar byte : id.data4)
            low = (low << 8) | byte;
        return std::pair<quint64, quint64>(
            (quint64(id.data1) << 32) | (quint64(id.data2) << 16) | quint64(id.data3), low);
    };
    std::vector<std::pair<std::pair<quint64, quint64>, QUuid>> keyed;
    keyed.reserve(size_t(ids.size()));
    for (const QUuid &id : ids)
        keyed.emplace_back(bytesOf(id), id);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QUuid> sorted;
    sorted.reserve(qsizetype(keyed.size()));
    for (const auto &entry : keyed)
        sorted.append(entry.second);
    return sorted;
}

QString encodedPayload(const QList<QUuid> &sorted)
{
    // Written straight into one text: "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX"
    // per id, upper-case, the ids apart by commas.
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    const QString prefix = payloadPrefix();
    // An id takes 36 characters plus a comma, except after the last: two ids make 73 after the
    // prefix. The text starts uninitialized, so the loop must write exactly this many characters.
    QString text(prefix.size() + sorted.size() * 37 - (sorted.isEmpty() ? 0 : 1), Qt::Uninitialized);
    QChar *out = text.data();
    std::copy(prefix.cbegin(), prefix.cend(), out);
    out += prefix.size();
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        if (i > 0)
            *out++ = QLatin1Char(',');
        const QByteArray bytes = sorted.at(i).toRfc4122();
        for (int b = 0; b < 16; ++b) {
            // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
            if (b == 4 || b == 6 || b == 8 || b == 10)
                *out++ = QLatin1Char('-');
            const auto byte = static_cast<uchar>(bytes.at(b));
            *out++ = QChar(digits[byte >> 4]);
            *out++ = QChar(digits[byte & 0xf]);
        }
    }
    return text;
}

QString encodedPayload(const QSet<QUuid> &ids)
{
    return encodedPayload(sortedForPayload(ids));
}

// A selected card stands for the whole selection; a card outside it stands for itself alone, even
// while others are selected.
QString encodedSkillIDs(const QUuid &id, bool isSelecting, const QSet<QUuid> &selected)
{
    if (isSelecting && selected.contains(id))
        return encodedPayload(selected);
    return payloadPrefix() + uuidText(id);
}

// Lenient towards single parts, strict on the whole: foreign items, empty parts and malformed ids
// are skipped and repeated ids merge, but no id at all gives nullopt.
std::optional<QSet<QUuid>> decodedSkillIDs(const QStringList &items)
{
    // The cap covers all the items together, including those ignored later, and is checked before
    // any parsing. A total equal to the cap still passes.
    qsizetype total = 0;
    for (const QString &item : items) {
        total += item.size();
        if (total > payloadCap)
            return std::nullopt;
    }
    const QString prefix = payloadPrefix();
    QSet<QUuid> ids;
    for (const QString &item : items) {
        if (!item.startsWith(prefix, Qt::CaseSensitive))
            continue;
        const QStringView rest = QStringView(item).mid(prefix.size());
        for (const QStringView part : rest.tokenize(u',', Qt::SkipEmptyParts)) {
            // parseUuidText takes the exact 36-character form only.
            if (const auto parsed = parseUuidText(part.toString()))
                ids.insert(*parsed);
        }
    }
    if (ids.isEmpty())
        return std::nullopt;
    return ids;
}

} // namespace oruven::library
