import QtQuick
import QtQuick.Layouts
import ORUVENDesignSystem

// A centred symbol, title and message on a card, for content not there yet.
Item {
    id: card

    property string title
    property string message
    property string systemImage

    implicitWidth: column.implicitWidth + 64
    implicitHeight: column.implicitHeight + 64

    Accessible.role: Accessible.StaticText
    Accessible.name: title + ", " + message

    ORUVENShapeItem {
        anchors.fill: parent
        kind: ORUVENShapeItem.ContinuousRect
        radius: 16
        fillColor: ORUVENColors.cardBackground
    }

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 16
        ORUVENSymbol {
            Layout.alignment: Qt.AlignHCenter
            name: card.systemImage
            pointSize: 36
            weight: Font.Medium
            color: ORUVENColors.accent
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: card.title
            textFormat: Text.PlainText
            font: ORUVENTypography.textStyle("title2", Font.DemiBold)
            // The platform's primary label colour on a dark window.
            color: Qt.rgba(1, 1, 1, 0.85)
            Accessible.ignored: true
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 420
            Layout.preferredWidth: Math.min(implicitWidth, 420)
            text: card.message
            textFormat: Text.PlainText
            font: ORUVENTypography.body
            // The platform's secondary foreground style, not the token.
            color: Qt.rgba(1, 1, 1, 0.55)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}
