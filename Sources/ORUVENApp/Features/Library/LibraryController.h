#pragma once

#include "LibraryPageModel.h"
#include "LibraryRules.h"

#include "ORUVENApp/App/AppModel.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace oruven {

// The library screen's view state and its upkeep, made by the library view
// (so it lives exactly as long as the screen) and given the window's model:
// the requested page, selection mode and the selected ids (on every page),
// the category row under a drag, the sheet and confirmation flags, and the
// page of cards it publishes.
//
// Upkeep: when the overview's list of skill ids changes, the selection keeps
// only the ids still there and the page is clamped to the filtered skills;
// when the search text or a filter changes, the page goes back to 1. Nothing
// runs for the values found when the model is given.
class LibraryController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(oruven::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    // The requested page; the page shown is `page`, clamped to 1...pageCount.
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY pageChanged)
    Q_PROPERTY(QString itemCountText READ itemCountText NOTIFY pageChanged)
    Q_PROPERTY(bool hasPreviousPage READ hasPreviousPage NOTIFY pageChanged)
    Q_PROPERTY(bool hasNextPage READ hasNextPage NOTIFY pageChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY pageChanged)
    Q_PROPERTY(QString pageText READ pageText NOTIFY pageChanged)
    Q_PROPERTY(oruven::LibrarySectionModel *sections READ sections CONSTANT)
    // The page's cards in one list, each with its place on the page: the
    // view keeps one delegate per row whatever the sections hold.
    Q_PROPERTY(oruven::LibraryCardModel *pageCards READ pageCards CONSTANT)
    // The width the page is laid out in and the cards' height, given by the view.
    Q_PROPERTY(qreal pageWidth READ pageWidth WRITE setPageWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal cardHeight READ cardHeight WRITE setCardHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellWidth READ cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal pageHeight READ pageHeight NOTIFY layoutChanged)

    // Header and empty state.
    Q_PROPERTY(QString eyebrow READ eyebrow NOTIFY filtersChanged)
    Q_PROPERTY(bool hasFilters READ hasFilters NOTIFY filtersChanged)
    Q_PROPERTY(bool isUnfiltered READ isUnfiltered NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filtersChanged)
    Q_PROPERTY(QString maturityHelp READ maturityHelp NOTIFY filtersChanged)
    Q_PROPERTY(bool canFilterMaturity READ canFilterMaturity NOTIFY canFilterMaturityChanged)
    // [{ value: "draft", label: "Brouillon" }, ...] in maturity order.
    Q_PROPERTY(QVariantList maturityItems READ maturityItems CONSTANT)

    // Selection.
    Q_PROPERTY(bool isSelecting READ isSelecting WRITE setSelecting NOTIFY isSelectingChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionCounterText READ selectionCounterText NOTIFY selectionChanged)
    Q_PROPERTY(bool selectAllClears READ selectAllClears NOTIFY selectAllClearsChanged)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY selectAllClearsChanged)
    Q_PROPERTY(QString massTrashTitle READ massTrashTitle NOTIFY selectionChanged)
    Q_PROPERTY(bool isConfirmingMassTrash READ isConfirmingMassTrash WRITE setConfirmingMassTrash
                   NOTIFY isConfirmingMassTrashChanged)
    Q_PROPERTY(bool isPresentingCategories READ isPresentingCategories WRITE setPresentingCategories
                   NOTIFY isPresentingCategoriesChanged)
    // The category id of the rail row under a drag, or undefined.
    Q_PROPERTY(QVariant dropTargetID READ dropTargetID NOTIFY dropTargetIDChanged)

