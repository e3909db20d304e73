pragma Singleton
import QtQuick
import ORUVENDesignSystem

// The five semantic tones, by their case names, and the colour each stands for.
QtObject {
    readonly property var cases: ["neutral", "info", "success", "warning", "danger"]

    function color(tone) {
        switch (tone) {
        case "info": return ORUVENColors.accentSecondary
        case "success": return ORUVENColors.success
        case "warning": return ORUVENColors.warning
        case "danger": return ORUVENColors.danger
        default: return ORUVENColors.textSecondary
        }
    }
}
