import QtQuick
import QtTest
import ORUVENDesignSystem

Rectangle {
    id: host
    width: 400
    height: 300
    color: "black"

    Component { id: buttonComponent; ORUVENActionButtonStyle {} }

    TestCase {
        name: "ActionButton"
        when: windowShown

        // Scene-graph textures of destroyed items go by deferred deletion: let it run.
        function cleanupTestCase() { wait(50) }

        function fuzzy(a, b, eps) { return Math.abs(a - b) < (eps === undefined ? 1e-3 : eps) }
        function sameColor(a, b) { return fuzzy(a.r, b.r) && fuzzy(a.g, b.g) && fuzzy(a.b, b.b) && fuzzy(a.a, b.a) }
        function make(props) { return createTemporaryObject(buttonComponent, host, props) }

        function test_tones_data() {
            return [
                { tag: "primary", tone: "primary", fg: ORUVENColors.canvas, fill: ORUVENColors.accent,
                  border: ORUVENColors.at(ORUVENColors.accent, 0.8) },
                { tag: "quiet", tone: "quiet", fg: ORUVENColors.textPrimary, fill: ORUVENColors.elevatedSurface,
                  border: ORUVENColors.hairline }
            ]
        }
        function test_tones(d) {
            var b = make({ tone: d.tone, text: "Créer" })
            compare(b.height, 38)
            compare(b.width, b.implicitContentWidth + 32)
            verify(sameColor(b.foregroundColor, d.fg), "label colour")
            verify(sameColor(b.fillColor, d.fill), "fill")
            verify(sameColor(b.borderColor, d.border), "border")
            compare(b.font.family, "Oxanium")
            compare(b.font.pixelSize, 13)
            compare(b.font.weight, Font.DemiBold)
            compare(b.Accessible.name, "Créer")
        }

        function test_symbolOnlyFrame() {
            var b = make({ symbol: "plus", symbolFrame: 34, help: "Nouvelle compétence" })
            compare(b.width, 66)
            compare(b.height, 38)
            compare(b.Accessible.name, "Nouvelle compétence")
        }

        function test_tallLabelGrows() {
            var b = make({ text: "Un\nlibellé\nsur trois lignes" })
            verify(b.height > 38, "height " + b.height)
        }

        function test_chamferedCorners() {
            var b = make({ tone: "primary", text: "Créer" })
            waitForRendering(b)
            var img = grabImage(b)
            var accent = ORUVENColors.accent
            // Cut corners show the window beneath; the bottom-right corner is square.
            var inside = img.pixel(b.width - 2, b.height - 2)
            verify(fuzzy(inside.r, accent.r, 0.02) && fuzzy(inside.g, accent.g, 0.02), "bottom-right " + inside)
            var cuts = [img.pixel(1, 1), img.pixel(b.width - 2, 1), img.pixel(1, b.height - 2)]
            for (var i = 0; i < cuts.length; ++i)
                verify(!fuzzy(cuts[i].g, accent.g, 0.1), "corner " + i + " cut: " + cuts[i])
        }

        function test_pressAndRelease() {
            var b = make({ text: "Créer" })
            mousePress(b, b.width / 2, b.height / 2)
            tryVerify(function() { return fuzzy(b.scale, 0.97) && fuzzy(b.opacity, 0.82) }, 1000)
            mouseRelease(b, b.width / 2, b.height / 2)
            tryVerify(function() { return fuzzy(b.scale, 1) && fuzzy(b.opacity, 1) }, 1000)
        }

        function test_disabledAnimatesEvenUnderReducedMotion() {
            var before = ORUVENReduceMotion.enabled
            ORUVENReduceMotion.enabled = true
            var b = make({ text: "Créer" })
            b.enabled = false
            // The change runs over ORUVENMotion.quick, not at once.
            verify(b.opacity > 0.5, "still animating: " + b.opacity)
            tryVerify(function() { return fuzzy(b.opacity, 0.42) && fuzzy(b.saturation, 0.25) }, 1000)
            var grey = ORUVENColors.saturated(ORUVENColors.accent, 0.25)
            verify(sameColor(b.fillColor, grey))
            // A disabled button pressed anyway keeps 0.42.
            b.down = true
            tryVerify(function() { return fuzzy(b.scale, 0.97) }, 1000)
            compare(b.opacity, 0.42)
            ORUVENReduceMotion.enabled = before
        }

        function test_keyboardFocusOutline() {
            var b = make({ tone: "quiet", text: "Nouvelle" })
            verify(!b.visualFocus)
            b.x = 20
            b.y = 20
            b.forceActiveFocus(Qt.TabFocusReason)
            verify(b.visualFocus)
            waitForRendering(host)
            // The outline runs 3 points outside the button's edge.
            var ring = grabImage(host).pixel(20 - 3, 20 + b.height / 2)
            verify(ring.r > 0.3, "outline " + ring)
            var clicks = 0
            b.clicked.connect(function() { clicks++ })
            keyClick(Qt.Key_Space)
            compare(clicks, 1)
        }

        function test_disabledIgnoresClicks() {
            var clicks = 0
            var b = make({ text: "Créer", enabled: false })
            b.clicked.connect(function() { clicks++ })
            mouseClick(b)
            compare(clicks, 0)
            b.enabled = true
            mouseClick(b)
            compare(clicks, 1)
        }

        function test_saturatedHelper() {
            var c = ORUVENColors.accent
            verify(sameColor(ORUVENColors.saturated(c, 1), c))
            var g = ORUVENColors.saturated(c, 0)
            verify(fuzzy(g.r, g.g) && fuzzy(g.g, g.b), "grey at 0")
        }
    }
}
