import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

// The detail column's exits: the outgoing screen leaves with the curve of the
// change while the new one arrives.
TestCase {
    id: testCase
    name: "DetailColumnExits"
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

    function makeShell(reduceMotion) {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerOverview(0, 3, 1, 1)
        tryCompare(model, "phaseName", "ready")
        var shell = createTemporaryObject(shellComponent, testCase, { model: model })
        verify(shell)
        shell.reduceMotion = reduceMotion
        return shell
    }

    function openSkill(shell, n) {
        shell.model.selectSkill(Harness.uuid(n))
        Harness.answerDetail(Harness.lastCall(), n, 1)
        tryVerify(function() { return shell.model.selectedSkill !== undefined
                                      && shell.model.selectedSkill.id === Harness.uuid(n) })
    }

    function button(shell, name) {
        return Helpers.findNamed(shell.rail, name)
    }

    function settle(shell) {
        tryCompare(shell.detail.arrivalAnimation, "running", false)
        tryVerify(function() { return shell.detail.leavingFrames.length === 0 })
        tryCompare(shell.detail, "frameCount", 1)
    }

    // The leaving frame of `kind`, checked to be the only one.
    function onlyLeaving(shell, kind) {
        compare(shell.detail.leavingFrames.length, 1)
        var frame = shell.detail.leavingFrames[0]
        compare(frame.kind, kind)
        verify(frame.leaving)
        verify(!frame.enabled)
        verify(frame.exit.running)
        return frame
    }

    function test_exitsTakeTheCurveOfTheChange_data() {
        return [
            // The rail's action: the standard curve; the editor leaves to the
            // trailing edge.
            { tag: "editor to trash by the rail", from: "editor", change: function(s) { mouseClick(button(s, "trashButton")) },
              duration: ORUVENMotion.standard.duration, curve: ORUVENMotion.standard.bezierCurve,
              moveTo: 1, scaleTo: 1 },
            // Closing the skill elsewhere is a change of skill: the reveal
            // control points over 0.42 s.
            { tag: "editor closed", from: "editor", change: function(s) { s.model.selectSkill("") },
              duration: 420, curve: ORUVENMotion.reveal.bezierCurve, moveTo: 1, scaleTo: 1 },
            // The library leaves with its own scale towards 0.99.
            { tag: "library to trash", from: "library", change: function(s) { mouseClick(button(s, "trashButton")) },
              duration: ORUVENMotion.standard.duration, curve: ORUVENMotion.standard.bezierCurve,
              moveTo: 0, scaleTo: 0.99 },
            // The attention screen has no transition of its own: the group's fade.
            { tag: "attention to library", from: "needsAttention",
              change: function(s) { mouseClick(button(s, "libraryButton")) },
              duration: ORUVENMotion.standard.duration, curve: ORUVENMotion.standard.bezierCurve,
              moveTo: 0, scaleTo: 1 },
        ]
    }

    function test_exitsTakeTheCurveOfTheChange(data) {
        var shell = makeShell(false)
        if (data.from === "editor")
            openSkill(shell, 1)
        else if (data.from === "needsAttention")
            mouseClick(button(shell, "needsAttentionButton"))
        settle(shell)
        var old = shell.detail.content
        data.change(shell)
        var frame = onlyLeaving(shell, data.from)
        // What the exit sets, frame by frame.
        var seen = { opacity: [], scale: [], move: [] }
        frame.opacityChanged.connect(function() { seen.opacity.push(frame.opacity) })
        frame.scaleChanged.connect(function() { seen.scale.push(frame.scale) })
        frame.ownMove.xChanged.connect(function() { seen.move.push(frame.ownMove.x) })
        compare(frame.item, old)
        verify(shell.detail.content !== old)
        compare(frame.exit.duration, data.duration)
        compare(frame.exit.curve, data.curve)
        compare(frame.exit.moveTo, data.moveTo * shell.detail.width)
        compare(frame.exit.scaleTo, data.scaleTo)
        tryVerify(function() { return shell.detail.leavingFrames.length === 0 })
        // Before it went, the old screen was faded out and shrunk to 0.992
        // (and the editor moved out to the trailing edge). How many frames
        // showed the way depends on the machine's speed, so only the ends
        // are checked.
        compare(seen.opacity[seen.opacity.length - 1], 0)
        fuzzyCompare(seen.scale[seen.scale.length - 1], 0.992, 1e-6)
        verify(seen.scale.every(function(v) { return v >= 0.992 - 1e-6 && v < 1 }), "scale " + seen.scale)
        if (data.moveTo > 0)
            fuzzyCompare(seen.move[seen.move.length - 1], shell.detail.width, 1e-6)
        else
            compare(seen.move.length, 0)
        verify(shell.detail.content !== null)
    }

    // The editor arrives by its own entrance: 24 points from the trailing
    // edge and a scale of 0.985, on the reveal curve over 0.58 s, not by a
    // slide across the column.
    function test_editorArrivesWithItsOwnEntrance() {
        var shell = makeShell(false)
        settle(shell)
        openSkill(shell, 1)
        var arrival = shell.detail.arrivalAnimation
        tryVerify(function() { return shell.detail.currentFrame.kind === "editor" })
        // What the arrival was given (it may already have ended on a fast machine).
        compare(arrival.frame, shell.detail.currentFrame)
        compare(arrival.duration, ORUVENMotion.reveal.duration)
        compare(arrival.curve, ORUVENMotion.reveal.bezierCurve)
        compare(arrival.moveFrom, 24)
        compare(arrival.scaleFrom, 0.985)
        var frame = shell.detail.currentFrame
        verify(frame.ownMove.x <= 24 && frame.ownMove.x >= 0, "never further than 24 points")
        settle(shell)
        compare(frame.ownMove.x, 0)
        compare(frame.ownScale.xScale, 1)
    }

    function test_leavingEditorKeepsItsDetail() {
        var shell = makeShell(false)
        openSkill(shell, 1)
        settle(shell)
        var first = shell.detail.content
        // Another skill's editor replaces it; the old one still shows skill 1.
        openSkill(shell, 2)
        var frame = onlyLeaving(shell, "editor")
        compare(frame.item, first)
        compare(first.detail.id, Harness.uuid(1))
        compare(shell.detail.content.detail.id, Harness.uuid(2))
        settle(shell)
        // Closed: the leaving editor still holds its detail.
        var second = shell.detail.content
        shell.model.selectSkill("")
        frame = onlyLeaving(shell, "editor")
        compare(frame.item, second)
        compare(second.detail.id, Harness.uuid(2))
    }

    function test_oneLiveEditorPerSkill() {
        var shell = makeShell(false)
        openSkill(shell, 1)
        settle(shell)
        openSkill(shell, 2)
        compare(shell.detail.leavingFrames[0].key, "editor:" + Harness.uuid(1))
        // Back to skill 1 while its old editor still leaves: that one goes at
        // once; skill 2's editor leaves.
        openSkill(shell, 1)
        var keys = shell.detail.leavingFrames.map(function(f) { return f.key })
        compare(keys, ["editor:" + Harness.uuid(2)])
        compare(shell.detail.currentFrame.key, "editor:" + Harness.uuid(1))
        settle(shell)
    }

    function test_noExitUnderReducedMotion() {
        var shell = makeShell(true)
        openSkill(shell, 1)
        var old = shell.detail.content
        verify(old !== null)
        mouseClick(button(shell, "libraryButton"))
        compare(shell.detail.leavingFrames.length, 0)
        verify(!shell.detail.arrivalAnimation.running)
        compare(shell.detail.content.objectName, "libraryPlace")
        compare(shell.detail.currentFrame.opacity, 1)
        // The old editor is gone by the next frame at the latest.
        wait(0)
        compare(Helpers.findNamed(shell.detail, "editorPlace"), null)
    }
}
