import QtQuick
import ORUVENApp

// The screen shown while the workspace opens.
Item {
    id: launch
    objectName: "launchScreen"

    Accessible.role: Accessible.StaticText
    Accessible.name: "Ouverture d’ORUVEN"

    OrbitalCaption {
        anchors.centerIn: parent
        spacing: 14
        glyphSize: 140
        text: "BOOT"
    }
}
