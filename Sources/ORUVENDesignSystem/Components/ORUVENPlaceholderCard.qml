import QtQuick
import ORUVENDesignSystem

// A centred symbol, title and message on a card, for content not there yet.
Item {
    id: card

    property string title
    property string message
    property string systemImage

    implicitWidth: column.width + 64
    implicitHeight: column.height + 64

    Accessible.role: Accessible.StaticText
    Accessible.name: title + ", " + message

    TextMetrics { id: messageMetrics; text: messageText.text; font: messageText.font }

    ORUVENShapeItem {
        anchors.fill: parent
        kind: ORUVENShapeItem.ContinuousRect
        radius: 16
        fillColor: ORUVENColors.cardBackground
    }

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 16
        ORUVENSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: card.systemImage
            pointSize: 36
            weight: Font.Medium
            color: ORUVENColors.accent
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.title
            textFormat: Text.PlainText
            font: ORUVENTypography.textStyle("title2", Font.DemiBold)
            // The platform's primary label colour on a dark window.
            color: Qt.rgba(1, 1, 1, 0.85)
            Accessible.ignored: true
        }
        Text {
            id: messageText
            objectName: "placeholderMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(Math.ceil(messageMetrics.advanceWidth) + 1, 420)
            text: card.message
            textFormat: Text.PlainText
            font: ORUVENTypography.body
            // The platform's secondary label colour, not the textSecondary token.
            color: Qt.rgba(1, 1, 1, 0.55)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}
