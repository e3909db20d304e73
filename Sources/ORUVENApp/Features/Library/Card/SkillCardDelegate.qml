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
    // Where the page places the card, and its section's header, shown above
    // the section's first card.
    required property real cellX
    required property real cellY
    required property bool startsSection
    required property string sectionID
    required property string sectionUpperName
    required property string sectionColorHex
    required property string sectionTotalText
    required property string sectionAccessibleName
    required property bool showsSectionHeader
    // False for a row kept empty for a later page: nothing shows.
    required property bool present
    property real sectionWidth: width
    readonly property alias sectionHeader: sectionHeader

    required property LibraryController library
    property bool reduceMotion: ORUVENReduceMotion.enabled
    readonly property color categoryColor: CategoryVisuals.color(categoryColorHex)
    readonly property alias card: card

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight
    x: cellX
    y: cellY

    // The header stands first, so that it is read before the section's
    // cards; it shows and hides in a holder of its own, so that only its
    // nodes are re-linked.
    Item {
        y: -height - 14
        width: cell.sectionWidth
        height: sectionHeader.height
        CategorySection {
            id: sectionHeader
            width: parent.width
            visible: cell.present && cell.startsSection && cell.showsSectionHeader
            sectionID: cell.sectionID
            upperName: cell.sectionUpperName
            colorHex: cell.sectionColorHex
            totalText: cell.sectionTotalText
            accessibleName: cell.sectionAccessibleName
        }
    }

    SkillCard {
        id: card
        anchors.fill: parent
        visible: cell.present
        displayName: cell.displayName
        revision: cell.revision
        syncState: cell.syncState
        categoryId: cell.categoryID
        categoryName: cell.categoryName
        categoryColorHex: cell.categoryColorHex
        isSelecting: cell.library.isSelecting
        isSelected: cell.isSelected
        reduceMotion: cell.reduceMotion
        onClicked: cell.library.activate(cell.skillID)
        onHoveredChanged: if (hovered) cell.preparePreview()
        // The card's own drag gesture starts the platform drag.
        onDragStarted: {
            cell.Drag.mimeData = { "text/plain": cell.library.dragPayload(cell.skillID) }
            cell.Drag.active = true
        }
        onDragFinished: cell.Drag.active = false
    }

    // --- Drag -----------------------------------------------------------------
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction | Qt.MoveAction
    Drag.proposedAction: Qt.MoveAction
    Drag.hotSpot.x: 12
    Drag.hotSpot.y: 19

    // The preview: a dot of the category colour, the name and, for a selected
    // card in selection mode, the number of skills dragged. Drawn off the card
    // and turned into a picture while the pointer is over the card.
    // (Touch drags without a hover take the previous picture, or none.)
    function preparePreview() {
        preview.count = cell.library.isSelecting && cell.isSelected ? cell.library.dragCount(cell.skillID) : 0
        preview.grabToImage(function(result) { cell.Drag.imageSource = result.url })
    }
    onIsSelectedChanged: if (card.hovered) preparePreview()
    // A delegate keeps its place when the page changes: the card under the
    // pointer may now be another skill.
    onSkillIDChanged: if (card.hovered) preparePreview()

    SkillDragPreview {
        id: preview
        // Off screen yet drawn, so that it can be grabbed.
        x: -10000
        displayName: cell.displayName
        categoryColor: cell.categoryColor
    }
}
