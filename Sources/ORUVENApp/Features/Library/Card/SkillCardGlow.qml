import QtQuick
import QtQuick.Shapes

// A soft round glow of `glowRadius` around a disc of `diameter`, optionally
// with the disc itself filled; decorative.
Item {
    id: glow

    property real diameter: 7
    property real glowRadius: 5
    property color glowColor: "transparent"
    property color fillColor: "transparent"

    implicitWidth: diameter
    implicitHeight: diameter
    Accessible.ignored: true

    Shape {
        readonly property real extent: glow.diameter / 2 + glow.glowRadius
        x: glow.width / 2 - extent
        y: glow.height / 2 - extent
        width: extent * 2
        height: extent * 2
        visible: glow.glowColor.a > 0

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: glow.diameter / 2 + glow.glowRadius
                centerY: centerX
                focalX: centerX
                focalY: centerX
                centerRadius: centerX
                focalRadius: 0
                GradientStop { position: 0; color: glow.glowColor }
                GradientStop {
                    position: glow.diameter / 2 / (glow.diameter / 2 + glow.glowRadius)
                    color: Qt.rgba(glow.glowColor.r, glow.glowColor.g, glow.glowColor.b, glow.glowColor.a * 0.8)
                }
                GradientStop { position: 1; color: Qt.rgba(glow.glowColor.r, glow.glowColor.g, glow.glowColor.b, 0) }
            }
            PathAngleArc {
                centerX: glow.diameter / 2 + glow.glowRadius
                centerY: centerX
                radiusX: centerX
                radiusY: centerX
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    // The disc as a path too: a scaled rounded rectangle shows seams on the
    // software renderer.
    Shape {
        anchors.fill: parent
        visible: glow.fillColor.a > 0
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillColor: glow.fillColor
            PathAngleArc {
                centerX: glow.width / 2
                centerY: glow.height / 2
                radiusX: glow.diameter / 2
                radiusY: glow.diameter / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
}
