import QtQuick
import ORUVENDesignSystem

// The design system's keyboard-focus outline: a thin line of the same shape
// just outside the control. Place it in the control and bind `shown` to its
// visual focus.
ORUVENShapeItem {
    property bool shown: false
    property real cornerRadius: 7

    visible: shown
    anchors.fill: parent
    anchors.margins: -4
    margin: 1
    kind: ORUVENShapeItem.ContinuousRect
    radius: cornerRadius + 3
    strokeColor: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
    strokeWidth: 1.5
    Accessible.ignored: true
}
