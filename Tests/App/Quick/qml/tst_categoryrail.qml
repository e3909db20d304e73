import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "CategoryRail"
    when: windowShown
    visible: true
    width: 1080
    height: 720

    function cleanup() {
        Harness.finishAll()
    }

    readonly property var catalogue: [
        { id: "design", name: "Design", colorHex: "D152F0", isProtected: false },
        { id: "research", name: "Recherche", colorHex: "63DE91", isProtected: false },
        { id: "other", name: "Autre", colorHex: "EDE8DB", isProtected: true }
    ]

    Component {
        id: railComponent
        Item {
            id: host
            required property AppModel model
            property alias rail: railView
            property alias library: controller
            width: 214
            height: 600
            LibraryController {
                id: controller
                model: host.model
            }
            CategoryRail {
                id: railView
                model: host.model
                library: controller
                reduceMotion: true
                height: host.height
            }
        }
    }

    // A piece the tests drag over the rows: an in-window drag, which carries
    // its keys but no text.
    Component {
        id: dragComponent
        Rectangle {
            width: 20
            height: 20
            Drag.keys: ["text/plain"]
            Drag.hotSpot.x: 10
            Drag.hotSpot.y: 10
        }
    }

    function makeRail(skills) {
        var model = Harness.makeModel(true)
        model.startFromView()
        if (skills !== null) {
            Harness.answerCatalogue(0, catalogue, skills)
            tryCompare(model, "phaseName", "ready")
        }
        var host = createTemporaryObject(railComponent, testCase, { model: model })
        verify(host)
        host.rail.list.forceLayout()
        return host
    }

    function row(host, name) {
        host.rail.list.forceLayout()
        var found = Helpers.findNamed(host.rail.list.contentItem, name)
        verify(found, name)
        return found
    }
    function rowNames(host) {
        var names = []
        var children = host.rail.list.contentItem.children
        var ordered = []
        for (var i = 0; i < children.length; ++i) {
            if (children[i].objectName.indexOf("railRow_") === 0)
                ordered.push(children[i])
        }
        ordered.sort(function(a, b) { return a.y - b.y })
        for (var j = 0; j < ordered.length; ++j)
            names.push(Helpers.findNamed(ordered[j], "rowName").text + " " + Helpers.findNamed(ordered[j], "rowCount").text)
        return names
    }
    // The row's drop-target look: fill and outline opacities over its colour.
    function look(r) {
        var background = Helpers.findNamed(r.background, "rowBackground")
        return { fill: background.fillColor.a, outline: background.strokeColor.a }
    }
    function hasDropLook(r) {
        var l = look(r)
        return Math.abs(l.fill - 0.16) < 0.01 && Math.abs(l.outline - 0.85) < 0.01
    }

    function test_rowsInOrderWithExactCounts() {
        var host = makeRail([{ n: 1, category: "design" }, { n: 2, category: "design" },
                             { n: 3, category: "Design" }, { n: 4, category: "vanished" }])
        compare(rowNames(host), ["Toutes 4", "Design 2", "Recherche 0", "Autre 0"])
        compare(row(host, "railRow_all").Accessible.name, "Toutes, 4 compétences")
        compare(row(host, "railRow_design").Accessible.name, "Design, 2 compétences")
        compare(row(host, "railRow_research").Accessible.name, "Recherche, 0 compétences")
        compare(host.rail.width, 214)
    }

    function test_withoutAnOverviewTheBuiltInsShowNoSkills() {
        var host = makeRail(null)
        compare(rowNames(host), ["Toutes 0", "Développement 0", "Qualité 0", "Opérations 0", "Design 0",
                                 "Connaissance 0", "Autre 0"])
    }

    function test_countsIgnoreSearchAndMaturity() {
        var host = makeRail([{ n: 1, category: "design", maturity: "draft", name: "Alpha" },
                             { n: 2, category: "design", maturity: "ready", name: "Beta" }])
        host.model.searchText = "alpha"
        host.model.selectedMaturity = "ready"
        compare(host.model.filteredSkills.length, 0)
        compare(rowNames(host), ["Toutes 2", "Design 2", "Recherche 0", "Autre 0"])
        compare(row(host, "railRow_design").Accessible.name, "Design, 2 compétences")
    }

    function test_aTapSelectsWithoutTogglingOff() {
        var host = makeRail([{ n: 1, category: "research" }])
        var all = row(host, "railRow_all"), research = row(host, "railRow_research")
        verify(all.selected)
        verify(!research.selected)
        mouseClick(research)
        compare(host.model.selectedCategory, "research")
        verify(research.selected)
        verify(!all.selected)
        mouseClick(research)
        compare(host.model.selectedCategory, "research")
        verify(research.selected)
        mouseClick(all)
        compare(host.model.selectedCategory, undefined)
        verify(all.selected)
        // The selected look: no drop-target look anywhere.
        compare(look(all).fill, 0.09 * ORUVENColors.textPrimary.a)
        verify(!hasDropLook(research))
    }

    function test_aHoveringDragLightsCategoryRowsButNeverToutes() {
        var host = makeRail([])
        var all = row(host, "railRow_all"), design = row(host, "railRow_design"), research = row(host, "railRow_research")
        var piece = createTemporaryObject(dragComponent, host.rail)
        piece.x = design.mapToItem(host.rail, 0, 0).x + 40
        piece.y = design.mapToItem(host.rail, 0, 0).y + 10
        piece.Drag.active = true
        tryCompare(host.library, "dropTargetID", "design")
        tryVerify(function() { return hasDropLook(design) })
        verify(design.isDropTarget)
        verify(!hasDropLook(all))

        // Onto the next row: only that one keeps the look.
        piece.y = research.mapToItem(host.rail, 0, 0).y + 10
        tryCompare(host.library, "dropTargetID", "research")
        tryVerify(function() { return hasDropLook(research) && !hasDropLook(design) })

        // Over "Toutes": no row is a target.
        piece.y = all.mapToItem(host.rail, 0, 0).y + 10
        tryCompare(host.library, "dropTargetID", undefined)
        verify(!all.isDropTarget)
        tryVerify(function() { return !hasDropLook(all) && !hasDropLook(research) })
        piece.Drag.active = false
    }

    function test_aRefusedDropLeavesNoHighlight() {
        var host = makeRail([])
        var design = row(host, "railRow_design")
        var piece = createTemporaryObject(dragComponent, host.rail)
        piece.x = 40
        piece.y = design.mapToItem(host.rail, 0, 0).y + 10
        piece.Drag.active = true
        tryCompare(host.library, "dropTargetID", "design")
        var calls = Harness.callCount()
        // The in-window drag carries no text: the drop is refused.
        piece.Drag.drop()
        compare(host.library.dropTargetID, undefined)
        tryVerify(function() { return !hasDropLook(design) })
        compare(Harness.callCount(), calls)
    }

    function test_droppingThreeSelectedCardsMovesThemAll() {
        var host = makeRail([{ n: 1, category: "design" }, { n: 2, category: "design" },
                             { n: 3, category: "design" }, { n: 4, category: "design" }])
        var library = host.library
        library.isSelecting = true
        library.toggleSelection(Harness.uuid(1))
        library.toggleSelection(Harness.uuid(2))
        library.toggleSelection(Harness.uuid(3))
        compare(library.selectedCount, 3)
        var research = row(host, "railRow_research")
        library.dragTargeted("research", true)
        // The drop of the card of skill 2, as the rail row hands it on.
        verify(research.dropHandler(research.rowID, [library.dragPayload(Harness.uuid(2))]))
        compare(Harness.callText(Harness.lastCall()),
                "assignSkills({" + [Harness.uuid(1), Harness.uuid(2), Harness.uuid(3)].join(" ") + "}, research)")
        compare(library.selectedCount, 0)
        verify(library.isSelecting)
        compare(library.dropTargetID, undefined)

        // "Toutes" takes nothing.
        var all = row(host, "railRow_all")
        var calls = Harness.callCount()
        verify(!all.dropHandler(all.rowID, [library.dragPayload(Harness.uuid(4))]))
        compare(Harness.callCount(), calls)
    }

    function test_bothButtonsOpenTheManager() {
        var host = makeRail([])
        compare(host.rail.manageButton.Accessible.name, "Gérer les catégories")
        mouseClick(host.rail.manageButton)
        verify(host.library.isPresentingCategories)
        host.library.isPresentingCategories = false
        mouseClick(host.rail.newCategoryButton)
        verify(host.library.isPresentingCategories)
    }
}
