import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The paging row: the range, then the previous button, the page indicator and
// the next button. Always shown, with a single page and under the empty state
// too.
RowLayout {
    id: row
    objectName: "pagingRow"

    required property LibraryController library
    readonly property alias previousButton: previous
    readonly property alias nextButton: next

    spacing: 12
    Accessible.role: Accessible.Grouping

    ORUVENDigits {
        objectName: "rangeText"
        text: row.library.rangeText
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        font: ORUVENTypography.caption
        color: ORUVENColors.textSecondary
    }

    Item { Layout.fillWidth: true }

    LibraryIconButton {
        id: previous
        objectName: "previousPageButton"
        side: 30
        symbol: "chevron.left"
        help: "Page précédente"
        enabled: row.library.hasPreviousPage
        onClicked: row.library.previousPage()
    }

    ORUVENDigits {
        objectName: "pageText"
        Layout.minimumWidth: 96
        horizontalAlignment: Text.AlignHCenter
        text: row.library.pageText
        textFormat: Text.PlainText
        font: ORUVENTypography.textStyle("caption", Font.DemiBold)
        color: ORUVENColors.textPrimary
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    LibraryIconButton {
        id: next
        objectName: "nextPageButton"
        side: 30
        symbol: "chevron.right"
        help: "Page suivante"
        enabled: row.library.hasNextPage
        onClicked: row.library.nextPage()
    }
}
