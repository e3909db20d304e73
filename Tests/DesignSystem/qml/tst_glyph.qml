import QtQuick
import QtTest
import ORUVENDesignSystem

Item {
    id: host
    width: 300
    height: 300

    Component { id: glyphComponent; ORUVENOrbitalGlyph {} }
    Component { id: markComponent; ORUVENMark {} }

    TestCase {
        name: "OrbitalGlyphAndMark"
        when: windowShown

        // Scene-graph textures of destroyed items go by deferred deletion: let it run.
        function cleanupTestCase() { wait(50) }

        property bool savedReduce: false
        function initTestCase() { savedReduce = ORUVENReduceMotion.enabled }
        function cleanup() { ORUVENReduceMotion.enabled = savedReduce }

        function near(c, t, eps) {
            return Math.abs(c.r - t.r) < eps && Math.abs(c.g - t.g) < eps && Math.abs(c.b - t.b) < eps
        }

        function test_stillPictures_data() {
            return [
                { tag: "animates false", animates: false, reduce: false },
                { tag: "animates true, reduce motion on", animates: true, reduce: true }
            ]
        }
        function test_stillPictures(d) {
            ORUVENReduceMotion.enabled = d.reduce
            var g = createTemporaryObject(glyphComponent, host, { size: 140, animates: d.animates })
            compare(g.width, 140)
            compare(g.height, 140)
            verify(!g.moving)
            verify(!g.timelineRunning, "no timeline")
            waitForRendering(g)
            var painter = findChild(g, "glyphPainter")
            var painted = painter.paintCount
            wait(300)
            compare(painter.paintCount, painted, "no periodic work")
            compare(g.time, 0)
            compare(g.Accessible.ignored, true)
        }

        function test_movesAtMost30TimesASecond() {
            ORUVENReduceMotion.enabled = false
            var g = createTemporaryObject(glyphComponent, host, { size: 110, animates: true })
            verify(g.moving)
            verify(g.timelineRunning)
            // Wall-clock seconds since 1 January 2001 UTC.
            var expected = Date.now() / 1000 - 978307200
            tryVerify(function() { return g.time > 0 }, 2000)
            verify(Math.abs(g.time - expected) < 5, "time " + g.time + " vs " + expected)
            var painter = findChild(g, "glyphPainter")
            var start = painter.paintCount
            var t0 = Date.now()
            wait(1000)
            var frames = painter.paintCount - start
            var seconds = (Date.now() - t0) / 1000
            verify(frames > 0, "moves")
            verify(frames <= 30 * seconds + 2, frames + " frames in " + seconds + " s")
        }

        function test_reduceMotionStopsAndRestarts() {
            ORUVENReduceMotion.enabled = false
            var g = createTemporaryObject(glyphComponent, host, { size: 110, animates: true })
            tryVerify(function() { return g.time > 0 }, 2000)
            ORUVENReduceMotion.enabled = true
            verify(!g.timelineRunning)
            compare(g.time, 0)
            ORUVENReduceMotion.enabled = false
            verify(g.timelineRunning)
        }

        function test_nucleusFollowsActive_data() {
            return [
                { tag: "active", active: true, color: ORUVENColors.accent },
                { tag: "inactive", active: false, color: ORUVENColors.textSecondary }
            ]
        }
        function test_nucleusFollowsActive(d) {
            var g = createTemporaryObject(glyphComponent, host, { size: 200, active: d.active })
            waitForRendering(g)
            var img = grabImage(g)
            // Just above the scan line, which crosses the centre.
            var centre = img.pixel(100, 97)
            verify(near(centre, d.color, 0.03), "centre " + centre)
        }

        function test_markSizeAndLooks_data() {
            return [
                { tag: "active", active: true, core: ORUVENColors.accent },
                { tag: "inactive", active: false, core: ORUVENColors.textSecondary }
            ]
        }
        function test_markSizeAndLooks(d) {
            var m = createTemporaryObject(markComponent, host, { size: 120, isActive: d.active })
            compare(m.width, 120)
            compare(m.height, 120)
            compare(m.Accessible.ignored, true)
            waitForRendering(m)
            var img = grabImage(m)
            verify(near(img.pixel(60, 60), d.core, 0.03), "core " + img.pixel(60, 60))
            // The satellite sits about 0.389 s right of the centre on the horizontal axis.
            var sat = img.pixel(Math.round(60 + 0.389 * 120), 60)
            verify(near(sat, d.active ? ORUVENColors.signalTeal : ORUVENColors.textSecondary, 0.06), "satellite " + sat)
        }
    }
}
