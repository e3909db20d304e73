import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem

ApplicationWindow {
    id: window
    width: 1080
    height: 720
    visible: true
    title: "ORUVEN"
    color: ORUVENColors.canvas
}
