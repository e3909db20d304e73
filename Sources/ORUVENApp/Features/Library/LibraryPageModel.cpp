/*
 * Feeds the library page through two list models, an outer one with a row per section and an inner
 * one with a row per card, reached through the outer model's cards role. New content enters
 * through publish, which compares it with the stored rows, overwrites them and then signals the
 * roles that differ. The section model hands each section's cards to the card model that its row
 * owns. A card model also keeps a table from skill id to row, remade by publish when an id, a
 * present flag or the row count changes. Selection can travel alone through applySelection, which
 * touches nothing but the selected flags.
 */
#include "LibraryPageModel.h"

#include "ORUVENApp/App/FrenchNumbers.h"
#include "ORUVENCore/Domain/DomainEnum.h"
#include "ORUVENCore/Domain/Formats.h"


#include <utility>

namespace oruven {

namespace {

// Compares every field of Card, including those of the skill that no role shows. A field added to
// Card must be added here too, or publish takes two different cards for equal and keeps the old
// one.
bool sameCard(const LibraryCardModel::Card &a, const LibraryCardModel::Card &b)
{
    return a.skill == b.skill && a.category == b.category && a.isSelected == b.isSelected && a.cell == b.cell
        && a.startsSection == b.startsSection && a.section == b.section && a.sectionTotal == b.sectionTotal
        && a.showsSectionHeader == b.showsSectionHeader && a.present == b.present;
}

} // namespace

// --- Cards ---------------------------------------------------------------------

LibraryCardModel::LibraryCardModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int LibraryCardModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

// Labels, upper-case names and accessible names are made from the stored card at each read.
// Nothing caches them, so changedRoles must name each of these roles whenever one of its source
// fields changes.
QVariant LibraryCardModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index that is invalid, out of range or from another model, which keeps the at()
    // below within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Card &card = m_cards.at(index.row());
    switch (role) {
    case SkillIDRole:
        return uuidText(card.skill.id);
    case DisplayNameRole:
        return card.skill.displayName;
    case RevisionRole:
        return card.skill.revision;
    case SyncStateRole:
        return toRawValue(card.skill.syncState);
    case SyncLabelRole:
        return library::syncLabel(card.skill.syncState);
    case CategoryIDRole:
        return card.category.id;
    case CategoryNameRole:
        return card.category.name;
    case CategoryColorHexRole:
        return card.category.colorHex;
    case IsSelectedRole:
        return card.isSelected;
    case AccessibleNameRole:
        return library::cardAccessibleName(card.skill.displayName, card.category.name, card.skill.syncState);
    case CellXRole:
        return card.cell.x();
    case CellYRole:
        return card.cell.y();
    case StartsSectionRole:
        return card.startsSection;
    case SectionIDRole:
        return card.section.id;
    case SectionUpperNameRole:
        return library::upperLabel(card.section.name);
    case SectionColorHexRole:
        return card.section.colorHex;
    case SectionTotalTextRole:
        return formattedCount(card.sectionTotal);
    case SectionAccessibleNameRole:
        return library::sectionAccessibleName(card.section.name, card.sectionTotal);
    case ShowsSectionHeaderRole:
        return card.showsSectionHeader;
    case PresentRole:
        return card.present;
    default:
        return {};
    }
}

// QML delegates reach a role by the name given here, so a new role needs an entry in this table as
// well as a case in data.
QHash<int, QByteArray> LibraryCardModel::roleNames() const
{
    return {
        {SkillIDRole, "skillID"},
        {DisplayNameRole, "displayName"},
        {RevisionRole, "revision"},
        {SyncStateRole, "syncState"},
        {SyncLabelRole, "syncLabel"},
        {CategoryIDRole, "categoryID"},
        {CategoryNameRole, "categoryName"},
        {CategoryColorHexRole, "categoryColorHex"},
        {IsSelectedRole, "isSelected"},
        {AccessibleNameRole, "accessibleName"},
        {CellXRole, "cellX"},
        {CellYRole, "cellY"},
        {StartsSectionRole, "startsSection"},
        {SectionIDRole, "sectionID"},
        {SectionUpperNameRole, "sectionUpperName"},
        {SectionColorHexRole, "sectionColorHex"},
        {SectionTotalTextRole, "sectionTotalText"},
        {SectionAccessibleNameRole, "sectionAccessibleName"},
        {ShowsSectionHeaderRole, "showsSectionHeader"},
        {PresentRole, "present"},
    };
}

