import QtQuick
import ORUVENDesignSystem

// A metric tile: a tinted symbol beside a caption, a figure and a one-line
// detail, on an ORUVENSurface. In a wider card the content stays at the
// leading edge.
ORUVENSurface {
    id: card

    property string title
    // The figure, already formatted by the caller.
    property string value
    property string detail
    property string systemImage
    // One of ORUVENStatusTone.cases.
    property string tone: "neutral"

    readonly property color toneColor: ORUVENStatusTone.color(tone)
    // Natural width of the texts; narrower, the title and value wrap.
    readonly property real textWidth: Math.ceil(Math.max(titleMetrics.advanceWidth, valueMetrics.advanceWidth,
                                                         detailMetrics.advanceWidth)) + 1

    padding: 16
    implicitWidth: 2 * padding + 34 + 16 + textWidth
    implicitHeight: 2 * padding + Math.max(34, texts.height)

    Accessible.role: Accessible.StaticText
    Accessible.name: [title.toUpperCase(), value, detail].join(", ")

    TextMetrics { id: titleMetrics; text: titleText.text; font: titleText.font }
    TextMetrics { id: valueMetrics; text: valueText.text; font: valueText.font }
    TextMetrics { id: detailMetrics; text: detailText.text; font: detailText.font }

    Item {
        width: card.availableWidth
        height: card.availableHeight

        Item {
            id: tile
            width: 34
            height: 34
            Accessible.ignored: true
            ORUVENShapeItem {
                anchors.fill: parent
                kind: ORUVENShapeItem.ContinuousRect
                radius: 9
                fillColor: ORUVENColors.at(card.toneColor, 0.11)
            }
            ORUVENSymbol {
                objectName: "statSymbol"
                anchors.centerIn: parent
                name: card.systemImage
                pointSize: 16
                weight: Font.DemiBold
                color: card.toneColor
            }
        }
        Column {
            id: texts
            x: tile.width + 16
            width: Math.max(0, Math.min(card.textWidth, parent.width - x))
            spacing: 3
            Text {
                id: titleText
                width: parent.width
                text: card.title.toUpperCase()
                textFormat: Text.PlainText
                font.family: ORUVENTypography.systemFamily
                font.pixelSize: ORUVENTypography.textStyles.caption2.size
                font.weight: Font.Bold
                font.letterSpacing: 0.8
                color: ORUVENColors.textSecondary
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            Text {
                id: valueText
                width: parent.width
                text: card.value
                textFormat: Text.PlainText
                font: ORUVENTypography.textStyle("title2", Font.DemiBold)
                color: ORUVENColors.textPrimary
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            Text {
                id: detailText
                objectName: "statDetail"
                width: parent.width
                text: card.detail
                textFormat: Text.PlainText
                font: ORUVENTypography.caption
                color: ORUVENColors.textSecondary
                maximumLineCount: 1
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }
}
