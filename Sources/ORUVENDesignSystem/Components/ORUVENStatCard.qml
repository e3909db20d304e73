import QtQuick
import QtQuick.Layouts
import ORUVENDesignSystem

// A metric tile: a tinted symbol beside a caption, a figure and a one-line detail.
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

    padding: 16
    readonly property real textWidth: Math.ceil(Math.max(titleMetrics.advanceWidth, valueMetrics.advanceWidth, detailMetrics.advanceWidth))
    implicitWidth: 2 * padding + 34 + 16 + textWidth
    implicitHeight: 2 * padding + Math.max(34, texts.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: [title.toUpperCase(), value, detail].join(", ")

    TextMetrics { id: titleMetrics; text: titleText.text; font: titleText.font }
    TextMetrics { id: valueMetrics; text: valueText.text; font: valueText.font }
    TextMetrics { id: detailMetrics; text: detailText.text; font: detailText.font }

    RowLayout {
        width: parent.width
        spacing: 16

        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 34
            implicitHeight: 34
            Accessible.ignored: true
            ORUVENShapeItem {
                anchors.fill: parent
                kind: ORUVENShapeItem.ContinuousRect
                radius: 9
                fillColor: ORUVENColors.at(card.toneColor, 0.11)
            }
            ORUVENSymbol {
                anchors.centerIn: parent
                name: card.systemImage
                pointSize: 16
                weight: Font.DemiBold
                color: card.toneColor
            }
        }
        ColumnLayout {
            id: texts
            Layout.alignment: Qt.AlignTop
            // Its natural width at most; narrower, the title and value wrap.
            Layout.fillWidth: true
            Layout.preferredWidth: card.textWidth
            Layout.maximumWidth: Layout.preferredWidth
            spacing: 3
            Text {
                id: titleText
                Layout.fillWidth: true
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
                Layout.fillWidth: true
                text: card.value
                textFormat: Text.PlainText
                font: ORUVENTypography.textStyle("title2", Font.DemiBold)
                color: ORUVENColors.textPrimary
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            Text {
                id: detailText
                Layout.fillWidth: true
                text: card.detail
                textFormat: Text.PlainText
                font: ORUVENTypography.caption
                color: ORUVENColors.textSecondary
                maximumLineCount: 1
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 0 }
    }
}
