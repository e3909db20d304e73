import QtQuick
import QtTest
import ORUVENDesignSystem

Rectangle {
    id: host
    width: 300
    height: 300
    color: "white"

    Component { id: symbolComponent; ORUVENSymbol {} }

    // Stays on screen until the window closes, as symbols in a running app do.
    ORUVENSymbol { id: lasting; x: 250; y: 250; name: "trash"; size: 24; color: "black" }

    TestCase {
        name: "Symbols"
        when: windowShown

        // Scene-graph textures of destroyed items go by deferred deletion: let it run.
        function cleanupTestCase() { wait(50) }

        function test_everyNamedSymbolIsMapped_data() {
            var names = ["arrow.clockwise", "arrow.left", "arrow.right", "arrow.triangle.2.circlepath",
                         "arrow.uturn.backward", "brain.head.profile", "checkmark", "checkmark.circle",
                         "checkmark.circle.fill", "checkmark.seal", "chevron.down", "chevron.left",
                         "chevron.left.forwardslash.chevron.right", "chevron.right", "circle",
                         "circle.hexagongrid.fill", "curlybraces", "dial.medium", "doc", "doc.text",
                         "doc.text.fill", "ellipsis", "exclamationmark.triangle", "folder", "gearshape.2",
                         "lock", "magnifyingglass", "paintpalette", "photo", "plus",
                         "point.3.connected.trianglepath.dotted", "rectangle.grid.2x2", "rectangle.grid.2x2.fill",
                         "shield.lefthalf.filled", "slider.horizontal.3", "sparkles", "square.and.arrow.down",
                         "square.grid.2x2", "text.alignleft", "trash", "trash.slash", "wrench.and.screwdriver",
                         "xmark", "xmark.circle.fill"]
            return names.map(function(n) { return { tag: n, name: n } })
        }
        function test_everyNamedSymbolIsMapped(d) {
            verify(ORUVENSymbols.has(d.name))
            var s = createTemporaryObject(symbolComponent, host, { name: d.name, size: 24, color: "black" })
            waitForRendering(s)
            var img = grabImage(s)
            var drawn = false
            for (var y = 0; y < 24 && !drawn; ++y)
                for (var x = 0; x < 24 && !drawn; ++x)
                    if (img.red(x, y) < 200) drawn = true
            verify(drawn, "draws something")
        }

        function test_aSymbolShownUntilTheWindowCloses() {
            waitForRendering(lasting)
            var img = grabImage(lasting)
            var drawn = false
            for (var y = 0; y < 24 && !drawn; ++y)
                for (var x = 0; x < 24 && !drawn; ++x)
                    if (img.red(x, y) < 200) drawn = true
            verify(drawn, "draws something")
        }

        function test_unknownNameKeepsItsBoxAndDrawsNothing() {
            verify(!ORUVENSymbols.has("no.such.symbol"))
            compare(ORUVENSymbols.source("no.such.symbol", "red", 400), "")
            var s = createTemporaryObject(symbolComponent, host, { name: "no.such.symbol", size: 30, color: "black" })
            compare(s.width, 30)
            compare(s.height, 30)
            waitForRendering(s)
            var img = grabImage(s)
            for (var y = 0; y < 30; y += 3)
                for (var x = 0; x < 30; x += 3)
                    compare(img.pixel(x, y), Qt.rgba(1, 1, 1, 1), "blank at " + x + "," + y)
        }

        function test_recolouring() {
            // "plus" crosses at its centre: an opaque colour shows as is there.
            var s = createTemporaryObject(symbolComponent, host, { name: "plus", size: 48, color: "#ff0000" })
            waitForRendering(s)
            var c = grabImage(s).pixel(24, 24)
            verify(c.r > 0.95 && c.g < 0.05 && c.b < 0.05, "red " + c)
            s.color = "#0000ff"
            waitForRendering(s)
            c = grabImage(s).pixel(24, 24)
            verify(c.b > 0.95 && c.r < 0.05, "blue " + c)
        }

        function test_translucentColourDoesNotDarkenOverlaps() {
            var s = createTemporaryObject(symbolComponent, host, { name: "plus", size: 48, color: Qt.rgba(0, 0, 0, 0.5) })
            waitForRendering(s)
            var img = grabImage(s)
            // The two strokes overlap at the centre; one of them alone further out.
            var centre = img.pixel(24, 24)
            var arm = img.pixel(24, 12)
            verify(Math.abs(centre.r - 0.5) < 0.06, "centre " + centre)
            verify(Math.abs(centre.r - arm.r) < 0.06, "arm " + arm)
        }
    }
}
