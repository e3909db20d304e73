import QtQuick
import ORUVENDesignSystem

// The caption above a control of the new-skill form.
Text {
    textFormat: Text.PlainText
    font: ORUVENTypography.textStyle("caption", Font.DemiBold)
    color: ORUVENColors.textSecondary
}
