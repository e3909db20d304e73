import QtQuick
import QtQuick.Layouts
import ORUVENDesignSystem

// The row of a list screen: its children in a row, centred vertically and 12
// apart, inset 14 left and right, 52 high, on the card background at 0.82
// opacity in a continuous rounded rectangle of radius 9 outlined by a hairline.
Item {
    id: row

    default property alias content: layout.data
    // Draws the keyboard focus outline around the row.
    property bool showsFocus: false

    implicitWidth: layout.implicitWidth + 28
    implicitHeight: 52

    ORUVENShapeItem {
        visible: row.showsFocus
        anchors.fill: parent
        anchors.margins: -4
        margin: 1
        kind: ORUVENShapeItem.ContinuousRect
        radius: 12
        strokeColor: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
        strokeWidth: 1.5
    }

    ORUVENShapeItem {
        objectName: "rowSurface"
        anchors.fill: parent
        anchors.margins: -1
        margin: 1
        kind: ORUVENShapeItem.ContinuousRect
        radius: 9
        fillColor: ORUVENColors.at(ORUVENColors.cardBackground, 0.82)
        strokeColor: ORUVENColors.hairline
        strokeWidth: 1
    }

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 12
    }
}
