/*
 * Keeps the library screen's state in step with the application model and publishes the current
 * page of cards. Skills pass through a chain whose order matters: rebuildOrder() obtains the sort
 * order, reorder() applies it to the filtered skills, republish() cuts out the page and groups it
 * into sections, and publishPageCards() gives each card its place. Overview and filter changes
 * only prepare state; the cards are rebuilt when the model announces its filtered skills.
 * Selection changes bypass the chain and update the published cards in place through
 * setSelected().
 */
#include "LibraryController.h"

#include "ORUVENApp/App/FrenchNumbers.h"
#include "ORUVENCore/Domain/Formats.h"

#include <QVariantMap>

namespace oruven {

namespace {

// QML's undefined arrives as an invalid variant and its null as a nullptr_t one; both stand for
// "no category" or "no maturity" in the methods below.
bool isAbsent(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

// The list sets the order of maturityItems(); a value added to the enum is offered there only once
// it is listed here too.
const QList<Maturity> &allMaturities()
{
    static const QList<Maturity> all{Maturity::draft, Maturity::ready, Maturity::active, Maturity::obsolete};
    return all;
}

} // namespace

// Both models are children of this object, which deletes them with itself. They are never
// replaced, as the CONSTANT properties exposing them require.
LibraryController::LibraryController(QObject *parent)
    : QObject(parent)
    , m_sections(new LibrarySectionModel(this))
    , m_pageCards(new LibraryCardModel(this))
{
}

void LibraryController::setPageWidth(qreal width)
{
    // qFuzzyCompare is relative, so it would find even a tiny width different from the initial 0.
    // Adding 1 to both sides makes such a difference count as equal and spares a new layout.
    if (qFuzzyCompare(width + 1, m_pageWidth + 1))
        return;
    m_pageWidth = width;
    publishPageCards();
}

void LibraryController::setCardHeight(qreal height)
{
    if (qFuzzyCompare(height + 1, m_cardHeight + 1))
        return;
    m_cardHeight = height;
    publishPageCards();
}

void LibraryController::publishPageCards()
{
    // The two lists run parallel, one entry per section in published order, because the layout
    // needs only the card counts and header flags.
    QList<qsizetype> sizes;
    QList<bool> headers;
    for (const LibrarySectionModel::Section &section : std::as_const(m_published)) {
        sizes.append(section.cards.size());
        headers.append(section.showsHeader);
    }
    const library::PageLayout layout = library::pageLayout(sizes, headers, m_pageWidth, m_cardHeight);
    QList<LibraryCardModel::Card> cards;
    cards.reserve(layout.cells.size());
    for (const LibrarySectionModel::Section &section : std::as_const(m_published)) {
        for (qsizetype i = 0; i < section.cards.size(); ++i) {
            LibraryCardModel::Card card = section.cards.at(i);
            // The card is not appended yet, so cards.size() is its index across all sections:
            // after a first section of 3 cards, the second section's first card takes cell 3. This
            // needs one cell per card, in the order of the loops.
            card.cell = layout.cells.at(cards.size());
            // Only a section's first card shows its header: the others carry
            // none, so that a change of the section changes one row's header.
            card.startsSection = i == 0;
            if (card.startsSection) {
                card.section = section.category;
                card.sectionTotal = section.totalCount;
                card.showsSectionHeader = section.showsHeader;
            }
            cards.append(std::move(card));
        }
    }
    // The rows a larger page made stay, empty, for the next one: the view
    // keeps their delegates instead of making them again.
    while (cards.size() < m_pageCards->rowCount()) {
        // Padding rows are marked absent. If the list has 20 rows and the new page 7 cards, 13
        // such rows are added and the row count stays 20.
        LibraryCardModel::Card kept;
        kept.present = false;
        cards.append(std::move(kept));
    }
    // Must be compared before m_layout is overwritten. The cells are left out because they reach
    // the view with the cards, not through layoutChanged.
    const bool changed = layout.height != m_layout.height || layout.cellWidth != m_layout.cellWidth;
    m_layout = layout;
    // The place first, then the cards: a delegate moved to its new row reads
    // a page height that already holds it.
    if (changed)
        emit layoutChanged();
    m_pageCards->publish(cards);
}

LibraryController::~LibraryController() = default;

void LibraryController::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    // The former model's signals must stop before m_model changes, or its updates would run the
    // handlers against the new model. On connections never made, disconnect() just returns false.
    for (auto &connection : m_connections)
        disconnect(connection);
    m_model = model;
    if (m_model) {
        m_connections[0] = connect(m_model, &AppModel::overviewChanged, this, &LibraryController::overviewChanged);
        m_connections[1] =
            connect(m_model, &AppModel::filteredSkillsChanged, this, &LibraryController::filteredSkillsChanged);
        m_connections[2] = connect(m_model, &AppModel::searchTextChanged, this, &LibraryController::filterChanged);
        m_connections[3] =
            connect(m_model, &AppModel::selectedCategoryChanged, this, &LibraryController::filterChanged);
        m_connections[4] =
            connect(m_model, &AppModel::selectedMaturityChanged, this, &LibraryController::filterChanged);
    }
    // What the screen finds when it is first shown triggers no rule.
    m_ids = overviewIDs();
    // A wait left by the previous model is dropped: m_ids already holds the new model's ids, so
    // nothing needs pruning until they change again.
    m_idsChanged = false;
    m_canFilterMaturity = canFilterMaturity();
    // These three depend on each other in this order: reorder() applies m_order, and republish()
    // cuts its page from m_ordered.
    rebuildOrder();
    reorder();
    republish();
    emit modelChanged();
    // Everything read from the model may differ from what was read before.
    emit pageChanged();
    emit filtersChanged();
    emit canFilterMaturityChanged();
    emit selectAllClearsChanged();
}

// The ids keep the overview's order, so overviewChanged() also takes a mere reordering for a
// change; the pruning that follows then removes nothing. Without a model or an overview the list
// is empty.
QList<QUuid> LibraryController::overviewIDs() const
{
    QList<QUuid> ids;
    if (m_model && m_model->overview()) {
        const QList<SkillSummary> &skills = m_model->overview()->skills;
        ids.reserve(skills.size());
        for (const SkillSummary &skill : skills)
            ids.append(skill.id);
    }
    return ids;
}

// --- Upkeep ----------------------------------------------------------------------

void LibraryController::overviewChanged()
{
    QList<QUuid> ids = overviewIDs();
    if (ids != m_ids) {
        m_ids = std::move(ids);
        // The filtered skills of this overview follow; the rule waits for them.
        m_idsChanged = true;
    }
    // The new order is stored but not applied yet. Until filteredSkillsChanged() runs reorder()
    // and republish(), the screen keeps the cards it has.
    rebuildOrder();
    const bool canFilter = canFilterMaturity();
    if (canFilter != m_canFilterMaturity) {
        m_canFilterMaturity = canFilter;
        emit canFilterMaturityChanged();
    }
    // Category names may have changed.
    emit filtersChanged();
}

void LibraryController::filteredSkillsChanged()
{
    if (m_idsChanged) {
        m_idsChanged = false;
        // The selection is checked against the whole overview, not the filtered skills, so a
        // selected skill that a filter hides stays selected.
        const QSet<QUuid> present(m_ids.cbegin(), m_ids.cend());
        QSet<QUuid> kept;
        for (const QUuid &id : std::as_const(m_selected)) {
            if (present.contains(id))
                kept.insert(id);
        }
        setSelected(kept);
        const qint64 count = m_model ? m_model->filteredSkills().size() : 0;
        // Pagination clamps the requested page to the new count: page 5 becomes 3 when only three
        // pages remain. The quiet setter is needed because m_ordered still holds the old list; the
        // two calls below refresh it and publish.
        setCurrentPageQuietly(static_cast<int>(Pagination(count, library::pageSize, m_currentPage).page()));
    }
    reorder();
    republish();
}

void LibraryController::filterChanged()
{
    setCurrentPageQuietly(1);
    emit filtersChanged();
}

// A ready-made order from the model is preferred; failing that, one is built here on the calling
// thread from the overview and the categories. Without an overview the order is reset, so nothing
// of a former model's order remains.
void LibraryController::rebuildOrder()
{
    // The model's order is made with its overview, off the main thread.
    if (m_model && m_model->libraryOrder())
        m_order = *m_model->libraryOrder();
    else if (m_model && m_model->overview())
        m_order = library::LibraryOrder(m_model->overview()->skills, m_model->categoryList());
    else
        m_order = library::LibraryOrder();
}

void LibraryController::reorder()
{
    if (!m_model) {
        m_ordered.clear();
        return;
    }
    // The last argument is true when no category is chosen, which is also when republish() splits
    // the page into sections by category.
    m_ordered = m_order.ordered(m_model->filteredSkills(), !m_model->selectedCategory().has_value());
}

void LibraryController::republish()
{
    const bool clearsBefore = selectAllClears();
    const QList<SkillCategory> categories = m_model ? m_model->categoryList() : SkillCategory::defaults();
    const library::SkillPage page = library::skillPage(m_ordered, categories, m_currentPage);
    // Has to be compared before m_page is replaced, since it decides whether pageChanged is
    // emitted.
    const bool paginationChanged = !(page.pagination == m_page.pagination);
    m_page = page;

    // Selection marks are taken from m_selected each time, so cards selected on another page
    // appear selected when their page is shown again.
    auto cardsOf = [&](const QList<SkillSummary> &skills) {
        QList<LibraryCardModel::Card> cards;
        cards.reserve(skills.size());
        for (const SkillSummary &skill : skills) {
            LibraryCardModel::Card card;
            card.skill = skill;
            card.category = library::sectionCategory(skill.category, categories);
            card.isSelected = m_selected.contains(skill.id);
            cards.append(std::move(card));
        }
        return cards;
    };
    QList<LibrarySectionModel::Section> sections;
    const std::optional<QString> filter = m_model ? m_model->selectedCategory() : std::nullopt;
    // With a category chosen, the section's total is the count over all pages, not the number of
    // cards on this one. An empty page gives no section at all rather than an empty one.
    if (filter) {
        // One grid without a header, whatever the category list holds.
        if (!m_page.skills.isEmpty())
            sections.append({m_model->category(*filter), m_page.pagination.itemCount(), false, cardsOf(m_page.skills)});
    } else {
        for (const library::SkillGroup &group : std::as_const(m_page.groups))
            sections.append({group.category, group.totalCount, true, cardsOf(group.skills)});
    }
    // The sections are published before the move, which leaves the local list without dependable
    // content.
    m_sections->publish(sections);
    m_published = std::move(sections);
    // Reads m_published, so it must follow the assignment. pageChanged comes after it, so that
    // whoever reacts to the new page numbers finds the matching cards already in place.
    publishPageCards();
    if (paginationChanged)
        emit pageChanged();
    notifySelectAll(clearsBefore);
}

// Announces the new number without building cards, for callers whose ordered list is about to be
// refreshed. setCurrentPage() is the variant that republishes at once.
void LibraryController::setCurrentPageQuietly(int page)
{
    if (m_currentPage == page)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

// --- Paging ------------------------------------------------------------------------

void LibraryController::setCurrentPage(int page)
{
    if (m_currentPage == page)
        return;
    m_currentPage = page;
    emit currentPageChanged();
    republish();
}

int LibraryController::page() const
{
    return static_cast<int>(m_page.pagination.page());
}

int LibraryController::pageCount() const
{
    return static_cast<int>(m_page.pagination.pageCount());
}

int LibraryController::itemCount() const
{
    return static_cast<int>(m_page.pagination.itemCount());
}

QString LibraryController::itemCountText() const
{
    return formattedCount(m_page.pagination.itemCount());
}

QString LibraryController::rangeText() const
{
    return library::rangeText(m_page.pagination);
}

QString LibraryController::pageText() const
{
    return library::pageText(m_page.pagination);
}

void LibraryController::previousPage()
{
    // Steps from the page shown, not the requested one: with page 99 requested and 4 shown as the
    // last, this goes to 3.
    setCurrentPage(std::max(1, page() - 1));
}

void LibraryController::nextPage()
{
    setCurrentPage(std::min(page() + 1, pageCount()));
}

// --- Header and filters -----------------------------------------------------------------

QString LibraryController::eyebrow() const
{
    if (m_model && m_model->selectedCategory())
        return library::upperLabel(m_model->category(*m_model->selectedCategory()).name);
    return QStringLiteral("TOUTES LES CATÉGORIES");
}

bool LibraryController::hasFilters() const
{
    // The search text does not count as a filter here: clearFilters() leaves it alone and
    // isUnfiltered() tests it separately.
    return m_model && (m_model->selectedCategory() || m_model->selectedMaturity());
}

bool LibraryController::isUnfiltered() const
{
    return !m_model || (m_model->searchText().isEmpty() && !hasFilters());
}

QString LibraryController::emptyTitle() const
{
    return isUnfiltered() ? QStringLiteral("Aucune compétence") : QStringLiteral("Aucun résultat");
}

QString LibraryController::maturityHelp() const
{
    if (m_model && m_model->selectedMaturity())
        return library::maturityLabel(*m_model->selectedMaturity());
    return QStringLiteral("État");
}

bool LibraryController::canFilterMaturity() const
{
    // Looks at the whole overview rather than the filtered skills; otherwise a maturity that
    // matches nothing would turn this false just when the user needs to choose another.
    return m_model && m_model->overview() && !m_model->overview()->skills.isEmpty();
}

QVariantList LibraryController::maturityItems() const
{
    QVariantList items;
    for (Maturity maturity : allMaturities())
        items.append(QVariantMap{{QStringLiteral("value"), toRawValue(maturity)},
                                 {QStringLiteral("label"), library::maturityLabel(maturity)}});
    return items;
}

void LibraryController::clearFilters()
{
    if (!m_model)
        return;
    m_model->setSelectedCategory(std::nullopt);
    m_model->setSelectedMaturity(std::nullopt);
}

void LibraryController::chooseMaturity(const QVariant &maturity)
{
    if (!m_model)
        return;
    // An absent value clears the filter, whereas a text that names no known maturity leaves the
    // current filter as it is.
    if (isAbsent(maturity))
        m_model->setSelectedMaturity(std::nullopt);
    else if (const auto value = maturityFromRawValue(maturity.toString()))
        m_model->setSelectedMaturity(*value);
}

void LibraryController::chooseCategory(const QVariant &categoryID)
{
    if (!m_model)
        return;
    m_model->setSelectedCategory(isAbsent(categoryID) ? std::nullopt
                                                      : std::optional<QString>(categoryID.toString()));
}

void LibraryController::create()
{
    emit createRequested();
}

void LibraryController::presentCategories()
{
    setPresentingCategories(true);
}

// --- Selection ------------------------------------------------------------------------

void LibraryController::setSelecting(bool selecting)
{
    if (m_isSelecting == selecting)
        return;
    m_isSelecting = selecting;
    // Emitted before the selection is emptied, so a handler of this signal still sees the old ids;
    // selectionChanged follows if there were any.
    emit isSelectingChanged();
    // Leaving selection mode always empties the selection.
    if (!selecting)
        setSelected({});
}

// The one place where m_selected is assigned, which keeps the cached payload, both models and the
// published copies in step with it. An equal set returns early without a signal.
void LibraryController::setSelected(const QSet<QUuid> &selected)
{
    if (m_selected == selected)
        return;
    // Has to be read before m_selected changes, because notifySelectAll() compares it with the
    // value afterwards.
    const bool clearsBefore = selectAllClears();
    m_selected = selected;
    m_selectionPayload.reset();
    m_sections->applySelection(m_selected);
    m_pageCards->applySelection(m_selected);
    // m_published holds its own copies of the cards. Without this loop, a later change of width or
    // card height would lay them out again with their former selection marks.
    for (LibrarySectionModel::Section &section : m_published)
        for (LibraryCardModel::Card &card : section.cards)
            card.isSelected = m_selected.contains(card.skill.id);
    emit selectionChanged();
    notifySelectAll(clearsBefore);
}

void LibraryController::notifySelectAll(bool before)
{
    if (selectAllClears() != before)
        emit selectAllClearsChanged();
}

QString LibraryController::selectionCounterText() const
{
    return library::selectionCounterText(m_selected.size());
}

bool LibraryController::selectAllClears() const
{
    const qsizetype filtered = m_model ? m_model->filteredSkills().size() : 0;
    return library::selectAllClears(m_selected.size(), filtered);
}

QString LibraryController::selectAllTitle() const
{
    return selectAllClears() ? QStringLiteral("Tout désélectionner") : QStringLiteral("Tout sélectionner");
}

QString LibraryController::massTrashTitle() const
{
    return library::massTrashTitle(m_selected.size());
}

bool LibraryController::isSelected(const QString &id) const
{
    const auto uuid = parseUuidText(id);
    return uuid && m_selected.contains(*uuid);
}

void LibraryController::toggleSelection(const QUuid &id)
{
    QSet<QUuid> selected = m_selected;
    // remove() answers false when the id was not in the set, and only then is it inserted. The
    // work is done on a copy so that setSelected() can compare old and new.
    if (!selected.remove(id))
        selected.insert(id);
    setSelected(selected);
}

void LibraryController::toggleSelection(const QString &id)
{
    if (const auto uuid = parseUuidText(id))
        toggleSelection(*uuid);
}

void LibraryController::activate(const QString &id)
{
    const auto uuid = parseUuidText(id);
    if (!uuid)
        return;
    if (m_isSelecting)
        toggleSelection(*uuid);
    else if (m_model)
        m_model->selectSkill(uuid);
}

QString LibraryController::dragPayload(const QString &id) const
{
    const auto uuid = parseUuidText(id);
    if (!uuid)
        return {};
    // The whole selection travels only when a selected card is dragged in selection mode.
    // dragCount() makes the same test and must stay in agreement: with A and B selected, dragging
    // A counts 2 and dragging C counts 1.
    if (!m_isSelecting || !m_selected.contains(*uuid))
        return library::encodedSkillIDs(*uuid, m_isSelecting, m_selected);
    // A QSet has no fixed iteration order, so the ids go through sortedForPayload() before they
    // are encoded.
    if (!m_selectionPayload)
        m_selectionPayload = library::encodedPayload(library::sortedForPayload(m_selected));
    return *m_selectionPayload;
}

int LibraryController::dragCount(const QString &id) const
{
    const auto uuid = parseUuidText(id);
    if (uuid && m_isSelecting && m_selected.contains(*uuid))
        return static_cast<int>(m_selected.size());
    return 1;
}

void LibraryController::toggleSelectionMode()
{
    if (m_isSelecting)
        leaveSelectionMode();
    else
        setSelecting(true);
}

void LibraryController::leaveSelectionMode()
{
    setSelecting(false);
    // setSelecting(false) returns early when the mode is already off. This call then still clears
    // ids added by toggleSelection(), which does not check the mode.
    setSelected({});
}

void LibraryController::selectAllOrNone()
{
    if (selectAllClears()) {
        setSelected({});
        return;
    }
    // The new set replaces the old one: it takes the filtered skills of every page, and ids
    // selected earlier that the current filters hide drop out.
    QSet<QUuid> all;
    if (m_model) {
        const QList<SkillSummary> &filtered = m_model->filteredSkills();
        all.reserve(filtered.size());
        for (const SkillSummary &skill : filtered)
            all.insert(skill.id);
    }
    setSelected(all);
}

void LibraryController::moveSelection(const QString &categoryID)
{
    // While the model is working the request is dropped, but the selection and the mode stay as
    // they are, so the user can repeat it.
    if (!m_model || m_selected.isEmpty() || m_model->isWorking())
        return;
    // The ids must be handed over before leaveSelectionMode() empties m_selected.
    m_model->assignSkills(m_selected, categoryID);
    leaveSelectionMode();
}

void LibraryController::setConfirmingMassTrash(bool confirming)
{
    if (m_isConfirmingMassTrash == confirming)
        return;
    m_isConfirmingMassTrash = confirming;
    emit isConfirmingMassTrashChanged();
}

void LibraryController::requestMassTrash()
{
    setConfirmingMassTrash(true);
}

void LibraryController::confirmMassTrash()
{
    setConfirmingMassTrash(false);
    // Every selected skill goes, those the filters hide too; the model
    // ignores an empty set.
    if (m_model)
        m_model->moveSkillsToTrash(m_selected);
    // Runs even without a model, so confirming ends selection mode in either case. It has to come
    // after the call above, which reads m_selected.
    leaveSelectionMode();
}

void LibraryController::cancelMassTrash()
{
    // Only the confirmation closes; the selection and its mode remain for another action.
    setConfirmingMassTrash(false);
}

void LibraryController::setPresentingCategories(bool presenting)
{
    if (m_isPresentingCategories == presenting)
        return;
    m_isPresentingCategories = presenting;
    emit isPresentingCategoriesChanged();
}

// --- Drop targets ----------------------------------------------------------------------

QVariant LibraryController::dropTargetID() const
{
    // With no target the variant is invalid, which QML reads as undefined.
    return m_dropTarget ? QVariant(*m_dropTarget) : QVariant();
}

void LibraryController::setDropTarget(const std::optional<QString> &id)
{
    if (m_dropTarget == id)
        return;
    m_dropTarget = id;
    emit dropTargetIDChanged();
}

void LibraryController::dragTargeted(const QVariant &categoryID, bool entered)
{
    // "Toutes" is never a drop target.
    if (isAbsent(categoryID))
        return;
    const QString id = categoryID.toString();
    // For a move from row A to row B reported as enter B, then leave A, the target becomes B and
    // the leave of A, finding B there, changes nothing.
    if (entered) {
        setDropTarget(id);
        return;
    }
    // A drag moving onto the next row may enter it before it leaves this
    // one: a leave clears only this row's own target.
    if (m_dropTarget == id)
        setDropTarget(std::nullopt);
}

bool LibraryController::dropOnCategory(const QVariant &categoryID, const QStringList &texts)
{
    // A drop area reports no exit after a drop: the target is cleared here
    // whatever the drop's outcome.
    setDropTarget(std::nullopt);
    if (isAbsent(categoryID) || !m_model)
        return false;
    // No value means that the texts could not be read as skill ids; the drop is then refused and
    // neither the model nor the selection is touched.
    const std::optional<QSet<QUuid>> ids = library::decodedSkillIDs(texts);
    if (!ids)
        return false;
    m_model->assignSkills(*ids, categoryID.toString());
    // Only the dropped skills leave the selection, and selection mode stays on, unlike in
    // moveSelection(): with A, B and C selected, dropping A leaves B and C.
    setSelected(m_selected - *ids);
    return true;
}

} // namespace oruven
