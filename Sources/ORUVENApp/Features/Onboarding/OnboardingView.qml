import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The first-run screen: background, header with the step counter, five-segment
// progress bar, the current step and the back and next controls. The step is
// the model's; the screen only shows it and moves it with the model's two
// step operations.
Item {
    id: view
    objectName: "onboardingView"

    required property AppModel model
    readonly property bool reduceMotion: ORUVENReduceMotion.enabled
    // Set once, when the screen is first shown; drives the entrance.
    property bool appeared: false

    readonly property alias controller: controller
    readonly property alias stack: stack
    readonly property alias background: background
    readonly property alias progress: progress
    readonly property alias backButton: backButton
    readonly property alias backSlot: backSlot
    // The next button while it exists (every step but the import).
    readonly property Item nextButton: nextLoader.item
    readonly property alias counter: counter
    // How far a step's content travels during a change of step.
    readonly property real stepTravel: reduceMotion ? 0 : stack.width

    implicitWidth: 880
    implicitHeight: 620

    OnboardingController {
        id: controller
        model: view.model
    }

    // Never laid out smaller than 880 by 620. A window held smaller by its
    // screen (the window's minimum never exceeds the screen) shows the whole
    // frame scaled down to fit, header, progress bar and controls included.
    Item {
        id: frame
        objectName: "onboardingFrame"
        anchors.centerIn: parent
        width: Math.max(880, view.width)
        height: Math.max(620, view.height)
        scale: Math.min(1, view.width / width, view.height / height)

        OnboardingBackground {
            id: background
            anchors.fill: parent
            appeared: view.appeared
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 68

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 28
                    anchors.rightMargin: 28
                    spacing: 12

                    ORUVENMark {
                        size: 32
                        isActive: true
                    }
                    Text {
                        text: "ORUVEN"
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        font.family: ORUVENTypography.brandFamily
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        font.letterSpacing: 2.4
                        color: ORUVENColors.textPrimary
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        id: counter
                        objectName: "stepCounter"
                        text: controller.counterText
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        font.family: ORUVENTypography.brandFamily
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: ORUVENColors.textSecondary
                    }
                }
            }

            // One element for assistive technologies: "Étape n sur 5".
            Item {
                id: progress
                objectName: "stepProgress"
                Layout.fillWidth: true
                Layout.leftMargin: 28
                Layout.rightMargin: 28
                Layout.preferredHeight: 2
                Accessible.role: Accessible.ProgressBar
                Accessible.name: controller.progressLabel

                readonly property var lit: controller.segmentsLit
                readonly property alias segments: segmentRepeater

                RowLayout {
                    anchors.fill: parent
                    spacing: 7
                    Repeater {
                        id: segmentRepeater
                        model: progress.lit.length
                        delegate: Rectangle {
                            required property int index
                            readonly property bool lit: view.progress.lit[index] === true
                            Layout.fillWidth: true
                            Layout.preferredHeight: 2
                            radius: 1
                            color: lit ? ORUVENColors.accent : ORUVENColors.at(ORUVENColors.textPrimary, 0.12)
                            Accessible.ignored: true
                            Behavior on color {
                                ColorAnimation {
                                    duration: ORUVENReduceMotion.duration(ORUVENMotion.standard.duration)
                                    easing.type: Easing.Bezier
                                    easing.bezierCurve: ORUVENMotion.standard.bezierCurve
                                }
                            }
                        }
                    }
                }
            }

            // The step area: a change of step replaces its content, the new
            // one coming in from the trailing edge and the old one leaving
            // towards the leading edge, in both directions; under reduced
            // motion they only fade, at once.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                StackView {
                    id: stack
                    objectName: "stepStack"
                    anchors.fill: parent

                    readonly property real travel: view.stepTravel * (view.LayoutMirroring.enabled ? -1 : 1)

                    replaceEnter: Transition {
                        ParallelAnimation {
                            NumberAnimation {
                                property: "x"
                                from: stack.travel
                                to: 0
                                duration: ORUVENReduceMotion.duration(ORUVENMotion.reveal.duration)
                                easing.type: Easing.Bezier
                                easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
                            }
                            NumberAnimation {
                                property: "opacity"
                                from: 0
                                to: 1
                                duration: ORUVENReduceMotion.duration(ORUVENMotion.reveal.duration)
                                easing.type: Easing.Bezier
                                easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
                            }
                        }
                    }
                    replaceExit: Transition {
                        ParallelAnimation {
                            NumberAnimation {
                                property: "x"
                                from: 0
                                to: -stack.travel
                                duration: ORUVENReduceMotion.duration(ORUVENMotion.reveal.duration)
                                easing.type: Easing.Bezier
                                easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
                            }
                            NumberAnimation {
                                property: "opacity"
                                from: 1
                                to: 0
                                duration: ORUVENReduceMotion.duration(ORUVENMotion.reveal.duration)
                                easing.type: Easing.Bezier
                                easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
                            }
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 78

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 28
                    anchors.rightMargin: 28

                    // Keeps its place at the first step, invisible and disabled.
                    Item {
                        id: backSlot
                        implicitWidth: backButton.implicitWidth
                        implicitHeight: backButton.implicitHeight
                        opacity: controller.canGoBack ? 1 : 0
                        // Out of the accessibility tree once faded out.
                        visible: opacity > 0
                        Behavior on opacity {
                            NumberAnimation {
                                duration: ORUVENReduceMotion.duration(ORUVENMotion.reveal.duration)
                                easing.type: Easing.Bezier
                                easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
                            }
                        }
                        ORUVENActionButtonStyle {
                            id: backButton
                            objectName: "stepBack"
                            anchors.fill: parent
                            tone: "quiet"
                            symbol: "arrow.left"
                            symbolFrame: 38
                            enabled: controller.canGoBack
                            Accessible.name: "Étape précédente"
                            onClicked: view.model.retreatOnboarding()
                        }
                    }

                    Item { Layout.fillWidth: true }

                    Loader {
                        id: nextLoader
                        active: controller.hasNextControl
                        sourceComponent: ORUVENActionButtonStyle {
                            objectName: "stepNext"
                            tone: "primary"
                            symbol: "arrow.right"
                            symbolFrame: 38
                            Accessible.name: "Étape suivante"
                            onClicked: view.model.advanceOnboarding()
                        }
                    }
                }
            }
        }
    }

    // The next button is the window's default action.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: nextLoader.item !== null
        onActivated: nextLoader.item.clicked()
    }

    Component {
        id: narrativeStep
        OnboardingNarrative {
            appeared: view.appeared
        }
    }

    Component {
        id: importStep
        OnboardingImportStep {
            model: view.model
            controller: view.controller
            current: controller.isImportStep
        }
    }

    // The step whose content the stack holds.
    property int shownStep: -1

    // The content of step `step`, as a new item.
    function showStep(step, operation) {
        if (step === shownStep)
            return
        shownStep = step
        var texts = controller.narrative(step)
        var component = texts.index === undefined ? importStep : narrativeStep
        var properties = texts.index === undefined ? {} : {
            "stepIndex": texts.index, "stepSignal": texts.signal, "stepTitle": texts.title,
            "stepDetail": texts.detail, "stepSymbol": texts.symbol
        }
        if (stack.depth === 0)
            stack.push(component, properties, StackView.Immediate)
        else
            stack.replace(stack.currentItem, component, properties, operation)
    }

    Connections {
        target: controller
        function onStepChanged() { view.showStep(controller.step, StackView.ReplaceTransition) }
    }

    Component.onCompleted: {
        showStep(controller.step, StackView.Immediate)
        // Shown: play the entrance once the first frame is up.
        Qt.callLater(function() { view.appeared = true })
    }
}
