import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem

// The dark menu of the library's header and selection bar.
Menu {
    padding: 6
    background: Rectangle {
        implicitWidth: 180
        color: ORUVENColors.elevatedSurface
        radius: 8
        border.width: 1
        border.color: ORUVENColors.hairline
    }
}
