import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "NeedsAttention"
    when: windowShown
    visible: true
    width: 1080
    height: 720

    function cleanup() {
        Harness.finishAll()
    }

    Component {
        id: viewComponent
        NeedsAttentionView {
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

    // A ready model whose overview holds `skills` (records as the harness
    // takes them).
    function readyModel(skills) {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerOverviewOf(0, skills, [])
        tryCompare(model, "phaseName", "ready")
        return model
    }

    function makeView(model) {
        var view = createTemporaryObject(viewComponent, testCase, { model: model })
        verify(view)
        return view
    }

    function row(view, n) {
        return Helpers.findNamed(view.page, "attentionRow:" + Harness.uuid(n))
    }

    // Colours as their #rrggbb texts: a text's colour is stored at 8 bits.
    function compareColor(actual, expected, what) {
        compare(String(actual), String(expected), what)
    }

    function named(item, name) {
        var found = Helpers.findNamed(item, name)
        verify(found, name)
        return found
    }

    readonly property var mixed: [
        { n: 1, name: "Zeta", syncState: "drifted" },
        { n: 2, name: "Alpha", syncState: "inSync" },
        { n: 3, name: "Beta", syncState: "failed" },
        { n: 4, name: "Mu", syncState: "missing" },
        { n: 5, name: "Omega", syncState: "unknown" }
    ]

    function test_emptyStateWithoutOverviewOrWithEverythingInSync_data() {
        return [
            { tag: "no overview", skills: null },
            { tag: "all in sync", skills: [{ n: 1, name: "Alpha" }, { n: 2, name: "Beta", syncState: "unknown" }] }
        ]
    }
    function test_emptyStateWithoutOverviewOrWithEverythingInSync(data) {
        var model = data.skills === null ? Harness.makeModel(true) : readyModel(data.skills)
        var view = makeView(model)
        compare(view.page.title, "À réparer")
        compare(named(view, "attentionCaption").text, "À RÉPARER")
        compareColor(named(view, "attentionCaption").color, ORUVENColors.warning)
        compare(named(view, "attentionCount").text, "0")
        compare(view.page.count, 0)
        var empty = view.page.emptyContent
        verify(empty)
        verify(empty.height >= 400)
        var glyph = named(empty, "attentionEmptyGlyph")
        compare(glyph.size, 120)
        verify(!glyph.active)
        verify(!glyph.animates)
        compare(named(empty, "attentionAllInSync").Accessible.name, "Tout est synchronisé")
    }

    function test_rowsKeepTheModelsOrderWithTheirLabelsAndColours() {
        var view = makeView(readyModel(mixed))
        compare(named(view, "attentionCount").text, "3")
        compare(view.page.count, 3)
        verify(!view.page.emptyContent.visible)
        var expected = [
            { n: 1, name: "Zeta", label: "À METTRE À JOUR", color: ORUVENColors.warning },
            { n: 3, name: "Beta", label: "ÉCHEC", color: ORUVENColors.danger },
            { n: 4, name: "Mu", label: "À RECONNECTER", color: ORUVENColors.danger }
        ]
        var lastY = -1
        for (var i = 0; i < expected.length; ++i) {
            var r = row(view, expected[i].n)
            verify(r, expected[i].name)
            compare(named(r, "skillName").text, expected[i].name)
            compare(named(r, "stateLabel").text, expected[i].label)
            compareColor(named(r, "stateLabel").color, expected[i].color)
            compareColor(named(r, "stateDot").color, expected[i].color)
            compare(r.height, 52)
            compare(r.Accessible.name, expected[i].name)
            // In the model's order, 8 apart, in the centred column.
            verify(r.y > lastY)
            if (lastY >= 0)
                compare(r.y - lastY, 52 + 8)
            lastY = r.y
            compare(r.width, Math.min(980, view.width) - 56)
        }
        verify(!row(view, 2))
        verify(!row(view, 5))
    }

    function test_aPressAnywhereInARowOpensItsSkill_data() {
        return [
            { tag: "left edge", x: 4 },
            { tag: "middle", x: 0.5 },
            { tag: "right of the label", x: -6 }
        ]
    }
    function test_aPressAnywhereInARowOpensItsSkill(data) {
        var model = readyModel(mixed)
        var view = makeView(model)
        var r = row(view, 3)
        var x = data.x > 0 && data.x < 1 ? r.width * data.x : data.x < 0 ? r.width + data.x : data.x
        var calls = Harness.callCount()
        mouseClick(r, x, r.height / 2)
        compare(Harness.callCount(), calls + 1)
        compare(Harness.callText(Harness.lastCall()), "loadSkill(" + Harness.uuid(3) + ")")
        verify(model.isDetailLoading)
    }

    function test_keyboardOpensTheFocusedRow_data() {
        return [ { tag: "space", key: Qt.Key_Space }, { tag: "return", key: Qt.Key_Return } ]
    }
    function test_keyboardOpensTheFocusedRow(data) {
        var model = readyModel(mixed)
        var view = makeView(model)
        var r = row(view, 4)
        r.forceActiveFocus(Qt.TabFocusReason)
        verify(r.visualFocus)
        keyClick(data.key)
        compare(Harness.callText(Harness.lastCall()), "loadSkill(" + Harness.uuid(4) + ")")
    }

    function test_tabMovesFromRowToRow() {
        var view = makeView(readyModel(mixed))
        row(view, 1).forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        verify(row(view, 3).activeFocus)
        keyClick(Qt.Key_Tab)
        verify(row(view, 4).activeFocus)
        keyClick(Qt.Key_Backtab)
        verify(row(view, 3).activeFocus)
    }

    function test_aLongNameWrapsInsteadOfBeingCut() {
        var longName = "Une compétence au nom très long qui ne tient pas sur une seule ligne de la liste à réparer"
        var view = makeView(readyModel([{ n: 1, name: longName, syncState: "drifted" }]))
        view.width = 420
        var name = named(row(view, 1), "skillName")
        compare(name.text, longName)
        compare(name.wrapMode, Text.Wrap)
        verify(name.lineCount > 1)
    }

    function test_aNewOverviewUpdatesTheRowsInPlace() {
        var model = readyModel(mixed)
        var view = makeView(model)
        var zeta = row(view, 1)
        // Beta is repaired, Alpha drifts.
        model.reload()
        Harness.answerOverviewOf(Harness.lastCall(), [
            { n: 1, name: "Zeta", syncState: "drifted" },
            { n: 2, name: "Alpha", syncState: "drifted" },
            { n: 3, name: "Beta", syncState: "inSync" },
            { n: 4, name: "Mu", syncState: "missing" }
        ], [])
        tryCompare(named(view, "attentionCount"), "text", "3")
        tryVerify(function() { return row(view, 2) !== null })
        tryVerify(function() { return row(view, 3) === null })
        // The row of a skill that stays is the same item.
        compare(row(view, 1), zeta)
        // The last one repaired: the empty state.
        model.reload()
        Harness.answerOverviewOf(Harness.lastCall(), [{ n: 1, name: "Zeta" }], [])
        tryCompare(named(view, "attentionCount"), "text", "0")
        // The list takes the model's removals at its next layout.
        tryVerify(function() { return view.page.emptyContent.visible })
    }

    // Through the shell: the destination shows the list, a row opens the
    // editor, and closing it shows the list again.
    function test_theShellShowsTheListAndARowOpensTheEditor() {
        var model = readyModel(mixed)
        var shell = createTemporaryObject(shellComponent, testCase, { model: model })
        verify(shell)
        model.selectedDestination = "needsAttention"
        var column = named(shell, "detailColumn")
        tryVerify(function() { return column.content && column.content.objectName === "needsAttentionView" })
        var r = row(column.content, 1)
        verify(r)
        mouseClick(r)
        Harness.answerDetail(Harness.lastCall(), 1, 1)
        tryCompare(column, "contentKind", "editor")
        model.selectSkill("")
        tryCompare(column, "contentKind", "needsAttention")
        tryVerify(function() { return column.content && column.content.objectName === "needsAttentionView" })
    }
}
