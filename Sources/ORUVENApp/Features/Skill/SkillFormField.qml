import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem

// A one-line text field of the skill forms: rounded border, placeholder in
// the secondary colour, an accent outline while it has the keyboard focus.
TextField {
    id: field

    property bool monospaced: false

    font: monospaced ? Qt.font({ "family": "monospace", "pixelSize": 13 })
                     : ORUVENTypography.body
    color: ORUVENColors.textPrimary
    placeholderTextColor: ORUVENColors.at(ORUVENColors.textSecondary, 0.8)
    selectionColor: ORUVENColors.at(ORUVENColors.accent, 0.45)
    selectedTextColor: ORUVENColors.textPrimary
    leftPadding: 10
    rightPadding: 10
    topPadding: 7
    bottomPadding: 7
    Accessible.name: placeholderText

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 32
        radius: 6
        color: ORUVENColors.at(ORUVENColors.canvas, 0.7)
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? ORUVENColors.accent : ORUVENColors.hairline
    }
}
