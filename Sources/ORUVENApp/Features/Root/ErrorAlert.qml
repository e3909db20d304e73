import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The alert of a failed operation: open while the model holds an error; its
// one button, and any other way of closing it, clears the error.
Dialog {
    id: alert
    objectName: "errorAlert"

    required property AppModel model
    readonly property string messageText: model.errorMessage !== undefined ? model.errorMessage : ""

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 48 : 420)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 20

    function follow() {
        if (alert.model.errorMessage !== undefined)
            alert.open()
        else
            alert.close()
    }

    Connections {
        target: alert.model
        function onErrorMessageChanged() { alert.follow() }
    }
    Component.onCompleted: follow()

    onClosed: {
        if (alert.model.errorMessage !== undefined)
            alert.model.clearError()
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

    header: Label {
        objectName: "errorAlertTitle"
        text: "ORUVEN a rencontré un problème"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        topPadding: 20
        leftPadding: 20
        rightPadding: 20
        font: ORUVENTypography.textStyle("title3", Font.Bold)
        color: ORUVENColors.textPrimary
    }

    contentItem: Label {
        objectName: "errorAlertMessage"
        text: alert.messageText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: ORUVENTypography.body
        color: ORUVENColors.textSecondary
    }

    footer: Item {
        implicitHeight: closeButton.implicitHeight + 32
        Button {
            id: closeButton
            objectName: "errorAlertClose"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: "Fermer"
            // The alert's only button: Return and Enter press it too.
            focus: true
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: alert.model.clearError()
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
