import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

// The rail's shared selection highlight.
TestCase {
    id: testCase
    name: "RailHighlight"
    when: windowShown
    visible: true
    width: 1080
    height: 720

    function cleanup() {
        Harness.finishAll()
    }

    Component {
        id: shellComponent
        WorkspaceShellView {
            width: 1080
            height: 720
        }
    }

    function makeShell() {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerOverview(0, 2, 1, 1)
        tryCompare(model, "phaseName", "ready")
        var shell = createTemporaryObject(shellComponent, testCase, { model: model })
        verify(shell)
        shell.reduceMotion = false
        return shell
    }

    function test_highlightHasContinuousCorners() {
        var shell = makeShell()
        var highlight = Helpers.findNamed(shell.rail, "selectionHighlight")
        compare(highlight.kind, ORUVENShapeItem.ContinuousRect)
        compare(highlight.radius, 10)
        compare(highlight.width, 42)
        compare(highlight.height, 42)
        compare(highlight.fillColor, ORUVENColors.at(ORUVENColors.accent, 0.1))
    }

    function test_highlightGlidesBetweenButtons() {
        var shell = makeShell()
        var highlight = Helpers.findNamed(shell.rail, "selectionHighlight")
        var library = Helpers.findNamed(shell.rail, "libraryButton")
        var trash = Helpers.findNamed(shell.rail, "trashButton")
        compare(highlight.y, library.y)
        mouseClick(trash)
        // Still on its way from the library button.
        verify(highlight.y < trash.y)
        tryCompare(highlight, "y", trash.y)
    }

    // After a state with no destination, the highlight appears where the
    // new destination's button is, instead of sliding from the last one.
    function test_highlightAppearsAtItsDestinationAfterNone() {
        var shell = makeShell()
        var highlight = Helpers.findNamed(shell.rail, "selectionHighlight")
        var trash = Helpers.findNamed(shell.rail, "trashButton")
        shell.model.selectedDestination = undefined
        verify(!highlight.visible)
        wait(50)
        mouseClick(trash)
        verify(highlight.visible)
        compare(highlight.y, trash.y)
        // And from there it glides again.
        var attention = Helpers.findNamed(shell.rail, "needsAttentionButton")
        mouseClick(attention)
        verify(highlight.y > attention.y)
        tryCompare(highlight, "y", attention.y)
    }
}
