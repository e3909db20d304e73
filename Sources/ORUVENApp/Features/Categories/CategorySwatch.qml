import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// One preset colour of the category editor: a glowing circle, ringed while
// it is the chosen colour.
AbstractButton {
    id: swatch

    required property string hex
    required property color swatchColor
    property bool chosen: false

    implicitWidth: 24
    implicitHeight: 24
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: "Couleur " + hex

    background: null
    contentItem: Item {
        GlowDot {
            anchors.centerIn: parent
            diameter: 24
            color: swatch.swatchColor
            glowOpacity: 0.55
            glowRadius: 5
        }
        // The ring, 2 points wide, 4 points outside the circle.
        Rectangle {
            objectName: "swatchRing"
            anchors.centerIn: parent
            width: 24 + 2 * 4 + 2
            height: width
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: swatch.chosen ? ORUVENColors.textPrimary : "transparent"
        }
        Rectangle {
            visible: swatch.visualFocus
            anchors.centerIn: parent
            width: 24 + 2 * 8
            height: width
            radius: width / 2
            color: "transparent"
            border.width: 1.5
            border.color: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
        }
    }
}
