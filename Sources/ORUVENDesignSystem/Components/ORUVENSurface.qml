import QtQuick
import ORUVENDesignSystem

// A card container: the content inset by `padding`, on a card with continuous
// corners of radius 14 and a hairline border straddling its edge. The card is
// exactly as large as the inset content (the first child's implicit size, or
// its size when it has none) and does not clip it.
Item {
    id: surface

    property real padding: 16
    default property alias content: holder.data

    readonly property Item contentChild: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: (contentChild ? (contentChild.implicitWidth > 0 ? contentChild.implicitWidth : contentChild.width) : 0) + 2 * padding
    implicitHeight: (contentChild ? (contentChild.implicitHeight > 0 ? contentChild.implicitHeight : contentChild.height) : 0) + 2 * padding

    ORUVENShapeItem {
        anchors.fill: parent
        anchors.margins: -1
        margin: 1
        kind: ORUVENShapeItem.ContinuousRect
        radius: ORUVENMetrics.radius
        fillColor: ORUVENColors.cardBackground
        strokeColor: ORUVENColors.hairline
        strokeWidth: 1
    }
    Item {
        id: holder
        x: surface.padding
        y: surface.padding
        width: Math.max(0, surface.width - 2 * surface.padding)
        height: Math.max(0, surface.height - 2 * surface.padding)
    }
}
