import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The bar at the bottom of the pane in selection mode: select all or none,
// the count, the move menu and the trash button (both disabled while nothing
// is selected or the model is busy).
Rectangle {
    id: bar
    objectName: "selectionBar"

    required property AppModel model
    required property LibraryController library

    readonly property bool actionsEnabled: library.selectedCount > 0 && !model.isWorking
    readonly property alias selectAllButton: selectAll
    readonly property alias moveButton: moveButton
    readonly property alias moveMenu: moveMenu
    readonly property alias trashButton: trashButton

    // The bar's material: what it covers, blurred, under a tint of the
    // raised surface, so that cards scrolled under it never show sharp. The
    // blur is the covered part of `backdrop` drawn into a texture a twelfth
    // of its size and stretched back with smoothing (no shader needed, so
    // the software renderer draws it too); without a backdrop the tint is
    // opaque.
    property Item backdrop: null
    // The bar's rectangle in the backdrop's coordinates.
    property rect backdropRect: Qt.rect(0, 0, width, height)
    readonly property bool blursBackdrop: backdrop !== null
    readonly property alias backdropBlur: backdropBlur

    implicitHeight: 58
    color: blursBackdrop ? ORUVENColors.at(ORUVENColors.elevatedSurface, 0.8) : ORUVENColors.elevatedSurface

    ShaderEffectSource {
        id: backdropBlur
        objectName: "selectionBarBackdrop"
        anchors.fill: parent
        z: -1
        visible: bar.blursBackdrop
        live: bar.blursBackdrop && bar.visible && !bar.backdropDeferred
        sourceItem: bar.backdrop
        sourceRect: bar.backdropRect
        textureSize: Qt.size(Math.max(1, Math.ceil(bar.width / 12)), Math.max(1, Math.ceil(bar.height / 12)))
        smooth: true
        hideSource: false
        Accessible.ignored: true
    }

    // A change of the page or of the selection shows in a frame of its own;
    // the blur under the bar follows in the next frame, so that the frame
    // answering a tap does not also draw the whole page again into the
    // backdrop. Scrolling and the bar's own moves stay live.
    property bool backdropDeferred: false
    Connections {
        target: bar.library
        enabled: bar.blursBackdrop && bar.visible
        function onSelectionChanged() { bar.backdropDeferred = true }
        function onPageChanged() { bar.backdropDeferred = true }
    }
    Connections {
        target: bar.backdropDeferred ? bar.Window.window : null
        function onFrameSwapped() { bar.backdropDeferred = false }
    }

    ORUVENAccentGradientFill {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        spacing: 12

        AbstractButton {
            id: selectAll
            objectName: "selectAllButton"
            text: bar.library.selectAllTitle
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            implicitWidth: selectAllLabel.implicitWidth + 8
            implicitHeight: 28
            Accessible.role: Accessible.Button
            Accessible.name: text
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: bar.library.selectAllOrNone()
            contentItem: Text {
                id: selectAllLabel
                text: selectAll.text
                textFormat: Text.PlainText
                font: ORUVENTypography.body
                color: selectAll.hovered ? ORUVENColors.textPrimary : ORUVENColors.textSecondary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Item { FocusRing { shown: selectAll.visualFocus } }
        }

        Rectangle {
            implicitWidth: 1
            implicitHeight: 20
            color: ORUVENColors.hairline
        }

        ORUVENDigits {
            rolls: true
            objectName: "selectionCounter"
            text: bar.library.selectionCounterText
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font: ORUVENTypography.display(10, Font.Bold)
            color: ORUVENColors.textPrimary
        }

        Item { Layout.fillWidth: true }

        ORUVENActionButtonStyle {
            id: moveButton
            objectName: "moveButton"
            tone: "quiet"
            text: "Déplacer"
            symbol: "folder"
            implicitHeight: 32
            Layout.minimumWidth: 104
            enabled: bar.actionsEnabled
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: moveMenu.popup(moveButton, 0, -moveMenu.implicitHeight - 4)

            LibraryMenu {
                id: moveMenu
                objectName: "moveMenu"
                Instantiator {
                    model: bar.model.categories
                    delegate: LibraryMenuItem {
                        required property var modelData
                        objectName: "move_" + modelData.id
                        text: modelData.name
                        onTriggered: bar.library.moveSelection(modelData.id)
                    }
                    onObjectAdded: (index, object) => moveMenu.insertItem(index, object)
                    onObjectRemoved: (index, object) => moveMenu.removeItem(object)
                }
            }
        }

        DestructiveButton {
            id: trashButton
            objectName: "trashSelectionButton"
            text: "Supprimer"
            symbol: "trash"
            enabled: bar.actionsEnabled
            onClicked: bar.library.requestMassTrash()
        }
    }
}
