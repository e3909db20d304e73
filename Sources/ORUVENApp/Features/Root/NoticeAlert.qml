import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// What a successful operation has to tell (an earlier version of a skill kept in
// the recovery folder): open while the model holds a notice; its one button, and
// any other way of closing it, clears the notice. The operation did not fail, so
// the alert has no failure title.
Dialog {
    id: alert
    objectName: "noticeAlert"

    required property AppModel model
    readonly property string messageText: model.noticeMessage !== undefined ? model.noticeMessage : ""

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 48 : 420)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 20

    function follow() {
        if (alert.model.noticeMessage !== undefined)
            alert.open()
        else
            alert.close()
    }

    Connections {
        target: alert.model
        function onNoticeMessageChanged() { alert.follow() }
    }
    Component.onCompleted: follow()

    onClosed: {
        if (alert.model.noticeMessage !== undefined)
            alert.model.clearNotice()
    }

    background: Rectangle {
        color: ORUVENColors.elevatedSurface
        radius: 12
        border.width: 1
        border.color: ORUVENColors.hairline
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    contentItem: Label {
        objectName: "noticeAlertMessage"
        text: alert.messageText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: ORUVENTypography.body
        color: ORUVENColors.textPrimary
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    footer: Item {
        implicitHeight: closeButton.implicitHeight + 32
        Button {
            id: closeButton
            objectName: "noticeAlertClose"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: "Fermer"
            // The alert's only button: Return and Enter press it too.
            focus: true
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: alert.model.clearNotice()
            contentItem: Text {
                text: closeButton.text
                textFormat: Text.PlainText
                font: ORUVENTypography.textStyle("body", Font.Medium)
                color: ORUVENColors.textPrimary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitWidth: 88
                implicitHeight: 30
                radius: 7
                color: closeButton.down ? Qt.darker(ORUVENColors.cardBackground, 1.2) : ORUVENColors.cardBackground
                border.width: 1
                border.color: ORUVENColors.hairline
            }
        }
    }
}
