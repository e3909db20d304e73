import QtQuick
import QtQuick.Layouts
import ORUVENDesignSystem

// The caption row naming a group: the title upper-cased in Oxanium 10 bold on
// the leading side, an optional trailing text (a count, a figure) on the other.
Item {
    id: sectionLabel

    property string title
    // Optional trailing text; undefined (absent) shows none.
    property var trailing: undefined

    readonly property bool hasTrailing: trailing !== undefined && trailing !== null
    readonly property string upperTitle: title.toUpperCase()

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: hasTrailing ? upperTitle + ", " + String(trailing) : upperTitle

    RowLayout {
        id: layout
        anchors.fill: parent
        spacing: 8
        Text {
            objectName: "sectionTitle"
            text: sectionLabel.upperTitle
            textFormat: Text.PlainText
            font.family: ORUVENTypography.brandFamily
            font.pixelSize: 10
            font.weight: Font.Bold
            font.letterSpacing: 1.4
            color: ORUVENColors.textSecondary
            Accessible.ignored: true
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "sectionTrailing"
            visible: sectionLabel.hasTrailing
            text: sectionLabel.hasTrailing ? String(sectionLabel.trailing) : ""
            textFormat: Text.PlainText
            font: ORUVENTypography.caption
            color: ORUVENColors.textSecondary
            Accessible.ignored: true
        }
    }
}
