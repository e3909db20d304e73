#pragma once

#include "LibraryRules.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace oruven {

// The cards of one section of the library page, one row a card.
class LibraryCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The library's sections make their card lists.")

public:
    enum Roles {
        SkillIDRole = Qt::UserRole + 1,
        DisplayNameRole,
        RevisionRole,
        SyncStateRole,
        SyncLabelRole,
        CategoryIDRole,
        CategoryNameRole,
        CategoryColorHexRole,
        IsSelectedRole,
        AccessibleNameRole,
        // The page's own list of cards also says where each card stands and
        // carries its section's header on the section's first card.
        CellXRole,
        CellYRole,
        StartsSectionRole,
        SectionIDRole,
        SectionUpperNameRole,
        SectionColorHexRole,
        SectionTotalTextRole,
        SectionAccessibleNameRole,
        ShowsSectionHeaderRole,
        PresentRole,
    };
    Q_ENUM(Roles)

    struct Card
    {
        SkillSummary skill;
        SkillCategory category;
        bool isSelected = false;
        // Set on the page's own list only.
        QPointF cell;
        bool startsSection = false;
        SkillCategory section;
        qsizetype sectionTotal = 0;
        bool showsSectionHeader = false;
        // False for a row the page keeps for a later card: it shows nothing.
        bool present = true;
    };

    explicit LibraryCardModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Card> &cards() const { return m_cards; }
    // Shows `cards`, row by row in place: each row whose card differs signals
    // the roles that changed, and only the rows beyond the shorter of the two
    // lists are inserted or removed, so that a view keeps its delegates
    // whatever the page holds. Never a reset.
    void publish(const QList<Card> &cards);
    // Sets the selected flag of every card from `selected`, signalling the
    // rows that flip.
    void applySelection(const QSet<QUuid> &selected);
    // The row of a skill, or -1.
    int rowOf(const QUuid &id) const;

private:
    static QList<int> changedRoles(const Card &before, const Card &after);

    QList<Card> m_cards;
    QHash<QUuid, int> m_rows;
};

// The sections of the library page: one row per category section (or a
// single section without a header while a category filter is set), each with
// its cards.
class LibrarySectionModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The library controller makes its sections.")

public:
    enum Roles {
        SectionIDRole = Qt::UserRole + 1,
        NameRole,
        UpperNameRole,
        ColorHexRole,
        TotalCountRole,
        TotalTextRole,
        AccessibleNameRole,
        ShowsHeaderRole,
        CardsRole,
    };
    Q_ENUM(Roles)

    struct Section
    {
        SkillCategory category;
        qsizetype totalCount = 0;
        bool showsHeader = true;
        QList<LibraryCardModel::Card> cards;
    };

    explicit LibrarySectionModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Publishes `sections` in place: section rows keep their card lists and
    // change their roles, each card list publishes its section's cards, and
    // only the section rows beyond the shorter of the two lists are inserted
    // or removed. Never a reset.
    void publish(const QList<Section> &sections);
    void applySelection(const QSet<QUuid> &selected);
    LibraryCardModel *cardsAt(int row) const;

private:
    struct Row
    {
        SkillCategory category;
        qsizetype totalCount = 0;
        bool showsHeader = true;
        LibraryCardModel *cards = nullptr;
    };
    static QList<int> changedRoles(const Row &before, const Section &after);
    QList<Row> m_rows;
};

} // namespace oruven