// The counterpart of data: it maps each differing field to the roles computed from it. Renaming a
// skill, for example, gives DisplayNameRole and AccessibleNameRole. A role left out here would
// keep its old value on screen.
QList<int> LibraryCardModel::changedRoles(const Card &before, const Card &after)
{
    QList<int> roles;
    const SkillSummary &a = before.skill;
    const SkillSummary &b = after.skill;
    if (a.id != b.id)
        roles.append(SkillIDRole);
    if (a.displayName != b.displayName)
        roles.append(DisplayNameRole);
    if (a.revision != b.revision)
        roles.append(RevisionRole);
    // The label is derived from the state, so the two change together.
    if (a.syncState != b.syncState)
        roles.append({SyncStateRole, SyncLabelRole});
    if (before.category.id != after.category.id)
        roles.append(CategoryIDRole);
    if (before.category.name != after.category.name)
        roles.append(CategoryNameRole);
    if (before.category.colorHex != after.category.colorHex)
        roles.append(CategoryColorHexRole);
    if (before.isSelected != after.isSelected)
        roles.append(IsSelectedRole);
    // The accessible name joins three fields, and a change in one of them is enough to alter it.
    if (a.displayName != b.displayName || a.syncState != b.syncState || before.category.name != after.category.name)
        roles.append(AccessibleNameRole);
    if (before.cell.x() != after.cell.x())
        roles.append(CellXRole);
    if (before.cell.y() != after.cell.y())
        roles.append(CellYRole);
    if (before.startsSection != after.startsSection)
        roles.append(StartsSectionRole);
    if (before.section.id != after.section.id)
        roles.append(SectionIDRole);
    if (before.section.name != after.section.name)
        roles.append(SectionUpperNameRole);
    if (before.section.colorHex != after.section.colorHex)
        roles.append(SectionColorHexRole);
    if (before.sectionTotal != after.sectionTotal)
        roles.append(SectionTotalTextRole);
    // The section's spoken name holds both name and count: a total going from 12 to 13 signals
    // this role and SectionTotalTextRole.
    if (before.section.name != after.section.name || before.sectionTotal != after.sectionTotal)
        roles.append(SectionAccessibleNameRole);
    if (before.showsSectionHeader != after.showsSectionHeader)
        roles.append(ShowsSectionHeaderRole);
    if (before.present != after.present)
        roles.append(PresentRole);
    return roles;
}

// Works in three steps: the rows both lists have are compared one by one, the surplus is removed
// or inserted at the end, then the id table is remade if needed. Going from 5 cards to 3 compares
// rows 0 to 2 and removes rows 3 and 4.
void LibraryCardModel::publish(const QList<Card> &cards)
{
    const qsizetype kept = std::min(cards.size(), m_cards.size());
    bool idsMoved = false;
    for (qsizetype i = 0; i < kept; ++i) {
        if (sameCard(cards.at(i), m_cards.at(i)))
            continue;
        // The new card is stored before the signal, because views read data back while they handle
        // dataChanged.
        const Card before = std::exchange(m_cards[i], cards.at(i));
        // The id table depends on these two fields alone, so a change of name or position leaves
        // it valid.
        if (before.skill.id != cards.at(i).skill.id || before.present != cards.at(i).present)
            idsMoved = true;
        // Fields a row does not show (summary, tags...) may differ alone.
        const QList<int> roles = changedRoles(before, cards.at(i));
        // Qt reads an empty role list in dataChanged as "every role may have changed", so nothing
        // is emitted here. The card itself is already stored.
        if (roles.isEmpty())
            continue;
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed, roles);
    }
    if (cards.size() < m_cards.size()) {
        // Both bounds are inclusive, hence the -1, and the call has to come before the list
        // shrinks.
        beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(m_cards.size() - 1));
        m_cards.resize(kept);
        endRemoveRows();
        idsMoved = true;
    } else if (cards.size() > m_cards.size()) {
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(cards.size() - 1));
        m_cards.append(cards.mid(kept));
        endInsertRows();
        idsMoved = true;
    }
    // Rows that are not present stay out of the table, so rowOf does not find them. If an id
    // stands on two present rows, the later row wins.
    if (idsMoved) {
        // A page holds at most a few dozen cards: the index is remade whole.
        m_rows.clear();
        for (qsizetype i = 0; i < m_cards.size(); ++i)
            if (m_cards.at(i).present)
                m_rows.insert(m_cards.at(i).skill.id, static_cast<int>(i));
    }
}

// Rows whose flag already matches stay silent. The next publish overwrites these flags with those
// of its own cards, so a caller that publishes must fill in the selection there too.
void LibraryCardModel::applySelection(const QSet<QUuid> &selected)
{
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const bool isSelected = selected.contains(m_cards.at(i).skill.id);
        if (m_cards.at(i).isSelected == isSelected)
            continue;
        m_cards[i].isSelected = isSelected;
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed, {IsSelectedRole});
    }
}

