import QtQuick
import ORUVENDesignSystem

// A neutral capsule for a short keyword; its title wraps when narrowed.
Item {
    id: tag

    property string title

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 8

    ORUVENShapeItem {
        anchors.fill: parent
        anchors.margins: -1
        margin: 1
        kind: ORUVENShapeItem.Capsule
        fillColor: ORUVENColors.elevatedSurface
        strokeColor: ORUVENColors.hairline
        strokeWidth: 1
    }
    Text {
        id: label
        objectName: "tagLabel"
        x: 8
        y: 4
        width: Math.min(implicitWidth, Math.max(0, tag.width - 16))
        text: tag.title
        textFormat: Text.PlainText
        font: ORUVENTypography.display(10, Font.Medium)
        color: ORUVENColors.textSecondary
        wrapMode: Text.Wrap
    }
}
