import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// Stand-in for the skill card until its designed look lands: the same inputs,
// a plain chamfered tile.
AbstractButton {
    id: card

    property string displayName
    property int revision: 0
    property string syncState: "unknown"
    property string syncLabel
    property string categoryID
    property string categoryName
    property color categoryColor: "black"
    property bool isSelecting: false
    property bool isSelected: false
    property bool reduceMotion: false

    implicitWidth: 200
    implicitHeight: 250
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    background: Item {
        ORUVENShapeItem {
            anchors.fill: parent
            kind: ORUVENShapeItem.Chamfer
            radius: 14
            fillColor: card.hovered || card.isSelected ? ORUVENColors.elevatedSurface
                                                       : ORUVENColors.at(ORUVENColors.cardBackground, 0.92)
            strokeColor: card.isSelected ? card.categoryColor : ORUVENColors.hairline
            strokeWidth: card.isSelected ? 2 : 1
        }
        Image {
            x: 1; y: 1
            width: parent.width - 2
            height: 164
            fillMode: Image.PreserveAspectCrop
            source: CategoryVisuals.artworkSource(card.categoryID)
            clip: true
        }
    }
    contentItem: Item {
        Text {
            x: 14; y: 176
            width: parent.width - 28
            text: card.displayName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: ORUVENTypography.display(16, Font.DemiBold)
            color: ORUVENColors.textPrimary
        }
        Text {
            x: 14; y: 224
            text: card.categoryName.toUpperCase()
            textFormat: Text.PlainText
            font: ORUVENTypography.display(9, Font.Bold)
            color: card.categoryColor
        }
        ORUVENSymbol {
            visible: card.isSelecting
            x: parent.width - 30; y: 10
            name: card.isSelected ? "checkmark.circle.fill" : "circle"
            pointSize: 19
            color: card.isSelected ? card.categoryColor : ORUVENColors.textPrimary
        }
    }
}
