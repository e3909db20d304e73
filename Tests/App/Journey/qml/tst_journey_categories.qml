import QtQuick
import QtTest
import ORUVENApp
import ORUVENJourney
import "../../Quick/qml/Helpers.js" as Helpers

// A category's life on a real workspace: created in the manager, given two
// skills by a drop on its rail row, renamed, then deleted; its skills end in
// "other" on disk and nothing else moved.
TestCase {
    id: testCase
    name: "CategoriesJourney"
    when: windowShown
    visible: true
    width: 1080
    height: 720

    Component {
        id: rootComponent
        RootView {
            width: 1080
            height: 720
        }
    }

    function settle(root) {
        tryCompare(root.model, "isWorking", false, 10000)
        compare(root.model.errorMessage, undefined)
    }
    function catalogue() {
        return Journey.readJson(Journey.workspaceRoot + "/.oruven/categories.json").categories
    }
    function categoryNamed(name) {
        var list = catalogue()
        for (var i = 0; i < list.length; ++i) {
            if (list[i].name === name)
                return list[i]
        }
        return undefined
    }
    function manifestOf(slug) {
        return Journey.manifest(Journey.skillsFolder + "/" + slug)
    }
    function railRow(rail, id) {
        rail.list.forceLayout()
        var found = Helpers.findNamed(rail.list.contentItem, "railRow_" + id)
        verify(found, "rail row " + id)
        return found
    }
    function managerRow(manager, id) {
        manager.list.forceLayout()
        var found = Helpers.findNamed(manager.list.contentItem, "managerRow_" + id)
        verify(found, "manager row " + id)
        return found
    }
    // Opens the manager from the rail's manage button; returns its view.
    function openManager(library, rail) {
        mouseClick(rail.manageButton)
        tryCompare(library.categorySheet, "opened", true)
        verify(library.categorySheet.view)
        return library.categorySheet.view
    }
    function closeManager(library, manager) {
        mouseClick(Helpers.findNamed(manager, "closeButton"))
        tryCompare(library.categorySheet, "opened", false)
    }
    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_createFillRenameAndDeleteACategory() {
        verify(Journey.makeFolders())
        verify(Journey.writeSkill("claude", "alpha", "# Alpha\n") !== "")
        verify(Journey.writeSkill("claude", "beta", "# Beta\n") !== "")
        verify(Journey.writeSkill("codex", "gamma", "# Gamma\n") !== "")
        verify(Journey.importAssistantSkills())

        var root = createTemporaryObject(rootComponent, testCase, { model: Journey.makeModel(true) })
        verify(root)
        tryCompare(root.model, "phaseName", "ready")
        settle(root)
        var gammaBefore = manifestOf("gamma")
        var catalogueBefore = catalogue()

        var libraryView = root.screen.detail.content
        compare(libraryView.objectName, "libraryPlace")
        var rail = libraryView.railPlace.item
        compare(rail.objectName, "categoryRail")

        // Create "Veille" in the manager, opened from the rail.
        var manager = openManager(libraryView, rail)
        mouseClick(Helpers.findNamed(manager, "newButton"))
        var field = Helpers.findNamed(manager, "nameField")
        mouseClick(field)
        typeText("Veille")
        mouseClick(Helpers.findNamed(manager, "swatchFF571A"))
        keyClick(Qt.Key_Return)
        settle(root)
        var created = categoryNamed("Veille")
        verify(created, "Veille in categories.json")
        compare(created.colorHex, "FF571A")
        tryCompare(manager.manager, "selectedID", created.id)
        closeManager(libraryView, manager)

        // Select alpha and beta, drop one of their cards on the new row.
        var library = libraryView.library
        var alphaID = manifestOf("alpha").id, betaID = manifestOf("beta").id
        library.isSelecting = true
        library.toggleSelection(alphaID)
        library.toggleSelection(betaID)
        var row = railRow(rail, created.id)
        compare(Helpers.findNamed(row, "rowCount").text, "0")
        library.dragTargeted(created.id, true)
        verify(row.dropHandler(row.rowID, [library.dragPayload(alphaID)]))
        settle(root)
        compare(manifestOf("alpha").category, created.id)
        compare(manifestOf("beta").category, created.id)
        tryCompare(Helpers.findNamed(row, "rowCount"), "text", "2")
        compare(library.selectedCount, 0)
        compare(library.dropTargetID, undefined)

        // Rename it.
        manager = openManager(libraryView, rail)
        mouseClick(managerRow(manager, created.id))
        field = Helpers.findNamed(manager, "nameField")
        mouseClick(field)
        field.selectAll()
        typeText("Veille techno")
        keyClick(Qt.Key_Return)
        settle(root)
        compare(categoryNamed("Veille techno").id, created.id)
        verify(!categoryNamed("Veille"))

        // Delete it: its two skills go to "other".
        mouseClick(Helpers.findNamed(manager, "deleteButton"))
        var alert = manager.deleteAlert
        tryCompare(alert, "opened", true)
        compare(alert.contentItem.text, "2 compétences seront déplacées dans Autre.")
        mouseClick(alert.confirmButton)
        settle(root)
        closeManager(libraryView, manager)

        compare(catalogue(), catalogueBefore)
        compare(manifestOf("alpha").category, "other")
        compare(manifestOf("beta").category, "other")
        compare(manifestOf("gamma"), gammaBefore)
        compare(Journey.entries(Journey.skillsFolder), ["alpha", "beta", "gamma"])
        compare(Journey.entries(Journey.trashFolder), [])
        compare(Journey.entries(Journey.claudeRoot), ["alpha", "beta", "gamma"])
        compare(Journey.entries(Journey.codexRoot), ["alpha", "beta", "gamma"])
    }
}
