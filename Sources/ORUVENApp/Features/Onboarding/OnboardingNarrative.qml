import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import ORUVENDesignSystem

// One of the four story steps: caption line, two-line title and detail on the
// left, the orbital glyph with the step's symbol on the right.
Item {
    id: narrative

    property string stepIndex
    property string stepSignal
    property string stepTitle
    property string stepDetail
    property string stepSymbol
    // The screen's entrance: transparent, and shifted towards the trailing
    // edge unless motion is reduced, until the screen has been shown.
    property bool appeared: true
    property bool reduceMotion: ORUVENReduceMotion.enabled

    readonly property alias content: content
    readonly property alias symbol: symbol

    // The step's symbol comes in by the replace effect: it grows from 0.6
    // while fading in as the step arrives, and shrinks and fades as the step
    // gives way to the next; nothing moves under reduced motion.
    property bool symbolShown: reduceMotion
    Component.onCompleted: if (!reduceMotion) Qt.callLater(function() { narrative.symbolShown = true })
    StackView.onDeactivating: if (!reduceMotion) symbolShown = false

    Item {
        id: content
        anchors.fill: parent
        opacity: narrative.appeared ? 1 : 0
        transform: Translate {
            id: shift
            x: !narrative.appeared && !narrative.reduceMotion ? 24 : 0
            Behavior on x {
                NumberAnimation {
                    duration: ORUVENReduceMotion.duration(ORUVENMotion.reveal.duration)
                    easing.type: Easing.Bezier
                    easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
                }
            }
        }
        readonly property real shiftX: shift.x

        Behavior on opacity {
            NumberAnimation {
                duration: ORUVENReduceMotion.duration(ORUVENMotion.reveal.duration)
                easing.type: Easing.Bezier
                easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 72
            anchors.rightMargin: 72
            spacing: 52

            ColumnLayout {
                Layout.fillWidth: true
                Layout.maximumWidth: 560
                Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
                spacing: 22

                Row {
                    spacing: 10
                    Text {
                        objectName: "narrativeIndex"
                        anchors.verticalCenter: parent.verticalCenter
                        text: narrative.stepIndex
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        font.family: ORUVENTypography.brandFamily
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        font.letterSpacing: 1.5
                        color: ORUVENColors.accent
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 1
                        color: ORUVENColors.accent
                    }
                    Text {
                        objectName: "narrativeSignal"
                        anchors.verticalCenter: parent.verticalCenter
                        text: narrative.stepSignal
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        font.family: ORUVENTypography.brandFamily
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        font.letterSpacing: 1.5
                        color: ORUVENColors.textSecondary
                    }
                }

                Text {
                    objectName: "narrativeTitle"
                    Layout.fillWidth: true
                    text: narrative.stepTitle
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font.family: ORUVENTypography.brandFamily
                    font.pixelSize: 58
                    font.weight: Font.Medium
                    font.letterSpacing: -2.2
                    color: ORUVENColors.textPrimary
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "narrativeDetail"
                    Layout.fillWidth: true
                    text: narrative.stepDetail
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font: ORUVENTypography.title3
                    color: ORUVENColors.textSecondary
                    wrapMode: Text.Wrap
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 24
            }

            Item {
                Layout.preferredWidth: 300
                Layout.preferredHeight: 300
                Layout.alignment: Qt.AlignVCenter

                ORUVENOrbitalGlyph {
                    anchors.centerIn: parent
                    size: 250
                    active: true
                    animates: false
                }
                ORUVENSymbol {
                    id: symbol
                    objectName: "narrativeSymbol"
                    anchors.centerIn: parent
                    opacity: narrative.symbolShown ? 1 : 0
                    scale: narrative.symbolShown ? 1 : 0.6
                    Behavior on opacity {
                        enabled: !narrative.reduceMotion
                        NumberAnimation {
                            duration: ORUVENMotion.standard.duration
                            easing.type: Easing.Bezier
                            easing.bezierCurve: ORUVENMotion.standard.bezierCurve
                        }
                    }
                    Behavior on scale {
                        enabled: !narrative.reduceMotion
                        NumberAnimation {
                            duration: ORUVENMotion.standard.duration
                            easing.type: Easing.Bezier
                            easing.bezierCurve: ORUVENMotion.standard.bezierCurve
                        }
                    }
                    name: narrative.stepSymbol
                    pointSize: 28
                    weight: Font.Light
                    color: ORUVENColors.textPrimary
                }
            }
        }
    }
}
