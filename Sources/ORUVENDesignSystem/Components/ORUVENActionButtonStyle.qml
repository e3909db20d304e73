import QtQuick
import QtQuick.Templates as T
import ORUVENDesignSystem

// The call-to-action button: a solid accent block ("primary") or a dark quiet
// block ("quiet") with three chamfered corners, its label in Oxanium 13
// semibold. Pressed and enabled looks animate with ORUVENMotion.quick, whatever
// the reduce-motion setting.
T.Button {
    id: control

    // "primary" or "quiet".
    property string tone: "primary"
    // Symbol shown before the text (or alone); empty for none.
    property string symbol: ""
    // Side of the square frame of a symbol-only label (0: the symbol's own box).
    property real symbolFrame: 0
    // Help text of a symbol-only button; also its accessibility label.
    property string help: ""

    readonly property bool isQuiet: tone === "quiet"
    readonly property color baseForeground: isQuiet ? ORUVENColors.textPrimary : ORUVENColors.canvas
    readonly property color baseFill: isQuiet ? ORUVENColors.elevatedSurface : ORUVENColors.accent
    readonly property color baseBorder: isQuiet ? ORUVENColors.hairline : ORUVENColors.at(ORUVENColors.accent, 0.8)

    // Animated look.
    property real pressScale: down ? 0.97 : 1
    property real saturation: enabled ? 1 : 0.25
    property real lookOpacity: !enabled ? 0.42 : (down ? 0.82 : 1)
    Behavior on pressScale { NumberAnimation { duration: ORUVENMotion.quick.duration; easing.type: Easing.Bezier; easing.bezierCurve: ORUVENMotion.quick.bezierCurve } }
    Behavior on saturation { NumberAnimation { duration: ORUVENMotion.quick.duration; easing.type: Easing.Bezier; easing.bezierCurve: ORUVENMotion.quick.bezierCurve } }
    Behavior on lookOpacity { NumberAnimation { duration: ORUVENMotion.quick.duration; easing.type: Easing.Bezier; easing.bezierCurve: ORUVENMotion.quick.bezierCurve } }

    readonly property color foregroundColor: ORUVENColors.saturated(baseForeground, saturation)
    readonly property color fillColor: ORUVENColors.saturated(baseFill, saturation)
    readonly property color borderColor: ORUVENColors.saturated(baseBorder, saturation)

    scale: pressScale
    opacity: lookOpacity
    transformOrigin: Item.Center

    font: ORUVENTypography.display(13, Font.DemiBold)
    leftPadding: 16
    rightPadding: 16
    topPadding: 0
    bottomPadding: 0
    spacing: 6
    focusPolicy: Qt.StrongFocus

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(38, implicitContentHeight + topPadding + bottomPadding)

    Accessible.role: Accessible.Button
    Accessible.name: text.length > 0 ? text : help
    Accessible.description: help

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: control.text.length > 0 && control.symbol.length > 0 ? control.spacing : 0
            Item {
                visible: control.symbol.length > 0
                width: visible ? (control.symbolFrame > 0 ? control.symbolFrame : symbolItem.implicitWidth) : 0
                height: visible ? (control.symbolFrame > 0 ? control.symbolFrame : symbolItem.implicitHeight) : 0
                anchors.verticalCenter: parent.verticalCenter
                ORUVENSymbol {
                    id: symbolItem
                    anchors.centerIn: parent
                    name: control.symbol
                    pointSize: 13
                    weight: Font.DemiBold
                    color: control.foregroundColor
                }
            }
            Text {
                visible: control.text.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: control.foregroundColor
                Accessible.ignored: true
            }
        }
    }

    background: Item {
        implicitHeight: 38
        // Keyboard focus: a thin outline of the same shape just outside.
        ORUVENShapeItem {
            visible: control.visualFocus
            anchors.fill: parent
            anchors.margins: -4
            margin: 1
            kind: ORUVENShapeItem.Chamfer
            radius: 8
            strokeColor: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
            strokeWidth: 1.5
        }
        ORUVENShapeItem {
            anchors.fill: parent
            anchors.margins: -1
            margin: 1
            kind: ORUVENShapeItem.Chamfer
            radius: 7
            fillColor: control.fillColor
            strokeColor: control.borderColor
            strokeWidth: 1
        }
    }
}
