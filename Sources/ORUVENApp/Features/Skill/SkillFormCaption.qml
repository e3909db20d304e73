import QtQuick
import ORUVENDesignSystem

// The caption above a control of the new-skill form.
Text {
    textFormat: Text.PlainText
    // Its control's accessible name says it.
    Accessible.ignored: true
    font: ORUVENTypography.textStyle("caption", Font.DemiBold)
    color: ORUVENColors.textSecondary
}
