import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// A bordered button tinted with the danger colour, with an optional symbol.
AbstractButton {
    id: button

    property string symbol: ""

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: row.implicitWidth + 28
    implicitHeight: 32
    opacity: enabled ? 1 : 0.42
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            ORUVENSymbol {
                visible: button.symbol.length > 0
                anchors.verticalCenter: parent.verticalCenter
                name: button.symbol
                pointSize: 12
                weight: Font.DemiBold
                color: ORUVENColors.danger
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font: ORUVENTypography.display(13, Font.DemiBold)
                color: ORUVENColors.danger
            }
        }
    }
    background: Item {
        ORUVENShapeItem {
            anchors.fill: parent
            kind: ORUVENShapeItem.ContinuousRect
            radius: 7
            fillColor: ORUVENColors.at(ORUVENColors.danger, button.down ? 0.22 : (button.hovered ? 0.16 : 0.1))
            strokeColor: ORUVENColors.at(ORUVENColors.danger, 0.5)
            strokeWidth: 1
        }
        FocusRing { shown: button.visualFocus }
    }
}
