import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// The one window: dark whatever the desktop's setting, its content the root
// view of the window's model.
ApplicationWindow {
    id: window

    required property AppModel appModel

    // Opens at 1080 by 720 points, or at the screen's available size where
    // that is smaller; never smaller than every screen's layout needs.
    readonly property size availableSize: Qt.size(Screen.desktopAvailableWidth, Screen.desktopAvailableHeight)
    readonly property size initialSize: WindowSizing.initialSize(availableSize)
    readonly property size smallestSize: WindowSizing.minimumSize(availableSize)

    width: initialSize.width
    height: initialSize.height
    minimumWidth: smallestSize.width
    minimumHeight: smallestSize.height
    visible: true
    title: "ORUVEN"
    color: ORUVENColors.canvas

    palette.window: ORUVENColors.canvas
    palette.windowText: ORUVENColors.textPrimary
    palette.base: ORUVENColors.cardBackground
    palette.alternateBase: ORUVENColors.elevatedSurface
    palette.text: ORUVENColors.textPrimary
    palette.button: ORUVENColors.elevatedSurface
    palette.buttonText: ORUVENColors.textPrimary
    palette.brightText: ORUVENColors.textPrimary
    palette.placeholderText: ORUVENColors.textSecondary
    palette.highlight: ORUVENColors.accent
    palette.highlightedText: ORUVENColors.canvas
    palette.toolTipBase: ORUVENColors.elevatedSurface
    palette.toolTipText: ORUVENColors.textPrimary
    palette.mid: ORUVENColors.elevatedSurface
    palette.dark: ORUVENColors.sidebar
    palette.light: ORUVENColors.elevatedSurface

    RootView {
        anchors.fill: parent
        model: window.appModel
    }
}
