import QtQuick
import QtTest
import ORUVENApp
import ORUVENJourney
import "../../Quick/qml/Helpers.js" as Helpers

// The library on a real workspace: 30 skills in two categories make two
// pages with their sections, a search narrows them, and a selection moved to
// another category from the selection bar is moved on disk.
TestCase {
    id: testCase
    name: "LibraryJourney"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    Component {
        id: rootComponent
        RootView {
            width: 1280
            height: 800
        }
    }

    function settle(root) {
        tryCompare(root.model, "isWorking", false, 10000)
        compare(root.model.errorMessage, undefined)
    }
    function slug(n) {
        return "skill-" + (n < 10 ? "0" : "") + n
    }
    function named(item, name) {
        var found = Helpers.findNamed(item, name)
        verify(found, name)
        return found
    }
    // Clicks `item` once the pane has scrolled it into view.
    function clickInPane(pane, item) {
        pane.reveal(item)
        waitForRendering(pane)
        mouseClick(item)
    }
    // The page's sections, each its header and the number of cards under it.
    function pageSections(pane) {
        var list = []
        for (var i = 0; i < pane.cardRepeater.count; ++i) {
            var card = pane.cardRepeater.itemAt(i)
            if (!card.present)
                continue
            if (card.startsSection)
                list.push({ header: card.sectionHeader, count: 0 })
            list[list.length - 1].count += 1
        }
        return list
    }
    function sectionIDs(pane) {
        return pageSections(pane).map(function(section) { return section.header.sectionID })
    }

    function test_pagesSearchAndAMoveOfASelection() {
        verify(Journey.makeFolders())
        for (var n = 1; n <= 30; ++n)
            verify(Journey.writeSkill("claude", slug(n), "---\nname: " + slug(n) + "\ndescription: Skill " + n
                                      + "\n---\n\n# Skill " + n + "\n") !== "")
        verify(Journey.importAssistantSkills())

        var root = createTemporaryObject(rootComponent, testCase, { model: Journey.makeModel(true) })
        verify(root)
        tryCompare(root.model, "phaseName", "ready")
        settle(root)

        // Twenty skills in "development", ten in "design".
        var ids = {}
        var manifests = Journey.manifests()
        compare(manifests.length, 30)
        var development = [], design = []
        for (var i = 0; i < manifests.length; ++i) {
            ids[manifests[i].slug] = manifests[i].id
            if (i < 20)
                development.push(manifests[i].id)
            else
                design.push(manifests[i].id)
        }
        root.model.assignSkills(development, "development")
        settle(root)
        root.model.assignSkills(design, "design")
        settle(root)
        // The confirmation banner stands over the bottom of the pane: let it go.
        tryCompare(root.model, "transientMessage", undefined, 5000)

        var library = root.screen.detail.content
        compare(library.objectName, "libraryPlace")
        // The library has arrived (its arrival moves it under the pointer).
        tryCompare(root.screen.detail.arrivalAnimation, "running", false)
        var pane = library.pane
        tryCompare(library.library, "itemCount", 30)
        compare(named(pane, "count").text, "30")
        compare(named(pane, "pageText").text, "Page 1 sur 2")
        compare(named(pane, "rangeText").text, "1\u201324 sur 30")
        // The overview lists "design" before "development" (by name).
        compare(sectionIDs(pane), ["design", "development"])
        compare(pageSections(pane)[0].header.totalText, "10")
        compare(pageSections(pane)[1].header.totalText, "20")
        compare(pageSections(pane)[1].count, 14)
        clickInPane(pane, named(pane, "nextPageButton"))
        compare(named(pane, "pageText").text, "Page 2 sur 2")
        compare(sectionIDs(pane), ["development"])
        compare(pageSections(pane)[0].count, 6)

        // A search typed in the toolbar narrows the page and goes back to page 1.
        var search = named(root.screen.toolbar, "searchInput")
        mouseClick(search)
        keyClick("2")
        compare(root.model.searchText, "2")
        // skill-02, skill-12, skill-20 ... skill-29 and skill-22 once: 12 skills.
        tryCompare(library.library, "itemCount", 12)
        compare(library.library.page, 1)
        compare(named(pane, "count").text, "12")
        compare(named(pane, "pageText").text, "Page 1 sur 1")

        // Select three cards and move them to "quality" from the bar.
        clickInPane(pane, named(pane, "selectionToggle"))
        verify(library.library.isSelecting)
        var moved = [slug(2), slug(12), slug(25)]
        for (var m = 0; m < moved.length; ++m)
            clickInPane(pane, named(pane, "skillCard_" + ids[moved[m]]))
        compare(library.library.selectedCount, 3)
        var bar = pane.selectionBar
        mouseClick(named(bar, "moveButton"))
        tryCompare(bar.moveMenu, "opened", true)
        var quality = named(bar.moveMenu.contentItem, "move_quality")
        mouseClick(quality)
        verify(!library.library.isSelecting)
        settle(root)

        for (m = 0; m < moved.length; ++m)
            compare(Journey.manifest(Journey.skillsFolder + "/" + moved[m]).category, "quality")
        compare(Journey.manifest(Journey.skillsFolder + "/" + slug(22)).category, "design")
        compare(Journey.manifest(Journey.skillsFolder + "/" + slug(1)).category, "development")
        compare(root.model.skillCount("quality"), 3)
        // The new overview shows them in their new section.
        tryVerify(function() { return sectionIDs(pane).indexOf("quality") >= 0 })
    }
}
