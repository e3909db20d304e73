import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// What a dragged card shows under the pointer: a dot of the category colour,
// the skill's name and, for a dragged selection, "· n".
Rectangle {
    id: preview

    required property string displayName
    required property color categoryColor
    // The number of dragged skills when a selection is dragged, else 0.
    property int count: 0

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 38
    radius: 8
    color: ORUVENColors.elevatedSurface
    Accessible.ignored: true

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: preview.categoryColor
        }
        Text {
            objectName: "previewName"
            anchors.verticalCenter: parent.verticalCenter
            text: preview.displayName
            textFormat: Text.PlainText
            Accessible.ignored: true
            font: ORUVENTypography.display(13, Font.DemiBold)
            color: ORUVENColors.textPrimary
        }
        Text {
            objectName: "previewCount"
            anchors.verticalCenter: parent.verticalCenter
            visible: preview.count > 0
            text: SkillCardText.payloadCountText(preview.count)
            textFormat: Text.PlainText
            Accessible.ignored: true
            font: ORUVENTypography.body
            color: ORUVENColors.textSecondary
        }
    }
}
