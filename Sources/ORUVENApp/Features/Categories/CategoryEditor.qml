import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import QtQuick.Shapes
import ORUVENDesignSystem
import ORUVENApp

// The category manager's editor: the live preview, the name, the colour and
// the delete and save actions of the category being edited or created.
ColumnLayout {
    id: editor

    required property CategoryManagerController manager
    required property AppModel model

    readonly property bool busy: model.isWorking
    readonly property bool canSubmit: manager.canSave && !busy
    readonly property color draftColor: manager.draftColor
    readonly property alias nameField: nameInput
    readonly property alias saveButton: saveAction
    readonly property alias colorDialog: picker

    spacing: 24

    // The default action (Return): the save button, when it can be pressed.
    function submit() {
        if (canSubmit)
            manager.save()
    }

    // --- Preview -----------------------------------------------------------
    RowLayout {
        objectName: "preview"
        spacing: 16
        Accessible.ignored: true

        Item {
            implicitWidth: 72
            implicitHeight: 72
            // The soft halo: the draft colour at 0.12, blurred.
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeWidth: -1
                    strokeColor: "transparent"
                    fillGradient: RadialGradient {
                        centerX: 36; centerY: 36; focalX: 36; focalY: 36
                        centerRadius: 36; focalRadius: 0
                        GradientStop { position: 0; color: ORUVENColors.at(editor.draftColor, 0.12) }
                        GradientStop { position: 0.78; color: ORUVENColors.at(editor.draftColor, 0.1) }
                        GradientStop { position: 1; color: ORUVENColors.at(editor.draftColor, 0) }
                    }
                    PathAngleArc { centerX: 36; centerY: 36; radiusX: 36; radiusY: 36; startAngle: 0; sweepAngle: 360 }
                }
            }
            Rectangle {
                anchors.centerIn: parent
                width: 58
                height: 58
                radius: 29
                color: "transparent"
                border.width: 1
                border.color: ORUVENColors.at(editor.draftColor, 0.34)
            }
            GlowDot {
                anchors.centerIn: parent
                diameter: 0
                color: editor.draftColor
                glowOpacity: 0.8
                glowRadius: 12
                opacity: 0.5
            }
            ORUVENSymbol {
                objectName: "previewSymbol"
                anchors.centerIn: parent
                name: "square.grid.2x2"
                size: 23
                weight: Font.Medium
                color: editor.draftColor
            }
        }

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Text {
                objectName: "previewCaption"
                text: editor.manager.isCreating ? "NOUVELLE CATÉGORIE" : "CATÉGORIE"
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font.family: ORUVENTypography.brandFamily
                font.pixelSize: 10
                font.weight: Font.Bold
                font.letterSpacing: 1.5
                color: editor.draftColor
            }
            Text {
                objectName: "previewName"
                Layout.fillWidth: true
                text: editor.manager.previewName
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                elide: Text.ElideRight
                maximumLineCount: 1
                font: ORUVENTypography.display(24, Font.DemiBold)
                color: ORUVENColors.textPrimary
            }
        }
    }

    // --- Name ----------------------------------------------------------------
    ColumnLayout {
        spacing: 8
        Layout.fillWidth: true
        Text {
            text: "Nom"
            textFormat: Text.PlainText
            font: ORUVENTypography.textStyle("caption", Font.DemiBold)
            color: ORUVENColors.textSecondary
            Accessible.ignored: true
        }
        TextField {
            id: nameInput
            objectName: "nameField"
            Layout.fillWidth: true
            text: editor.manager.draftName
            onTextEdited: editor.manager.draftName = text
            placeholderText: "Ex. Recherche"
            placeholderTextColor: ORUVENColors.at(ORUVENColors.textSecondary, 0.8)
            font: ORUVENTypography.body
            color: ORUVENColors.textPrimary
            selectionColor: ORUVENColors.at(ORUVENColors.accent, 0.45)
            selectedTextColor: ORUVENColors.textPrimary
            Accessible.name: "Nom"
            Keys.onReturnPressed: function(event) { editor.submit(); event.accepted = true }
            Keys.onEnterPressed: function(event) { editor.submit(); event.accepted = true }
            background: Rectangle {
                implicitHeight: 30
                radius: 6
                color: ORUVENColors.at(ORUVENColors.cardBackground, 0.82)
                border.width: nameInput.activeFocus ? 1.5 : 1
                border.color: nameInput.activeFocus ? ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
                                                    : ORUVENColors.hairline
            }
        }
    }

    // --- Colour --------------------------------------------------------------
    ColumnLayout {
        spacing: 10
        Text {
            text: "Couleur"
            textFormat: Text.PlainText
            font: ORUVENTypography.textStyle("caption", Font.DemiBold)
            color: ORUVENColors.textSecondary
            Accessible.ignored: true
        }
        Row {
            objectName: "swatches"
            spacing: 10
            // Room for the rings outside the circles.
            topPadding: 5
            bottomPadding: 5
            leftPadding: 5
            Repeater {
                model: editor.manager.palette
                delegate: CategorySwatch {
                    required property string modelData
                    objectName: "swatch" + modelData
                    hex: modelData
                    swatchColor: editor.manager.colorOf(modelData)
                    chosen: editor.manager.colorHex === modelData
                    onClicked: editor.manager.chooseSwatch(modelData)
                }
            }
            // The free colour: a colour wheel that opens the picker.
            AbstractButton {
                id: pickerButton
                objectName: "pickerButton"
                width: 24
                height: 24
                focusPolicy: Qt.TabFocus
                hoverEnabled: true
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Accessible.role: Accessible.Button
                Accessible.name: "Choisir une autre couleur"
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "Choisir une autre couleur"
                onClicked: {
                    picker.selectedColor = editor.manager.draftColor
                    picker.open()
                }
                background: null
                contentItem: Item {
                    Shape {
                        anchors.fill: parent
                        ShapePath {
                            strokeWidth: -1
                            strokeColor: "transparent"
                            fillGradient: ConicalGradient {
                                centerX: 12; centerY: 12; angle: 90
                                GradientStop { position: 0.0; color: "#FF4040" }
                                GradientStop { position: 0.17; color: "#FFD040" }
                                GradientStop { position: 0.33; color: "#60E060" }
                                GradientStop { position: 0.5; color: "#40D0E0" }
                                GradientStop { position: 0.67; color: "#6060FF" }
                                GradientStop { position: 0.83; color: "#E050E0" }
                                GradientStop { position: 1.0; color: "#FF4040" }
                            }
                            PathAngleArc { centerX: 12; centerY: 12; radiusX: 12; radiusY: 12; startAngle: 0; sweepAngle: 360 }
                        }
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 12
                        height: 12
                        radius: 6
                        color: editor.draftColor
                        border.width: 1
                        border.color: ORUVENColors.canvas
                    }
                    Rectangle {
                        visible: pickerButton.visualFocus
                        anchors.centerIn: parent
                        width: 40
                        height: 40
                        radius: 20
                        color: "transparent"
                        border.width: 1.5
                        border.color: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
                    }
                }
            }
        }
    }

    ColorDialog {
        id: picker
        objectName: "colorPicker"
        title: "Choisir une autre couleur"
        onAccepted: editor.manager.draftColor = selectedColor
    }

    Item { Layout.fillHeight: true }

    // --- Actions -------------------------------------------------------------
    RowLayout {
        objectName: "actionRow"
        Layout.fillWidth: true
        spacing: 8

        RowLayout {
            objectName: "lockLabel"
            visible: !editor.manager.isCreating && editor.manager.isSelectedProtected
            spacing: 6
            Accessible.role: Accessible.StaticText
            Accessible.name: "Catégorie par défaut"
            ORUVENSymbol {
                name: "lock"
                pointSize: 10
                color: ORUVENColors.textSecondary
            }
            Text {
                text: "Catégorie par défaut"
                textFormat: Text.PlainText
                font: ORUVENTypography.caption
                color: ORUVENColors.textSecondary
                Accessible.ignored: true
            }
        }

        Button {
            id: deleteButton
            objectName: "deleteButton"
            visible: !editor.manager.isCreating && !editor.manager.isSelectedProtected
            enabled: !editor.busy
            text: "Supprimer"
            focusPolicy: Qt.TabFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: editor.manager.isConfirmingDelete = true
            contentItem: Text {
                text: deleteButton.text
                textFormat: Text.PlainText
                font: ORUVENTypography.textStyle("body", Font.Medium)
                color: ORUVENColors.danger
                opacity: deleteButton.enabled ? (deleteButton.down ? 0.7 : 1) : 0.42
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitWidth: 80
                implicitHeight: 30
                radius: 7
                color: "transparent"
                border.width: deleteButton.visualFocus ? 1.5 : 0
                border.color: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
            }
        }

        Item { Layout.fillWidth: true }

        ORUVENActionButtonStyle {
            id: saveAction
            objectName: "saveButton"
            tone: "primary"
            focusPolicy: Qt.TabFocus
            text: editor.manager.isCreating ? "Créer" : "Enregistrer"
            enabled: editor.canSubmit
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: editor.manager.save()
        }
    }
}
