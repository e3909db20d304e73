import QtQuick
import ORUVENApp
import QtQuick.Shapes

// A small filled circle glowing with its own colour; decorative.
Item {
    id: dot

    property color color
    property real diameter: 7
    // Opacity and radius of the glow around the circle.
    property real glowOpacity: 0.45
    property real glowRadius: 5

    implicitWidth: diameter
    implicitHeight: diameter
    Accessible.ignored: true

    Shape {
        id: glow
        readonly property real extent: dot.diameter / 2 + dot.glowRadius
        x: dot.width / 2 - extent
        y: dot.height / 2 - extent
        width: extent * 2
        height: extent * 2

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: glow.extent; centerY: glow.extent
                focalX: glow.extent; focalY: glow.extent
                centerRadius: glow.extent
                focalRadius: 0
                GradientStop { position: 0; color: Qt.rgba(dot.color.r, dot.color.g, dot.color.b, dot.glowOpacity) }
                GradientStop {
                    position: dot.diameter / 2 / glow.extent
                    color: Qt.rgba(dot.color.r, dot.color.g, dot.color.b, dot.glowOpacity * 0.8)
                }
                GradientStop { position: 1; color: Qt.rgba(dot.color.r, dot.color.g, dot.color.b, 0) }
            }
            PathAngleArc {
                centerX: glow.extent; centerY: glow.extent
                radiusX: glow.extent; radiusY: glow.extent
                startAngle: 0; sweepAngle: 360
            }
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: dot.diameter
        height: dot.diameter
        radius: dot.diameter / 2
        color: dot.color
    }
}
