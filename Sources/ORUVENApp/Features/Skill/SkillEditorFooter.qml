import QtQuick
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The editor's footer: the spinner while the model works, the saved or
// modified status and the character count.
Rectangle {
    id: footer

    required property AppModel model
    required property SkillEditorController controller

    readonly property alias statusText: statusText
    readonly property alias countText: countText

    color: ORUVENColors.cardBackground

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 12
        ORUVENProgressSpinner {
            objectName: "busyIndicator"
            visible: footer.model.isWorking
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Opération en cours"
        }
        Text {
            id: statusText
            objectName: "statusText"
            text: footer.controller.isModified ? "MODIFIÉ" : "ENREGISTRÉ"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font.family: ORUVENTypography.brandFamily
            font.pixelSize: 10
            font.weight: Font.Bold
            font.letterSpacing: 1.0
            color: footer.controller.isModified ? ORUVENColors.warning : ORUVENColors.textSecondary
        }
        Item { Layout.fillWidth: true }
        ORUVENDigits {
            id: countText
            objectName: "countText"
            text: footer.controller.characterCountText
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font: ORUVENTypography.caption
            color: ORUVENColors.textSecondary
        }
    }
}
