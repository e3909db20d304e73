import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// A row's action shown as its symbol in a 36 by 36 square on a continuous
// rounded fill; the help text is its tooltip.
AbstractButton {
    id: button

    property string symbol
    property string help
    property string label
    property color foreground: ORUVENColors.accent
    property color fill: ORUVENColors.elevatedSurface

    implicitWidth: 36
    implicitHeight: 36
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: help

    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: help

    background: Item {
        opacity: button.enabled ? (button.down ? 0.82 : 1) : 0.42
        ORUVENShapeItem {
            visible: button.visualFocus
            anchors.fill: parent
            anchors.margins: -4
            margin: 1
            kind: ORUVENShapeItem.ContinuousRect
            radius: 11
            strokeColor: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
            strokeWidth: 1.5
        }
        ORUVENShapeItem {
            anchors.fill: parent
            kind: ORUVENShapeItem.ContinuousRect
            radius: 8
            fillColor: button.fill
        }
    }
    contentItem: Item {
        opacity: button.enabled ? 1 : 0.42
        ORUVENSymbol {
            anchors.centerIn: parent
            name: button.symbol
            pointSize: 13
            weight: Font.Medium
            color: button.foreground
        }
    }
}
