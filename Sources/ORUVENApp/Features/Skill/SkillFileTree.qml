pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The editor's left pane: the skill's files as an outline, folders first.
// Choosing a row (a folder too) selects its path; a folder's chevron, or the
// Right and Left keys, open and close it.
Rectangle {
    id: pane
    objectName: "skillFileTree"

    required property SkillEditorController controller
    readonly property alias list: list

    color: ORUVENColors.at(ORUVENColors.sidebar, 0.92)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 46
            color: ORUVENColors.cardBackground
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 8
                ORUVENSymbol {
                    name: "point.3.connected.trianglepath.dotted"
                    color: CategoryVisuals.color(pane.controller.categoryColorHex)
                    Accessible.ignored: true
                }
                Text {
                    text: "ARBORESCENCE"
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font.family: ORUVENTypography.brandFamily
                    font.pixelSize: 9
                    font.weight: Font.Bold
                    font.letterSpacing: 1.2
                    color: ORUVENColors.textSecondary
                }
                Item { Layout.fillWidth: true }
                ORUVENDigits {
                    objectName: "fileCount"
                    text: pane.controller.fileCountText
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font: ORUVENTypography.caption2
                    color: ORUVENColors.textSecondary
                }
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: ORUVENColors.hairline }

        ListView {
            id: list
            objectName: "fileList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: pane.controller.fileTree
            activeFocusOnTab: true
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            Accessible.role: Accessible.Tree
            Accessible.name: "Arborescence"

            readonly property int selectedRow: {
                var path = pane.controller.selectedFile
                return path === undefined ? -1 : pane.controller.fileTree.rowOf(path)
            }
            // The selected row is the current one: it holds the keyboard
            // focus while the list has it, so that the row outlined on
            // screen is the one reported to assistive technologies.
            currentIndex: selectedRow
            // The row the keys act on: the selected one, else the first.
            function keyRow() { return selectedRow >= 0 ? selectedRow : 0 }
            function selectRow(row) {
                if (row < 0 || row >= count)
                    return
                pane.controller.selectedFile = pane.controller.fileTree.pathAt(row)
                positionViewAtIndex(row, ListView.Contain)
            }
            Keys.onUpPressed: selectRow(selectedRow < 0 ? 0 : Math.max(0, selectedRow - 1))
            Keys.onDownPressed: selectRow(selectedRow < 0 ? 0 : Math.min(count - 1, selectedRow + 1))
            Keys.onRightPressed: pane.controller.fileTree.setExpanded(keyRow(), true)
            Keys.onLeftPressed: pane.controller.fileTree.setExpanded(keyRow(), false)
            Keys.onSpacePressed: selectRow(keyRow())
            // Escape clears the selection (the editor pane then shows
            // "Arborescence"); with nothing selected it goes on to the window.
            Keys.onEscapePressed: function(event) {
                event.accepted = pane.controller.selectedFile !== undefined
                if (event.accepted)
                    pane.controller.selectedFile = undefined
            }

            delegate: Item {
                id: row
                required property int index
                required property string name
                required property string path
                required property int depth
                required property bool isFolder
                required property bool isExpanded
                required property string symbol
                required property string accessibleName
                readonly property bool selected: pane.controller.selectedFile === path

                objectName: "fileRow:" + path
                width: ListView.view.width
                height: 30
                Accessible.role: Accessible.TreeItem
                Accessible.name: accessibleName
                Accessible.selected: selected

                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    anchors.rightMargin: 6
                    radius: 6
                    color: row.selected ? ORUVENColors.at(ORUVENColors.accent, 0.16)
                                        : (hover.hovered ? ORUVENColors.at(ORUVENColors.textPrimary, 0.04) : "transparent")
                    border.width: row.activeFocus ? 1 : 0
                    border.color: ORUVENColors.at(ORUVENColors.accent, 0.6)
                }
                HoverHandler { id: hover }
                // A tap on a folder's chevron opens or closes it; anywhere
                // else on the row it selects the row.
                // Ctrl+click on the selected row clears the selection.
                TapHandler {
                    id: tap
                    onTapped: function(eventPoint) {
                        var x = row.mapToItem(disclosure, eventPoint.position.x, eventPoint.position.y).x
                        if (row.selected && (tap.point.modifiers & Qt.ControlModifier))
                            pane.controller.selectedFile = undefined
                        else if (row.isFolder && x >= -4 && x <= disclosure.width + 4)
                            pane.controller.fileTree.toggleExpanded(row.index)
                        else
                            list.selectRow(row.index)
                    }
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12 + row.depth * 14
                    anchors.rightMargin: 12
                    spacing: 6
                    Item {
                        id: disclosure
                        objectName: "disclosure"
                        Layout.preferredWidth: 12
                        Layout.preferredHeight: 12
                        ORUVENSymbol {
                            anchors.centerIn: parent
                            visible: row.isFolder
                            name: row.isExpanded ? "chevron.down" : "chevron.right"
                            pointSize: 9
                            weight: Font.Bold
                            color: ORUVENColors.textSecondary
                        }
                    }
                    ORUVENSymbol {
                        name: row.symbol
                        pointSize: 12
                        color: row.selected ? ORUVENColors.textPrimary : ORUVENColors.textSecondary
                    }
                    Text {
                        objectName: "rowName"
                        Layout.fillWidth: true
                        text: row.name
                        textFormat: Text.PlainText
                        // The row's accessible name says it.
                        Accessible.ignored: true
                        elide: Text.ElideRight
                        font.family: row.isFolder ? ORUVENTypography.systemFamily : pane.controller.fixedFontFamily
                        font.pixelSize: 12
                        font.weight: row.isFolder ? Font.DemiBold : Font.Normal
                        color: row.selected ? ORUVENColors.textPrimary : ORUVENColors.textSecondary
                    }
                }
            }
        }
    }
}
