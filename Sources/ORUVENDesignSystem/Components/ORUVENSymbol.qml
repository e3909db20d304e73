import QtQuick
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

    ORUVENSymbolPicture {
        id: picture
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        visible: root.known
        name: root.name
        color: root.color
        weight: root.weight
    }
}
