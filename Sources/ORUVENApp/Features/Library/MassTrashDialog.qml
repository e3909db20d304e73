import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The confirmation shown before the selection goes to the trash. "Annuler"
// comes first and holds the focus; Escape and any other dismissal cancel.
Dialog {
    id: dialog
    objectName: "massTrashDialog"

    required property LibraryController library
    readonly property alias cancelButton: cancel
    readonly property alias confirmButton: confirm

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 48 : 440)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 20

    Connections {
        target: dialog.library
        function onIsConfirmingMassTrashChanged() {
            if (dialog.library.isConfirmingMassTrash)
                dialog.open()
            else
                dialog.close()
        }
    }
    onOpened: cancel.forceActiveFocus()
    // Escape and every other way of closing cancel.
    onClosed: library.cancelMassTrash()

    background: Rectangle {
        color: ORUVENColors.elevatedSurface
        radius: 12
        border.width: 1
        border.color: ORUVENColors.hairline
    }
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    header: Label {
        objectName: "massTrashTitle"
        text: dialog.library.massTrashTitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        topPadding: 20
        leftPadding: 20
        rightPadding: 20
        font: ORUVENTypography.textStyle("title3", Font.Bold)
        color: ORUVENColors.textPrimary
    }

    contentItem: Label {
        objectName: "massTrashMessage"
        text: "Vous pourrez les restaurer depuis la corbeille."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: ORUVENTypography.body
        color: ORUVENColors.textSecondary
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 32
        RowLayout {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            ORUVENActionButtonStyle {
                id: cancel
                objectName: "massTrashCancel"
                tone: "quiet"
                text: "Annuler"
                implicitHeight: 32
                KeyNavigation.tab: confirm
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: dialog.library.cancelMassTrash()
            }
            DestructiveButton {
                id: confirm
                objectName: "massTrashConfirm"
                text: "Placer dans la corbeille"
                KeyNavigation.tab: cancel
                onClicked: dialog.library.confirmMassTrash()
            }
        }
    }
}
