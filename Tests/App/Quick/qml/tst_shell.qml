import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "WorkspaceShell"
    when: windowShown

    // Pending calls end, so that their tasks release the models.
    function cleanup() {
        Harness.finishAll()
    }
    visible: true
    width: 1080
    height: 720

    Component {
        id: shellComponent
        WorkspaceShellView {
            width: 1080
            height: 720
        }
    }

    // A ready model with `active` skills (`attention` of them drifted) and
    // `trashed` trashed ones, shown in a shell.
    function makeShell(active, trashed, attention) {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerOverview(0, active, trashed, attention)
        tryCompare(model, "phaseName", "ready")
        var shell = createTemporaryObject(shellComponent, testCase, { model: model })
        verify(shell)
        return shell
    }

    function button(shell, name) {
        return Helpers.findNamed(shell.rail, name)
    }

    function openSkill(shell, n) {
        shell.model.selectSkill(Harness.uuid(n))
        Harness.answerDetail(Harness.lastCall(), n, 1)
        tryVerify(function() { return shell.model.selectedSkill !== undefined })
    }

    function test_railWidthIsFixed() {
        var shell = makeShell(0, 0, 0)
        compare(shell.rail.width, 70)
        shell.width = 1600
        compare(shell.rail.width, 70)
    }

    function test_railCountsBadgesAndStatusDot() {
        var shell = makeShell(3, 1, 0)
        var library = button(shell, "libraryButton")
        var attention = button(shell, "needsAttentionButton")
        var trash = button(shell, "trashButton")
        compare(library.title, "Bibliothèque")
        compare(attention.title, "À réparer")
        compare(trash.title, "Corbeille")
        compare(library.Accessible.name, "Bibliothèque")
        compare(library.count, 3)
        verify(library.showsBadge)
        compare(Helpers.findNamed(library, "countText").text, "3")
        compare(library.accessibilityValue, "3")
        compare(trash.accessibilityValue, "1")
        // No skill needs attention: no badge, a green dot.
        verify(!attention.showsBadge)
        compare(attention.accessibilityValue, "")
        var dot = Helpers.findNamed(shell.rail, "statusDot")
        compare(dot.Accessible.name, "Tout est à jour")
        compare(dot.dotColor, ORUVENColors.success)

        shell.model.reload()
        Harness.answerOverview(Harness.lastCall(), 2500, 0, 2)
        tryCompare(library, "count", 2500)
        compare(Helpers.findNamed(library, "countText").text, "2\u202F500")
        compare(library.accessibilityValue, "2500")
        compare(attention.count, 2)
        verify(attention.showsBadge)
        verify(!trash.showsBadge)
        compare(trash.accessibilityValue, "")
        compare(dot.Accessible.name, "Attention requise")
        compare(dot.dotColor, ORUVENColors.warning)
    }

    // Hovering `item` shows `tip` with `text`, beside the rail rather than
    // over the neighbouring items.
    function verifyHelpText(shell, item, tip, text) {
        compare(tip.text, text)
        mouseMove(item, item.width / 2, item.height / 2)
        tryCompare(tip, "opened", true, 3000)
        var origin = tip.parent.mapToItem(shell.rail, tip.x, tip.y)
        verify(origin.x >= shell.rail.width, text + " starts at " + origin.x)
        mouseMove(shell.detail, shell.detail.width / 2, shell.detail.height / 2)
        tryCompare(tip, "visible", false, 3000)
    }

    function test_railHelpTexts() {
        var shell = makeShell(1, 0, 0)
        verifyHelpText(shell, Helpers.findNamed(shell.rail, "brandMark"), shell.rail.markHelp, "ORUVEN")
        var titles = { libraryButton: "Bibliothèque", needsAttentionButton: "À réparer", trashButton: "Corbeille" }
        for (var name in titles) {
            var b = button(shell, name)
            verifyHelpText(shell, b, b.helpText, titles[name])
        }
        var dot = Helpers.findNamed(shell.rail, "statusDot")
        verifyHelpText(shell, dot, shell.rail.statusHelp, "Tout est à jour")
        shell.model.reload()
        Harness.answerOverview(Harness.lastCall(), 1, 0, 1)
        tryCompare(shell.rail.statusHelp, "text", "Attention requise")
    }

    function test_railButtonsSelectTheDestinationAndCloseTheSkill() {
        var shell = makeShell(2, 1, 1)
        var library = button(shell, "libraryButton")
        var trash = button(shell, "trashButton")
        verify(library.selected)
        verify(Helpers.findNamed(library, "selectionBar").visible)
        compare(Helpers.findNamed(library, "destinationSymbol").color, ORUVENColors.accent)
        compare(Helpers.findNamed(trash, "destinationSymbol").color, ORUVENColors.textSecondary)

        openSkill(shell, 1)
        compare(shell.detail.contentKind, "editor")
        mouseClick(trash)
        compare(shell.model.selectedDestination, "trash")
        compare(shell.model.selectedSkillID, undefined)
        compare(shell.model.selectedSkill, undefined)
        compare(shell.detail.contentKind, "trash")
        verify(trash.selected)
        verify(!library.selected)
        verify(!Helpers.findNamed(library, "selectionBar").visible)

        // The selected destination's button still closes an open skill.
        openSkill(shell, 2)
        mouseClick(trash)
        compare(shell.model.selectedDestination, "trash")
        compare(shell.model.selectedSkill, undefined)

        mouseClick(button(shell, "needsAttentionButton"))
        compare(shell.detail.contentKind, "needsAttention")

        // Without a destination: the library, and no button highlighted.
        shell.model.selectedDestination = undefined
        compare(shell.detail.contentKind, "library")
        verify(!library.selected && !trash.selected)
        verify(!Helpers.findNamed(shell.rail, "selectionHighlight").visible)
    }

    function test_detailColumnContentSwitch() {
        var shell = makeShell(3, 0, 0)
        compare(shell.detail.content.objectName, "libraryPlace")
        shell.model.selectSkill(Harness.uuid(1))
        compare(shell.detail.content.objectName, "compactLoading")
        compare(shell.detail.content.Accessible.name, "Ouverture de la compétence")
        Harness.answerDetail(Harness.lastCall(), 1, 1)
        tryCompare(shell.detail, "contentKind", "editor")
        var editor = shell.detail.content
        compare(editor.objectName, "editorPlace")

        // Loading another skill keeps the first one's editor on screen.
        shell.model.selectSkill(Harness.uuid(2))
        compare(shell.detail.contentKind, "editor")
        compare(shell.detail.content, editor)
        Harness.answerDetail(Harness.lastCall(), 2, 1)
        tryVerify(function() { return shell.detail.content !== editor })
        var second = shell.detail.content
        compare(second.objectName, "editorPlace")

        // A newer detail of the same skill reaches the same editor.
        shell.model.selectSkill(Harness.uuid(2))
        Harness.answerDetail(Harness.lastCall(), 2, 5)
        tryVerify(function() { return shell.model.selectedSkill.manifest.revision === 5 })
        compare(shell.detail.content, second)
        compare(second.detail.manifest.revision, 5)
    }

    function test_detailColumnArrivalCurves() {
        var shell = makeShell(3, 0, 0)
        shell.reduceMotion = false
        var arrival = shell.detail.arrivalAnimation
        // A change of skill: the loading view with the reveal control points
        // over 0.42 s, then the editor with its own entrance, the reveal
        // curve over 0.58 s.
        shell.model.selectSkill(Harness.uuid(1))
        verify(arrival.running)
        wait(60)
        compare(arrival.duration, 420)
        compare(arrival.curve, [0.16, 1, 0.3, 1, 1, 1])
        Harness.answerDetail(Harness.lastCall(), 1, 1)
        tryCompare(shell.detail, "contentKind", "editor")
        verify(arrival.running)
        wait(60)
        compare(arrival.duration, ORUVENMotion.reveal.duration)
        compare(arrival.curve, [0.16, 1, 0.3, 1, 1, 1])

        // The rail's action takes the standard curve, also when it only closes
        // the open skill.
        tryCompare(arrival, "running", false)
        mouseClick(button(shell, "libraryButton"))
        compare(shell.detail.contentKind, "library")
        verify(arrival.running)
        compare(arrival.duration, ORUVENMotion.standard.duration)
        compare(arrival.curve, ORUVENMotion.standard.bezierCurve)
        mouseClick(button(shell, "trashButton"))
        compare(arrival.duration, ORUVENMotion.standard.duration)

        // Closing the skill elsewhere (the editor's close control) is a change
        // of skill.
        openSkill(shell, 2)
        tryCompare(arrival, "running", false)
        shell.model.selectSkill("")
        compare(shell.detail.contentKind, "trash")
        compare(arrival.duration, 420)
    }

    function test_toolbarButtonsFollowTheModel() {
        var shell = makeShell(1, 0, 0)
        var sync = shell.toolbar.synchronizeButton
        var reload = shell.toolbar.reloadButton
        var create = shell.toolbar.createButton
        compare(sync.Accessible.name, "Synchroniser")
        compare(reload.Accessible.name, "Actualiser")
        compare(create.Accessible.name, "Nouvelle compétence")
        verify(!sync.enabled)
        verify(reload.enabled)
        verify(create.enabled)

        // While the first skill loads, synchronising still waits for a detail.
        shell.model.selectSkill(Harness.uuid(1))
        verify(!sync.enabled)
        Harness.answerDetail(Harness.lastCall(), 1, 1)
        tryCompare(sync, "enabled", true)

        mouseClick(sync)
        compare(Harness.callText(Harness.lastCall()), "synchronize(" + Harness.uuid(1) + ")")
        verify(!sync.enabled)
        verify(!reload.enabled)
        verify(create.enabled)
        // A disabled button ignores its shortcut.
        var calls = Harness.callCount()
        keyClick(Qt.Key_R, Qt.ControlModifier | Qt.ShiftModifier)
        compare(Harness.callCount(), calls)
        // Ctrl+N opens the sheet even while an operation runs and an editor is shown.
        keyClick(Qt.Key_N, Qt.ControlModifier)
        verify(shell.isPresentingCreation)
        tryCompare(shell.creationSheet, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(shell, "isPresentingCreation", false)

        Harness.answerDetail(Harness.lastCall(), 1, 1)
        tryVerify(function() { return Harness.callCount() === calls + 1 }, 2000, "reload after synchronize")
        compare(Harness.callText(Harness.lastCall()), "reload()")
    }

    function test_reloadShortcutAndButton() {
        var shell = makeShell(1, 0, 0)
        var calls = Harness.callCount()
        keyClick(Qt.Key_R, Qt.ControlModifier | Qt.ShiftModifier)
        compare(Harness.callCount(), calls + 1)
        compare(Harness.callText(Harness.lastCall()), "reload()")
        verify(shell.model.isWorking)
        Harness.answerOverview(Harness.lastCall(), 1, 0, 0)
        tryCompare(shell.model, "isWorking", false)
        mouseClick(shell.toolbar.reloadButton)
        compare(Harness.callCount(), calls + 2)
    }

    function test_creationSheetOpensFreshAndClosesWithoutChangingTheScreen() {
        var shell = makeShell(1, 0, 0)
        mouseClick(button(shell, "trashButton"))
        mouseClick(shell.toolbar.createButton)
        verify(shell.isPresentingCreation)
        tryCompare(shell.creationSheet, "opened", true)
        var place = Helpers.findNamed(shell.creationSheet.contentItem, "creationSheetPlace")
        verify(place)
        keyClick(Qt.Key_Escape)
        tryCompare(shell, "isPresentingCreation", false)
        compare(shell.model.selectedDestination, "trash")
        // The library's create action presents it as well.
        shell.detail.onCreate()
        verify(shell.isPresentingCreation)
        tryCompare(shell.creationSheet, "opened", true)
        verify(Helpers.findNamed(shell.creationSheet.contentItem, "creationSheetPlace") !== place)
        shell.isPresentingCreation = false
        tryCompare(shell.creationSheet, "visible", false)
    }

    function test_searchFieldAndItsClearButton() {
        var shell = makeShell(1, 0, 0)
        shell.reduceMotion = false
        var field = shell.toolbar.searchField
        compare(field.input.placeholderText, "Rechercher")
        compare(field.input.Accessible.name, "Rechercher une compétence")
        verify(!field.clearButton.visible)
        compare(field.accentOrSecondary, ORUVENColors.textSecondary)

        field.input.forceActiveFocus()
        keyClick(Qt.Key_D)
        compare(shell.model.searchText, "d")
        verify(field.clearButton.enabled)
        tryCompare(field.clearButton, "opacity", 1, 1000)
        compare(field.clearButton.Accessible.name, "Effacer")
        compare(field.accentOrSecondary, ORUVENColors.accent)
        keyClick(Qt.Key_Space)
        compare(shell.model.searchText, "d ")

        mouseClick(field.clearButton)
        compare(shell.model.searchText, "")
        compare(field.input.text, "")
        // It leaves with the quick curve, or at once under reduce motion.
        verify(!field.clearButton.enabled)
        verify(field.clearButton.visible)
        tryCompare(field.clearButton, "visible", false, 1000)
        shell.reduceMotion = true
        shell.model.searchText = "x"
        compare(field.clearButton.opacity, 1)
        shell.model.searchText = ""
        verify(!field.clearButton.visible)
        shell.reduceMotion = false

        // The model's text shows in the field; spaces count as text.
        shell.model.searchText = "   "
        compare(field.input.text, "   ")
        verify(field.clearButton.enabled)
        tryCompare(field.clearButton, "opacity", 1, 1000)
        verify(!field.isEmpty)
    }
}
