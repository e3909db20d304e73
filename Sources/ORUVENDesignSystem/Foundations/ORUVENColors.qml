pragma Singleton
import QtQuick

QtObject {
    readonly property color canvas: Qt.rgba(0.018, 0.019, 0.022, 1)
    readonly property color textPrimary: Qt.rgba(0.93, 0.91, 0.86, 1)
}
