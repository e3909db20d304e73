import QtQuick
import QtQuick.Window
import ORUVENDesignSystem

// A system symbol drawn from the bundled icon set, recoloured. An unknown name
// draws nothing and keeps its box. Decorative: hidden from accessibility.
Item {
    id: root

    property string name
    property color color: ORUVENColors.textPrimary
    // Font weight the symbol is set in (Font.Light .. Font.Bold).
    property int weight: Font.Normal
    // Font size the symbol stands beside; gives the box when `size` is not set.
    property real pointSize: 13
    // Side of the square box.
    property real size: Math.round(pointSize * 1.3)

    readonly property bool known: ORUVENSymbols.has(name)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Image {
        id: image
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        visible: root.known
        source: root.known ? ORUVENSymbols.source(root.name, root.color, root.weight) : ""
        sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio), Math.ceil(width * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectFit
        smooth: true
        asynchronous: false
        // Each colour is a new picture (the button animates its colours):
        // keep them with the item, not in the shared pixmap cache.
        cache: false
    }
}
