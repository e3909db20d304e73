import QtQuick
import QtQuick.Shapes
import ORUVENDesignSystem

// Fills its rectangle with ORUVENColors.accentGradient: accent at the
// top-leading corner, accentSecondary at the bottom-trailing corner.
Shape {
    id: fill
    readonly property bool mirrored: LayoutMirroring.enabled

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: fill.mirrored ? fill.width : 0
            y1: 0
            x2: fill.mirrored ? 0 : fill.width
            y2: fill.height
            GradientStop { position: 0; color: ORUVENColors.accentGradient.stops[0].color }
            GradientStop { position: 1; color: ORUVENColors.accentGradient.stops[1].color }
        }
        startX: 0; startY: 0
        PathLine { x: fill.width; y: 0 }
        PathLine { x: fill.width; y: fill.height }
        PathLine { x: 0; y: fill.height }
        PathLine { x: 0; y: 0 }
    }
}
