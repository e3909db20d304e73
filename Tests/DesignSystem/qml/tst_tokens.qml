import QtQuick
import QtTest
import ORUVENDesignSystem

TestCase {
    name: "Tokens"

    // QColor keeps 16 bits a channel.
    function fuzzy(a, b) { return Math.abs(a - b) < 2e-5 }
    function sameColor(a, b) {
        return fuzzy(a.r, b.r) && fuzzy(a.g, b.g) && fuzzy(a.b, b.b) && fuzzy(a.a, b.a)
    }

    function test_hairline() {
        var h = ORUVENColors.hairline
        verify(fuzzy(h.r, 0.93) && fuzzy(h.g, 0.91) && fuzzy(h.b, 0.86), "textPrimary components")
        verify(fuzzy(h.a, 0.1), "opacity 0.1")
        verify(sameColor(Qt.rgba(ORUVENColors.textPrimary.r, ORUVENColors.textPrimary.g,
                                 ORUVENColors.textPrimary.b, 0.1), h))
    }

    function test_aliases() {
        verify(sameColor(ORUVENColors.info, ORUVENColors.accentSecondary))
        verify(sameColor(ORUVENColors.surface, ORUVENColors.cardBackground))
    }

    function test_palette_data() {
        return [
            { tag: "canvas", c: ORUVENColors.canvas, v: [0.018, 0.019, 0.022] },
            { tag: "accent", c: ORUVENColors.accent, v: [1.0, 0.34, 0.1] },
            { tag: "elevatedSurface", c: ORUVENColors.elevatedSurface, v: [0.075, 0.074, 0.08] },
            { tag: "signalTeal", c: ORUVENColors.signalTeal, v: [0.12, 0.84, 0.82] },
            { tag: "accentSecondary", c: ORUVENColors.accentSecondary, v: [0.54, 0.38, 0.9] },
            { tag: "textSecondary", c: ORUVENColors.textSecondary, v: [0.53, 0.53, 0.52] },
            { tag: "cardBackground", c: ORUVENColors.cardBackground, v: [0.048, 0.049, 0.055] },
            { tag: "success", c: ORUVENColors.success, v: [0.39, 0.87, 0.57] },
            { tag: "warning", c: ORUVENColors.warning, v: [1.0, 0.7, 0.28] },
            { tag: "danger", c: ORUVENColors.danger, v: [1.0, 0.39, 0.48] },
            { tag: "sidebar", c: ORUVENColors.sidebar, v: [0.026, 0.027, 0.031] },
            { tag: "creative", c: ORUVENColors.creative, v: [0.82, 0.32, 0.94] }
        ]
    }
    function test_palette(d) {
        verify(sameColor(d.c, Qt.rgba(d.v[0], d.v[1], d.v[2], 1)), d.tag)
    }

    function test_gradientDescription() {
        var g = ORUVENColors.accentGradient
        compare(g.stops.length, 2)
        verify(sameColor(g.stops[0].color, ORUVENColors.accent))
        verify(sameColor(g.stops[1].color, ORUVENColors.accentSecondary))
        compare(g.stops[0].position, 0)
        compare(g.stops[1].position, 1)
        compare(g.startPoint, Qt.point(0, 0))
        compare(g.endPoint, Qt.point(1, 1))
    }

    function test_metrics() {
        compare([ORUVENMetrics.compact, ORUVENMetrics.small, ORUVENMetrics.regular, ORUVENMetrics.large,
                 ORUVENMetrics.extraLarge, ORUVENMetrics.smallRadius, ORUVENMetrics.radius,
                 ORUVENMetrics.largeRadius], [6, 10, 16, 24, 32, 8, 14, 22])
    }

    function test_motion_data() {
        return [
            { tag: "quick", m: ORUVENMotion.quick, curve: [0.25, 1, 0.5, 1, 1, 1], ms: 160 },
            { tag: "standard", m: ORUVENMotion.standard, curve: [0.22, 1, 0.36, 1, 1, 1], ms: 300 },
            { tag: "reveal", m: ORUVENMotion.reveal, curve: [0.16, 1, 0.3, 1, 1, 1], ms: 580 }
        ]
    }
    function test_motion(d) {
        compare(d.m.duration, d.ms)
        compare(d.m.bezierCurve, d.curve)
        compare(d.m.controlPoint1, Qt.point(d.curve[0], d.curve[1]))
        compare(d.m.controlPoint2, Qt.point(d.curve[2], d.curve[3]))
    }

    function test_motionDurationFollowsReduceMotion() {
        var before = ORUVENReduceMotion.enabled
        ORUVENReduceMotion.enabled = true
        compare(ORUVENReduceMotion.duration(ORUVENMotion.standard.duration), 0)
        ORUVENReduceMotion.enabled = false
        compare(ORUVENReduceMotion.duration(ORUVENMotion.standard.duration), 300)
        ORUVENReduceMotion.enabled = before
    }

    function test_typography() {
        var a = ORUVENTypography.display(20, Font.DemiBold)
        var b = ORUVENTypography.signal(20, Font.DemiBold)
        compare(a.family, "Oxanium")
        compare(a.pixelSize, 20)
        compare(a.weight, Font.DemiBold)
        compare(b.family, a.family)
        compare(b.pixelSize, a.pixelSize)
        compare(b.weight, a.weight)
        compare(ORUVENTypography.display(13).weight, Font.Normal)
        compare(ORUVENTypography.callout.pixelSize, 12)
        compare(ORUVENTypography.headline.weight, Font.Bold)
        compare(ORUVENTypography.textStyle("caption2", Font.Bold).weight, Font.Bold)
    }
}
