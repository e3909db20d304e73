import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// One row of the category rail: its colour mark, name and count. A category
// row (not "Toutes") takes dropped skill cards; the rail decides what a drag
// and a drop do through the three handlers.
AbstractButton {
    id: row

    required property bool isAll
    required property string categoryId
    required property string name
    required property color rowColor
    required property int count
    property string accessibilityLabel: name
    property bool selected: false
    property bool isDropTarget: false
    property bool reduceMotion: false

    // Called with the row's id (undefined for "Toutes") when a drag enters or
    // leaves it, and with the dropped texts on a drop; true takes the drop.
    property var enterHandler: function(id) {}
    property var leaveHandler: function(id) {}
    property var dropHandler: function(id, texts) { return false }
    readonly property var rowID: isAll ? undefined : categoryId

    readonly property alias dropArea: drops
    readonly property int quickDuration: reduceMotion ? 0 : ORUVENMotion.quick.duration
    readonly property real fillOpacity: isDropTarget ? 0.16 : (selected ? 0.09 : 0)
    readonly property real outlineOpacity: isDropTarget ? 0.85 : 0
    readonly property real markHeight: selected || isDropTarget ? 24 : 12
    readonly property real markGlow: isDropTarget ? 0.9 : 0.35

    implicitHeight: 42
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: accessibilityLabel

    // The look follows the drop-target flag and the selection with the quick curve.
    property real shownFill: fillOpacity
    property real shownOutline: outlineOpacity
    property real shownMarkHeight: markHeight
    property real shownGlow: markGlow
    Behavior on shownFill { NumberAnimation { duration: row.quickDuration; easing.type: Easing.Bezier; easing.bezierCurve: ORUVENMotion.quick.bezierCurve } }
    Behavior on shownOutline { NumberAnimation { duration: row.quickDuration; easing.type: Easing.Bezier; easing.bezierCurve: ORUVENMotion.quick.bezierCurve } }
    Behavior on shownMarkHeight { NumberAnimation { duration: row.quickDuration; easing.type: Easing.Bezier; easing.bezierCurve: ORUVENMotion.quick.bezierCurve } }
    Behavior on shownGlow { NumberAnimation { duration: row.quickDuration; easing.type: Easing.Bezier; easing.bezierCurve: ORUVENMotion.quick.bezierCurve } }

    background: Item {
        ORUVENShapeItem {
            objectName: "rowBackground"
            anchors.fill: parent
            kind: ORUVENShapeItem.ContinuousRect
            radius: 8
            fillColor: ORUVENColors.at(row.rowColor, row.shownFill)
            strokeColor: ORUVENColors.at(row.rowColor, row.shownOutline)
            strokeWidth: 1
        }
        // Keyboard focus: the design system's outline just outside.
        ORUVENShapeItem {
            visible: row.visualFocus
            anchors.fill: parent
            anchors.margins: -3
            kind: ORUVENShapeItem.ContinuousRect
            radius: 10
            strokeColor: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
            strokeWidth: 1.5
        }
    }

    contentItem: RowLayout {
        spacing: 10

        Item {
            objectName: "rowMark"
            Layout.leftMargin: 10
            implicitWidth: 3
            implicitHeight: 24
            // The glow: widening layers of the row colour, fading outwards.
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    readonly property real spread: (index + 1) * 2
                    anchors.centerIn: parent
                    width: 3 + 2 * spread
                    height: row.shownMarkHeight + 2 * spread
                    radius: width / 2
                    color: ORUVENColors.at(row.rowColor, row.shownGlow * 0.22 / (index + 1))
                }
            }
            Rectangle {
                objectName: "markCapsule"
                anchors.centerIn: parent
                width: 3
                height: row.shownMarkHeight
                radius: 1.5
                color: row.rowColor
            }
        }
        Text {
            objectName: "rowName"
            Layout.fillWidth: true
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: ORUVENTypography.display(13, row.selected ? Font.DemiBold : Font.Normal)
            color: row.selected ? ORUVENColors.textPrimary : ORUVENColors.textSecondary
            Accessible.ignored: true
        }
        ORUVENDigits {
            objectName: "rowCount"
            Layout.rightMargin: 10
            text: ORUVENNumbers.count(row.count)
            textFormat: Text.PlainText
            font: ORUVENTypography.caption2
            color: ORUVENColors.textSecondary
            Accessible.ignored: true
        }
    }

    DropArea {
        id: drops
        objectName: "rowDropArea"
        anchors.fill: parent
        keys: ["text/plain"]
        onEntered: function(drag) {
            // "Toutes" neither lights up nor takes a drop.
            if (row.isAll)
                drag.accepted = false
            row.enterHandler(row.rowID)
        }
        onExited: row.leaveHandler(row.rowID)
        onDropped: function(drop) {
            var texts = drop.hasText ? [drop.text] : []
            if (row.dropHandler(row.rowID, texts))
                drop.acceptProposedAction()
            else
                drop.accepted = false
        }
    }
}
