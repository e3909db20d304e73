import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// One card of the page as the grid places it: reads its row's roles and feeds
// the model-agnostic card, runs the card action through the controller, and is
// the card's platform drag source. The payload is made when a drag starts,
// never per card per redraw; the preview is a picture of a small chip.
Item {
    id: cell
    objectName: "skillCard_" + skillID

    required property string skillID
    required property string displayName
    required property int revision
    required property string syncState
    required property string syncLabel
    required property string categoryID
    required property string categoryName
    required property string categoryColorHex
    required property bool isSelected
    required property string accessibleName

    required property LibraryController library
    property bool reduceMotion: ORUVENReduceMotion.enabled
    readonly property color categoryColor: CategoryVisuals.color(categoryColorHex)
    readonly property alias card: card
    readonly property alias dragHandler: dragHandler

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    SkillCardPlaceholder {
        id: card
        anchors.fill: parent
        displayName: cell.displayName
        revision: cell.revision
        syncState: cell.syncState
        syncLabel: cell.syncLabel
        categoryID: cell.categoryID
        categoryName: cell.categoryName
        categoryColor: cell.categoryColor
        isSelecting: cell.library.isSelecting
        isSelected: cell.isSelected
        reduceMotion: cell.reduceMotion
        onClicked: cell.library.activate(cell.skillID)
        Keys.onReturnPressed: cell.library.activate(cell.skillID)
        Keys.onEnterPressed: cell.library.activate(cell.skillID)
        Accessible.role: Accessible.Button
        Accessible.name: cell.accessibleName
        Accessible.description: cell.isSelected ? "Sélectionnée" : ""
        onHoveredChanged: if (hovered) cell.preparePreview()
    }

    // --- Drag -----------------------------------------------------------------
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction | Qt.MoveAction
    Drag.proposedAction: Qt.MoveAction
    Drag.hotSpot.x: 12
    Drag.hotSpot.y: 19

    DragHandler {
        id: dragHandler
        target: null
        onActiveChanged: {
            if (active) {
                cell.Drag.mimeData = { "text/plain": cell.library.dragPayload(cell.skillID) }
                cell.Drag.active = true
            } else {
                cell.Drag.active = false
            }
        }
    }

    // The preview: a dot of the category colour, the name and, for a selected
    // card in selection mode, the number of skills dragged. Drawn off the card
    // and turned into a picture while the pointer is over the card.
    // (Touch drags without a hover take the previous picture, or none.)
    function preparePreview() {
        preview.count = cell.library.isSelecting && cell.isSelected ? cell.library.dragCount(cell.skillID) : 0
        preview.grabToImage(function(result) { cell.Drag.imageSource = result.url })
    }
    onIsSelectedChanged: if (card.hovered) preparePreview()

    Rectangle {
        id: preview
        property int count: 0
        // Off screen yet drawn, so that it can be grabbed.
        x: -10000
        Accessible.ignored: true
        width: previewRow.implicitWidth + 24
        height: 38
        radius: 8
        color: ORUVENColors.elevatedSurface
        Row {
            id: previewRow
            anchors.centerIn: parent
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8; height: 8; radius: 4
                color: cell.categoryColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: cell.displayName
                textFormat: Text.PlainText
                font: ORUVENTypography.display(13, Font.DemiBold)
                color: ORUVENColors.textPrimary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: preview.count > 0
                text: "· %1".arg(preview.count)
                textFormat: Text.PlainText
                font: ORUVENTypography.display(13, Font.DemiBold)
                color: ORUVENColors.textSecondary
            }
        }
    }
}
