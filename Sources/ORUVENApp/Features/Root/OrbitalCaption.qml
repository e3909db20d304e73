import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// The turning orbital glyph over a short caption in the brand face; decorative
// (the screen that shows it names itself to assistive technologies).
Column {
    id: caption

    property real glyphSize: 140
    property string text

    ORUVENOrbitalGlyph {
        anchors.horizontalCenter: parent.horizontalCenter
        size: caption.glyphSize
        active: true
        animates: true
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: caption.text
        textFormat: Text.PlainText
        font.family: ORUVENTypography.brandFamily
        font.pixelSize: 10
        font.weight: Font.Bold
        font.letterSpacing: 2
        color: ORUVENColors.accent
        Accessible.ignored: true
    }
}
