import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import ORUVENDesignSystem

// A modal sheet centred over the window: a panel with 12-point corners and a
// hairline border over the dimmed window. It arrives whole: panel, border,
// content and dimming fade in together while the panel rises 12 points into
// place, on the reveal curve; under reduced motion it shows at once, in place.
// Escape closes it.
Popup {
    id: sheet

    property color surfaceColor: ORUVENColors.canvas
    property bool reduceMotion: ORUVENReduceMotion.enabled
    // How far below its place the panel stands; 12 when it starts to arrive.
    property real rise: 0
    readonly property alias arrival: arrival

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0

    // The panel and its content move together by `rise` (the popup's own
    // position stays centred).
    property Translate contentRise: Translate { y: sheet.rise }
    onContentItemChanged: if (contentItem) contentItem.transform = [contentRise]
    Component.onCompleted: if (contentItem) contentItem.transform = [contentRise]

    background: Rectangle {
        transform: Translate { y: sheet.rise }
        color: sheet.surfaceColor
        radius: 12
        border.width: 1
        border.color: ORUVENColors.hairline
    }
    // The dimming fades in with the sheet, on the same curve (the popup sets
    // the dimmer's opacity to 1 when it shows, through this Behavior), and
    // goes at once with the sheet.
    T.Overlay.modal: Rectangle {
        objectName: "sheetDimmer"
        color: Qt.rgba(0, 0, 0, 0.45)
        Behavior on opacity {
            id: dimming
            NumberAnimation {
                duration: dimming.targetValue > 0 && !sheet.reduceMotion ? ORUVENMotion.reveal.duration : 0
                easing.type: Easing.Bezier
                easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
            }
        }
    }

    enter: Transition {
        id: arrival
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: sheet.reduceMotion ? 0 : ORUVENMotion.reveal.duration
            easing.type: Easing.Bezier
            easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
        }
        NumberAnimation {
            property: "rise"
            from: sheet.reduceMotion ? 0 : 12
            to: 0
            duration: sheet.reduceMotion ? 0 : ORUVENMotion.reveal.duration
            easing.type: Easing.Bezier
            easing.bezierCurve: ORUVENMotion.reveal.bezierCurve
        }
    }
}
