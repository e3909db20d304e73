import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem

// The page of a list screen: one scrolled column, at most 980 wide and
// centred, padded 28 on every side, holding the header and, 24 below it,
// either the empty state (at least 400 high) or the rows, 8 apart. Rows are
// made as they scroll into view; each delegate places itself at `columnX`
// with `columnWidth`.
ListView {
    id: page

    // The screen's navigation title.
    property string title
    // The header, and the empty state shown in place of the rows when there
    // are none: items of the screen, placed in the page's column.
    property Item headerContent
    property Item emptyContent

    readonly property real padding: 28
    readonly property real frameWidth: Math.min(980, width)
    readonly property real columnWidth: Math.max(0, frameWidth - 2 * padding)
    readonly property real columnX: (width - frameWidth) / 2 + padding
    readonly property bool isEmpty: count === 0

    spacing: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.List
    Accessible.name: title

    // The indicator shows whenever the page is longer than the view.
    ScrollBar.vertical: ScrollBar {
        id: indicator
        policy: ScrollBar.AsNeeded
        contentItem: Rectangle {
            visible: indicator.size < 1
            implicitWidth: 6
            implicitHeight: 40
            radius: 3
            color: ORUVENColors.at(ORUVENColors.textPrimary, 0.22)
        }
        background: null
    }

    header: Item {
        id: headerBox
        width: page.width
        height: page.padding + (page.headerContent ? page.headerContent.implicitHeight : 0) + 24
        Binding { target: page.headerContent; property: "parent"; value: headerBox }
        Binding { target: page.headerContent; property: "x"; value: page.columnX }
        Binding { target: page.headerContent; property: "y"; value: page.padding }
        Binding { target: page.headerContent; property: "width"; value: page.columnWidth }
    }

    footer: Item {
        id: footerBox
        readonly property real emptyHeight: page.emptyContent ? Math.max(400, page.emptyContent.implicitHeight) : 0
        width: page.width
        height: (page.isEmpty ? emptyHeight : 0) + page.padding
        Binding { target: page.emptyContent; property: "parent"; value: footerBox }
        Binding { target: page.emptyContent; property: "visible"; value: page.isEmpty }
        Binding { target: page.emptyContent; property: "x"; value: page.columnX }
        Binding { target: page.emptyContent; property: "width"; value: page.columnWidth }
        Binding { target: page.emptyContent; property: "height"; value: footerBox.emptyHeight }
    }
}
