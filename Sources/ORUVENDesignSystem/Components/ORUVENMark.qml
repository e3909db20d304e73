import QtQuick
import ORUVENDesignSystem

// The brand mark in a square of `size` points; decorative.
Item {
    id: mark

    property real size: 34
    property bool isActive: true

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    ORUVENMarkPainter {
        anchors.fill: parent
        isActive: mark.isActive
    }
}
