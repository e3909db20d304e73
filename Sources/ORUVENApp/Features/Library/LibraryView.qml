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

    // The category rail comes with the categories feature.
    Component {
        id: categoryRail
        Rectangle {
            property LibraryController library: controller
            property AppModel model: view.model
            color: ORUVENColors.at(ORUVENColors.sidebar, 0.82)
        }
    }

    // --- Category manager sheet ---------------------------------------------
    Popup {
        id: categorySheet
        objectName: "categorySheet"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        padding: 0
        background: Rectangle {
            color: ORUVENColors.elevatedSurface
            radius: 12
            border.width: 1
            border.color: ORUVENColors.hairline
        }
        T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
        contentItem: Loader {
            objectName: "categoryManagerPlace"
            active: controller.isPresentingCategories
            sourceComponent: categoryManager
        }
        onClosed: controller.isPresentingCategories = false
    }
    Connections {
        target: controller
        function onIsPresentingCategoriesChanged() {
            if (controller.isPresentingCategories)
                categorySheet.open()
            else
                categorySheet.close()
        }
    }
    // The category manager comes with the categories feature.
    Component {
        id: categoryManager
        Item {
            property AppModel model: view.model
            function dismiss() { controller.isPresentingCategories = false }
            implicitWidth: 560
            implicitHeight: 480
        }
    }

    MassTrashDialog {
        id: massTrash
        library: controller
    }
}
