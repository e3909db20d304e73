import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The first row of the skill pane: which category is shown and how many
// skills match, then the maturity menu, the clear-filters button (only while
// a category or maturity filter is set), the selection toggle and the
// new-skill button.
RowLayout {
    id: header
    objectName: "libraryHeader"

    required property AppModel model
    required property LibraryController library

    readonly property alias maturityButton: maturityButton
    readonly property alias maturityMenu: maturityMenu
    readonly property alias clearButton: clearButton
    readonly property alias selectionToggle: selectionToggle
    readonly property alias createButton: createButton

    spacing: 14

    ColumnLayout {
        Layout.alignment: Qt.AlignBottom
        spacing: 6

        Text {
            objectName: "eyebrow"
            text: header.library.eyebrow
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font.family: ORUVENTypography.brandFamily
            font.pixelSize: 10
            font.weight: Font.Bold
            font.letterSpacing: 2
            color: ORUVENColors.accent
        }
        Row {
            spacing: 10
            Text {
                id: title
                objectName: "title"
                text: "Compétences"
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font: ORUVENTypography.display(30, Font.DemiBold)
                color: ORUVENColors.textPrimary
            }
            ORUVENDigits {
                rolls: true
                objectName: "count"
                // On the title's first baseline.
                y: title.baselineOffset - baselineOffset
                text: header.library.itemCountText
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font: ORUVENTypography.textStyle("callout", Font.DemiBold)
                color: ORUVENColors.textSecondary
            }
        }
    }

    Item { Layout.fillWidth: true }

    LibraryIconButton {
        id: maturityButton
        objectName: "maturityButton"
        Layout.alignment: Qt.AlignBottom
        symbol: "dial.medium"
        help: header.library.maturityHelp
        active: header.model.selectedMaturity !== undefined
        enabled: header.library.canFilterMaturity
        Accessible.name: "Filtrer par état"
        onClicked: maturityMenu.popup(maturityButton, 0, maturityButton.height + 4)

        LibraryMenu {
            id: maturityMenu
            objectName: "maturityMenu"

            LibraryMenuItem {
                objectName: "maturityAll"
                text: "Tous les états"
                onTriggered: header.library.chooseMaturity(undefined)
            }
            MenuSeparator {
                contentItem: Rectangle { implicitHeight: 1; color: ORUVENColors.hairline }
            }
            Repeater {
                model: header.library.maturityItems
                LibraryMenuItem {
                    required property var modelData
                    objectName: "maturity_" + modelData.value
                    text: modelData.label
                    checkable: true
                    checkedMark: header.model.selectedMaturity === modelData.value
                    onTriggered: header.library.chooseMaturity(modelData.value)
                }
            }
        }
    }

    LibraryIconButton {
        id: clearButton
        objectName: "clearFiltersButton"
        Layout.alignment: Qt.AlignBottom
        visible: header.library.hasFilters
        symbol: "xmark"
        help: "Effacer les filtres"
        onClicked: header.library.clearFilters()
    }

    LibraryIconButton {
        id: selectionToggle
        objectName: "selectionToggle"
        Layout.alignment: Qt.AlignBottom
        symbol: header.library.isSelecting ? "xmark.circle.fill" : "checkmark.circle"
        help: header.library.isSelecting ? "Terminer la sélection" : "Sélectionner"
        onClicked: header.library.toggleSelectionMode()
    }

    ORUVENActionButtonStyle {
        id: createButton
        objectName: "newSkillButton"
        Layout.alignment: Qt.AlignBottom
        tone: "primary"
        symbol: "plus"
        symbolFrame: 34
        help: "Nouvelle compétence"
        leftPadding: 0
        rightPadding: 0
        implicitWidth: 34
        implicitHeight: 34
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: help
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: header.library.create()
    }
}
