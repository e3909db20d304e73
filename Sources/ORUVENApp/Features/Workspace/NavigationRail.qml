import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// The narrow rail: brand mark, the three destinations and the status dot.
Rectangle {
    id: rail
    objectName: "navigationRail"

    required property AppModel model
    property bool reduceMotion: ORUVENReduceMotion.enabled

    readonly property bool needsAttention: model.needsAttentionCount > 0
    readonly property Item selectedButton: {
        switch (model.selectedDestination) {
        case "library": return libraryButton
        case "needsAttention": return attentionButton
        case "trash": return trashButton
        default: return null
        }
    }

    // The help texts of the brand mark and the status dot.
    readonly property alias markHelp: markHelpTip
    readonly property alias statusHelp: statusHelpTip

    implicitWidth: 70
    width: 70
    color: ORUVENColors.sidebar

    // Runs the buttons' action; the shell runs it with the detail column's
    // standard animation.
    property var perform: function(change) { change() }

    function choose(destination) {
        rail.perform(function() {
            rail.model.selectedDestination = destination
            rail.model.selectSkill("")
        })
    }

    Item {
        id: markBox
        objectName: "brandMark"
        anchors.top: parent.top
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: 34
        height: 34

        ORUVENMark {
            anchors.fill: parent
            size: 34
            isActive: true
        }
        HoverHandler { id: markHover }
        RailToolTip {
            id: markHelpTip
            hovered: markHover.hovered
            railItem: rail
            text: "ORUVEN"
        }
    }

    Item {
        id: buttons
        anchors.top: markBox.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: 42
        height: column.height

        // One highlight shared by the buttons: it glides from the selected
        // button to the next one; after no button was selected, it appears at
        // its new place.
        ORUVENShapeItem {
            id: highlight
            objectName: "selectionHighlight"
            // The button it stands behind (kept while none is selected), and
            // the one selected before the latest change.
            property Item target: null
            property Item shown: null
            property bool glides: false
            visible: rail.selectedButton !== null
            width: 42
            height: 42
            kind: ORUVENShapeItem.ContinuousRect
            radius: 10
            fillColor: ORUVENColors.at(ORUVENColors.accent, 0.1)
            y: target ? target.y : 0
            Behavior on y {
                enabled: highlight.glides && !rail.reduceMotion
                NumberAnimation {
                    duration: ORUVENMotion.standard.duration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: ORUVENMotion.standard.bezierCurve
                }
            }
            Connections {
                target: rail
                function onSelectedButtonChanged() {
                    highlight.glides = highlight.shown !== null && rail.selectedButton !== null
                    highlight.shown = rail.selectedButton
                    if (rail.selectedButton !== null)
                        highlight.target = rail.selectedButton
                }
            }
            Component.onCompleted: {
                shown = rail.selectedButton
                target = rail.selectedButton
            }
        }

        Column {
            id: column
            spacing: 8

            DestinationButton {
                id: libraryButton
                objectName: "libraryButton"
                destination: "library"
                symbol: "rectangle.grid.2x2"
                title: "Bibliothèque"
                count: rail.model.activeSkillCount
                selected: rail.model.selectedDestination === "library"
                railItem: rail
                onClicked: rail.choose("library")
            }
            DestinationButton {
                id: attentionButton
                objectName: "needsAttentionButton"
                destination: "needsAttention"
                symbol: "wrench.and.screwdriver"
                title: "À réparer"
                count: rail.model.needsAttentionCount
                selected: rail.model.selectedDestination === "needsAttention"
                railItem: rail
                onClicked: rail.choose("needsAttention")
            }
            DestinationButton {
                id: trashButton
                objectName: "trashButton"
                destination: "trash"
                symbol: "trash"
                title: "Corbeille"
                count: rail.model.trashedSkillCount
                selected: rail.model.selectedDestination === "trash"
                railItem: rail
                onClicked: rail.choose("trash")
            }
        }
    }

    Item {
        id: statusDot
        objectName: "statusDot"
        readonly property color dotColor: rail.needsAttention ? ORUVENColors.warning : ORUVENColors.success
        readonly property string label: rail.needsAttention ? "Attention requise" : "Tout est à jour"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: 7
        height: 7

        Accessible.role: Accessible.Indicator
        Accessible.name: label

        GlowDot {
            anchors.fill: parent
            color: statusDot.dotColor
            glowOpacity: 0.45
            glowRadius: 5
        }
        HoverHandler { id: dotHover; margin: 6 }
        RailToolTip {
            id: statusHelpTip
            hovered: dotHover.hovered
            railItem: rail
            text: statusDot.label
        }
    }
}
