import QtQuick
import QtTest
import ORUVENDesignSystem

Rectangle {
    id: host
    width: 400
    height: 300
    color: ORUVENColors.canvas

    property int clicks: 0

    // What lies beneath the field.
    MouseArea {
        id: beneath
        anchors.fill: parent
        onClicked: host.clicks++
    }

    Component { id: fieldComponent; ORUVENAmbientField { anchors.fill: parent } }

    TestCase {
        name: "AmbientField"
        when: windowShown

        // Scene-graph textures of destroyed items go by deferred deletion: let it run.
        function cleanupTestCase() { wait(50) }

        function test_clicksReachTheViewBeneath() {
            var field = createTemporaryObject(fieldComponent, host)
            compare(field.width, host.width)
            compare(field.height, host.height)
            compare(field.Accessible.ignored, true)
            waitForRendering(field)
            host.clicks = 0
            mouseClick(host, 200, 150)
            mouseClick(host, 0, 0)
            compare(host.clicks, 2)
        }

        function test_sameSizeGivesTheSamePicture() {
            var first = createTemporaryObject(fieldComponent, host)
            waitForRendering(first)
            var a = grabImage(first)
            first.destroy()
            wait(0)
            var second = createTemporaryObject(fieldComponent, host)
            waitForRendering(second)
            var b = grabImage(second)
            verify(a.equals(b), "deterministic")
            // Dot 0 sits on the top edge at 0.0175 of the width, in accent at 0.24.
            var dot = b.pixel(Math.round(0.0175 * 400), 0)
            verify(dot.r > dot.b + 0.02, "accent dot " + dot)
        }
    }
}
