import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// The screen shown while the workspace opens.
Item {
    id: launch
    objectName: "launchScreen"

    Accessible.role: Accessible.StaticText
    Accessible.name: "Ouverture d’ORUVEN"

    Column {
        anchors.centerIn: parent
        spacing: 14

        ORUVENOrbitalGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 140
            active: true
            animates: true
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "BOOT"
            textFormat: Text.PlainText
            font.family: ORUVENTypography.brandFamily
            font.pixelSize: 10
            font.weight: Font.Bold
            font.letterSpacing: 2
            color: ORUVENColors.accent
            Accessible.ignored: true
        }
    }
}
