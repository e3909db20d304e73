import QtQuick
import QtQuick.Window
import ORUVENDesignSystem
import ORUVENApp

// The first-run backdrop, back to front: the canvas, the orbital field picture
// (or its symbol when the picture cannot be loaded), a leading-to-trailing and
// a top-to-bottom veil, and the ambient field. Decorative.
Item {
    id: background

    // True once the screen has been shown: the picture fades in and, unless
    // motion is reduced, grows slightly.
    property bool appeared: false
    property bool reduceMotion: ORUVENReduceMotion.enabled

    readonly property alias picture: picture
    readonly property alias fallback: fallback
    // The picture layer (picture or fallback) with its opacity and scale.
    readonly property alias pictureLayer: pictureLayer
    readonly property bool usesFallback: picture.status !== Image.Ready

    Accessible.ignored: true
    clip: true

    Rectangle {
        anchors.fill: parent
        color: ORUVENColors.canvas
    }

    Item {
        id: pictureLayer
        anchors.fill: parent
        clip: true
        opacity: background.appeared ? 0.68 : 0
        scale: background.appeared && !background.reduceMotion ? 1.015 : 1
        transformOrigin: Item.Center

        Behavior on opacity {
            NumberAnimation {
                duration: ORUVENReduceMotion.duration(1400)
                easing.type: Easing.Bezier
                easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
            }
        }
        Behavior on scale {
            NumberAnimation {
                duration: ORUVENReduceMotion.duration(1400)
                easing.type: Easing.Bezier
                easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
            }
        }

        Image {
            id: picture
            anchors.fill: parent
            source: ORUVENResources.url("OruvenOrbitalField", "png")
            fillMode: Image.PreserveAspectCrop
            cache: false
            smooth: true
            visible: status === Image.Ready
        }

        // Stands in for a missing or unreadable picture, filling the same frame.
        Image {
            id: fallback
            anchors.fill: parent
            visible: background.usesFallback
            source: visible ? ORUVENSymbols.source("circle.hexagongrid.fill", ORUVENColors.textPrimary, Font.Normal) : ""
            sourceSize: {
                var side = Math.ceil(Math.max(width, height) * Screen.devicePixelRatio)
                return Qt.size(side, side)
            }
            fillMode: Image.PreserveAspectCrop
            cache: false
            smooth: true
        }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: ORUVENColors.at(ORUVENColors.canvas, 0.25) }
            GradientStop { position: 0.5; color: ORUVENColors.at(ORUVENColors.canvas, 0.52) }
            GradientStop { position: 1.0; color: ORUVENColors.at(ORUVENColors.canvas, 0.1) }
        }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: ORUVENColors.at(ORUVENColors.canvas, 0.08) }
            GradientStop { position: 1.0; color: ORUVENColors.at(ORUVENColors.canvas, 0.72) }
        }
    }

    ORUVENAmbientField {
        anchors.fill: parent
        opacity: 0.55
    }
}
