import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// One section of the page: its header (a capsule of the category colour, the
// upper-case name, the section's count over every page, a hairline rule),
// then the grid of its cards. Without header while a category filter is set.
Column {
    id: section
    objectName: "section_" + sectionID

    required property string sectionID
    required property string upperName
    required property string colorHex
    required property string totalText
    required property string accessibleName
    required property bool showsHeader
    required property var cards

    required property LibraryController library
    property bool reduceMotion: ORUVENReduceMotion.enabled
    readonly property alias grid: grid
    readonly property alias cardRepeater: cardRepeater

    // One adaptive column of cells 182 to 224 points wide, 14 apart.
    readonly property int columns: Math.max(1, Math.floor((width + 14) / (182 + 14)))
    readonly property real cellWidth: Math.min(224, (width - (columns - 1) * 14) / columns)

    // The header sits alone in a holder that stays visible: showing or
    // hiding it then re-links only the header's own nodes, not the grid's.
    Item {
        width: section.width
        height: section.showsHeader ? 24 + 14 : 0
        Item {
            objectName: "sectionHeader"
            visible: section.showsHeader
            width: section.width
            height: 24
            Accessible.role: Accessible.StaticText
            Accessible.name: section.accessibleName

            Row {
                id: headerRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 4
                    height: 24
                    radius: 2
                    color: CategoryVisuals.color(section.colorHex)
                }
                Text {
                    objectName: "sectionName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: section.upperName
                    textFormat: Text.PlainText
                    font.family: ORUVENTypography.brandFamily
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    font.letterSpacing: 1.6
                    color: ORUVENColors.textPrimary
                    Accessible.ignored: true
                }
                ORUVENDigits {
                    objectName: "sectionCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: section.totalText
                    textFormat: Text.PlainText
                    font: ORUVENTypography.textStyle("caption", Font.DemiBold)
                    color: ORUVENColors.textSecondary
                    Accessible.ignored: true
                }
            }
            Rectangle {
                anchors.left: headerRow.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: 1
                color: ORUVENColors.hairline
            }
        }
    }

    Grid {
        id: grid
        columns: section.columns
        columnSpacing: 14
        rowSpacing: 16
        Repeater {
            id: cardRepeater
            model: section.cards
            SkillCardDelegate {
                library: section.library
                reduceMotion: section.reduceMotion
                width: section.cellWidth
                height: implicitHeight
            }
        }
    }
}
