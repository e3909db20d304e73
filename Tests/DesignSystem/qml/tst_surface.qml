import QtQuick
import QtTest
import QtQuick.Layouts
import ORUVENDesignSystem

Item {
    id: host
    width: 500
    height: 300

    Component {
        id: surfaceComponent
        ORUVENSurface { Rectangle { implicitWidth: 100; implicitHeight: 40; color: "red" } }
    }
    Component {
        id: layoutSurfaceComponent
        ORUVENSurface {
            RowLayout {
                width: parent.width
                spacing: 8
                Text { text: "Champ"; Layout.fillWidth: true; wrapMode: Text.Wrap }
                Rectangle { implicitWidth: 20; implicitHeight: 20 }
            }
        }
    }
    Component { id: labelComponent; ORUVENSectionLabel { width: 400 } }
    Component { id: statComponent; ORUVENStatCard {} }
    Component { id: placeholderComponent; ORUVENPlaceholderCard {} }
    Component { id: gradientComponent; ORUVENAccentGradientFill {} }

    TestCase {
        name: "SurfaceLabelCards"
        when: windowShown

        // Scene-graph textures of destroyed items go by deferred deletion: let it run.
        function cleanupTestCase() { wait(50) }

        function near(c, t, eps) {
            return Math.abs(c.r - t.r) < eps && Math.abs(c.g - t.g) < eps && Math.abs(c.b - t.b) < eps
        }

        function test_surfaceSize_data() {
            return [ { tag: "padding 16", padding: 16, w: 132, h: 72 }, { tag: "padding 0", padding: 0, w: 100, h: 40 } ]
        }
        function test_surfaceSize(d) {
            var s = createTemporaryObject(surfaceComponent, host, { padding: d.padding })
            compare(s.width, d.w)
            compare(s.height, d.h)
            compare(s.contentChild.x, 0)
            compare(s.contentChild.mapToItem(s, 0, 0).x, d.padding)
        }

        function test_layoutContentSizesTheCard() {
            failOnWarning(/Binding loop/)
            var s = createTemporaryObject(layoutSurfaceComponent, host)
            waitForRendering(s)
            verify(s.width > 32 + 20, "width " + s.width)
            compare(s.height, 20 + 32)
            s.width = 300
            waitForRendering(s)
            compare(s.contentChild.width, 300 - 32)
        }

        function test_sectionLabel() {
            var l = createTemporaryObject(labelComponent, host, { title: "Identité" })
            compare(findChild(l, "sectionTitle").text, "IDENTITÉ")
            compare(findChild(l, "sectionTrailing").visible, false)
            compare(l.Accessible.name, "IDENTITÉ")
            verify(Math.abs(findChild(l, "sectionTitle").font.letterSpacing - 1.4) < 0.02)
            l.trailing = "12"
            compare(l.Accessible.name, "IDENTITÉ, 12")
            var t = findChild(l, "sectionTrailing")
            verify(t.visible)
            tryVerify(function() { return Math.abs(t.x + t.width - 400) < 0.5 }, 1000, "at the trailing edge")
            // An empty title still leaves the trailing text at the trailing edge.
            l.title = ""
            waitForRendering(l)
            tryVerify(function() { return Math.abs(t.x + t.width - 400) < 0.5 }, 1000, "still at the trailing edge")
            compare(l.Accessible.name, ", 12")
        }

        function test_statCard() {
            var c = createTemporaryObject(statComponent, host, {
                title: "compétences", value: "1 248", detail: "un détail", systemImage: "doc", tone: "warning" })
            verify(c.Accessible.name.indexOf("COMPÉTENCES") === 0)
            compare(c.toneColor, ORUVENColors.warning)
            c.tone = "danger"
            compare(c.toneColor, ORUVENColors.danger)
            var natural = c.implicitWidth
            c.width = 480
            compare(c.implicitWidth, natural)
            // A long detail is cut to one line; the tile keeps the leading edge.
            c.detail = "un détail bien plus long que la carte ne le permet, sur une seule ligne quoi qu’il arrive"
            c.width = 220
            waitForRendering(c)
            var d = findChild(c, "statDetail")
            compare(d.lineCount, 1)
            verify(d.truncated)
            var sym = findChild(c, "statSymbol")
            verify(Math.abs(sym.mapToItem(c, 0, 0).x - (16 + (34 - sym.width) / 2)) <= 1, "tile at the leading edge")
        }

        function test_placeholderMessageWidth() {
            var p = createTemporaryObject(placeholderComponent, host, {
                title: "Bientôt", message: "Un message assez long pour dépasser largement quatre cent vingt points de large une fois posé sur une seule ligne.", systemImage: "sparkles" })
            verify(p.implicitWidth <= 420 + 64 + 1, "width " + p.implicitWidth)
            var m = findChild(p, "placeholderMessage")
            verify(m.lineCount > 1)
            compare(p.implicitHeight, m.parent.height + 64)
        }

        function test_accentGradientCorners() {
            var g = createTemporaryObject(gradientComponent, host, { width: 100, height: 100 })
            waitForRendering(g)
            var img = grabImage(g)
            verify(near(img.pixel(0, 0), ORUVENColors.accent, 0.03), "top-left " + img.pixel(0, 0))
            verify(near(img.pixel(99, 99), ORUVENColors.accentSecondary, 0.03), "bottom-right " + img.pixel(99, 99))
            g.height = 1
            g.width = 300
            waitForRendering(g)
            img = grabImage(g)
            verify(near(img.pixel(0, 0), ORUVENColors.accent, 0.03), "strip start " + img.pixel(0, 0))
            verify(near(img.pixel(299, 0), ORUVENColors.accentSecondary, 0.03), "strip end " + img.pixel(299, 0))
        }
    }
}
