pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The trashed skills, in the overview's order, with restore, delete for good
// and empty-trash actions, each behind its own confirmation.
Item {
    id: screen
    objectName: "trashView"

    required property AppModel model
    readonly property alias controller: controller
    readonly property alias page: page
    readonly property alias restoreAlert: restoreAlert
    readonly property alias deleteAlert: deleteAlert
    readonly property alias emptyTrashAlert: emptyTrashAlert

    TrashController {
        id: controller
        model: screen.model
    }

    ListPage {
        id: page
        anchors.fill: parent
        title: "Corbeille"
        model: controller.rows

        headerContent: RowLayout {
            objectName: "trashHeader"
            spacing: 14
            Column {
                Layout.alignment: Qt.AlignVCenter
                spacing: 5
                Text {
                    objectName: "trashCaption"
                    text: "CORBEILLE"
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font.family: ORUVENTypography.brandFamily
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    font.letterSpacing: 2
                    color: ORUVENColors.accent
                }
                ORUVENDigits {
                    rolls: true
                    objectName: "trashCount"
                    text: controller.countText
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font: ORUVENTypography.display(26, Font.DemiBold)
                    color: ORUVENColors.textPrimary
                }
            }
            Item { Layout.fillWidth: true }
            EmptyTrashButton {
                objectName: "emptyTrashButton"
                Layout.alignment: Qt.AlignVCenter
                visible: controller.count > 0
                enabled: !screen.model.isWorking
                onClicked: controller.askEmptyTrash()
            }
        }

        emptyContent: Item {
            objectName: "trashEmptyState"
            implicitHeight: emptyColumn.implicitHeight
            Accessible.role: Accessible.StaticText
            Accessible.name: "La corbeille est vide"
            Column {
                id: emptyColumn
                anchors.centerIn: parent
                spacing: 14
                ORUVENOrbitalGlyph {
                    objectName: "trashEmptyGlyph"
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 120
                    active: false
                    animates: false
                }
                Text {
                    objectName: "trashEmptyCaption"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "VIDE"
                    textFormat: Text.PlainText
                    font.family: ORUVENTypography.brandFamily
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    font.letterSpacing: 2
                    color: ORUVENColors.textSecondary
                    Accessible.ignored: true
                }
            }
        }

        delegate: TrashRow {
            id: row
            required property int index
            required property string skillId
            required property string displayName
            required categoryLabel
            required categoryColor
            required revisionText
            required restoreLabel
            required deleteLabel

            objectName: "trashRow:" + skillId
            x: page.columnX
            width: page.columnWidth
            name: displayName
            busy: screen.model.isWorking
            onRestoreRequested: controller.askRestore(row.skillId)
            onDeleteRequested: controller.askDelete(row.skillId)
        }
    }

    ConfirmationAlert {
        id: restoreAlert
        objectName: "restoreAlert"
        shown: controller.isConfirmingRestore
        titleText: controller.restoreTitle
        messageText: controller.restoreMessage
        confirmText: "Restaurer"
        onConfirmed: controller.confirmRestore()
        onCancelled: controller.dismissRestore()
    }
    ConfirmationAlert {
        id: deleteAlert
        objectName: "deleteAlert"
        shown: controller.isConfirmingDelete
        titleText: controller.deleteTitle
        messageText: controller.deleteMessage
        confirmText: "Supprimer définitivement"
        destructive: true
        onConfirmed: controller.confirmDelete()
        onCancelled: controller.dismissDelete()
    }
    ConfirmationAlert {
        id: emptyTrashAlert
        objectName: "emptyTrashAlert"
        shown: controller.isConfirmingEmptyTrash
        titleText: "Vider toute la corbeille ?"
        messageText: controller.emptyTrashMessage
        confirmText: "Tout supprimer"
        destructive: true
        onConfirmed: controller.confirmEmptyTrash()
        onCancelled: controller.dismissEmptyTrash()
    }
}
