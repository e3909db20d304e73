import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// The confirmation banner of one text: a glowing dot and the text, on a capsule.
// A new text while the banner is shown cross-fades with the old one and the
// capsule's width follows, over `duration` milliseconds with the standard
// curve; with a duration of 0, or while `animatesChanges` is false (the
// banner is arriving), the new text stands at once.
Rectangle {
    id: banner
    objectName: "transientSignal"

    property string text
    property int duration: 0
    property bool animatesChanges: false
    // The text being replaced, while it fades out.
    readonly property alias previousText: previous.text
    readonly property alias textChange: change

    implicitWidth: row.implicitWidth + 28
    implicitHeight: 34
    width: implicitWidth
    height: 34
    radius: 17
    color: ORUVENColors.at(ORUVENColors.elevatedSurface, 0.94)
    border.width: 1
    border.color: ORUVENColors.at(ORUVENColors.textPrimary, 0.1)

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8

        GlowDot {
            anchors.verticalCenter: parent.verticalCenter
            color: ORUVENColors.success
            glowOpacity: 0.6
            glowRadius: 4
        }

        Item {
            id: textBox
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: current.implicitWidth
            height: current.implicitHeight
            clip: change.running

            Text {
                id: previous
                objectName: "previousTransientText"
                anchors.centerIn: parent
                opacity: 0
                textFormat: Text.PlainText
                font: current.font
                color: ORUVENColors.textPrimary
                Accessible.ignored: true
            }
            Text {
                id: current
                objectName: "transientText"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font: ORUVENTypography.display(11, Font.Medium)
                color: ORUVENColors.textPrimary
                Accessible.ignored: true
            }
        }
    }

    ParallelAnimation {
        id: change
        NumberAnimation {
            target: previous; property: "opacity"; from: 1; to: 0
            duration: banner.duration; easing.type: Easing.Bezier
            easing.bezierCurve: ORUVENMotion.standard.bezierCurve
        }
        NumberAnimation {
            target: current; property: "opacity"; from: 0; to: 1
            duration: banner.duration; easing.type: Easing.Bezier
            easing.bezierCurve: ORUVENMotion.standard.bezierCurve
        }
        NumberAnimation {
            id: widthChange
            target: textBox; property: "implicitWidth"
            duration: banner.duration; easing.type: Easing.Bezier
            easing.bezierCurve: ORUVENMotion.standard.bezierCurve
        }
        // Then the width follows the text again.
        onFinished: {
            previous.text = ""
            textBox.implicitWidth = Qt.binding(function() { return current.implicitWidth })
        }
    }

    function showText() {
        var old = current.text
        var oldWidth = textBox.implicitWidth
        change.stop()
        current.text = text
        if (animatesChanges && duration > 0 && old !== "" && old !== text) {
            previous.text = old
            widthChange.from = oldWidth
            widthChange.to = current.implicitWidth
            change.start()
        } else {
            previous.text = ""
            previous.opacity = 0
            current.opacity = 1
            textBox.implicitWidth = Qt.binding(function() { return current.implicitWidth })
        }
    }

    onTextChanged: showText()
    Component.onCompleted: showText()
}
