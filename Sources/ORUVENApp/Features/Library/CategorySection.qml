import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// The header of one section of the page: a capsule of the category colour,
// the upper-case name, the section's count over every page and a hairline
// rule. The page shows it above the section's first card; it is hidden while
// a category filter is set.
Item {
    id: section
    objectName: "section_" + sectionID

    property string sectionID
    property string upperName
    property string colorHex
    property string totalText
    property string accessibleName

    height: 24

    Item {
        objectName: "sectionHeader"
        anchors.fill: parent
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