public:
    explicit LibraryController(QObject *parent = nullptr);
    ~LibraryController() override;

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);

    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    int page() const;
    int pageCount() const;
    int itemCount() const;
    QString itemCountText() const;
    bool hasPreviousPage() const { return m_page.pagination.hasPreviousPage(); }
    bool hasNextPage() const { return m_page.pagination.hasNextPage(); }
    QString rangeText() const;
    QString pageText() const;
    LibrarySectionModel *sections() const { return m_sections; }
    LibraryCardModel *pageCards() const { return m_pageCards; }
    qreal pageWidth() const { return m_pageWidth; }
    void setPageWidth(qreal width);
    qreal cardHeight() const { return m_cardHeight; }
    void setCardHeight(qreal height);
    qreal cellWidth() const { return m_layout.cellWidth; }
    qreal pageHeight() const { return m_layout.height; }
    const library::SkillPage &skillPage() const { return m_page; }
    const QList<SkillSummary> &orderedFilteredSkills() const { return m_ordered; }

    QString eyebrow() const;
    bool hasFilters() const;
    bool isUnfiltered() const;
    QString emptyTitle() const;
    QString maturityHelp() const;
    bool canFilterMaturity() const;
    QVariantList maturityItems() const;

    bool isSelecting() const { return m_isSelecting; }
    void setSelecting(bool selecting);
    const QSet<QUuid> &selectedIDs() const { return m_selected; }
    int selectedCount() const { return static_cast<int>(m_selected.size()); }
    QString selectionCounterText() const;
    bool selectAllClears() const;
    QString selectAllTitle() const;
    QString massTrashTitle() const;
    bool isConfirmingMassTrash() const { return m_isConfirmingMassTrash; }
    void setConfirmingMassTrash(bool confirming);
    bool isPresentingCategories() const { return m_isPresentingCategories; }
    void setPresentingCategories(bool presenting);
    QVariant dropTargetID() const;
    const std::optional<QString> &dropTarget() const { return m_dropTarget; }

    // Paging row.
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();

    // Cards.
    Q_INVOKABLE bool isSelected(const QString &id) const;
    Q_INVOKABLE void toggleSelection(const QString &id);
    void toggleSelection(const QUuid &id);
    // A card's click: toggles its selection while selecting, else opens it.
    Q_INVOKABLE void activate(const QString &id);
    // The drag text of the card of `id`, made when its drag starts.
    Q_INVOKABLE QString dragPayload(const QString &id) const;
    // The number of skills that the card of `id` drags.
    Q_INVOKABLE int dragCount(const QString &id) const;

    // Header.
    Q_INVOKABLE void toggleSelectionMode();
    Q_INVOKABLE void leaveSelectionMode();
    Q_INVOKABLE void clearFilters();
    // A maturity raw value, or undefined for every state.
    Q_INVOKABLE void chooseMaturity(const QVariant &maturity);
    Q_INVOKABLE void create();

    // Selection bar.
    Q_INVOKABLE void selectAllOrNone();
    Q_INVOKABLE void moveSelection(const QString &categoryID);
    Q_INVOKABLE void requestMassTrash();
    Q_INVOKABLE void confirmMassTrash();
    Q_INVOKABLE void cancelMassTrash();

    // Category rail: a drag entering (true) or leaving (false) a row, whose
    // id is undefined for "Toutes"; and a drop of plain texts on a row.
    // Answers whether the drop was taken.
    Q_INVOKABLE void dragTargeted(const QVariant &categoryID, bool entered);
    Q_INVOKABLE bool dropOnCategory(const QVariant &categoryID, const QStringList &texts);
    Q_INVOKABLE void chooseCategory(const QVariant &categoryID);
    Q_INVOKABLE void presentCategories();

signals:
    void modelChanged();
    void currentPageChanged();
    void pageChanged();
    void filtersChanged();
    void canFilterMaturityChanged();
    void isSelectingChanged();
    void selectionChanged();
    void selectAllClearsChanged();
    void isConfirmingMassTrashChanged();
    void isPresentingCategoriesChanged();
    void dropTargetIDChanged();
    void layoutChanged();
    // The library's create action (the shell opens the new-skill sheet).
    void createRequested();

private:
    void overviewChanged();
    void filteredSkillsChanged();
    void filterChanged();
    void rebuildOrder();
    void reorder();
    void republish();
    // Lays the published sections out and shows them in the page's own list.
    void publishPageCards();
    void setCurrentPageQuietly(int page);
    void setSelected(const QSet<QUuid> &selected);
    void setDropTarget(const std::optional<QString> &id);
    void notifySelectAll(bool before);
    QList<QUuid> overviewIDs() const;

    QPointer<AppModel> m_model;
    QMetaObject::Connection m_connections[5];

    int m_currentPage = 1;
    bool m_isSelecting = false;
    QSet<QUuid> m_selected;
    // The payload of the selection, made at its first drag and kept until the
    // selection changes.
    mutable std::optional<QString> m_selectionPayload;
    std::optional<QString> m_dropTarget;
    bool m_isPresentingCategories = false;
    bool m_isConfirmingMassTrash = false;

    // The overview's skill ids as last seen, and whether a change of them
    // waits for the filtered skills that follow it.
    QList<QUuid> m_ids;
    bool m_idsChanged = false;
    bool m_canFilterMaturity = false;
    library::LibraryOrder m_order;
    QList<SkillSummary> m_ordered;
    library::SkillPage m_page;
    LibrarySectionModel *m_sections;
    LibraryCardModel *m_pageCards;
    QList<LibrarySectionModel::Section> m_published;
    qreal m_pageWidth = 0;
    qreal m_cardHeight = 0;
    library::PageLayout m_layout;
};

} // namespace oruven
