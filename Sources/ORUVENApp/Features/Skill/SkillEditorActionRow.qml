import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The editor's action row: back to the library, then synchronise, save and
// the menu of further actions (moving the skill to the trash). Saving and
// asking for the trash's confirmation are the editor's.
RowLayout {
    id: actionRow

    required property SkillEditorController controller

    readonly property alias backButton: backButton
    readonly property alias syncButton: syncButton
    readonly property alias saveButton: saveButton
    readonly property alias moreButton: moreButton
    readonly property alias moreMenu: moreMenu
    readonly property alias trashItem: trashItem

    signal saveRequested()
    signal trashRequested()

    spacing: 12

    Button {
        id: backButton
        objectName: "backButton"
        text: "Bibliothèque"
        focusPolicy: Qt.StrongFocus
        leftPadding: 13
        rightPadding: 13
        implicitHeight: Math.max(42, implicitContentHeight)
        onClicked: actionRow.controller.close()
        Keys.onReturnPressed: clicked()
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "Retour à la bibliothèque"
        contentItem: RowLayout {
            spacing: 6
            ORUVENSymbol { name: "chevron.left"; pointSize: 12; weight: Font.DemiBold; color: ORUVENColors.textPrimary }
            Text {
                text: backButton.text
                textFormat: Text.PlainText
                font: ORUVENTypography.display(13, Font.DemiBold)
                color: ORUVENColors.textPrimary
            }
        }
        background: Rectangle {
            radius: 9
            color: backButton.down ? ORUVENColors.cardBackground : ORUVENColors.elevatedSurface
            border.width: backButton.visualFocus ? 1.5 : 1
            border.color: backButton.visualFocus ? ORUVENColors.accent : ORUVENColors.hairline
        }
    }

    Item { Layout.fillWidth: true }

    Button {
        id: syncButton
        objectName: "syncButton"
        enabled: actionRow.controller.canSynchronize
        focusPolicy: Qt.StrongFocus
        implicitWidth: 38
        implicitHeight: 38
        padding: 0
        onClicked: actionRow.controller.synchronize()
        Keys.onReturnPressed: clicked()
        Accessible.name: "Synchroniser"
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "Synchroniser"
        contentItem: Item {
            ORUVENSymbol {
                anchors.centerIn: parent
                name: "arrow.triangle.2.circlepath"
                color: ORUVENColors.textSecondary
            }
        }
        opacity: enabled ? 1 : 0.42
        background: Rectangle {
            radius: 8
            color: ORUVENColors.cardBackground
            border.width: syncButton.visualFocus ? 1.5 : 0
            border.color: ORUVENColors.accent
        }
    }

    ORUVENActionButtonStyle {
        id: saveButton
        objectName: "saveButton"
        tone: "primary"
        text: "Enregistrer"
        symbol: "square.and.arrow.down"
        Layout.minimumWidth: 110
        enabled: actionRow.controller.canSave
        onClicked: actionRow.saveRequested()
    }

    Button {
        id: moreButton
        objectName: "moreButton"
        focusPolicy: Qt.StrongFocus
        implicitWidth: 38
        implicitHeight: 38
        padding: 0
        Accessible.name: "Plus d’actions"
        onClicked: moreMenu.open()
        Keys.onReturnPressed: clicked()
        contentItem: Item {
            ORUVENSymbol { anchors.centerIn: parent; name: "ellipsis"; color: ORUVENColors.textPrimary }
        }
        background: Rectangle {
            radius: 8
            color: moreButton.down || moreMenu.visible ? ORUVENColors.cardBackground : "transparent"
            border.width: moreButton.visualFocus ? 1.5 : 0
            border.color: ORUVENColors.accent
        }

        Menu {
            id: moreMenu
            objectName: "moreMenu"
            y: moreButton.height + 4
            x: moreButton.width - width
            background: Rectangle {
                implicitWidth: 240
                color: ORUVENColors.elevatedSurface
                radius: 8
                border.width: 1
                border.color: ORUVENColors.hairline
            }
            MenuItem {
                id: trashItem
                objectName: "trashItem"
                text: "Placer dans la corbeille"
                onTriggered: actionRow.trashRequested()
                contentItem: RowLayout {
                    spacing: 8
                    ORUVENSymbol { name: "trash"; color: ORUVENColors.danger }
                    Text {
                        Layout.fillWidth: true
                        text: trashItem.text
                        textFormat: Text.PlainText
                        font: ORUVENTypography.body
                        color: ORUVENColors.danger
                    }
                }
                background: Rectangle {
                    color: trashItem.highlighted ? ORUVENColors.at(ORUVENColors.danger, 0.14) : "transparent"
                    radius: 6
                }
            }
        }
    }
}
