import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// A square symbol tile of the library: the symbol in a 32-point frame on the
// card colour at 0.78, corner radius 7. Its help text is its tooltip and its
// accessibility label. With `active` it also serves as the filter icon: the
// symbol in the accent colour with an accent dot at its top-trailing corner.
AbstractButton {
    id: button

    required property string symbol
    required property string help
    property bool active: false
    property real side: 32

    implicitWidth: side
    implicitHeight: side
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: help
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    ToolTip.visible: hovered && help.length > 0
    ToolTip.delay: 600
    ToolTip.text: help

    background: Item {
        ORUVENShapeItem {
            anchors.fill: parent
            kind: ORUVENShapeItem.ContinuousRect
            radius: 7
            fillColor: ORUVENColors.at(ORUVENColors.cardBackground, button.down ? 1 : 0.78)
        }
        FocusRing { shown: button.visualFocus }
    }

    contentItem: Item {
        ORUVENSymbol {
            anchors.centerIn: parent
            name: button.symbol
            pointSize: 13
            weight: Font.Medium
            color: button.active ? ORUVENColors.accent : ORUVENColors.textSecondary
            opacity: button.enabled ? 1 : 0.4
        }
        Rectangle {
            objectName: "activeDot"
            visible: button.active
            width: 5
            height: 5
            radius: 2.5
            color: ORUVENColors.accent
            // Its top-trailing corner on the tile's, moved 1 right and 1 up.
            x: parent.width - width + 1
            y: -1
        }
    }
}
