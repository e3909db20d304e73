import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// An item of the library's menus: its label as plain text, with the
// "checkmark" symbol while `checkedMark`. A checkable item reports that mark
// as its checked state.
MenuItem {
    id: item

    property bool checkedMark: false

    checked: checkedMark
    // A press does not toggle the mark: it follows what the item shows.
    onToggled: checked = Qt.binding(function() { return item.checkedMark })

    implicitWidth: Math.max(180, label.implicitWidth + 56)
    implicitHeight: 28
    leftPadding: 12
    rightPadding: 12
    Accessible.name: text
    Keys.onReturnPressed: item.triggered()
    Keys.onEnterPressed: item.triggered()

    contentItem: Item {
        Text {
            id: label
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            textFormat: Text.PlainText
            font: ORUVENTypography.body
            color: item.enabled ? ORUVENColors.textPrimary : ORUVENColors.textSecondary
        }
        ORUVENSymbol {
            objectName: "checkmark"
            visible: item.checkedMark
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark"
            pointSize: 12
            weight: Font.DemiBold
            color: ORUVENColors.accent
        }
    }
    indicator: null
    arrow: null
    background: Rectangle {
        radius: 6
        color: item.highlighted ? ORUVENColors.at(ORUVENColors.textPrimary, 0.08) : "transparent"
    }
}
