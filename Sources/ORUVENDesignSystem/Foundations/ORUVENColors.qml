pragma Singleton
import QtQuick

// The dark palette. Every colour is sRGB; only `hairline` is translucent.
QtObject {
    id: colors

    readonly property color canvas: Qt.rgba(0.018, 0.019, 0.022, 1)
    readonly property color textPrimary: Qt.rgba(0.93, 0.91, 0.86, 1)
    readonly property color accent: Qt.rgba(1.0, 0.34, 0.1, 1)
    readonly property color elevatedSurface: Qt.rgba(0.075, 0.074, 0.08, 1)
    // textPrimary with its opacity multiplied by 0.1, not a separate grey.
    readonly property color hairline: at(textPrimary, 0.1)
    readonly property color signalTeal: Qt.rgba(0.12, 0.84, 0.82, 1)
    readonly property color accentSecondary: Qt.rgba(0.54, 0.38, 0.9, 1)
    readonly property color textSecondary: Qt.rgba(0.53, 0.53, 0.52, 1)
    readonly property color cardBackground: Qt.rgba(0.048, 0.049, 0.055, 1)
    readonly property color success: Qt.rgba(0.39, 0.87, 0.57, 1)
    readonly property color warning: Qt.rgba(1.0, 0.7, 0.28, 1)
    readonly property color danger: Qt.rgba(1.0, 0.39, 0.48, 1)
    readonly property color sidebar: Qt.rgba(0.026, 0.027, 0.031, 1)
    readonly property color creative: Qt.rgba(0.82, 0.32, 0.94, 1)
    readonly property color info: accentSecondary
    readonly property color surface: cardBackground

    // Linear gradient from accent (top-leading corner) to accentSecondary
    // (bottom-trailing corner) of whatever it fills. Points are unit points of
    // the filled rectangle in a left-to-right layout; ORUVENAccentGradientFill
    // draws it (and mirrors it in a right-to-left layout).
    readonly property var accentGradient: ({
        "stops": [ { "position": 0.0, "color": colors.accent },
                   { "position": 1.0, "color": colors.accentSecondary } ],
        "startPoint": Qt.point(0, 0),
        "endPoint": Qt.point(1, 1)
    })

    // "X at p": the colour X with its opacity multiplied by p.
    function at(c, p) {
        return Qt.rgba(c.r, c.g, c.b, c.a * p)
    }

    // The colour c at saturation factor s (1 unchanged, 0 grey), with the
    // luminance weights of the usual saturation colour matrix.
    function saturated(c, s) {
        var r = c.r, g = c.g, b = c.b
        var nr = (0.2126 + 0.7874 * s) * r + (0.7152 - 0.7152 * s) * g + (0.0722 - 0.0722 * s) * b
        var ng = (0.2126 - 0.2126 * s) * r + (0.7152 + 0.2848 * s) * g + (0.0722 - 0.0722 * s) * b
        var nb = (0.2126 - 0.2126 * s) * r + (0.7152 - 0.7152 * s) * g + (0.0722 + 0.9278 * s) * b
        return Qt.rgba(Math.min(1, Math.max(0, nr)), Math.min(1, Math.max(0, ng)),
                       Math.min(1, Math.max(0, nb)), c.a)
    }
}
