import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

// The shell and the library walked with the keyboard alone.
TestCase {
    id: testCase
    name: "LibraryKeyboard"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    function cleanup() {
        Harness.finishAll()
    }

    Component {
        id: shellComponent
        WorkspaceShellView {
            width: 1280
            height: 800
            reduceMotion: true
        }
    }

    function makeShell(count) {
        var model = Harness.makeModel(true)
        model.startFromView()
        var categories = []
        for (var i = 0; i < count; ++i)
            categories.push("development")
        Harness.answerSkillsIn(0, categories)
        tryCompare(model, "phaseName", "ready")
        var shell = createTemporaryObject(shellComponent, testCase, { model: model })
        verify(shell)
        tryVerify(function() { return Helpers.findNamed(shell, "libraryView") !== null
                                      || Helpers.findNamed(shell, "libraryPlace") !== null })
        return shell
    }

    function focusName() {
        var item = testCase.Window.activeFocusItem
        // A text field's focus sits in its input.
        while (item && item.objectName === "" && item.parent)
            item = item.parent
        return item ? item.objectName : ""
    }

    // The names of the items that Tab reaches, from the first rail button,
    // until one comes again or `limit` presses.
    function walk(shell, limit) {
        var start = Helpers.findNamed(shell.rail, "libraryButton")
        start.forceActiveFocus(Qt.TabFocusReason)
        var names = [focusName()]
        for (var i = 0; i < limit; ++i) {
            keyClick(Qt.Key_Tab)
            var name = focusName()
            if (names.indexOf(name) >= 0)
                break
            names.push(name)
        }
        return names
    }

    function test_tabWalksTheShellAndTheLibraryInReadingOrder() {
        var shell = makeShell(30)
        var names = walk(shell, 80)
        var expected = ["libraryButton", "needsAttentionButton", "trashButton", "searchInput",
                        "reloadButton", "createButton",
                        "maturityButton", "selectionToggle", "newSkillButton",
                        "skillCard_" + Harness.uuid(1), "nextPageButton"]
        var at = -1
        for (var i = 0; i < expected.length; ++i) {
            var found = names.indexOf(expected[i])
            verify(found > at, expected[i] + " after the item before it, in " + names.join(" "))
            at = found
        }
        // Every card of the page is reached.
        var cards = names.filter(function(n) { return n.indexOf("skillCard_") === 0 })
        compare(cards.length, 24)
        // A disabled control is passed over; the focused card is scrolled into view.
        verify(names.indexOf("previousPageButton") < 0)
        var pane = Helpers.findNamed(shell, "skillPane")
        Helpers.findNamed(shell, "skillCard_" + Harness.uuid(24)).card.forceActiveFocus(Qt.TabFocusReason)
        verify(pane.flickable.contentY > 0)
    }

    function test_focusShowsTheOutline() {
        var shell = makeShell(3)
        var button = Helpers.findNamed(shell, "selectionToggle")
        button.forceActiveFocus(Qt.TabFocusReason)
        verify(button.visualFocus)
        var library = Helpers.findNamed(shell.rail, "libraryButton")
        library.forceActiveFocus(Qt.TabFocusReason)
        verify(library.visualFocus)
    }

    function test_keysActivateACardAndAPagingButton() {
        var shell = makeShell(30)
        var next = Helpers.findNamed(shell, "nextPageButton")
        next.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        var view = Helpers.findNamed(shell, "libraryPlace")
        compare(view.library.page, 2)
        var previous = Helpers.findNamed(shell, "previousPageButton")
        previous.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(view.library.page, 1)

        var card = Helpers.findNamed(shell, "skillCard_" + Harness.uuid(2))
        card.card.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(Harness.callText(Harness.lastCall()), "loadSkill(" + Harness.uuid(2) + ")")

        // In selection mode Return toggles the focused card.
        Harness.finishAll()
        tryVerify(function() { return Helpers.findNamed(shell, "libraryPlace") !== null })
        view = Helpers.findNamed(shell, "libraryPlace")
        view.library.toggleSelectionMode()
        card = Helpers.findNamed(shell, "skillCard_" + Harness.uuid(3))
        card.card.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        verify(view.library.isSelected(Harness.uuid(3)))
    }
}
