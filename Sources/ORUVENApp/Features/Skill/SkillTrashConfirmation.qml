import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import ORUVENDesignSystem

// The confirmation before a skill goes to the trash: "Annuler" first (it has
// the keyboard focus, Escape follows it), then the destructive button.
Dialog {
    id: confirmation
    objectName: "trashConfirmation"

    property string message: "Vous pourrez restaurer cette compétence depuis la corbeille."
    signal confirmed()

    readonly property alias cancelButton: cancelButton
    readonly property alias confirmButton: confirmButton

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 48 : 440)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 20

    background: Rectangle {
        color: ORUVENColors.elevatedSurface
        radius: 12
        border.width: 1
        border.color: ORUVENColors.hairline
    }
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    header: Label {
        objectName: "trashConfirmationTitle"
        text: confirmation.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        topPadding: 20
        leftPadding: 20
        rightPadding: 20
        font: ORUVENTypography.textStyle("title3", Font.Bold)
        color: ORUVENColors.textPrimary
    }

    contentItem: Label {
        objectName: "trashConfirmationMessage"
        text: confirmation.message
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
            Button {
                id: cancelButton
                objectName: "trashCancelButton"
                text: "Annuler"
                focus: true
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: clicked()
                onClicked: confirmation.close()
                contentItem: Text {
                    text: cancelButton.text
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
                    color: cancelButton.down ? Qt.darker(ORUVENColors.cardBackground, 1.2) : ORUVENColors.cardBackground
                    border.width: cancelButton.visualFocus ? 1.5 : 1
                    border.color: cancelButton.visualFocus ? ORUVENColors.accent : ORUVENColors.hairline
                }
            }
            Button {
                id: confirmButton
                objectName: "trashConfirmButton"
                text: "Placer dans la corbeille"
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: clicked()
                onClicked: {
                    confirmation.close()
                    confirmation.confirmed()
                }
                contentItem: Text {
                    text: confirmButton.text
                    textFormat: Text.PlainText
                    font: ORUVENTypography.textStyle("body", Font.Medium)
                    color: ORUVENColors.danger
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitHeight: 30
                    radius: 7
                    color: confirmButton.down ? ORUVENColors.at(ORUVENColors.danger, 0.24) : ORUVENColors.at(ORUVENColors.danger, 0.12)
                    border.width: confirmButton.visualFocus ? 1.5 : 1
                    border.color: confirmButton.visualFocus ? ORUVENColors.accent : ORUVENColors.at(ORUVENColors.danger, 0.4)
                }
            }
        }
    }
}
