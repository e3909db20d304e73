import QtQuick
import ORUVENDesignSystem

// One count over its caption, in a frame 100 points wide.
Column {
    id: metric

    property string value
    property string label

    width: 100
    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: value + " " + label

    Text {
        objectName: "metricValue"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: metric.value
        textFormat: Text.PlainText
        font.family: "monospace"
        font.pixelSize: 30
        font.weight: Font.Light
        color: ORUVENColors.textPrimary
        Accessible.ignored: true
    }
    Text {
        objectName: "metricLabel"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: metric.label
        textFormat: Text.PlainText
        font.family: ORUVENTypography.brandFamily
        font.pixelSize: 9
        font.weight: Font.Bold
        font.letterSpacing: 1.2
        color: ORUVENColors.textSecondary
        Accessible.ignored: true
    }
}
