import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import ORUVENDesignSystem
import ORUVENApp

// The modal sheet of the category manager, 720 by 480. It shows while
// `presented` is true, with a fresh manager each time; closing it (its
// "Fermer", Escape) emits dismissed() for its host to clear the flag.
Popup {
    id: sheet
    objectName: "categoryManagerSheet"

    required property AppModel model
    property bool presented: false
    property bool reduceMotion: ORUVENReduceMotion.enabled
    readonly property Item view: content.item

    signal dismissed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0

    background: Rectangle {
        color: ORUVENColors.canvas
        radius: 12
        border.width: 1
        border.color: ORUVENColors.hairline
    }
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    contentItem: Loader {
        id: content
        active: sheet.presented
        focus: true
        sourceComponent: CategoryManagerView {
            model: sheet.model
            reduceMotion: sheet.reduceMotion
            focus: true
            dismiss: function() { sheet.close() }
        }
    }

    function follow() {
        if (presented)
            open()
        else
            close()
    }
    onPresentedChanged: follow()
    Component.onCompleted: follow()
    onClosed: {
        if (presented)
            dismissed()
    }
}
