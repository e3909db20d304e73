import QtQuick
import ORUVENApp

// A soft round glow of `glowRadius` around a disc of `diameter`, optionally
// with the disc itself filled and ringed; decorative. Drawn from a shared
// picture: the glow reaches `glowRadius` beyond the item on every side.
Item {
    id: glow

    property real diameter: 7
    property real glowRadius: 5
    property color glowColor: "transparent"
    property color fillColor: "transparent"
    property color ringColor: "transparent"
    property real ringWidth: 1

    implicitWidth: diameter
    implicitHeight: diameter
    Accessible.ignored: true

    SkillCardGlowPicture {
        anchors.fill: parent
        diameter: glow.diameter
        glowRadius: glow.glowRadius
        glowColor: glow.glowColor
        fillColor: glow.fillColor
        ringColor: glow.ringColor
        ringWidth: glow.ringWidth
    }
}
