pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The last onboarding step: scan both assistants, settle each name collision
// by picking a side, then import. Everything it shows comes from the model
// through the controller; its buttons only call the model.
Item {
    id: step

    required property AppModel model
    required property OnboardingController controller
    // The step is on screen (not leaving it): its Return shortcut is live.
    property bool current: true

    readonly property string importState: controller.importState
    readonly property alias continueButton: continueButton
    readonly property alias commitButton: commitButton
    readonly property alias collisionList: collisionList

    // Busy: the whole step gives way to the turning glyph until the
    // operation ends.
    Column {
        objectName: "importBusy"
        anchors.centerIn: parent
        visible: step.importState === "busy"
        spacing: 28

        ORUVENOrbitalGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 220
            active: true
            animates: parent.visible
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "PRÉPARATION"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font.family: ORUVENTypography.brandFamily
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 3
            color: ORUVENColors.accent
        }
    }

    Column {
        objectName: "importReady"
        anchors.centerIn: parent
        visible: step.importState === "ready"
        spacing: 24

        ORUVENOrbitalGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 210
            active: true
            animates: false
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Text {
                objectName: "importReadyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Prêt à commencer."
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font.family: ORUVENTypography.brandFamily
                font.pixelSize: 42
                font.weight: Font.Medium
                font.letterSpacing: -1.2
                color: ORUVENColors.textPrimary
            }
            Text {
                objectName: "importReadyDetail"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "ORUVEN rassemble vos compétences existantes."
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font: ORUVENTypography.title3
                color: ORUVENColors.textSecondary
            }
        }
        ORUVENActionButtonStyle {
            id: continueButton
            objectName: "importContinue"
            anchors.horizontalCenter: parent.horizontalCenter
            tone: "primary"
            text: "Continuer"
            symbol: "arrow.right"
            onClicked: step.model.beginImportScan()
        }
    }

    // Kept while an operation runs, so that the collision list keeps its
    // scroll position across a choice.
    Column {
        id: review
        objectName: "importReview"
        anchors.centerIn: parent
        width: Math.min(680, Math.max(0, step.width - 80))
        visible: step.importState === "review"
        spacing: 22

        Row {
            objectName: "importMetrics"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 36
            ImportMetric {
                objectName: "metricSkills"
                value: step.controller.skillCountText
                label: "COMPÉTENCES"
            }
            ImportMetric {
                objectName: "metricCollisions"
                value: step.controller.collisionCountText
                label: "DOUBLONS"
            }
            ImportMetric {
                objectName: "metricBlocked"
                value: step.controller.blockedCountText
                label: "IGNORÉES"
            }
        }

        Item {
            objectName: "allClear"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !step.controller.hasCollisions
            width: clearMark.width
            height: visible ? clearMark.height : 0
            Accessible.role: Accessible.Graphic
            Accessible.name: "Aucune collision"
            ORUVENSymbol {
                id: clearMark
                name: "checkmark"
                pointSize: 30
                weight: Font.Light
                color: ORUVENColors.success
            }
        }

        ListView {
            id: collisionList
            objectName: "collisionList"
            visible: step.controller.hasCollisions
            width: parent.width
            height: visible ? Math.min(contentHeight, 220) : 0
            clip: true
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            model: step.controller.collisions
            ScrollBar.vertical: ScrollBar {
                id: collisionScrollBar
                objectName: "collisionScrollBar"
                policy: ScrollBar.AlwaysOn
                // The design system's colours: a light handle on a faint track.
                contentItem: Rectangle {
                    objectName: "collisionScrollHandle"
                    implicitWidth: 6
                    implicitHeight: 24
                    radius: 3
                    color: collisionScrollBar.pressed ? ORUVENColors.textPrimary
                                                      : ORUVENColors.at(ORUVENColors.textSecondary, 0.8)
                }
                background: Rectangle {
                    implicitWidth: 6
                    radius: 3
                    color: ORUVENColors.hairline
                }
            }

            delegate: Item {
                id: row
                required property string collisionId
                required property string slug
                required property bool claudeChosen
                required property bool codexChosen
                required property string claudeLabel
                required property string codexLabel

                objectName: "collisionRow"
                width: ListView.view.width
                height: 48

                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: ORUVENColors.at(ORUVENColors.cardBackground, 0.84)
                    border.width: 1
                    border.color: ORUVENColors.hairline
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    spacing: 14

                    Text {
                        objectName: "collisionSlug"
                        Layout.fillWidth: true
                        text: row.slug
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        font.family: "monospace"
                        font.pixelSize: ORUVENTypography.callout.pixelSize
                        font.weight: Font.Medium
                        color: ORUVENColors.textPrimary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    CollisionChoiceButton {
                        objectName: "choiceClaude"
                        text: "Claude"
                        chosen: row.claudeChosen
                        label: row.claudeLabel
                        onClicked: step.model.resolveCollision(row.collisionId, "claude")
                    }
                    CollisionChoiceButton {
                        objectName: "choiceCodex"
                        text: "Codex"
                        chosen: row.codexChosen
                        label: row.codexLabel
                        onClicked: step.model.resolveCollision(row.collisionId, "codex")
                    }
                }
            }
        }

        // How many collisions still wait for a choice, by the button that
        // waits for them (the list may hide some of them below its edge).
        Text {
            objectName: "unresolvedText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text !== ""
            text: step.controller.unresolvedText
            textFormat: Text.PlainText
            font: ORUVENTypography.textStyle("callout", Font.Medium)
            color: ORUVENColors.warning
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ORUVENActionButtonStyle {
            id: commitButton
            objectName: "importCommit"
            anchors.horizontalCenter: parent.horizontalCenter
            tone: "primary"
            text: "Ouvrir la bibliothèque"
            symbol: "arrow.right"
            enabled: step.model.canCommitImport
            onClicked: step.model.commitImport()
        }
    }

    // The step's primary button is the window's default action.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: step.current && step.importState === "ready"
        onActivated: continueButton.clicked()
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: step.current && step.importState === "review" && commitButton.enabled
        onActivated: commitButton.clicked()
    }
}
