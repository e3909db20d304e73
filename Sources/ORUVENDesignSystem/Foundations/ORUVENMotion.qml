pragma Singleton
import QtQuick

// Three cubic timing curves from (0, 0) to (1, 1), each with a fixed duration.
// Use as:  easing.type: Easing.Bezier; easing.bezierCurve: ORUVENMotion.quick.bezierCurve
//          duration: ORUVENMotion.quick.duration   (milliseconds)
// Screen animations take ORUVENReduceMotion.duration(ORUVENMotion.standard.duration),
// which is 0 under reduced motion.
QtObject {
    id: motion

    readonly property QtObject quick: QtObject {
        readonly property point controlPoint1: Qt.point(0.25, 1)
        readonly property point controlPoint2: Qt.point(0.5, 1)
        readonly property int duration: 160
        readonly property var bezierCurve: [0.25, 1, 0.5, 1, 1, 1]
    }
    readonly property QtObject standard: QtObject {
        readonly property point controlPoint1: Qt.point(0.22, 1)
        readonly property point controlPoint2: Qt.point(0.36, 1)
        readonly property int duration: 300
        readonly property var bezierCurve: [0.22, 1, 0.36, 1, 1, 1]
    }
    readonly property QtObject reveal: QtObject {
        readonly property point controlPoint1: Qt.point(0.16, 1)
        readonly property point controlPoint2: Qt.point(0.3, 1)
        readonly property int duration: 580
        readonly property var bezierCurve: [0.16, 1, 0.3, 1, 1, 1]
    }
}
