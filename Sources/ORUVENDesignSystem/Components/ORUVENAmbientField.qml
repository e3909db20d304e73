import QtQuick
import ORUVENDesignSystem

// The faint technical backdrop: grid, dashed traces, two glows and signal
// dots, deterministic for a size. Fill it into the space it should cover; it
// lets pointer events through and is hidden from accessibility.
Item {
    id: field
    Accessible.ignored: true
    enabled: false

    ORUVENAmbientFieldPainter {
        anchors.fill: parent
    }
}
