import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "Library"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    function cleanup() {
        Harness.finishAll()
    }

    Component {
        id: libraryComponent
        LibraryView {
            property int created: 0
            width: 1280
            height: 800
            reduceMotion: true
        }
    }

    // A ready model whose overview holds one skill per category id given,
    // shown in a library view.
    function makeLibrary(categories) {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerSkillsIn(0, categories)
        tryCompare(model, "phaseName", "ready")
        var view = createTemporaryObject(libraryComponent, testCase,
                                         { model: model, onCreate: function() { view.created += 1 } })
        verify(view)
        // The page is placed once its width is known: after the first polish.
        waitForRendering(view)
        return view
    }
    function repeat(category, count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push(category)
        return list
    }
    function named(view, name) {
        var item = Helpers.findNamed(view, name)
        verify(item, name)
        return item
    }
    function card(view, n) {
        return named(view, "skillCard_" + Harness.uuid(n))
    }
    // The page's card delegates that show a card, in order.
    function shownCards(pane) {
        var cards = []
        for (var i = 0; i < pane.cardRepeater.count; ++i)
            if (pane.cardRepeater.itemAt(i).present)
                cards.push(pane.cardRepeater.itemAt(i))
        return cards
    }
    // The page's sections: each header with the number of cards under it.
    function sections(pane) {
        var list = []
        var cards = shownCards(pane)
        for (var i = 0; i < cards.length; ++i) {
            if (cards[i].startsSection)
                list.push({ header: cards[i].sectionHeader, count: 0 })
            list[list.length - 1].count += 1
        }
        return list
    }

    function test_headerCountsEveryPageAndNamesTheCategory() {
        var view = makeLibrary(repeat("development", 20).concat(repeat("design", 10)))
        compare(named(view, "eyebrow").text, "TOUTES LES CATÉGORIES")
        compare(named(view, "title").text, "Compétences")
        compare(named(view, "count").text, "30")
        verify(!named(view, "clearFiltersButton").visible)
        // A search alone brings no clear button.
        view.model.searchText = "Skill"
        verify(!named(view, "clearFiltersButton").visible)
        view.model.selectedCategory = "design"
        compare(named(view, "eyebrow").text, "DESIGN")
        compare(named(view, "count").text, "10")
        verify(named(view, "clearFiltersButton").visible)
        mouseClick(named(view, "clearFiltersButton"))
        compare(view.model.selectedCategory, undefined)
        compare(view.model.searchText, "Skill")
    }

    // Clearing the filters redraws the page inside the standard animation,
    // and at once under reduced motion.
    function test_clearingFiltersAnimatesThePage_data() {
        return [ { tag: "motion", reduce: false }, { tag: "reduced motion", reduce: true } ]
    }
    function test_clearingFiltersAnimatesThePage(data) {
        var view = makeLibrary(repeat("development", 3).concat(repeat("design", 2)))
        view.reduceMotion = data.reduce
        view.model.selectedCategory = "design"
        var sections = named(view, "sections")
        mouseClick(named(view, "clearFiltersButton"))
        compare(view.model.selectedCategory, undefined)
        compare(view.pane.filterClearing.running, !data.reduce)
        if (!data.reduce) {
            verify(sections.opacity < 1)
            compare(view.pane.filterClearing.animations[0].duration, ORUVENMotion.standard.duration)
        }
        tryCompare(sections, "opacity", 1)
        compare(testCase.sections(view.pane).length, 2)
    }

    // The selection bar's material: what it covers, blurred (a copy of the
    // pane's region under the bar, a twelfth of its size, smoothed) under a
    // translucent tint; without a backdrop the tint is opaque, so that no
    // card ever shows through sharp.
    function test_selectionBarBlursWhatItCovers() {
        var view = makeLibrary(repeat("development", 30))
        mouseClick(named(view, "selectionToggle"))
        var bar = view.pane.selectionBar
        tryCompare(bar, "y", view.pane.height - bar.height)
        var blur = bar.backdropBlur
        verify(bar.blursBackdrop)
        verify(blur.visible && blur.live)
        compare(blur.sourceItem, view.pane.flickable)
        compare(blur.sourceRect, Qt.rect(bar.x, bar.y, bar.width, bar.height))
        verify(blur.smooth)
        verify(blur.textureSize.width <= Math.ceil(bar.width / 12))
        verify(blur.textureSize.height <= Math.ceil(bar.height / 12))
        verify(bar.color.a < 1, "a tint over the blur")
        // Scrolled content moves under the bar: the copy follows it.
        view.pane.flickable.contentY = 200
        compare(blur.sourceRect.y, bar.y)
        // A selection shows in its own frame; the copy follows in the next
        // one and is live again after it.
        view.library.selectAllOrNone()
        verify(!blur.live, "the copy waits for the selection's frame")
        tryVerify(function() { return blur.live }, 2000, "the copy is live again once that frame is shown")
        view.library.nextPage()
        compare(view.library.currentPage, 2)
        verify(!blur.live, "the copy waits for the new page's frame")
        tryVerify(function() { return blur.live })

        bar.backdrop = null
        verify(!bar.blursBackdrop)
        verify(!blur.visible)
        compare(bar.color.a, 1)
    }

    function test_sectionsAndPagingRow() {
        var view = makeLibrary(repeat("development", 20).concat(repeat("design", 10)))
        var pane = view.pane
        var page = sections(pane)
        compare(page.length, 2)
        var first = page[0].header
        verify(first.visible)
        compare(Helpers.findNamed(first, "sectionName").text, "DÉVELOPPEMENT")
        compare(Helpers.findNamed(first, "sectionCount").text, "20")
        compare(Helpers.findNamed(first, "sectionHeader").Accessible.name, "Développement, 20 compétences")
        compare(page[0].count, 20)
        compare(page[1].count, 4)
        // Each header stands above its section's first card, the second
        // section's below the first's last row.
        var cards = shownCards(pane)
        verify(cards[20].y > cards[19].y + cards[19].height)
        compare(cards[20].x, 0)
        var header = page[1].header.mapToItem(cards[20], 0, 0)
        compare(header.y, -14 - page[1].header.height)
        compare(named(view, "rangeText").text, "1\u201324 sur 30")
        compare(named(view, "pageText").text, "Page 1 sur 2")
        var previous = named(view, "previousPageButton")
        var next = named(view, "nextPageButton")
        verify(!previous.enabled)
        verify(next.enabled)
        // Scrolled down to the paging row, which the click brings back to the top.
        pane.flickable.contentY = pane.flickable.contentHeight - pane.flickable.height
        verify(pane.flickable.contentY > 0)
        mouseClick(next)
        compare(view.library.page, 2)
        compare(pane.flickable.contentY, 0)
        compare(named(view, "rangeText").text, "25\u201330 sur 30")
        verify(previous.enabled)
        verify(!next.enabled)
        // The design section on page 2 still counts all ten.
        page = sections(pane)
        compare(page.length, 1)
        compare(page[0].count, 6)
        compare(Helpers.findNamed(page[0].header, "sectionCount").text, "10")
        // The shorter page moved the paging row up: once it is drawn there.
        waitForRendering(view)
        mouseClick(previous)
        compare(view.library.page, 1)
    }

    // Paging, searching and a category tap change the cards in place: the
    // page's card delegates stay the same items, whatever sections the page
    // holds and however many cards.
    function test_aNewCompositionKeepsTheDelegates() {
        var view = makeLibrary(repeat("development", 30).concat(repeat("design", 3)))
        var pane = view.pane
        compare(pane.cardRepeater.count, 24)
        var kept = []
        for (var i = 0; i < 24; ++i)
            kept.push(pane.cardRepeater.itemAt(i))
        var firstID = kept[0].skillID

        function same(count) {
            compare(pane.cardRepeater.count, 24)
            compare(shownCards(pane).length, count)
            for (var i = 0; i < 24; ++i)
                verify(pane.cardRepeater.itemAt(i) === kept[i], "card " + i + " was remade")
        }
        view.library.nextPage()
        same(9)
        verify(kept[0].skillID !== firstID)
        compare(kept[0].objectName, "skillCard_" + kept[0].skillID)
        // Page 2: the rest of development, then design under its header.
        compare(sections(pane).length, 2)
        verify(!kept[9].card.visible, "a row kept for a later page shows nothing")

        view.library.previousPage()
        view.model.searchText = "Skill 1"
        same(shownCards(pane).length)
        verify(pane.cardRepeater.itemAt(0) === kept[0])
        view.model.searchText = ""
        view.model.selectedCategory = "design"
        same(3)
        compare(kept[0].categoryID, "design")
        verify(!kept[0].sectionHeader.visible)
        view.model.selectedCategory = undefined
        same(24)
        verify(kept[0].sectionHeader.visible)
    }

    function test_categoryFilterShowsOneGridWithoutHeader() {
        var view = makeLibrary(repeat("development", 3).concat(repeat("design", 2)))
        view.model.selectedCategory = "design"
        var page = sections(view.pane)
        compare(page.length, 1)
        verify(!Helpers.findNamed(page[0].header, "sectionHeader").visible)
        compare(page[0].count, 2)
    }

    function test_emptyStates() {
        var view = makeLibrary([])
        verify(view.pane.emptyState.visible)
        compare(named(view, "emptyTitle").text, "Aucune compétence")
        var create = named(view, "emptyCreateButton")
        verify(create.visible)
        compare(create.Accessible.name, "Créer une compétence")
        mouseClick(create)
        compare(view.created, 1)
        // The paging row stays, on one page with both buttons disabled.
        compare(named(view, "rangeText").text, "0\u20130 sur 0")
        compare(named(view, "pageText").text, "Page 1 sur 1")
        verify(!named(view, "previousPageButton").enabled)
        verify(!named(view, "nextPageButton").enabled)
        verify(!named(view, "maturityButton").enabled)

        var filled = makeLibrary(["development"])
        filled.model.searchText = "nothing like it"
        verify(filled.pane.emptyState.visible)
        compare(named(filled, "emptyTitle").text, "Aucun résultat")
        verify(!named(filled, "emptyCreateButton").visible)
        verify(named(filled, "maturityButton").enabled)
    }

    function test_maturityMenu() {
        var view = makeLibrary(["development"])
        var button = named(view, "maturityButton")
        compare(button.Accessible.name, "Filtrer par état")
        compare(button.help, "État")
        verify(!button.active)
        mouseClick(button)
        var menu = view.pane.header.maturityMenu
        tryCompare(menu, "opened", true)
        // "Tous les états", a divider, then the four maturities.
        compare(menu.count, 6)
        compare(menu.itemAt(0).text, "Tous les états")
        var labels = []
        for (var i = 2; i < 6; ++i)
            labels.push(menu.itemAt(i).text)
        compare(labels, ["Brouillon", "Prête", "Active", "Archivée"])
        menu.itemAt(3).triggered()
        compare(view.model.selectedMaturity, "ready")
        compare(button.help, "Prête")
        verify(button.active)
        verify(named(button, "activeDot").visible)
        verify(menu.itemAt(3).checkedMark)
        verify(!menu.itemAt(2).checkedMark)
        verify(!menu.itemAt(0).checkedMark)
        verify(named(view, "clearFiltersButton").visible)
        menu.itemAt(0).triggered()
        compare(view.model.selectedMaturity, undefined)
        verify(!button.active)
        menu.close()
    }

    function test_selectionModeBarAndCards() {
        var view = makeLibrary(repeat("development", 30))
        var toggle = named(view, "selectionToggle")
        compare(toggle.help, "Sélectionner")
        // Outside selection mode a card opens its skill.
        mouseClick(card(view, 1))
        compare(Harness.callText(Harness.lastCall()), "loadSkill(" + Harness.uuid(1) + ")")
        var calls = Harness.callCount()

        mouseClick(toggle)
        verify(view.library.isSelecting)
        compare(toggle.help, "Terminer la sélection")
        var bar = view.pane.selectionBar
        tryCompare(bar, "opacity", 1)
        compare(named(bar, "selectionCounter").text, "0 sélectionnées")
        verify(!named(bar, "moveButton").enabled)
        verify(!named(bar, "trashSelectionButton").enabled)

        mouseClick(card(view, 2))
        mouseClick(card(view, 3))
        compare(Harness.callCount(), calls)
        compare(named(bar, "selectionCounter").text, "2 sélectionnées")
        verify(card(view, 2).isSelected)
        verify(named(bar, "moveButton").enabled)
        verify(named(bar, "trashSelectionButton").enabled)
        mouseClick(card(view, 3))
        compare(named(bar, "selectionCounter").text, "1 sélectionnée")

        var selectAll = named(bar, "selectAllButton")
        compare(selectAll.text, "Tout sélectionner")
        mouseClick(selectAll)
        compare(named(bar, "selectionCounter").text, "30 sélectionnées")
        compare(selectAll.text, "Tout désélectionner")
        mouseClick(selectAll)
        compare(view.library.selectedCount, 0)

        // A busy model disables the move and trash actions.
        mouseClick(card(view, 4))
        view.model.reload()
        verify(view.model.isWorking)
        verify(!named(bar, "moveButton").enabled)
        verify(!named(bar, "trashSelectionButton").enabled)
        Harness.answerSkillsIn(Harness.lastCall(), repeat("development", 30))
        tryCompare(view.model, "isWorking", false)
        verify(named(bar, "trashSelectionButton").enabled)

        mouseClick(toggle)
        verify(!view.library.isSelecting)
        compare(view.library.selectedCount, 0)
        tryCompare(bar, "visible", false)
    }

    function test_moveMenuAssignsTheSelection() {
        var view = makeLibrary(repeat("development", 3))
        view.library.toggleSelectionMode()
        mouseClick(card(view, 1))
        mouseClick(card(view, 2))
        var bar = view.pane.selectionBar
        mouseClick(named(bar, "moveButton"))
        var menu = bar.moveMenu
        tryCompare(menu, "opened", true)
        compare(menu.count, 6)
        compare(menu.itemAt(3).text, "Design")
        menu.itemAt(3).triggered()
        compare(Harness.callText(Harness.lastCall()),
                "assignSkills({" + Harness.uuid(1) + " " + Harness.uuid(2) + "}, design)")
        verify(!view.library.isSelecting)
        menu.close()
    }

    function test_massTrashConfirmation() {
        var view = makeLibrary(repeat("development", 3))
        view.library.toggleSelectionMode()
        mouseClick(card(view, 1))
        var bar = view.pane.selectionBar
        var calls = Harness.callCount()
        mouseClick(named(bar, "trashSelectionButton"))
        var dialog = view.massTrashDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.header.text, "Placer cette compétence dans la corbeille ?")
        compare(dialog.contentItem.text, "Vous pourrez les restaurer depuis la corbeille.")
        // "Annuler" first, with the focus: Return cancels.
        verify(dialog.cancelButton.activeFocus)
        verify(dialog.cancelButton.x < dialog.confirmButton.x)
        keyClick(Qt.Key_Return)
        tryCompare(dialog, "opened", false)
        compare(Harness.callCount(), calls)
        verify(view.library.isSelecting)
        compare(view.library.selectedCount, 1)

        mouseClick(card(view, 2))
        mouseClick(card(view, 3))
        mouseClick(named(bar, "trashSelectionButton"))
        tryCompare(dialog, "opened", true)
        compare(dialog.header.text, "Placer 3 compétences dans la corbeille ?")
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "opened", false)
        verify(!view.library.isConfirmingMassTrash)
        compare(Harness.callCount(), calls)

        mouseClick(named(bar, "trashSelectionButton"))
        tryCompare(dialog, "opened", true)
        mouseClick(dialog.confirmButton)
        compare(Harness.callText(Harness.lastCall()), "moveToTrashSet({" + Harness.uuid(1) + " " + Harness.uuid(2)
                + " " + Harness.uuid(3) + "})")
        verify(!view.library.isSelecting)
        tryCompare(dialog, "opened", false)
    }

    Component {
        id: shellComponent
        WorkspaceShellView {
            width: 1280
            height: 800
        }
    }
    function count(item, name) {
        var n = item.objectName === name ? 1 : 0
        for (var i = 0; i < item.children.length; ++i)
            n += count(item.children[i], name)
        return n
    }

    function test_theShellShowsOneLibrary() {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerSkillsIn(0, ["development"])
        tryCompare(model, "phaseName", "ready")
        var shell = createTemporaryObject(shellComponent, testCase, { model: model })
        wait(ORUVENMotion.standard.duration + 100)
        compare(count(shell, "libraryPlace"), 1)
    }

    function test_theNewSkillButtonCallsOnCreate() {
        var view = makeLibrary(["development"])
        var button = named(view, "newSkillButton")
        compare(button.Accessible.name, "Nouvelle compétence")
        mouseClick(button)
        compare(view.created, 1)
    }
}
