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

    // The names of the items that Tab (or Shift+Tab) reaches from the first
    // rail button, up to the first item that comes again or `limit` presses;
    // that item is the last name.
    function walk(shell, limit, backwards) {
        var start = Helpers.findNamed(shell.rail, "libraryButton")
        start.forceActiveFocus(Qt.TabFocusReason)
        var names = [focusName()]
        var items = [testCase.Window.activeFocusItem]
        for (var i = 0; i < limit; ++i) {
            keyClick(Qt.Key_Tab, backwards ? Qt.ShiftModifier : Qt.NoModifier)
            names.push(focusName())
            var item = testCase.Window.activeFocusItem
            if (items.indexOf(item) >= 0)
                break
            items.push(item)
        }
        return names
    }

    function test_tabWalksTheShellAndTheLibraryInReadingOrder() {
        var shell = makeShell(30)
        var names = walk(shell, 80)
        // Tab from the library's last control goes on to the window's first
        // control, the navigation rail, as Shift+Tab leaves the library
        // backwards.
        compare(names[names.length - 2], "nextPageButton", names.join(" "))
        compare(names[names.length - 1], "libraryButton", names.join(" "))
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

    // A shell showing `screen`: the library in selection mode with one card
    // selected, the trash, the needs-attention list or a skill's editor.
    function makeScreen(screen) {
        if (screen === "selecting") {
            var shell = makeShell(3)
            var view = Helpers.findNamed(shell, "libraryPlace")
            view.library.toggleSelectionMode()
            view.library.toggleSelection(Harness.uuid(2))
            return shell
        }
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerOverview(0, 3, 2, 2)
        tryCompare(model, "phaseName", "ready")
        shell = createTemporaryObject(shellComponent, testCase, { model: model })
        verify(shell)
        if (screen === "editor") {
            model.selectSkill(Harness.uuid(1))
            Harness.answerDetail(Harness.lastCall(), 1, 1)
            tryVerify(function() { return Helpers.findNamed(shell, "skillTextArea") !== null })
        } else {
            model.selectedDestination = screen
            tryVerify(function() { return shell.detail.contentKind === screen })
        }
        return shell
    }

    // Every screen's controls are walked through with Tab and then left for
    // the rail, both ways; none keeps the focus to itself.
    function test_tabLeavesEachScreenForTheRail_data() {
        return [
            { tag: "selecting", screen: ["skillCard_" + Harness.uuid(3), "selectAllButton", "moveButton",
                                         "trashSelectionButton"] },
            { tag: "trash", screen: ["createButton", "emptyTrashButton", "restoreButton", "deleteButton",
                                     "restoreButton", "deleteButton"] },
            { tag: "needsAttention", screen: ["createButton", "attentionRow:" + Harness.uuid(1),
                                              "attentionRow:" + Harness.uuid(2)] },
            { tag: "editor", screen: ["createButton", "backButton", "syncButton", "moreButton", "categoryPicker",
                                      "fileList", "skillTextArea"] }
        ]
    }
    function test_tabLeavesEachScreenForTheRail(data) {
        var shell = makeScreen(data.tag)
        var forward = walk(shell, 60, false)
        var text = forward.join(" ")
        compare(forward[forward.length - 1], "libraryButton", text)
        compare(forward.slice(forward.length - 1 - data.screen.length, forward.length - 1).join(" "),
                data.screen.join(" "))
        // Shift+Tab walks the same controls the other way.
        var backward = walk(shell, 60, true)
        compare(backward.slice().reverse().join(" "), text)
    }

    function test_tabInTheEditorTypesNoTab() {
        var shell = makeScreen("editor")
        var area = Helpers.findNamed(shell, "skillTextArea")
        area.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        compare(area.text, "# Skill 1")
        compare(focusName(), "libraryButton")
        area.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Backtab)
        compare(area.text, "# Skill 1")
        compare(focusName(), "fileList")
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
