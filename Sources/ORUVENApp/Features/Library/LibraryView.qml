import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The library screen: the category rail, a hairline, and the skill pane. Its
// view state lives in the controller it makes, so it starts afresh each time
// the shell shows the library.
Item {
    id: view
    objectName: "libraryView"

    required property AppModel model
    // Opens the new-skill sheet.
    property var onCreate: function() {}
    property bool reduceMotion: ORUVENReduceMotion.enabled

    readonly property alias library: controller
    readonly property alias pane: skillPane
    readonly property alias railPlace: railLoader
    readonly property alias massTrashDialog: massTrash
    readonly property alias categorySheet: categorySheet
    // The height at the screen's bottom edge that the selection bar takes.
    readonly property real bottomBarHeight: skillPane.selectionBarShown

    Accessible.name: "Bibliothèque"

    LibraryController {
        id: controller
        model: view.model
        onCreateRequested: view.onCreate()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            id: railLoader
            objectName: "categoryRailPlace"
            Layout.preferredWidth: 214
            Layout.minimumWidth: 214
            Layout.maximumWidth: 214
            Layout.fillHeight: true
            sourceComponent: categoryRail
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: ORUVENColors.hairline
        }

        SkillPane {
            id: skillPane
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: view.model
            library: controller
            reduceMotion: view.reduceMotion
        }
    }

    Component {
        id: categoryRail
        CategoryRail {
            library: controller
            model: view.model
            reduceMotion: view.reduceMotion
        }
    }

    // --- Category manager sheet ---------------------------------------------
    CategoryManagerSheet {
        id: categorySheet
        objectName: "categorySheet"
        model: view.model
        reduceMotion: view.reduceMotion
        presented: controller.isPresentingCategories
        onDismissed: controller.isPresentingCategories = false
    }

    MassTrashDialog {
        id: massTrash
        library: controller
    }
}
