import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// One destination of the rail: a symbol in a 42-point tile with a count badge.
AbstractButton {
    id: button

    // "library", "needsAttention" or "trash".
    required property string destination
    required property string symbol
    required property string title
    required property int count
    property bool selected: false
    // The rail the button stands in; its help text shows beside it.
    property Item railItem: null

    // The count as an assistive technology reads it: digits, or empty.
    readonly property string accessibilityValue: count > 0 ? String(count) : ""
    readonly property bool showsBadge: count > 0
    readonly property alias helpText: helpTip

    implicitWidth: 42
    implicitHeight: 42
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: accessibilityValue

    RailToolTip {
        id: helpTip
        railItem: button.railItem
        hovered: button.hovered
        text: button.title
    }

    background: Item {
        FocusRing { shown: button.visualFocus; cornerRadius: 9 }
    }

    contentItem: Item {
        ORUVENSymbol {
            objectName: "destinationSymbol"
            anchors.centerIn: parent
            name: button.symbol
            pointSize: 17
            weight: Font.Medium
            color: button.selected ? ORUVENColors.accent : ORUVENColors.textSecondary
        }

        // The bar just left of the selected tile.
        Rectangle {
            objectName: "selectionBar"
            visible: button.selected
            width: 2
            height: 18
            radius: 1
            x: -8
            anchors.verticalCenter: parent.verticalCenter
            color: ORUVENColors.accent
        }

        Rectangle {
            id: badge
            objectName: "countBadge"
            visible: button.showsBadge
            height: Math.max(14, badgeText.implicitHeight)
            width: Math.max(14, badgeText.implicitWidth + 8)
            radius: height / 2
            x: parent.width + 4 - width
            y: -3
            color: button.selected ? ORUVENColors.accent : ORUVENColors.elevatedSurface

            Text {
                id: badgeText
                objectName: "countText"
                anchors.centerIn: parent
                text: ORUVENNumbers.count(button.count)
                textFormat: Text.PlainText
                font.pixelSize: 8
                font.weight: Font.Bold
                font.family: "monospace"
                color: button.selected ? ORUVENColors.canvas : ORUVENColors.textPrimary
            }
        }
    }
}
