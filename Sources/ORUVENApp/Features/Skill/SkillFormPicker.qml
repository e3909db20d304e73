import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem

// A picker of the skill forms over a list of {value, label} choices; `value`
// is the chosen one's value, `chosen(value)` reports the user's choice.
ComboBox {
    id: picker

    property var choices: []
    property string value: ""
    property string accessibleLabel: ""
    signal chosen(string value)

    model: choices
    textRole: "label"
    valueRole: "value"
    currentIndex: {
        for (var i = 0; i < choices.length; ++i) {
            if (choices[i].value === value)
                return i
        }
        return -1
    }
    onActivated: function(index) { picker.chosen(choices[index].value) }

    font: ORUVENTypography.body
    leftPadding: 10
    rightPadding: 30
    Accessible.name: accessibleLabel
    Accessible.description: displayText

    contentItem: Text {
        text: picker.displayText
        textFormat: Text.PlainText
        font: picker.font
        color: ORUVENColors.textPrimary
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        leftPadding: picker.leftPadding
        rightPadding: picker.rightPadding
    }
    indicator: ORUVENSymbol {
        x: picker.width - width - 10
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron.down"
        pointSize: 10
        weight: Font.Bold
        color: ORUVENColors.textSecondary
    }
    background: Rectangle {
        implicitWidth: 160
        implicitHeight: 32
        radius: 6
        color: picker.down ? ORUVENColors.cardBackground : ORUVENColors.elevatedSurface
        border.width: picker.visualFocus ? 1.5 : 1
        border.color: picker.visualFocus ? ORUVENColors.accent : ORUVENColors.hairline
    }
    delegate: ItemDelegate {
        id: row
        required property var modelData
        required property int index
        width: picker.width
        text: row.modelData.label
        highlighted: picker.highlightedIndex === index
        Accessible.name: text
        Accessible.selected: picker.currentIndex === index
        contentItem: Text {
            text: row.text
            textFormat: Text.PlainText
            font: picker.font
            color: ORUVENColors.textPrimary
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: row.highlighted ? ORUVENColors.at(ORUVENColors.accent, 0.25) : "transparent"
        }
    }
    popup.background: Rectangle {
        color: ORUVENColors.elevatedSurface
        radius: 6
        border.width: 1
        border.color: ORUVENColors.hairline
    }
}
