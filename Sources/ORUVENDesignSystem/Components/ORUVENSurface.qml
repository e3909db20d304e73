import QtQuick
import QtQuick.Templates as T
import ORUVENDesignSystem

// A card container: the content inset by `padding`, on a card with continuous
// corners of radius 14 and a hairline border straddling its edge. The card is
// exactly as large as the inset content (a single child's implicit size) and
// does not clip it.
T.Pane {
    id: surface

    padding: ORUVENMetrics.regular
    readonly property Item contentChild: contentChildren.length > 0 ? contentChildren[0] : null

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    background: Item {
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
    }
}
