import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// A toolbar command shown as its symbol alone; the help text is its tooltip
// and its accessibility label.
AbstractButton {
    id: button

    required property string symbol
    required property string help

    implicitWidth: 32
    implicitHeight: 28
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: help

    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: help

    background: Rectangle {
        radius: 6
        color: button.down ? ORUVENColors.at(ORUVENColors.textPrimary, 0.12)
             : button.hovered && button.enabled ? ORUVENColors.at(ORUVENColors.textPrimary, 0.06)
             : "transparent"
        FocusRing { shown: button.visualFocus; cornerRadius: 6 }
    }

    contentItem: Item {
        ORUVENSymbol {
            anchors.centerIn: parent
            name: button.symbol
            pointSize: 13
            weight: Font.Medium
            color: ORUVENColors.textPrimary
            opacity: button.enabled ? 1 : 0.35
        }
    }
}
