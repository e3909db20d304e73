import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "CategoryManager"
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
        id: sheetComponent
        CategoryManagerSheet {
            property int dismissals: 0
            onDismissed: { dismissals += 1; presented = false }
        }
    }

    // A ready model with the catalogue and `skills`, and its manager sheet shown.
    function makeSheet(skills, reduceMotion) {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerCatalogue(0, catalogue, skills)
        tryCompare(model, "phaseName", "ready")
        var sheet = createTemporaryObject(sheetComponent, testCase, { model: model, reduceMotion: reduceMotion !== false })
        verify(sheet)
        sheet.presented = true
        tryCompare(sheet, "opened", true)
        verify(sheet.view)
        return sheet
    }

    function named(sheet, name) {
        var found = Helpers.findNamed(sheet.view, name)
        verify(found, name)
        return found
    }
    function row(sheet, id) {
        var list = sheet.view.list
        list.forceLayout()
        for (var i = 0; i < list.contentItem.children.length; ++i) {
            var item = list.contentItem.children[i]
            if (item.objectName === "managerRow_" + id)
                return item
        }
        fail("no row " + id)
    }
    function ringed(sheet) {
        var hexes = []
        var palette = sheet.view.manager.palette
        for (var i = 0; i < palette.length; ++i) {
            var swatch = named(sheet, "swatch" + palette[i])
            if (Helpers.findNamed(swatch, "swatchRing").border.color.a > 0)
                hexes.push(palette[i])
        }
        return hexes
    }

    function test_listShowsTheCataloguePlacedWithCounts() {
        var sheet = makeSheet([{ n: 1, category: "design" }, { n: 2, category: "design" }, { n: 3, category: "Design" }])
        var list = sheet.view.list
        compare(list.count, 3)
        var names = [], counts = []
        for (var i = 0; i < 3; ++i) {
            var r = row(sheet, catalogue[i].id)
            names.push(Helpers.findNamed(r, "rowName").text)
            counts.push(Helpers.findNamed(r, "rowCount").text)
        }
        compare(names, ["Design", "Recherche", "Autre"])
        compare(counts, ["2", "0", "0"])
        compare(sheet.view.width, 720)
        compare(sheet.view.height, 480)
    }

    function test_firstDisplayEditsTheFirstCategory() {
        var sheet = makeSheet([])
        verify(row(sheet, "design").selected)
        verify(!row(sheet, "research").selected)
        compare(named(sheet, "nameField").text, "Design")
        compare(named(sheet, "previewCaption").text, "CATÉGORIE")
        compare(named(sheet, "previewName").text, "Design")
        compare(named(sheet, "saveButton").text, "Enregistrer")
        compare(ringed(sheet), ["D152F0"])
        verify(named(sheet, "deleteButton").visible)
        verify(!named(sheet, "lockLabel").visible)
    }

    function test_newCategoryStartsUnnamedWithTheFourthSwatch() {
        var sheet = makeSheet([])
        mouseClick(named(sheet, "newButton"))
        compare(named(sheet, "previewCaption").text, "NOUVELLE CATÉGORIE")
        compare(named(sheet, "previewName").text, "Sans nom")
        compare(named(sheet, "nameField").text, "")
        compare(named(sheet, "saveButton").text, "Créer")
        verify(!named(sheet, "saveButton").enabled)
        verify(!named(sheet, "deleteButton").visible)
        verify(!named(sheet, "lockLabel").visible)
        compare(ringed(sheet), ["21D6D1"])
        for (var i = 0; i < catalogue.length; ++i)
            verify(!row(sheet, catalogue[i].id).selected)

        // A swatch moves the ring; a row ends creation and loads its category.
        mouseClick(named(sheet, "swatchFF571A"))
        compare(ringed(sheet), ["FF571A"])
        compare(named(sheet, "swatchFF571A").Accessible.name, "Couleur FF571A")
        mouseClick(row(sheet, "research"))
        compare(named(sheet, "nameField").text, "Recherche")
        compare(ringed(sheet), ["63DE91"])
        compare(named(sheet, "saveButton").text, "Enregistrer")
    }

    function test_previewShowsSpacesAsTyped() {
        var sheet = makeSheet([])
        mouseClick(named(sheet, "newButton"))
        var field = named(sheet, "nameField")
        field.forceActiveFocus()
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Space)
        compare(named(sheet, "previewName").text, "  ")
        verify(!named(sheet, "saveButton").enabled)
    }

    function test_returnCreatesOnlyWhenAllowed() {
        var sheet = makeSheet([])
        var model = sheet.model
        mouseClick(named(sheet, "newButton"))
        var field = named(sheet, "nameField")
        field.forceActiveFocus()
        var calls = Harness.callCount()
        keyClick(Qt.Key_Return)
        compare(Harness.callCount(), calls, "blank name")

        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_V)
        keyClick(Qt.Key_E)
        keyClick(Qt.Key_Space)
        compare(named(sheet, "previewName").text, " ve ")
        keyClick(Qt.Key_Return)
        compare(Harness.callCount(), calls + 1)
        compare(Harness.callText(Harness.lastCall()), "createCategory(ve, 21D6D1)")
        // While the model works neither Return nor the button save again.
        verify(!named(sheet, "saveButton").enabled)
        keyClick(Qt.Key_Return)
        compare(Harness.callCount(), calls + 1)

        var next = catalogue.slice()
        next.push({ id: "ve", name: "ve", colorHex: "21D6D1", isProtected: false })
        Harness.answerCatalogue(Harness.lastCall(), next, [])
        tryCompare(sheet.view.manager, "isCreating", false)
        compare(sheet.view.manager.selectedID, "ve")
        compare(named(sheet, "nameField").text, "ve")
        tryVerify(function() { return row(sheet, "ve").selected })
    }

    function test_returnSavesTheEditedCategory() {
        var sheet = makeSheet([])
        mouseClick(row(sheet, "research"))
        var field = named(sheet, "nameField")
        field.forceActiveFocus()
        keyClick(Qt.Key_S)
        mouseClick(named(sheet, "swatch8A61E6"))
        // Return reaches the save button from anywhere in the sheet.
        keyClick(Qt.Key_Return)
        compare(Harness.callText(Harness.lastCall()), "updateCategory(research, Recherches, 8A61E6)")
        // While the model works, neither "Supprimer" nor "Enregistrer" can be pressed.
        verify(!named(sheet, "deleteButton").enabled)
        verify(!named(sheet, "saveButton").enabled)
        Harness.answerCatalogue(Harness.lastCall(), catalogue, [])
        tryVerify(function() { return named(sheet, "deleteButton").enabled })
        verify(named(sheet, "saveButton").enabled)
        // The editor keeps what was typed.
        compare(named(sheet, "nameField").text, "Recherches")
    }

    function test_protectedCategoryShowsTheLockInsteadOfDelete() {
        var sheet = makeSheet([])
        mouseClick(row(sheet, "other"))
        verify(named(sheet, "lockLabel").visible)
        compare(named(sheet, "lockLabel").Accessible.name, "Catégorie par défaut")
        verify(!named(sheet, "deleteButton").visible)
        verify(named(sheet, "saveButton").enabled)
        compare(named(sheet, "saveButton").text, "Enregistrer")
    }

    function test_deleteAlertTextsAndRequest() {
        var sheet = makeSheet([{ n: 1, category: "design" }, { n: 2, category: "other" }])
        mouseClick(named(sheet, "deleteButton"))
        var alert = sheet.view.deleteAlert
        tryCompare(alert, "opened", true)
        compare(Helpers.findNamed(alert.header, "deleteAlertTitle").text, "Supprimer « Design » ?")
        compare(alert.contentItem.text, "1 compétences seront déplacées dans Autre.")
        var cancel = alert.cancelButton, confirm = alert.confirmButton
        compare(cancel.text, "Annuler")
        compare(confirm.text, "Supprimer")
        verify(cancel.mapToItem(null, 0, 0).x < confirm.mapToItem(null, 0, 0).x, "Annuler comes first")

        // "Annuler", or Escape, only closes it; the sheet stays.
        var calls = Harness.callCount()
        mouseClick(cancel)
        tryCompare(alert, "opened", false)
        verify(!sheet.view.manager.isConfirmingDelete)
        mouseClick(named(sheet, "deleteButton"))
        tryCompare(alert, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(alert, "opened", false)
        verify(!sheet.view.manager.isConfirmingDelete)
        verify(sheet.opened)
        compare(sheet.dismissals, 0)
        compare(Harness.callCount(), calls)

        mouseClick(row(sheet, "research"))
        mouseClick(named(sheet, "deleteButton"))
        tryCompare(alert, "opened", true)
        compare(alert.contentItem.text, "Cette catégorie sera supprimée.")
        mouseClick(alert.confirmButton)
        compare(Harness.callText(Harness.lastCall()), "deleteCategory(research)")
        tryCompare(alert, "opened", false)
        var left = [catalogue[0], catalogue[2]]
        Harness.answerCatalogue(Harness.lastCall(), left, [])
        tryCompare(sheet.view.manager, "selectedID", "design")
        compare(named(sheet, "nameField").text, "Design")
    }

    function shownDimmer(sheet) {
        var items = sheet.parent.children
        for (var i = 0; i < items.length; ++i) {
            if (items[i].objectName === "sheetDimmer" && items[i].visible)
                return items[i]
        }
        return null
    }

    // The whole sheet arrives together: panel, border and dimming fade with
    // the content as the sheet rises into place; the content is not faded on
    // its own (an empty panel would show first).
    function test_entranceFadesAndRisesUnlessMotionIsReduced() {
        var still = makeSheet([])
        compare(still.opacity, 1)
        compare(still.rise, 0)
        compare(named(still, "managerFrame").opacity, 1)
        compare(shownDimmer(still).opacity, 1)
        still.presented = false

        var moving = createTemporaryObject(sheetComponent, testCase, { model: still.model, reduceMotion: false })
        moving.presented = true
        verify(moving.opacity < 1)
        verify(moving.rise > 0)
        var dimmer = shownDimmer(moving)
        verify(dimmer !== null, "the sheet dims the window")
        verify(dimmer.opacity < 1, "the dimming fades in with the sheet")
        tryVerify(function() { return moving.view !== null })
        compare(named(moving, "managerFrame").opacity, 1)
        tryCompare(moving, "opacity", 1, 3000)
        tryCompare(moving, "rise", 0, 3000)
        compare(dimmer.opacity, 1)
        compare(moving.arrival.animations[1].duration, ORUVENMotion.reveal.duration)
    }

    function test_closeAndEscapeDismissTheSheet() {
        var sheet = makeSheet([])
        mouseClick(named(sheet, "closeButton"))
        tryCompare(sheet, "opened", false)
        compare(sheet.dismissals, 1)

        sheet.presented = true
        tryCompare(sheet, "opened", true)
        // A fresh manager: the first category again.
        compare(sheet.view.manager.selectedID, "design")
        keyClick(Qt.Key_Escape)
        tryCompare(sheet, "opened", false)
        compare(sheet.dismissals, 2)
    }
}
