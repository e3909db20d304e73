import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The editor's identity row: the category's artwork, the sync state, the
// name, maturity and revision, then the category picker with its menu.
RowLayout {
    id: identityRow

    required property SkillEditorController controller

    readonly property alias categoryPicker: categoryPicker
    readonly property alias categoryMenu: categoryMenu

    spacing: 18

    SkillCategoryArtwork {
        objectName: "categoryArtwork"
        categoryID: identityRow.controller.categoryID
        categoryColor: CategoryVisuals.color(identityRow.controller.categoryColorHex)
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        RowLayout {
            spacing: 9
            GlowDot {
                color: ORUVENColors[identityRow.controller.syncColorName]
                diameter: 7
                glowOpacity: 0.7
                glowRadius: 5
            }
            Text {
                objectName: "syncCaption"
                text: identityRow.controller.syncCaption
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font.family: ORUVENTypography.brandFamily
                font.pixelSize: 9
                font.weight: Font.Bold
                font.letterSpacing: 1
                color: ORUVENColors[identityRow.controller.syncColorName]
            }
        }
        Text {
            objectName: "displayName"
            Layout.fillWidth: true
            text: identityRow.controller.displayName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: ORUVENTypography.display(27, Font.Medium)
            color: ORUVENColors.textPrimary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RowLayout {
            spacing: 8
            ORUVENStatusBadge {
                objectName: "maturityBadge"
                title: identityRow.controller.maturityLabel
                tone: identityRow.controller.maturityTone
            }
            ORUVENDigits {
                objectName: "revisionText"
                text: identityRow.controller.revisionText
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font: ORUVENTypography.caption
                color: ORUVENColors.textSecondary
            }
        }
    }

    Button {
        id: categoryPicker
        objectName: "categoryPicker"
        readonly property color categoryColor: CategoryVisuals.color(identityRow.controller.categoryColorHex)
        enabled: !identityRow.controller.isWorking
        focusPolicy: Qt.StrongFocus
        implicitWidth: 190
        implicitHeight: Math.max(58, implicitContentHeight + topPadding + bottomPadding)
        leftPadding: 14
        rightPadding: 14
        topPadding: 8
        bottomPadding: 8
        Layout.alignment: Qt.AlignVCenter
        Accessible.name: identityRow.controller.categoryAccessibleName
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "Changer de catégorie"
        onClicked: categoryMenu.open()
        Keys.onReturnPressed: clicked()
        opacity: enabled ? 1 : 0.5
        contentItem: ColumnLayout {
            spacing: 5
            Text {
                text: "CATÉGORIE"
                textFormat: Text.PlainText
                font.family: ORUVENTypography.brandFamily
                font.pixelSize: 8
                font.weight: Font.Bold
                font.letterSpacing: 1
                color: ORUVENColors.textSecondary
            }
            RowLayout {
                Layout.preferredWidth: 154
                Layout.preferredHeight: 24
                spacing: 9
                GlowDot { color: categoryPicker.categoryColor; diameter: 9; glowOpacity: 0.7; glowRadius: 5 }
                Text {
                    objectName: "categoryName"
                    Layout.fillWidth: true
                    text: identityRow.controller.categoryName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: ORUVENTypography.display(14, Font.DemiBold)
                    color: ORUVENColors.textPrimary
                }
                ORUVENSymbol { name: "chevron.down"; pointSize: 10; weight: Font.Bold; color: ORUVENColors.textSecondary }
            }
        }
        background: Rectangle {
            radius: 9
            color: ORUVENColors.at(categoryPicker.categoryColor, 0.08)
            border.width: categoryPicker.visualFocus ? 1.5 : 1
            border.color: categoryPicker.visualFocus ? ORUVENColors.accent
                                                     : ORUVENColors.at(categoryPicker.categoryColor, 0.28)
        }

        Menu {
            id: categoryMenu
            objectName: "categoryMenu"
            // Under the picker, right edges aligned: the menu is
            // wider than the picker and must stay in the window.
            x: categoryPicker.width - width
            y: categoryPicker.height + 4
            background: Rectangle {
                implicitWidth: 220
                color: ORUVENColors.elevatedSurface
                radius: 8
                border.width: 1
                border.color: ORUVENColors.hairline
            }
            Instantiator {
                model: identityRow.controller.categoryChoices
                delegate: MenuItem {
                    id: choice
                    required property var modelData
                    objectName: "categoryItem:" + modelData.id
                    text: modelData.name
                    // The current category is the checked item; a
                    // press does not toggle it.
                    checkable: true
                    checked: modelData.isCurrent
                    onToggled: checked = Qt.binding(function() { return choice.modelData.isCurrent })
                    // The row draws its own mark.
                    indicator: null
                    onTriggered: identityRow.controller.assignCategory(modelData.id)
                    contentItem: RowLayout {
                        spacing: 8
                        Item {
                            Layout.preferredWidth: 14
                            Layout.preferredHeight: 14
                            ORUVENSymbol {
                                objectName: "checkmark"
                                anchors.centerIn: parent
                                visible: choice.modelData.isCurrent
                                name: "checkmark"
                                pointSize: 11
                                color: ORUVENColors.textPrimary
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: choice.text
                            textFormat: Text.PlainText
                            font: ORUVENTypography.body
                            color: ORUVENColors.textPrimary
                        }
                    }
                    background: Rectangle {
                        color: choice.highlighted ? ORUVENColors.at(ORUVENColors.accent, 0.2) : "transparent"
                        radius: 6
                    }
                }
                onObjectAdded: function(index, object) { categoryMenu.insertItem(index, object) }
                onObjectRemoved: function(index, object) { categoryMenu.removeItem(object) }
            }
        }
    }
}
