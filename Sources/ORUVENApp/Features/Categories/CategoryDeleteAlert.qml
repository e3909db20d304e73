import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The confirmation before a category is deleted: open while the manager
// confirms; "Annuler" or any other way of closing it only closes it.
Dialog {
    id: alert
    objectName: "categoryDeleteAlert"

    required property CategoryManagerController manager

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, parent ? parent.width - 48 : 400)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 20

    readonly property alias cancelButton: cancel
    readonly property alias confirmButton: confirm

    function follow() {
        if (alert.manager.isConfirmingDelete)
            alert.open()
        else
            alert.close()
    }
    Connections {
        target: alert.manager
        function onStateChanged() { alert.follow() }
    }
    onClosed: alert.manager.isConfirmingDelete = false
    onOpened: cancel.forceActiveFocus()

    background: Rectangle {
        color: ORUVENColors.elevatedSurface
        radius: 12
        border.width: 1
        border.color: ORUVENColors.hairline
    }
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    header: Label {
        objectName: "deleteAlertTitle"
        text: alert.manager.deleteTitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        topPadding: 20
        leftPadding: 20
        rightPadding: 20
        font: ORUVENTypography.textStyle("title3", Font.Bold)
        color: ORUVENColors.textPrimary
    }

    contentItem: Label {
        objectName: "deleteAlertMessage"
        text: alert.manager.deleteMessage
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: ORUVENTypography.body
        color: ORUVENColors.textSecondary
    }

    component AlertButton: Button {
        id: alertButton
        property color tint: ORUVENColors.textPrimary
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        contentItem: Text {
            text: alertButton.text
            textFormat: Text.PlainText
            font: ORUVENTypography.textStyle("body", Font.Medium)
            color: alertButton.tint
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            implicitWidth: 88
            implicitHeight: 30
            radius: 7
            color: alertButton.down ? Qt.darker(ORUVENColors.cardBackground, 1.2) : ORUVENColors.cardBackground
            border.width: alertButton.visualFocus ? 1.5 : 1
            border.color: alertButton.visualFocus ? ORUVENColors.at(ORUVENColors.textPrimary, 0.7) : ORUVENColors.hairline
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 32
        RowLayout {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            AlertButton {
                id: cancel
                objectName: "deleteAlertCancel"
                text: "Annuler"
                onClicked: alert.close()
            }
            AlertButton {
                id: confirm
                objectName: "deleteAlertConfirm"
                text: "Supprimer"
                tint: ORUVENColors.danger
                onClicked: {
                    alert.manager.confirmDelete()
                    alert.close()
                }
            }
        }
    }
}
