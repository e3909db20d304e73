import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem

// A button of a confirmation; a destructive one has its text in the danger
// colour. Space, Return and Enter press it.
Button {
    id: button

    property bool destructive: false

    leftPadding: 14
    rightPadding: 14
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: text

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        font: ORUVENTypography.textStyle("body", Font.Medium)
        color: button.destructive ? ORUVENColors.danger : ORUVENColors.textPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitWidth: 88
        implicitHeight: 30
        radius: 7
        color: button.down ? Qt.darker(ORUVENColors.cardBackground, 1.2) : ORUVENColors.cardBackground
        border.width: button.visualFocus ? 1.5 : 1
        border.color: button.visualFocus ? ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
                    : button.destructive ? ORUVENColors.at(ORUVENColors.danger, 0.5) : ORUVENColors.hairline
    }
}
