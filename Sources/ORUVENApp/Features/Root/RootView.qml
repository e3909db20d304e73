import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// The window's content: the screen of the model's phase over the canvas, and
// the alert of every failed operation, under it the notice of a successful one
// that has more to tell.
Item {
    id: root

    required property AppModel model

    // The screen shown for the current phase, for tests and accessibility.
    readonly property Item screen: screenLoader.item
    readonly property alias alert: errorAlert
    readonly property alias notice: noticeAlert

    Rectangle {
        anchors.fill: parent
        color: ORUVENColors.canvas
    }

    // A change of phase replaces the screen at once, without a transition.
    Loader {
        id: screenLoader
        anchors.fill: parent
        sourceComponent: {
            switch (root.model.phaseName) {
            case "onboarding": return onboardingScreen
            case "ready": return shellScreen
            case "failed": return failureScreen
            default: return launchScreen
            }
        }
    }

    Component {
        id: launchScreen
        LaunchScreen {}
    }

    Component {
        id: onboardingScreen
        OnboardingView {
            model: root.model
        }
    }

    Component {
        id: shellScreen
        WorkspaceShellView {
            model: root.model
        }
    }

    Component {
        id: failureScreen
        ORUVENStateView {
            objectName: "failurePanel"
            kind: "error"
            title: "Indisponible"
            message: root.model.phaseMessage
            systemImage: "exclamationmark.triangle"
            actionTitle: "Réessayer"
            action: function() { root.model.retryStart() }
        }
    }

    NoticeAlert {
        id: noticeAlert
        model: root.model
    }

    // Above the notice when both are up: the failure is the newer news.
    ErrorAlert {
        id: errorAlert
        model: root.model
    }

    // The start task: once, when the view is first shown, and only while the
    // model is still launching.
    Component.onCompleted: {
        if (root.model.phaseName === "launching")
            root.model.startFromView()
    }
}
