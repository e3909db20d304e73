import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Shapes
import ORUVENDesignSystem
import ORUVENApp

// The category manager: the list of categories beside the editor of the one
// selected (or of a new one), under a header with "Nouvelle" and "Fermer".
// Its view state lives in its controller, made anew with each view.
FocusScope {
    id: view
    objectName: "categoryManager"

    required property AppModel model
    property bool reduceMotion: ORUVENReduceMotion.enabled
    // Closes the sheet.
    property var dismiss: function() {}

    readonly property alias manager: controller
    readonly property alias editor: editorPanel
    readonly property alias list: categoryList
    readonly property alias deleteAlert: alert

    implicitWidth: 720
    implicitHeight: 480
    width: 720
    height: 480

    CategoryManagerController {
        id: controller
        model: view.model
    }

    // Return, wherever the focus is in the sheet, unless a focused button
    // takes it: the save button.
    Keys.onReturnPressed: editorPanel.submit()
    Keys.onEnterPressed: editorPanel.submit()

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: ORUVENColors.canvas
    }

    ColumnLayout {
        id: frame
        objectName: "managerFrame"
        anchors.fill: parent
        spacing: 0

        // --- Header --------------------------------------------------------------
        RowLayout {
            objectName: "managerHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: 72
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            spacing: 14

            ORUVENMark {
                size: 36
                isActive: true
            }
            Text {
                objectName: "managerTitle"
                text: "Catégories"
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font: ORUVENTypography.display(22, Font.DemiBold)
                color: ORUVENColors.textPrimary
            }
            Item { Layout.fillWidth: true }
            ORUVENActionButtonStyle {
                objectName: "newButton"
                tone: "quiet"
                focusPolicy: Qt.TabFocus
                symbol: "plus"
                text: "Nouvelle"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: controller.beginCreation()
            }
            Button {
                id: closeButton
                objectName: "closeButton"
                text: "Fermer"
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: view.dismiss()
                contentItem: Text {
                    text: closeButton.text
                    textFormat: Text.PlainText
                    font: ORUVENTypography.textStyle("body", Font.Medium)
                    color: ORUVENColors.textPrimary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitWidth: 80
                    implicitHeight: 30
                    radius: 7
                    color: closeButton.down ? Qt.darker(ORUVENColors.cardBackground, 1.2) : ORUVENColors.cardBackground
                    border.width: closeButton.visualFocus ? 1.5 : 1
                    border.color: closeButton.visualFocus ? ORUVENColors.at(ORUVENColors.textPrimary, 0.7) : ORUVENColors.hairline
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ORUVENColors.hairline
        }

        // --- Body ----------------------------------------------------------------
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                Layout.preferredWidth: 250
                Layout.fillHeight: true

                // The sidebar colour, its bottom-leading corner following the
                // sheet's rounded one.
                Shape {
                    id: listBackground
                    anchors.fill: parent
                    ShapePath {
                        fillColor: ORUVENColors.at(ORUVENColors.sidebar, 0.82)
                        strokeWidth: -1
                        strokeColor: "transparent"
                        startX: 0; startY: 0
                        PathLine { x: listBackground.width; y: 0 }
                        PathLine { x: listBackground.width; y: listBackground.height }
                        PathLine { x: 12; y: listBackground.height }
                        PathArc { x: 0; y: listBackground.height - 12; radiusX: 12; radiusY: 12 }
                        PathLine { x: 0; y: 0 }
                    }
                }

                ListView {
                    id: categoryList
                    objectName: "categoryList"
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 6
                    clip: true
                    model: controller.rows
                    activeFocusOnTab: false
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                    delegate: CategoryManagerRow {
                        required property string categoryId
                        required property color color
                        required property int skillCount
                        required accessibilityLabel
                        objectName: "managerRow_" + categoryId
                        width: ListView.view.width
                        dotColor: color
                        count: skillCount
                        selected: controller.selectedID === categoryId
                        onClicked: controller.select(categoryId)
                    }
                }
            }

            Rectangle {
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                color: ORUVENColors.hairline
            }

            CategoryEditor {
                id: editorPanel
                objectName: "categoryEditor"
                manager: controller
                model: view.model
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 26
            }
        }
    }

    CategoryDeleteAlert {
        id: alert
        manager: controller
    }

    // The sheet around the manager plays the entrance.
    Component.onCompleted: controller.appear()
}
