import QtQuick
import QtQuick.Controls
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "Trash"
    when: windowShown
    visible: true
    width: 1080
    height: 720

    function cleanup() {
        Harness.finishAll()
    }

    Component {
        id: viewComponent
        TrashView {
            width: 900
            height: 700
        }
    }
    Component {
        id: shellComponent
        WorkspaceShellView {
            width: 1080
            height: 720
        }
    }

    readonly property var three: [
        { n: 11, name: "Alpha", category: "development", revision: 12 },
        { n: 12, name: "Beta", category: "gone" },
        { n: 13, name: "Gamma", category: "quality", revision: 3 }
    ]

    // A ready model whose trash holds `trashed` (records as the harness takes them).
    function readyModel(trashed) {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerOverviewOf(0, [{ n: 1, name: "Active" }], trashed)
        tryCompare(model, "phaseName", "ready")
        return model
    }

    function makeView(model) {
        var view = createTemporaryObject(viewComponent, testCase, { model: model })
        verify(view)
        return view
    }

    function named(item, name) {
        var found = Helpers.findNamed(item, name)
        verify(found, name)
        return found
    }

    function row(view, n) {
        return Helpers.findNamed(view.page, "trashRow:" + Harness.uuid(n))
    }

    function compareColor(actual, expected, what) {
        compare(String(actual), String(expected), what)
    }

    function test_anEmptyTrashShowsTheEmptyStateAndNoEmptyButton_data() {
        return [ { tag: "no overview", trashed: null }, { tag: "empty trash", trashed: [] } ]
    }
    function test_anEmptyTrashShowsTheEmptyStateAndNoEmptyButton(data) {
        var view = makeView(data.trashed === null ? Harness.makeModel(true) : readyModel(data.trashed))
        compare(view.page.title, "Corbeille")
        compare(named(view, "trashCaption").text, "CORBEILLE")
        compareColor(named(view, "trashCaption").color, ORUVENColors.accent)
        compare(named(view, "trashCount").text, "0 éléments")
        verify(!named(view, "emptyTrashButton").visible)
        var empty = view.page.emptyContent
        verify(empty.visible)
        verify(empty.height >= 400)
        compare(empty.Accessible.name, "La corbeille est vide")
        compare(named(empty, "trashEmptyCaption").text, "VIDE")
        var glyph = named(empty, "trashEmptyGlyph")
        compare(glyph.size, 120)
        verify(!glyph.active)
        verify(!glyph.animates)
    }

    function test_theHeaderCountsTheTrash_data() {
        return [
            { tag: "one", trashed: [{ n: 11, name: "Alpha" }], text: "1 élément",
              message: "1 élément sera supprimé définitivement." },
            { tag: "three", trashed: three, text: "3 éléments",
              message: "3 éléments seront supprimés définitivement." }
        ]
    }
    function test_theHeaderCountsTheTrash(data) {
        var view = makeView(readyModel(data.trashed))
        compare(named(view, "trashCount").text, data.text)
        var button = named(view, "emptyTrashButton")
        verify(button.visible)
        verify(button.enabled)
        compare(button.text, "Vider la corbeille")
        verify(!view.page.emptyContent.visible)
        mouseClick(button)
        verify(view.emptyTrashAlert.opened)
        compare(view.emptyTrashAlert.titleText, "Vider toute la corbeille ?")
        compare(view.emptyTrashAlert.messageText, data.message)
    }

    function test_rowsShowNameCategoryAndRevision() {
        var view = makeView(readyModel(three))
        var expected = [
            { n: 11, name: "Alpha", category: "DÉVELOPPEMENT", color: "#8a61e6", revision: "R12" },
            // Not a category of the overview: shown as "other".
            { n: 12, name: "Beta", category: "AUTRE", color: "#ffb347", revision: "R1" },
            { n: 13, name: "Gamma", category: "QUALITÉ", color: "#63de91", revision: "R3" }
        ]
        var lastY = -1
        for (var i = 0; i < expected.length; ++i) {
            var e = expected[i]
            var r = row(view, e.n)
            verify(r, e.name)
            compare(r.height, 52)
            verify(r.y > lastY)
            lastY = r.y
            compare(named(r, "skillName").text, e.name)
            compare(named(r, "categoryName").text, e.category)
            compareColor(named(r, "categoryName").color, e.color)
            compareColor(named(r, "categoryDot").color, e.color)
            compare(named(r, "revision").text, e.revision)
            compare(r.restoreButton.Accessible.name, "Restaurer " + e.name)
            compare(r.deleteButton.Accessible.name, "Supprimer définitivement " + e.name)
            compare(r.restoreButton.ToolTip.text, "Restaurer")
            compare(r.deleteButton.ToolTip.text, "Supprimer définitivement")
        }
    }

    // Each confirmation: its texts, "Annuler" before the action, "Annuler"
    // calling nothing, the action calling its operation once with the
    // captured skill, then the model's confirmation.
    function test_eachConfirmation_data() {
        return [
            { tag: "restore", open: "restore", alert: "restoreAlert",
              title: "Restaurer « Alpha » ?", message: "Alpha sera à nouveau disponible dans vos assistants.",
              action: "Restaurer", call: "restore(%1)", banner: "RESTAURÉE" },
            { tag: "delete", open: "delete", alert: "deleteAlert",
              title: "Supprimer définitivement « Alpha » ?", message: "Cette action est irréversible.",
              action: "Supprimer définitivement", call: "deletePermanently(%1)", banner: "SUPPRIMÉE" },
            { tag: "empty", open: "empty", alert: "emptyTrashAlert",
              title: "Vider toute la corbeille ?", message: "3 éléments seront supprimés définitivement.",
              action: "Tout supprimer", call: "emptyTrash()", banner: "CORBEILLE VIDÉE" }
        ]
    }
    function openConfirmation(view, which) {
        if (which === "restore")
            mouseClick(row(view, 11).restoreButton)
        else if (which === "delete")
            mouseClick(row(view, 11).deleteButton)
        else
            mouseClick(named(view, "emptyTrashButton"))
    }
    function test_eachConfirmation(data) {
        var model = readyModel(three)
        var view = makeView(model)
        var alert = view[data.alert]
        var calls = Harness.callCount()

        openConfirmation(view, data.open)
        verify(alert.opened)
        compare(alert.titleText, data.title)
        compare(alert.messageText, data.message)
        compare(alert.cancelButton.text, "Annuler")
        compare(alert.confirmButton.text, data.action)
        verify(alert.cancelButton.x < alert.confirmButton.x)
        mouseClick(alert.cancelButton)
        tryCompare(alert, "visible", false)
        compare(Harness.callCount(), calls)

        openConfirmation(view, data.open)
        verify(alert.opened)
        mouseClick(alert.confirmButton)
        tryCompare(alert, "visible", false)
        compare(Harness.callCount(), calls + 1)
        compare(Harness.callText(Harness.lastCall()), data.call.replace("%1", Harness.uuid(11)))
        verify(model.isWorking)
        Harness.answerOverviewOf(Harness.lastCall(), [{ n: 1, name: "Active" }], [])
        tryCompare(model, "transientMessage", data.banner)
        tryCompare(named(view, "trashCount"), "text", "0 éléments")
        // The list takes the model's removals at its next layout.
        tryVerify(function() { return view.page.emptyContent.visible })
    }

    function test_escapeCancelsEachConfirmation_data() {
        return [
            { tag: "restore", open: "restore", alert: "restoreAlert", state: "isConfirmingRestore" },
            { tag: "delete", open: "delete", alert: "deleteAlert", state: "isConfirmingDelete" },
            { tag: "empty", open: "empty", alert: "emptyTrashAlert", state: "isConfirmingEmptyTrash" }
        ]
    }
    function test_escapeCancelsEachConfirmation(data) {
        var view = makeView(readyModel(three))
        var calls = Harness.callCount()
        openConfirmation(view, data.open)
        var alert = view[data.alert]
        verify(alert.opened)
        // The safe button has the focus.
        verify(alert.cancelButton.activeFocus)
        keyClick(Qt.Key_Escape)
        tryCompare(alert, "visible", false)
        verify(!view.controller[data.state])
        compare(Harness.callCount(), calls)
        // It opens again afterwards.
        openConfirmation(view, data.open)
        verify(alert.opened)
    }

    function test_whileWorkingTheScreensButtonsAreDisabledButNotAnOpenAlerts() {
        var model = readyModel(three)
        var view = makeView(model)
        mouseClick(row(view, 12).restoreButton)
        verify(view.restoreAlert.opened)
        // Another operation starts while the alert is open.
        model.reload()
        verify(model.isWorking)
        verify(!named(view, "emptyTrashButton").enabled)
        for (var n = 11; n <= 13; ++n) {
            verify(!row(view, n).restoreButton.enabled)
            verify(!row(view, n).deleteButton.enabled)
        }
        verify(view.restoreAlert.cancelButton.enabled)
        verify(view.restoreAlert.confirmButton.enabled)
        // The reload takes Beta out of the trash; the alert still names it
        // and still calls with its id.
        Harness.answerOverviewOf(Harness.lastCall(), [{ n: 1, name: "Active" }], [three[0], three[2]])
        tryCompare(model, "isWorking", false)
        verify(row(view, 11).restoreButton.enabled)
        compare(view.restoreAlert.titleText, "Restaurer « Beta » ?")
        mouseClick(view.restoreAlert.confirmButton)
        compare(Harness.callText(Harness.lastCall()), "restore(" + Harness.uuid(12) + ")")
    }

    function test_tabReachesEveryButtonInOrder() {
        var view = makeView(readyModel(three))
        var order = [named(view, "emptyTrashButton"), row(view, 11).restoreButton, row(view, 11).deleteButton,
                     row(view, 12).restoreButton, row(view, 12).deleteButton]
        order[0].forceActiveFocus(Qt.TabFocusReason)
        for (var i = 1; i < order.length; ++i) {
            keyClick(Qt.Key_Tab)
            verify(order[i].activeFocus, "step " + i)
            verify(order[i].visualFocus)
        }
        // Space opens the focused button's confirmation.
        keyClick(Qt.Key_Space)
        verify(view.deleteAlert.opened)
        compare(view.deleteAlert.titleText, "Supprimer définitivement « Beta » ?")
    }

    function test_formatCharactersInANameShowLiterally() {
        var name = "100 % %1 %L2 \"x\""
        var view = makeView(readyModel([{ n: 11, name: name }]))
        var r = row(view, 11)
        compare(named(r, "skillName").text, name)
        mouseClick(r.restoreButton)
        compare(view.restoreAlert.titleText, "Restaurer « " + name + " » ?")
        compare(view.restoreAlert.messageText, name + " sera à nouveau disponible dans vos assistants.")
        mouseClick(view.restoreAlert.cancelButton)
        mouseClick(r.deleteButton)
        compare(view.deleteAlert.titleText, "Supprimer définitivement « " + name + " » ?")
    }

    // Through the shell: the trash destination shows this screen, and a
    // restore's confirmation reaches the banner.
    function test_theShellShowsTheTrashAndItsBanner() {
        var model = readyModel(three)
        var shell = createTemporaryObject(shellComponent, testCase, { model: model })
        verify(shell)
        model.selectedDestination = "trash"
        var column = named(shell, "detailColumn")
        tryVerify(function() { return column.content && column.content.objectName === "trashView" })
        var view = column.content
        mouseClick(row(view, 13).restoreButton)
        mouseClick(view.restoreAlert.confirmButton)
        compare(Harness.callText(Harness.lastCall()), "restore(" + Harness.uuid(13) + ")")
        Harness.answerOverviewOf(Harness.lastCall(), [{ n: 1, name: "Active" }, three[2]], [three[0], three[1]])
        tryCompare(shell.banner, "text", "RESTAURÉE")
        tryCompare(named(view, "trashCount"), "text", "2 éléments")
    }
}
