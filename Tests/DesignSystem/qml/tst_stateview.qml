import QtQuick
import QtTest
import ORUVENDesignSystem

Item {
    id: host
    width: 600
    height: 500

    Component { id: viewComponent; ORUVENStateView { anchors.fill: parent } }
    Component { id: unsizedComponent; ORUVENStateView {} }

    TestCase {
        name: "StateView"
        when: windowShown

        // Scene-graph textures of destroyed items go by deferred deletion: let it run.
        function cleanupTestCase() { wait(50) }

        function fuzzy(a, b) { return Math.abs(a - b) < 1e-3 }
        function sameColor(a, b) { return fuzzy(a.r, b.r) && fuzzy(a.g, b.g) && fuzzy(a.b, b.b) && fuzzy(a.a, b.a) }

        function test_kinds_data() {
            return [
                { tag: "empty", tint: ORUVENColors.accent, spinner: false },
                { tag: "error", tint: ORUVENColors.danger, spinner: false },
                { tag: "loading", tint: ORUVENColors.accent, spinner: true }
            ]
        }
        function test_kinds(d) {
            var v = createTemporaryObject(viewComponent, host, {
                kind: d.tag, title: "Indisponible", message: "Un message.",
                systemImage: "exclamationmark.triangle", actionTitle: "Réessayer", action: function() {} })
            verify(sameColor(v.tint, d.tint))
            compare(findChild(v, "stateViewSpinner").visible, d.spinner)
            compare(findChild(v, "stateViewSymbol").visible, !d.spinner)
            if (d.spinner)
                compare(findChild(v, "stateViewSpinner").Accessible.name, "Indisponible")
            else
                verify(sameColor(findChild(v, "stateViewSymbol").color, d.tint))
            // The button stays accent, also on an error panel.
            verify(sameColor(findChild(v, "stateViewAction").tint, ORUVENColors.accent))
        }

        function test_buttonNeedsTitleAndAction_data() {
            var f = function() {}
            return [
                { tag: "both", props: { actionTitle: "Réessayer", action: f }, shown: true },
                { tag: "title only", props: { actionTitle: "Réessayer" }, shown: false },
                { tag: "action only", props: { action: f }, shown: false },
                { tag: "neither", props: {}, shown: false }
            ]
        }
        function test_buttonNeedsTitleAndAction(d) {
            var props = { kind: "error", title: "Indisponible", message: "m", systemImage: "exclamationmark.triangle" }
            for (var k in d.props)
                props[k] = d.props[k]
            var v = createTemporaryObject(viewComponent, host, props)
            compare(findChild(v, "stateViewAction").visible, d.shown)
        }

        function test_pressingCallsActionOnce() {
            var calls = 0
            var v = createTemporaryObject(viewComponent, host, {
                kind: "error", title: "Indisponible", message: "m", systemImage: "exclamationmark.triangle",
                actionTitle: "Réessayer", action: function() { calls++ } })
            var button = findChild(v, "stateViewAction")
            compare(button.text, "Réessayer")
            waitForRendering(v)
            mouseClick(button)
            compare(calls, 1)
        }

        function test_longMessageWrapsWithin420() {
            var longText = "Ce message est long. ".repeat(20)
            var v = createTemporaryObject(viewComponent, host, {
                kind: "empty", title: "Vide", message: longText, systemImage: "doc" })
            var texts = []
            function collect(item) {
                for (var i = 0; i < item.children.length; ++i) {
                    var c = item.children[i]
                    if (c.text === longText) texts.push(c)
                    collect(c)
                }
            }
            collect(v)
            compare(texts.length, 1)
            verify(texts[0].width <= 420, "width " + texts[0].width)
            verify(texts[0].lineCount > 1)
            compare(texts[0].horizontalAlignment, Text.AlignHCenter)
        }

        // A panel given no size takes its content's natural size: the message
        // wraps at 420 points, not at the width of the emblem or the title.
        function test_unsizedPanelKeepsTheMessageWidth_data() {
            return [
                { tag: "long message", message: "Ce message est long. ".repeat(20), wraps: true },
                { tag: "short message", message: "Un message qui dépasse le titre.", wraps: false }
            ]
        }
        function test_unsizedPanelKeepsTheMessageWidth(d) {
            var v = createTemporaryObject(unsizedComponent, host, {
                kind: "empty", title: "Vide", message: d.message, systemImage: "doc" })
            waitForRendering(v)
            var message = findChild(v, "stateViewMessage")
            if (d.wraps) {
                compare(message.width, 420)
                verify(message.lineCount > 1)
            } else {
                compare(message.lineCount, 1)
                verify(message.width > 74, "width " + message.width)
            }
            // The message is the widest item here.
            compare(v.width, message.width + 64)
            compare(v.height, v.implicitHeight)
        }
    }
}
