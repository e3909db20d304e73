import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// One category in the manager's list: its glowing dot, name and count.
AbstractButton {
    id: row

    required property string name
    required property color dotColor
    required property int count
    property bool selected: false
    property string accessibilityLabel: name

    implicitHeight: 44
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: accessibilityLabel
    Accessible.selectable: true
    Accessible.selected: selected

    background: Item {
        ORUVENShapeItem {
            objectName: "rowBackground"
            anchors.fill: parent
            kind: ORUVENShapeItem.ContinuousRect
            radius: 8
            fillColor: row.selected ? ORUVENColors.at(row.dotColor, 0.1) : "transparent"
            strokeColor: row.selected ? ORUVENColors.at(row.dotColor, 0.45) : "transparent"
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
        GlowDot {
            objectName: "rowDot"
            Layout.leftMargin: 12
            diameter: 10
            color: row.dotColor
            glowOpacity: 0.7
            glowRadius: row.selected ? 6 : 2
        }
        Text {
            objectName: "rowName"
            Layout.fillWidth: true
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: ORUVENTypography.display(14, Font.Medium)
            color: row.selected ? ORUVENColors.textPrimary : ORUVENColors.textSecondary
            Accessible.ignored: true
        }
        ORUVENDigits {
            objectName: "rowCount"
            Layout.rightMargin: 12
            text: ORUVENNumbers.count(row.count)
            textFormat: Text.PlainText
            font: ORUVENTypography.caption
            color: ORUVENColors.textSecondary
            Accessible.ignored: true
        }
    }
}
