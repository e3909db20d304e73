import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// The header's "Vider la corbeille": a bordered button tinted in the danger
// colour, its symbol before its text.
AbstractButton {
    id: button

    readonly property color tint: ORUVENColors.danger

    text: "Vider la corbeille"
    implicitWidth: row.implicitWidth + 24
    implicitHeight: 28
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Item {
        opacity: button.enabled ? (button.down ? 0.82 : 1) : 0.42
        ORUVENShapeItem {
            visible: button.visualFocus
            anchors.fill: parent
            anchors.margins: -4
            margin: 1
            kind: ORUVENShapeItem.ContinuousRect
            radius: 10
            strokeColor: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
            strokeWidth: 1.5
        }
        ORUVENShapeItem {
            anchors.fill: parent
            anchors.margins: -1
            margin: 1
            kind: ORUVENShapeItem.ContinuousRect
            radius: 6
            fillColor: ORUVENColors.at(button.tint, button.hovered && button.enabled ? 0.2 : 0.14)
            strokeColor: ORUVENColors.at(button.tint, 0.45)
            strokeWidth: 1
        }
    }
    contentItem: Item {
        opacity: button.enabled ? 1 : 0.42
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            ORUVENSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "trash.slash"
                pointSize: 13
                weight: Font.Medium
                color: button.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font: ORUVENTypography.textStyle("body", Font.Medium)
                color: button.tint
                Accessible.ignored: true
            }
        }
    }
}
