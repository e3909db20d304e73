import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// The toolbar: the search field in the centre, the three commands at the end.
Rectangle {
    id: toolbar
    objectName: "workspaceToolbar"

    required property AppModel model
    property bool reduceMotion: ORUVENReduceMotion.enabled
    signal createRequested()

    readonly property alias synchronizeButton: synchronizeButton
    readonly property alias reloadButton: reloadButton
    readonly property alias createButton: createButton
    readonly property alias searchField: search

    implicitHeight: 52
    color: ORUVENColors.canvas

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: ORUVENColors.hairline
    }

    SearchField {
        id: search
        anchors.centerIn: parent
        model: toolbar.model
        reduceMotion: toolbar.reduceMotion
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        ToolbarButton {
            id: synchronizeButton
            objectName: "synchronizeButton"
            symbol: "arrow.triangle.2.circlepath"
            help: "Synchroniser"
            enabled: !toolbar.model.isWorking && toolbar.model.selectedSkill !== undefined
            onClicked: toolbar.model.synchronizeSelectedSkill()
        }
        ToolbarButton {
            id: reloadButton
            objectName: "reloadButton"
            symbol: "arrow.clockwise"
            help: "Actualiser"
            enabled: !toolbar.model.isWorking
            onClicked: toolbar.model.reload()
        }
        ToolbarButton {
            id: createButton
            objectName: "createButton"
            symbol: "plus"
            help: "Nouvelle compétence"
            onClicked: toolbar.createRequested()
        }
    }

    // A disabled button also ignores its shortcut.
    Shortcut {
        sequences: ["Ctrl+Shift+R"]
        enabled: reloadButton.enabled
        onActivated: reloadButton.clicked()
    }
    Shortcut {
        sequences: ["Ctrl+N"]
        enabled: createButton.enabled
        onActivated: createButton.clicked()
    }
}
