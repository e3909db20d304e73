pragma Singleton
import QtQuick

// Spacing and corner radii, in points (one point is one logical pixel).
QtObject {
    readonly property real compact: 6
    readonly property real small: 10
    readonly property real regular: 16
    readonly property real large: 24
    readonly property real extraLarge: 32
    readonly property real smallRadius: 8
    readonly property real radius: 14
    readonly property real largeRadius: 22
}
