import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The library's category rail: "Toutes" and one row per category with its
// active-skill count; a tap filters the library, a drop on a category row
// moves the dropped skills there, and two buttons open the category manager.
// It keeps no state of its own: the filter is the model's; the drop target,
// the selection and the sheet's flag are the library controller's.
Rectangle {
    id: rail
    objectName: "categoryRail"

    required property AppModel model
    // The library screen's controller: the drop target, the drop handler and
    // the manager sheet's flag.
    required property LibraryController library
    property bool reduceMotion: ORUVENReduceMotion.enabled

    readonly property alias rows: railRows
    readonly property alias list: rowList
    readonly property alias manageButton: manage
    readonly property alias newCategoryButton: newCategory
    readonly property int quickDuration: reduceMotion ? 0 : ORUVENMotion.quick.duration

    implicitWidth: 214
    width: 214
    color: ORUVENColors.at(ORUVENColors.sidebar, 0.82)

    CategoryRowsModel {
        id: railRows
        model: rail.model
        includesAll: true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // --- Header ------------------------------------------------------------
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 24
            Layout.bottomMargin: 12
            Text {
                objectName: "railCaption"
                text: "CATÉGORIES"
                textFormat: Text.PlainText
                font.family: ORUVENTypography.brandFamily
                font.pixelSize: 10
                font.weight: Font.Bold
                font.letterSpacing: 1.5
                color: ORUVENColors.textSecondary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: manage
                objectName: "manageButton"
                implicitWidth: 32
                implicitHeight: 32
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Accessible.role: Accessible.Button
                Accessible.name: "Gérer les catégories"
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "Gérer les catégories"
                onClicked: rail.library.presentCategories()
                background: Rectangle {
                    radius: 7
                    color: "transparent"
                    border.width: manage.visualFocus ? 1.5 : 0
                    border.color: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
                }
                contentItem: Item {
                    ORUVENSymbol {
                        anchors.centerIn: parent
                        name: "slider.horizontal.3"
                        pointSize: 13
                        color: ORUVENColors.textSecondary
                    }
                }
            }
        }

        // --- Rows --------------------------------------------------------------
        ListView {
            id: rowList
            objectName: "railRows"
            Layout.fillWidth: true
            // As tall as its rows, and scrolling once they no longer fit.
            Layout.preferredHeight: contentHeight + bottomMargin
            Layout.maximumHeight: contentHeight + bottomMargin
            Layout.fillHeight: true
            leftMargin: 10
            rightMargin: 10
            bottomMargin: 16
            spacing: 6
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: railRows
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            delegate: CategoryRailRow {
                required property color color
                required property int skillCount
                required accessibilityLabel
                objectName: isAll ? "railRow_all" : "railRow_" + categoryId
                width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                rowColor: isAll ? ORUVENColors.textPrimary : color
                count: skillCount
                reduceMotion: rail.reduceMotion
                selected: isAll ? rail.model.selectedCategory === undefined
                                : rail.model.selectedCategory === categoryId
                isDropTarget: !isAll && rail.library.dropTargetID === categoryId
                onClicked: rail.library.chooseCategory(isAll ? undefined : categoryId)
                enterHandler: function(id) { rail.library.dragTargeted(id, true) }
                leaveHandler: function(id) { rail.library.dragTargeted(id, false) }
                dropHandler: function(id, texts) { return rail.library.dropOnCategory(id, texts) }
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 0
        }

        // --- New category --------------------------------------------------------
        AbstractButton {
            id: newCategory
            objectName: "newCategoryButton"
            Layout.fillWidth: true
            Layout.margins: 10
            implicitHeight: 38
            focusPolicy: Qt.StrongFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: "Nouvelle catégorie"
            onClicked: rail.library.presentCategories()
            background: Item {
                ORUVENShapeItem {
                    anchors.fill: parent
                    kind: ORUVENShapeItem.ContinuousRect
                    radius: 8
                    fillColor: ORUVENColors.at(ORUVENColors.cardBackground, newCategory.down ? 0.95 : 0.72)
                }
                ORUVENShapeItem {
                    visible: newCategory.visualFocus
                    anchors.fill: parent
                    anchors.margins: -3
                    kind: ORUVENShapeItem.ContinuousRect
                    radius: 10
                    strokeColor: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
                    strokeWidth: 1.5
                }
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    ORUVENSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "plus"
                        pointSize: 12
                        weight: Font.Medium
                        color: ORUVENColors.textSecondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Nouvelle catégorie"
                        textFormat: Text.PlainText
                        font: ORUVENTypography.display(12, Font.Medium)
                        color: ORUVENColors.textSecondary
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
