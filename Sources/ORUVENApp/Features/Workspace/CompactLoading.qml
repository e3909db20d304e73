import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// Shown in the detail column while a skill's detail loads.
Item {
    objectName: "compactLoading"

    Accessible.role: Accessible.StaticText
    Accessible.name: "Ouverture de la compétence"

    Column {
        anchors.centerIn: parent
        spacing: 16

        ORUVENOrbitalGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 110
            active: true
            animates: true
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "OUVERTURE"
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
