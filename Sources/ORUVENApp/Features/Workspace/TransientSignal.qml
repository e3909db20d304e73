import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// The confirmation banner of one text: a glowing dot and the text, on a capsule.
Rectangle {
    id: banner
    objectName: "transientSignal"

    property string text

    implicitWidth: row.implicitWidth + 28
    implicitHeight: 34
    width: implicitWidth
    height: 34
    radius: 17
    color: ORUVENColors.at(ORUVENColors.elevatedSurface, 0.94)
    border.width: 1
    border.color: ORUVENColors.at(ORUVENColors.textPrimary, 0.1)

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8

        GlowDot {
            anchors.verticalCenter: parent.verticalCenter
            color: ORUVENColors.success
            glowOpacity: 0.6
            glowRadius: 4
        }

        Text {
            objectName: "transientText"
            anchors.verticalCenter: parent.verticalCenter
            text: banner.text
            textFormat: Text.PlainText
            font: ORUVENTypography.display(11, Font.Medium)
            color: ORUVENColors.textPrimary
            Accessible.ignored: true
        }
    }
}
