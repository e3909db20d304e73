import QtQuick
import QtQuick.Templates as T
import ORUVENDesignSystem

// One side of a collision: a bordered button tinted in the accent colour when
// it is the recorded choice, in the secondary text colour otherwise. It is
// never disabled; every press records the choice again.
T.Button {
    id: control

    property bool chosen: false
    // The spoken label: the title and whether it is selected.
    property string label: text
    readonly property color tint: chosen ? ORUVENColors.accent : ORUVENColors.textSecondary

    focusPolicy: Qt.StrongFocus
    leftPadding: 12
    rightPadding: 12
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 26
    font: ORUVENTypography.textStyle("body", Font.Medium)

    Accessible.role: Accessible.Button
    Accessible.name: label

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }

    background: Item {
        Rectangle {
            visible: control.visualFocus
            anchors.fill: parent
            anchors.margins: -3
            radius: 9
            color: "transparent"
            border.width: 1.5
            border.color: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
        }
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: ORUVENColors.at(control.tint, control.down ? 0.28 : 0.16)
            border.width: 1
            border.color: ORUVENColors.at(control.tint, 0.55)
        }
    }
}
