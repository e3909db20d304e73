import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The window's main screen once the workspace is ready: the navigation rail
// beside the detail column, under the toolbar; the new-skill sheet; and the
// confirmation banner at the bottom.
Item {
    id: shell
    objectName: "workspaceShell"

    required property AppModel model
    property bool reduceMotion: ORUVENReduceMotion.enabled
    // True presents the new-skill sheet.
    property bool isPresentingCreation: false

    readonly property alias rail: railView
    readonly property alias toolbar: toolbarView
    readonly property alias detail: detailView
    readonly property alias creationSheet: creationSheet
    readonly property alias banner: bannerHost
    readonly property alias bannerWait: wait

    RowLayout {
        anchors.fill: parent
        spacing: 0

        NavigationRail {
            id: railView
            model: shell.model
            reduceMotion: shell.reduceMotion
            perform: function(change) { detailView.changeFromRail(change) }
            Layout.fillHeight: true
            Layout.minimumWidth: 70
            Layout.preferredWidth: 70
            Layout.maximumWidth: 70
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            WorkspaceToolbar {
                id: toolbarView
                model: shell.model
                reduceMotion: shell.reduceMotion
                Layout.fillWidth: true
                onCreateRequested: shell.isPresentingCreation = true
            }

            DetailColumn {
                id: detailView
                model: shell.model
                reduceMotion: shell.reduceMotion
                onCreate: function() { shell.isPresentingCreation = true }
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
            }
        }
    }

    // --- New-skill sheet -----------------------------------------------------
    // It arrives whole, frame and dimming with the form (the sheet's entrance).
    ORUVENSheet {
        id: creationSheet
        objectName: "creationSheet"
        surfaceColor: ORUVENColors.elevatedSurface
        reduceMotion: shell.reduceMotion

        // A fresh sheet at each presentation; the new-skill form takes this
        // place and sets the sheet's size itself.
        contentItem: Loader {
            active: shell.isPresentingCreation
            focus: true
            sourceComponent: CreateSkillView {
                objectName: "creationSheetPlace"
                maximumHeight: creationSheet.parent ? creationSheet.parent.height - 48 : Infinity
                model: shell.model
                reduceMotion: shell.reduceMotion
                onDismissRequested: shell.isPresentingCreation = false
                onSkillCreated: creationSheet.focusesEditor = true
            }
        }

        // After a creation the keyboard focus goes to the new skill's text,
        // in the editor that the detail column shows by then.
        property bool focusesEditor: false
        onClosed: {
            shell.isPresentingCreation = false
            if (focusesEditor) {
                focusesEditor = false
                var editor = detailView.content
                if (editor && editor.textArea)
                    editor.textArea.forceActiveFocus(Qt.OtherFocusReason)
            }
        }
    }

    onIsPresentingCreationChanged: {
        if (isPresentingCreation)
            creationSheet.open()
        else
            creationSheet.close()
    }

    // --- Confirmation banner ----------------------------------------------------
    Item {
        id: bannerHost
        objectName: "bannerHost"

        readonly property bool present: shell.model.transientMessage !== undefined
        // Kept while the banner leaves, so that it leaves with its text.
        property string text: ""
        readonly property int duration: shell.reduceMotion ? 0 : ORUVENMotion.standard.duration

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Clear of the window's bottom edge, and of the bar that the detail
        // column's screen shows there, which it follows as it slides.
        anchors.bottomMargin: 18 + detailView.bottomBarHeight
        width: signalView.width
        height: signalView.height
        visible: opacity > 0
        opacity: present ? 1 : 0
        // Enters from and leaves to the bottom edge.
        transform: Translate {
            y: bannerHost.present ? 0 : signalView.height + bannerHost.anchors.bottomMargin
            Behavior on y {
                enabled: bannerHost.duration > 0
                NumberAnimation {
                    duration: bannerHost.duration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: ORUVENMotion.standard.bezierCurve
                }
            }
        }

        Behavior on opacity {
            enabled: bannerHost.duration > 0
            NumberAnimation {
                duration: bannerHost.duration
                easing.type: Easing.Bezier
                easing.bezierCurve: ORUVENMotion.standard.bezierCurve
            }
        }

        TransientSignal {
            id: signalView
            text: bannerHost.text
            duration: bannerHost.duration
            // A text replacing another on the shown banner changes with the
            // standard curve; the banner's arrival moves and fades alone.
            animatesChanges: bannerHost.visible
        }
    }

    // Each text the banner starts showing gets its own 1.8-second wait; when it
    // ends the message is cleared if it still holds that text.
    Timer {
        id: wait
        objectName: "bannerWait"
        property string text: ""
        interval: 1800
        repeat: false
        onTriggered: {
            if (shell.model.transientMessage === wait.text)
                shell.model.transientMessage = undefined
        }
    }

    function followMessage() {
        var message = shell.model.transientMessage
        if (message === undefined) {
            wait.stop()
            wait.text = ""
            return
        }
        bannerHost.text = message
        if (message !== wait.text || !wait.running) {
            wait.text = message
            wait.restart()
        }
    }

    Connections {
        target: shell.model
        function onTransientMessageChanged() { shell.followMessage() }
    }

    Component.onCompleted: followMessage()
    // The shell going away cuts the running wait short; like a wait that
    // ends, it clears the message if it still holds the wait's text.
    Component.onDestruction: {
        if (wait.running && shell.model.transientMessage === wait.text)
            shell.model.transientMessage = undefined
    }
}