// Reads the table made by the last publish, without a search through the cards. A skill whose row
// is not present gives -1 as well.
int LibraryCardModel::rowOf(const QUuid &id) const
{
    return m_rows.value(id, -1);
}

// --- Sections ------------------------------------------------------------------

LibrarySectionModel::LibrarySectionModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int LibrarySectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// As in the card model, texts are derived at each read, while the cards role hands out the row's
// own card model.
QVariant LibrarySectionModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case SectionIDRole:
        return row.category.id;
    case NameRole:
        return row.category.name;
    case UpperNameRole:
        return library::upperLabel(row.category.name);
    case ColorHexRole:
        return row.category.colorHex;
    case TotalCountRole:
        // The cast gives QVariant the same integer type on every platform, whatever the width of
        // qsizetype.
        return static_cast<qint64>(row.totalCount);
    case TotalTextRole:
        return formattedCount(row.totalCount);
    case AccessibleNameRole:
        return library::sectionAccessibleName(row.category.name, row.totalCount);
    case ShowsHeaderRole:
        return row.showsHeader;
    case CardsRole:
        // Passed as a QObject pointer, which QML can use directly as the model of a nested view.
        return QVariant::fromValue<QObject *>(row.cards);
    default:
        return {};
    }
}

QHash<int, QByteArray> LibrarySectionModel::roleNames() const
{
    return {
        {SectionIDRole, "sectionID"},
        {NameRole, "name"},
        {UpperNameRole, "upperName"},
        {ColorHexRole, "colorHex"},
        {TotalCountRole, "totalCount"},
        {TotalTextRole, "totalText"},
        {AccessibleNameRole, "accessibleName"},
        {ShowsHeaderRole, "showsHeader"},
        {CardsRole, "cards"},
    };
}

// Compares a stored row with the incoming section. The cards take no part: the row keeps its card
// model, which signals its own changes.
QList<int> LibrarySectionModel::changedRoles(const Row &before, const Section &after)
{
    QList<int> roles;
    if (before.category.id != after.category.id)
        roles.append(SectionIDRole);
    if (before.category.name != after.category.name)
        roles.append({NameRole, UpperNameRole});
    if (before.category.colorHex != after.category.colorHex)
        roles.append(ColorHexRole);
    if (before.totalCount != after.totalCount)
        roles.append({TotalCountRole, TotalTextRole});
    if (before.category.name != after.category.name || before.totalCount != after.totalCount)
        roles.append(AccessibleNameRole);
    if (before.showsHeader != after.showsHeader)
        roles.append(ShowsHeaderRole);
    return roles;
}

// Two levels are updated in one pass: this model signals the section fields, and each row's card
// model signals its cards.
void LibrarySectionModel::publish(const QList<Section> &sections)
{
    const qsizetype kept = std::min(sections.size(), m_rows.size());
    for (qsizetype i = 0; i < kept; ++i) {
        Row &row = m_rows[i];
        const Section &section = sections.at(i);
        // Taken before the row is overwritten below, while the old values are still there to
        // compare.
        const QList<int> roles = changedRoles(row, section);
        row.category = section.category;
        row.totalCount = section.totalCount;
        row.showsHeader = section.showsHeader;
        // The cards first: a view that reads the section's id on its change
        // finds that section's cards.
        row.cards->publish(section.cards);
        // Only cards may have changed, and their own model has already signalled that.
        if (roles.isEmpty())
            continue;
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed, roles);
    }
    if (sections.size() < m_rows.size()) {
        beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(m_rows.size() - 1));
        // The views let go of the removed card lists with the removal;
        // delete them once it has been delivered.
        for (qsizetype i = kept; i < m_rows.size(); ++i)
            m_rows.at(i).cards->deleteLater();
        // Only the pointers leave the list here; the deferred deletion relies on the event loop.
        m_rows.resize(kept);
        endRemoveRows();
    } else if (sections.size() > m_rows.size()) {
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(sections.size() - 1));
        for (qsizetype i = kept; i < sections.size(); ++i) {
            const Section &section = sections.at(i);
            // Owned by this model through the QObject parent. It is filled before its row is
            // appended, so a view that creates the section finds the cards in place.
            auto *cards = new LibraryCardModel(this);
            cards->publish(section.cards);
            m_rows.append(Row{section.category, section.totalCount, section.showsHeader, cards});
        }
        endInsertRows();
    }
}

void LibrarySectionModel::applySelection(const QSet<QUuid> &selected)
{
    for (const Row &row : std::as_const(m_rows))
        row.cards->applySelection(selected);
}

// A row outside the list gives null. The pointer stays owned by this model and goes away after a
// publish that drops its row, so callers should not keep it across one.
LibraryCardModel *LibrarySectionModel::cardsAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).cards : nullptr;
}

} // namespace oruven
