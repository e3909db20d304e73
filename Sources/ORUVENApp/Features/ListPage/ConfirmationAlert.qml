import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import ORUVENDesignSystem
import ORUVENApp

// A confirmation: a title, a message and two buttons, "Annuler" first. It is
// open while `shown` is true. "Annuler", Escape and any other way of closing
// it emit `cancelled`; the other button emits `confirmed`. Its buttons are
// never disabled.
Dialog {
    id: alert

    property bool shown: false
    property string titleText
    property string messageText
    property string confirmText
    // The confirm button acts destructively and is tinted as such.
    property bool destructive: false

    signal confirmed()
    signal cancelled()

    readonly property alias cancelButton: cancelButton
    readonly property alias confirmButton: confirmButton

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 48 : 420)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 20

    function follow() {
        if (shown)
            open()
        else
            close()
    }
    onShownChanged: follow()
    Component.onCompleted: follow()
    // Escape, or a close from outside while still shown: a cancel.
    onClosed: {
        if (shown)
            cancelled()
    }
    onOpened: cancelButton.forceActiveFocus(Qt.TabFocusReason)

    background: Rectangle {
        Accessible.role: Accessible.AlertMessage
        Accessible.name: alert.titleText
        color: ORUVENColors.elevatedSurface
        radius: 12
        border.width: 1
        border.color: ORUVENColors.hairline
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    header: Label {
        objectName: "confirmationTitle"
        text: alert.titleText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        topPadding: 20
        leftPadding: 20
        rightPadding: 20
        font: ORUVENTypography.textStyle("title3", Font.Bold)
        color: ORUVENColors.textPrimary
    }

    contentItem: Label {
        objectName: "confirmationMessage"
        text: alert.messageText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: ORUVENTypography.body
        color: ORUVENColors.textSecondary
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 32
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            ConfirmationButton {
                id: cancelButton
                objectName: "confirmationCancel"
                text: "Annuler"
                onClicked: alert.cancelled()
            }
            ConfirmationButton {
                id: confirmButton
                objectName: "confirmationConfirm"
                text: alert.confirmText
                destructive: alert.destructive
                onClicked: alert.confirmed()
            }
        }
    }
}
