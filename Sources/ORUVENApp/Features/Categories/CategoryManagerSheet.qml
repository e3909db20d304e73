import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// The modal sheet of the category manager, 720 by 480. It shows while
// `presented` is true, with a fresh manager each time, and arrives whole (the
// sheet's entrance); closing it (its "Fermer", Escape) emits dismissed() for
// its host to clear the flag.
ORUVENSheet {
    id: sheet
    objectName: "categoryManagerSheet"

    required property AppModel model
    property bool presented: false
    readonly property Item view: content.item

    signal dismissed()

    surfaceColor: ORUVENColors.canvas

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
