import QtQuick
import ORUVENDesignSystem

// Four partial rings turning around a core, in a square of `size` points.
// Moves only while `animates` is true and reduce motion is off, redrawn at
// most 30 times a second from the wall clock; otherwise one still picture at
// t = 0. Decorative.
Item {
    id: glyph

    property real size: 140
    // Lights the nucleus in the accent colour.
    property bool active: true
    property bool animates: false
    property bool reduceMotion: ORUVENReduceMotion.enabled

    readonly property bool moving: animates && !reduceMotion
    // Seconds since 1 January 2001 00:00:00 UTC of the last drawn frame; 0 when still.
    readonly property double time: moving ? clockTime : 0
    readonly property alias timelineRunning: timeline.running

    property double clockTime: 0
    property double nextDue: 0

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    readonly property double referenceEpochSeconds: 978307200

    function wallTime() {
        return Date.now() / 1000 - referenceEpochSeconds
    }

    onMovingChanged: if (moving) { clockTime = wallTime(); nextDue = Date.now() + 1000 / 30 }

    FrameAnimation {
        id: timeline
        running: glyph.moving && glyph.visible
        onTriggered: {
            var now = Date.now()
            // Half a display frame of tolerance; the due time advances by a
            // whole interval so that the rate never exceeds 30 a second.
            if (now < glyph.nextDue - 4)
                return
            glyph.nextDue += 1000 / 30
            if (glyph.nextDue < now - 1000 / 30)
                glyph.nextDue = now + 1000 / 30
            glyph.clockTime = now / 1000 - glyph.referenceEpochSeconds
        }
    }

    ORUVENOrbitalGlyphPainter {
        id: painter
        objectName: "glyphPainter"
        anchors.fill: parent
        anchors.margins: -2
        margin: 2
        active: glyph.active
        moving: glyph.moving
        time: glyph.time
    }
}
