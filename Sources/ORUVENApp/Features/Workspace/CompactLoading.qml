import QtQuick
import ORUVENApp

// Shown in the detail column while a skill's detail loads.
Item {
    objectName: "compactLoading"

    Accessible.role: Accessible.StaticText
    Accessible.name: "Ouverture de la compétence"

    OrbitalCaption {
        anchors.centerIn: parent
        spacing: 16
        glyphSize: 110
        text: "OUVERTURE"
    }
}
