import QtQuick
import ORUVENDesignSystem

// Indeterminate (spinning) progress indicator, large control size.
Item {
    id: spinner

    property color color: ORUVENColors.accent
    property bool running: visible

    implicitWidth: 32
    implicitHeight: 32

    Accessible.role: Accessible.ProgressBar

    ORUVENSpinnerPainter {
        id: painter
        anchors.fill: parent
        color: spinner.color
        NumberAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.running
        }
    }
}
