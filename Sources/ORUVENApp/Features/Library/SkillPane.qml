import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The library's right-hand pane: the header, the page's sections (or the
// empty state) and the paging row in a column at most 1160 wide, scrolled
// back to the top whenever the page changes; the selection bar at the bottom
// while selecting.
Item {
    id: pane
    objectName: "skillPane"

    required property AppModel model
    required property LibraryController library
    property bool reduceMotion: ORUVENReduceMotion.enabled
    readonly property int standardDuration: reduceMotion ? 0 : ORUVENMotion.standard.duration

    readonly property alias flickable: flick
    readonly property alias header: headerRow
    readonly property alias cardRepeater: cardRepeater
    readonly property alias emptyState: emptyState
    readonly property alias pagingRow: pagingRow
    readonly property alias selectionBar: bar
    // How much of the selection bar stands above the pane's bottom edge, as
    // it slides in and out.
    readonly property real selectionBarShown: bar.visible ? Math.max(0, pane.height - bar.y) : 0

    // Room for the selection bar, animated with the bar.
    property real bottomRoom: library.isSelecting ? 72 : 0
    Behavior on bottomRoom {
        enabled: pane.standardDuration > 0
        NumberAnimation {
            duration: pane.standardDuration
            easing.type: Easing.Bezier
            easing.bezierCurve: ORUVENMotion.standard.bezierCurve
        }
    }

    Flickable {
        id: flick
        objectName: "skillPaneScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 56 + pane.bottomRoom
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: column
            x: Math.max(28, (flick.width - width) / 2)
            y: 28
            width: Math.min(1160, flick.width - 56)
            spacing: 24

            LibraryHeader {
                id: headerRow
                Layout.fillWidth: true
                model: pane.model
                library: pane.library
            }

            LibraryEmptyState {
                id: emptyState
                Layout.fillWidth: true
                visible: pane.library.itemCount === 0
                library: pane.library
            }

            // The page: one delegate per card row, each placed by the
            // controller, whatever sections the page holds.
            Item {
                id: sections
                objectName: "sections"
                Layout.fillWidth: true
                Layout.preferredHeight: pane.library.pageHeight
                visible: pane.library.itemCount > 0
                Repeater {
                    id: cardRepeater
                    model: pane.library.pageCards
                    SkillCardDelegate {
                        library: pane.library
                        reduceMotion: pane.reduceMotion
                        width: pane.library.cellWidth
                        height: implicitHeight
                        sectionWidth: column.width
                    }
                }
            }

            PagingRow {
                id: pagingRow
                Layout.fillWidth: true
                Layout.topMargin: 4
                library: pane.library
            }
        }
    }

    // The page is laid out in the column's width (known before the column
    // places its rows), in rows as tall as a card.
    Binding {
        target: pane.library
        property: "pageWidth"
        value: column.width
    }
    Binding {
        target: pane.library
        property: "cardHeight"
        value: cardRepeater.count > 0 ? cardRepeater.itemAt(0).implicitHeight : 0
    }

    // "Effacer les filtres" redraws the page inside one standard animation:
    // the unfiltered page fades in (at once under reduced motion).
    readonly property alias filterClearing: filterClearing
    ParallelAnimation {
        id: filterClearing
        NumberAnimation {
            target: sections; property: "opacity"; from: 0; to: 1
            duration: pane.standardDuration
            easing.type: Easing.Bezier; easing.bezierCurve: ORUVENMotion.standard.bezierCurve
        }
        NumberAnimation {
            target: emptyState; property: "opacity"; from: 0; to: 1
            duration: pane.standardDuration
            easing.type: Easing.Bezier; easing.bezierCurve: ORUVENMotion.standard.bezierCurve
        }
    }
    Connections {
        target: headerRow.clearButton
        function onClicked() {
            if (pane.standardDuration > 0)
                filterClearing.restart()
        }
    }

    // Any change of the requested page brings the header back to the top.
    Connections {
        target: pane.library
        function onCurrentPageChanged() { flick.contentY = 0 }
    }

    // A control reached with the keyboard is scrolled into view.
    function reveal(item) {
        for (var up = item; up; up = up.parent) {
            if (up === flick.contentItem) {
                var top = item.mapToItem(flick.contentItem, 0, 0).y
                var bottom = top + item.height + 8
                if (top - 8 < flick.contentY)
                    flick.contentY = Math.max(0, top - 8)
                else if (bottom > flick.contentY + flick.height - pane.bottomRoom)
                    flick.contentY = Math.min(flick.contentHeight - flick.height,
                                              bottom - flick.height + pane.bottomRoom)
                return
            }
        }
    }
    Connections {
        target: pane.Window.window
        function onActiveFocusItemChanged() {
            var item = pane.Window.activeFocusItem
            if (item)
                pane.reveal(item)
        }
    }

    SelectionBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        y: pane.library.isSelecting ? pane.height - height : pane.height
        opacity: pane.library.isSelecting ? 1 : 0
        visible: opacity > 0
        model: pane.model
        library: pane.library
        backdrop: flick
        backdropRect: Qt.rect(bar.x - flick.x, bar.y - flick.y, bar.width, bar.height)
        Behavior on y {
            enabled: pane.standardDuration > 0
            NumberAnimation {
                duration: pane.standardDuration
                easing.type: Easing.Bezier
                easing.bezierCurve: ORUVENMotion.standard.bezierCurve
            }
        }
        Behavior on opacity {
            enabled: pane.standardDuration > 0
            NumberAnimation {
                duration: pane.standardDuration
                easing.type: Easing.Bezier
                easing.bezierCurve: ORUVENMotion.standard.bezierCurve
            }
        }
    }
}
