import QtQuick
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// One trashed skill: its category's glowing dot, its name over its category,
// its revision, and the restore and delete-for-good buttons. The row itself is
// no button.
ListRow {
    id: row

    property string name
    property string categoryLabel
    property color categoryColor: ORUVENColors.textSecondary
    property string revisionText
    property string restoreLabel
    property string deleteLabel
    // While the model works, both buttons are disabled.
    property bool busy: false

    readonly property alias restoreButton: restoreButton
    readonly property alias deleteButton: deleteButton

    signal restoreRequested()
    signal deleteRequested()

    GlowDot {
        objectName: "categoryDot"
        Layout.alignment: Qt.AlignVCenter
        color: row.categoryColor
        diameter: 8
        glowOpacity: 0.65
        glowRadius: 5
    }
    Column {
        Layout.alignment: Qt.AlignVCenter
        Layout.fillWidth: true
        spacing: 3
        Text {
            objectName: "skillName"
            width: parent.width
            text: row.name
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            elide: Text.ElideRight
            font: ORUVENTypography.display(16, Font.DemiBold)
            color: ORUVENColors.textPrimary
        }
        Text {
            objectName: "categoryName"
            width: parent.width
            text: row.categoryLabel
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            elide: Text.ElideRight
            font.family: ORUVENTypography.brandFamily
            font.pixelSize: 8
            font.weight: Font.Bold
            font.letterSpacing: 0.7
            color: row.categoryColor
        }
    }
    Text {
        objectName: "revision"
        Layout.alignment: Qt.AlignVCenter
        text: row.revisionText
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        font.family: "monospace"
        font.pixelSize: ORUVENTypography.textStyles["caption2"].size
        color: ORUVENColors.textSecondary
    }
    TrashRowButton {
        id: restoreButton
        objectName: "restoreButton"
        Layout.alignment: Qt.AlignVCenter
        symbol: "arrow.uturn.backward"
        help: "Restaurer"
        label: row.restoreLabel
        foreground: ORUVENColors.accent
        fill: ORUVENColors.elevatedSurface
        enabled: !row.busy
        onClicked: row.restoreRequested()
    }
    TrashRowButton {
        id: deleteButton
        objectName: "deleteButton"
        Layout.alignment: Qt.AlignVCenter
        symbol: "trash"
        help: "Supprimer définitivement"
        label: row.deleteLabel
        foreground: ORUVENColors.danger
        fill: ORUVENColors.at(ORUVENColors.danger, 0.08)
        enabled: !row.busy
        onClicked: row.deleteRequested()
    }
}
