import QtQuick
import QtQuick.Controls.Basic
import ORUVENApp

// The help text of a rail item, shown just beyond the rail's trailing edge
// rather than over the neighbouring items.
ToolTip {
    id: tip

    // The rail whose trailing edge the tooltip stands beside.
    required property Item railItem
    // Whether the pointer rests on the item.
    property bool hovered: false

    visible: hovered && text.length > 0
    delay: 600
    y: parent ? (parent.height - height) / 2 : 0
    onAboutToShow: {
        if (parent && railItem)
            x = parent.mapFromItem(railItem, railItem.width + 8, 0).x
    }
}
