#include "LibraryPageModel.h"

#include "ORUVENApp/App/FrenchNumbers.h"
#include "ORUVENCore/Domain/DomainEnum.h"
#include "ORUVENCore/Domain/Formats.h"


namespace oruven {

namespace {

bool sameCard(const LibraryCardModel::Card &a, const LibraryCardModel::Card &b)
{
    return a.skill == b.skill && a.category == b.category && a.isSelected == b.isSelected;
}

} // namespace

// --- Cards ---------------------------------------------------------------------

LibraryCardModel::LibraryCardModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int LibraryCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

QVariant LibraryCardModel::data(const QModelIndex &index, int role) const
{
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
    default:
        return {};
    }
}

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
    };
}

bool LibraryCardModel::update(const QList<Card> &cards)
{
    if (cards.size() != m_cards.size())
        return false;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards.at(i).skill.id != m_cards.at(i).skill.id)
            return false;
    }
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (sameCard(cards.at(i), m_cards.at(i)))
            continue;
        m_cards[i] = cards.at(i);
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed);
    }
    return true;
}

void LibraryCardModel::replace(const QList<Card> &cards)
{
    beginResetModel();
    m_cards = cards;
    m_rows.clear();
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_rows.insert(m_cards.at(i).skill.id, static_cast<int>(i));
    endResetModel();
}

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
        return static_cast<qint64>(row.totalCount);
    case TotalTextRole:
        return formattedCount(row.totalCount);
    case AccessibleNameRole:
        return library::sectionAccessibleName(row.category.name, row.totalCount);
    case ShowsHeaderRole:
        return row.showsHeader;
    case CardsRole:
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

bool LibrarySectionModel::sameComposition(const QList<Row> &rows, const QList<Section> &sections)
{
    if (rows.size() != sections.size())
        return false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        const Section &section = sections.at(i);
        if (row.category.id != section.category.id || row.showsHeader != section.showsHeader)
            return false;
        const QList<LibraryCardModel::Card> &cards = row.cards->cards();
        if (cards.size() != section.cards.size())
            return false;
        for (qsizetype c = 0; c < cards.size(); ++c) {
            if (cards.at(c).skill.id != section.cards.at(c).skill.id)
                return false;
        }
    }
    return true;
}

void LibrarySectionModel::publish(const QList<Section> &sections)
{
    if (sameComposition(m_rows, sections)) {
        for (qsizetype i = 0; i < sections.size(); ++i) {
            Row &row = m_rows[i];
            const Section &section = sections.at(i);
            row.cards->update(section.cards);
            if (row.category == section.category && row.totalCount == section.totalCount)
                continue;
            row.category = section.category;
            row.totalCount = section.totalCount;
            const QModelIndex changed = index(static_cast<int>(i));
            emit dataChanged(changed, changed);
        }
        return;
    }
    beginResetModel();
    // The views let go of the old card lists during the reset; delete them
    // once the reset has been delivered.
    for (const Row &row : std::as_const(m_rows))
        row.cards->deleteLater();
    m_rows.clear();
    for (const Section &section : sections) {
        auto *cards = new LibraryCardModel(this);
        cards->replace(section.cards);
        m_rows.append(Row{section.category, section.totalCount, section.showsHeader, cards});
    }
    endResetModel();
}

void LibrarySectionModel::applySelection(const QSet<QUuid> &selected)
{
    for (const Row &row : std::as_const(m_rows))
        row.cards->applySelection(selected);
}

LibraryCardModel *LibrarySectionModel::cardsAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).cards : nullptr;
}

} // namespace oruven
