import QtQuick
import ORUVENDesignSystem

// Full-size panel standing in for content that cannot be shown: kind "empty",
// "error" or "loading". The button appears only with both an action title and
// an action.
Item {
    id: stateView

    // "empty", "error" or "loading".
    property string kind: "empty"
    property string title
    property string message
    // Name of a system symbol; not shown for the loading kind.
    property string systemImage
    // Optional text; undefined (absent) means no button.
    property var actionTitle: undefined
    // Optional function without arguments; undefined (absent) means no button.
    property var action: undefined

    readonly property color tint: kind === "error" ? ORUVENColors.danger : ORUVENColors.accent
    readonly property bool showsAction: actionTitle !== undefined && actionTitle !== null
                                        && typeof action === "function"

    // The message's own width on one line, at most 420.
    readonly property real naturalMessageWidth: Math.min(Math.ceil(messageMetrics.advanceWidth) + 1, 420)
    // From the natural widths, not from the laid-out message (whose width
    // follows the panel's): an unsized panel keeps its message up to 420 wide.
    implicitWidth: Math.max(emblem.width, titleText.implicitWidth, naturalMessageWidth,
                            showsAction ? actionButton.implicitWidth : 0) + 64
    implicitHeight: column.implicitHeight + 64

    Accessible.role: Accessible.Pane

    // Width the texts may take within the panel's padding.
    readonly property real availableWidth: Math.max(0, width - 64)

    TextMetrics { id: messageMetrics; text: messageText.text; font: messageText.font }

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 16

        Item {
            id: emblem
            anchors.horizontalCenter: parent.horizontalCenter
            width: 74
            height: 74
            ORUVENShapeItem {
                anchors.fill: parent
                anchors.margins: -1
                margin: 1
                kind: ORUVENShapeItem.Ellipse
                strokeColor: ORUVENColors.at(stateView.tint, 0.18)
                strokeWidth: 1
            }
            ORUVENShapeItem {
                anchors.centerIn: parent
                width: 58
                height: 58
                kind: ORUVENShapeItem.Ellipse
                fillColor: ORUVENColors.at(stateView.tint, 0.08)
            }
            ORUVENProgressSpinner {
                id: spinner
                objectName: "stateViewSpinner"
                anchors.centerIn: parent
                visible: stateView.kind === "loading"
                color: ORUVENColors.accent
                Accessible.name: stateView.title
            }
            ORUVENSymbol {
                id: symbol
                objectName: "stateViewSymbol"
                anchors.centerIn: parent
                visible: stateView.kind !== "loading"
                name: stateView.systemImage
                pointSize: 24
                weight: Font.Medium
                color: stateView.tint
            }
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Text {
                id: titleText
                anchors.horizontalCenter: parent.horizontalCenter
                text: stateView.title
                textFormat: Text.PlainText
                font: ORUVENTypography.display(20, Font.DemiBold)
                color: ORUVENColors.textPrimary
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: messageText
                objectName: "stateViewMessage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(stateView.naturalMessageWidth, stateView.availableWidth)
                text: stateView.message
                textFormat: Text.PlainText
                font: ORUVENTypography.callout
                color: ORUVENColors.textSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        ORUVENProminentButton {
            id: actionButton
            objectName: "stateViewAction"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: stateView.showsAction
            text: stateView.showsAction ? String(stateView.actionTitle) : ""
            tint: ORUVENColors.accent
            onClicked: if (stateView.showsAction) stateView.action()
        }
    }
}
