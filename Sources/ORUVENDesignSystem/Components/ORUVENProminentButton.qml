import QtQuick
import QtQuick.Templates as T
import ORUVENDesignSystem

// A filled, accent-tinted push button (the bordered prominent look).
T.Button {
    id: control

    property color tint: ORUVENColors.accent

    font: ORUVENTypography.body
    leftPadding: 14
    rightPadding: 14
    topPadding: 5
    bottomPadding: 5
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(28, implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: "#ffffff"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: 6
        color: control.down ? Qt.darker(control.tint, 1.15) : control.tint
        opacity: control.enabled ? 1 : 0.42
        border.width: control.visualFocus ? 2 : 0
        border.color: ORUVENColors.textPrimary
    }
}
