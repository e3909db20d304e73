import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The skill editor: the action row and the identity row, the file tree beside
// the SKILL.md editor, and the footer. One editor serves one skill: its draft
// is taken once from the first detail and kept when newer details of the same
// skill arrive (after a save, a synchronisation or a change of category).
FocusScope {
    id: editor
    objectName: "skillEditorView"

    required property AppModel model
    // The SkillDetail to show (the model's selected skill).
    property var detail
    property bool reduceMotion: ORUVENReduceMotion.enabled

    readonly property alias controller: controller
    readonly property alias backButton: backButton
    readonly property alias syncButton: syncButton
    readonly property alias saveButton: saveButton
    readonly property alias moreButton: moreButton
    readonly property alias moreMenu: moreMenu
    readonly property alias trashItem: trashItem
    readonly property alias trashConfirmation: trashConfirmation
    readonly property alias categoryPicker: categoryPicker
    readonly property alias categoryMenu: categoryMenu
    readonly property alias fileTree: fileTree
    readonly property alias textArea: textArea
    readonly property alias statusText: statusText
    readonly property alias countText: countText

    SkillEditorController {
        id: controller
        model: editor.model
        detail: editor.detail
    }

    // The draft is the text area's document, filled once from the first
    // detail and never bound to it.
    property bool draftTaken: false
    function takeDraft() {
        if (draftTaken || !controller.hasDetail)
            return
        draftTaken = true
        textArea.text = controller.savedText
        controller.document = textArea.textDocument
    }
    Component.onCompleted: takeDraft()
    Connections {
        target: controller
        enabled: !editor.draftTaken
        function onDetailChanged() { editor.takeDraft() }
    }

    function save() {
        if (controller.canSave)
            controller.save()
    }

    // Gives the focus to the control before or after `item` in the window's
    // tab chain.
    function moveFocusOn(item, forward) {
        var next = item.nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    // An editor that is leaving (still drawn while the next one arrives)
    // is disabled, and so is its shortcut.
    Shortcut {
        sequences: ["Ctrl+S"]
        enabled: saveButton.enabled && editor.visible
        onActivated: editor.save()
    }

    Rectangle {
        anchors.fill: parent
        color: ORUVENColors.canvas
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // --- Header: action row and identity row -------------------------------
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 26
            Layout.rightMargin: 26
            Layout.topMargin: 20
            Layout.bottomMargin: 20
            spacing: 18

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Button {
                    id: backButton
                    objectName: "backButton"
                    text: "Bibliothèque"
                    focusPolicy: Qt.StrongFocus
                    leftPadding: 13
                    rightPadding: 13
                    implicitHeight: Math.max(42, implicitContentHeight)
                    onClicked: controller.close()
                    Keys.onReturnPressed: clicked()
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: "Retour à la bibliothèque"
                    contentItem: RowLayout {
                        spacing: 6
                        ORUVENSymbol { name: "chevron.left"; pointSize: 12; weight: Font.DemiBold; color: ORUVENColors.textPrimary }
                        Text {
                            text: backButton.text
                            textFormat: Text.PlainText
                            font: ORUVENTypography.display(13, Font.DemiBold)
                            color: ORUVENColors.textPrimary
                        }
                    }
                    background: Rectangle {
                        radius: 9
                        color: backButton.down ? ORUVENColors.cardBackground : ORUVENColors.elevatedSurface
                        border.width: backButton.visualFocus ? 1.5 : 1
                        border.color: backButton.visualFocus ? ORUVENColors.accent : ORUVENColors.hairline
                    }
                }

                Item { Layout.fillWidth: true }

                Button {
                    id: syncButton
                    objectName: "syncButton"
                    enabled: controller.canSynchronize
                    focusPolicy: Qt.StrongFocus
                    implicitWidth: 38
                    implicitHeight: 38
                    padding: 0
                    onClicked: controller.synchronize()
                    Keys.onReturnPressed: clicked()
                    Accessible.name: "Synchroniser"
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: "Synchroniser"
                    contentItem: Item {
                        ORUVENSymbol {
                            anchors.centerIn: parent
                            name: "arrow.triangle.2.circlepath"
                            color: ORUVENColors.textSecondary
                        }
                    }
                    opacity: enabled ? 1 : 0.42
                    background: Rectangle {
                        radius: 8
                        color: ORUVENColors.cardBackground
                        border.width: syncButton.visualFocus ? 1.5 : 0
                        border.color: ORUVENColors.accent
                    }
                }

                ORUVENActionButtonStyle {
                    id: saveButton
                    objectName: "saveButton"
                    tone: "primary"
                    text: "Enregistrer"
                    symbol: "square.and.arrow.down"
                    Layout.minimumWidth: 110
                    enabled: controller.canSave
                    onClicked: editor.save()
                }

                Button {
                    id: moreButton
                    objectName: "moreButton"
                    focusPolicy: Qt.StrongFocus
                    implicitWidth: 38
                    implicitHeight: 38
                    padding: 0
                    Accessible.name: "Plus d’actions"
                    onClicked: moreMenu.open()
                    Keys.onReturnPressed: clicked()
                    contentItem: Item {
                        ORUVENSymbol { anchors.centerIn: parent; name: "ellipsis"; color: ORUVENColors.textPrimary }
                    }
                    background: Rectangle {
                        radius: 8
                        color: moreButton.down || moreMenu.visible ? ORUVENColors.cardBackground : "transparent"
                        border.width: moreButton.visualFocus ? 1.5 : 0
                        border.color: ORUVENColors.accent
                    }

                    Menu {
                        id: moreMenu
                        objectName: "moreMenu"
                        y: moreButton.height + 4
                        x: moreButton.width - width
                        background: Rectangle {
                            implicitWidth: 240
                            color: ORUVENColors.elevatedSurface
                            radius: 8
                            border.width: 1
                            border.color: ORUVENColors.hairline
                        }
                        MenuItem {
                            id: trashItem
                            objectName: "trashItem"
                            text: "Placer dans la corbeille"
                            onTriggered: trashConfirmation.open()
                            contentItem: RowLayout {
                                spacing: 8
                                ORUVENSymbol { name: "trash"; color: ORUVENColors.danger }
                                Text {
                                    Layout.fillWidth: true
                                    text: trashItem.text
                                    textFormat: Text.PlainText
                                    font: ORUVENTypography.body
                                    color: ORUVENColors.danger
                                }
                            }
                            background: Rectangle {
                                color: trashItem.highlighted ? ORUVENColors.at(ORUVENColors.danger, 0.14) : "transparent"
                                radius: 6
                            }
                        }
                    }
                }
            }

            // Identity row: artwork, sync state, name, maturity and revision,
            // then the category picker.
            RowLayout {
                Layout.fillWidth: true
                spacing: 18

                SkillCategoryArtwork {
                    objectName: "categoryArtwork"
                    categoryID: controller.categoryID
                    categoryColor: CategoryVisuals.color(controller.categoryColorHex)
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    RowLayout {
                        spacing: 9
                        GlowDot {
                            color: ORUVENColors[controller.syncColorName]
                            diameter: 7
                            glowOpacity: 0.7
                            glowRadius: 5
                        }
                        Text {
                            objectName: "syncCaption"
                            text: controller.syncCaption
                            textFormat: Text.PlainText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            font.family: ORUVENTypography.brandFamily
                            font.pixelSize: 9
                            font.weight: Font.Bold
                            font.letterSpacing: 1
                            color: ORUVENColors[controller.syncColorName]
                        }
                    }
                    Text {
                        objectName: "displayName"
                        Layout.fillWidth: true
                        text: controller.displayName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: ORUVENTypography.display(27, Font.Medium)
                        color: ORUVENColors.textPrimary
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    RowLayout {
                        spacing: 8
                        ORUVENStatusBadge {
                            objectName: "maturityBadge"
                            title: controller.maturityLabel
                            tone: controller.maturityTone
                        }
                        ORUVENDigits {
                            objectName: "revisionText"
                            text: controller.revisionText
                            textFormat: Text.PlainText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            font: ORUVENTypography.caption
                            color: ORUVENColors.textSecondary
                        }
                    }
                }

                Button {
                    id: categoryPicker
                    objectName: "categoryPicker"
                    readonly property color categoryColor: CategoryVisuals.color(controller.categoryColorHex)
                    enabled: !controller.isWorking
                    focusPolicy: Qt.StrongFocus
                    implicitWidth: 190
                    implicitHeight: Math.max(58, implicitContentHeight + topPadding + bottomPadding)
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 8
                    bottomPadding: 8
                    Layout.alignment: Qt.AlignVCenter
                    Accessible.name: controller.categoryAccessibleName
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: "Changer de catégorie"
                    onClicked: categoryMenu.open()
                    Keys.onReturnPressed: clicked()
                    opacity: enabled ? 1 : 0.5
                    contentItem: ColumnLayout {
                        spacing: 5
                        Text {
                            text: "CATÉGORIE"
                            textFormat: Text.PlainText
                            font.family: ORUVENTypography.brandFamily
                            font.pixelSize: 8
                            font.weight: Font.Bold
                            font.letterSpacing: 1
                            color: ORUVENColors.textSecondary
                        }
                        RowLayout {
                            Layout.preferredWidth: 154
                            Layout.preferredHeight: 24
                            spacing: 9
                            GlowDot { color: categoryPicker.categoryColor; diameter: 9; glowOpacity: 0.7; glowRadius: 5 }
                            Text {
                                objectName: "categoryName"
                                Layout.fillWidth: true
                                text: controller.categoryName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: ORUVENTypography.display(14, Font.DemiBold)
                                color: ORUVENColors.textPrimary
                            }
                            ORUVENSymbol { name: "chevron.down"; pointSize: 10; weight: Font.Bold; color: ORUVENColors.textSecondary }
                        }
                    }
                    background: Rectangle {
                        radius: 9
                        color: ORUVENColors.at(categoryPicker.categoryColor, 0.08)
                        border.width: categoryPicker.visualFocus ? 1.5 : 1
                        border.color: categoryPicker.visualFocus ? ORUVENColors.accent
                                                                 : ORUVENColors.at(categoryPicker.categoryColor, 0.28)
                    }

                    Menu {
                        id: categoryMenu
                        objectName: "categoryMenu"
                        // Under the picker, right edges aligned: the menu is
                        // wider than the picker and must stay in the window.
                        x: categoryPicker.width - width
                        y: categoryPicker.height + 4
                        background: Rectangle {
                            implicitWidth: 220
                            color: ORUVENColors.elevatedSurface
                            radius: 8
                            border.width: 1
                            border.color: ORUVENColors.hairline
                        }
                        Instantiator {
                            model: controller.categoryChoices
                            delegate: MenuItem {
                                id: choice
                                required property var modelData
                                objectName: "categoryItem:" + modelData.id
                                text: modelData.name
                                // The current category is the checked item; a
                                // press does not toggle it.
                                checkable: true
                                checked: modelData.isCurrent
                                onToggled: checked = Qt.binding(function() { return choice.modelData.isCurrent })
                                // The row draws its own mark.
                                indicator: null
                                onTriggered: controller.assignCategory(modelData.id)
                                contentItem: RowLayout {
                                    spacing: 8
                                    Item {
                                        Layout.preferredWidth: 14
                                        Layout.preferredHeight: 14
                                        ORUVENSymbol {
                                            objectName: "checkmark"
                                            anchors.centerIn: parent
                                            visible: choice.modelData.isCurrent
                                            name: "checkmark"
                                            pointSize: 11
                                            color: ORUVENColors.textPrimary
                                        }
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: choice.text
                                        textFormat: Text.PlainText
                                        font: ORUVENTypography.body
                                        color: ORUVENColors.textPrimary
                                    }
                                }
                                background: Rectangle {
                                    color: choice.highlighted ? ORUVENColors.at(ORUVENColors.accent, 0.2) : "transparent"
                                    radius: 6
                                }
                            }
                            onObjectAdded: function(index, object) { categoryMenu.insertItem(index, object) }
                            onObjectRemoved: function(index, object) { categoryMenu.removeItem(object) }
                        }
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: ORUVENColors.hairline }

        // --- File tree and editor pane ----------------------------------------
        SplitView {
            id: split
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Horizontal
            handle: Rectangle {
                implicitWidth: 1
                color: T.SplitHandle.pressed || T.SplitHandle.hovered ? ORUVENColors.at(ORUVENColors.accent, 0.6) : ORUVENColors.hairline
            }

            SkillFileTree {
                id: fileTree
                controller: controller
                SplitView.minimumWidth: 190
                SplitView.preferredWidth: 224
                SplitView.maximumWidth: 300
            }

            Item {
                id: editorPane
                objectName: "editorPane"
                SplitView.minimumWidth: 480
                SplitView.fillWidth: true

                // Kept while another entry is selected, so that the draft and
                // its place stay.
                ColumnLayout {
                    id: markdownEditor
                    objectName: "markdownEditor"
                    anchors.fill: parent
                    spacing: 0
                    visible: controller.showsTextEditor

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 46
                        color: ORUVENColors.cardBackground
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 20
                            anchors.rightMargin: 20
                            spacing: 8
                            ORUVENSymbol { name: "text.alignleft"; color: ORUVENColors.accent; Accessible.ignored: true }
                            Text {
                                text: "INSTRUCTIONS"
                                textFormat: Text.PlainText
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                                font.family: ORUVENTypography.brandFamily
                                font.pixelSize: 10
                                font.weight: Font.Bold
                                font.letterSpacing: 1.4
                                color: ORUVENColors.textPrimary
                            }
                            Rectangle {
                                objectName: "unsavedDot"
                                visible: controller.isModified
                                width: 7
                                height: 7
                                radius: 3.5
                                color: ORUVENColors.warning
                                Accessible.role: Accessible.Indicator
                                Accessible.name: "Modifications non enregistrées"
                            }
                            Item { Layout.fillWidth: true }
                            Text {
                                text: "MARKDOWN"
                                textFormat: Text.PlainText
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                                font.family: controller.fixedFontFamily
                                font.pixelSize: 10
                                font.weight: Font.Bold
                                font.letterSpacing: 1.0
                                color: ORUVENColors.textSecondary
                            }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: ORUVENColors.hairline }

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 16
                            color: ORUVENColors.at(ORUVENColors.canvas, 0.88)
                            radius: 8
                            border.width: textArea.activeFocus ? 1 : 0
                            border.color: ORUVENColors.at(ORUVENColors.accent, 0.5)
                        }
                        ScrollView {
                            id: textScroll
                            anchors.fill: parent
                            anchors.margins: 16
                            clip: true
                            TextArea {
                                id: textArea
                                objectName: "skillTextArea"
                                textFormat: TextEdit.PlainText
                                wrapMode: TextEdit.Wrap
                                font.family: controller.fixedFontFamily
                                font.pixelSize: 14
                                font.weight: Font.Normal
                                color: ORUVENColors.textPrimary
                                selectionColor: ORUVENColors.at(ORUVENColors.accent, 0.45)
                                selectedTextColor: ORUVENColors.textPrimary
                                padding: 12
                                background: null
                                Accessible.name: "Instructions de la compétence"
                                // Tab and Shift+Tab move on through the window's
                                // controls instead of typing a tab into the text.
                                Keys.onTabPressed: function(event) {
                                    editor.moveFocusOn(textArea, !(event.modifiers & Qt.ShiftModifier))
                                }
                                Keys.onBacktabPressed: editor.moveFocusOn(textArea, false)
                            }
                        }
                    }
                }

                ORUVENStateView {
                    objectName: "paneState"
                    anchors.fill: parent
                    visible: !controller.showsTextEditor
                    kind: "empty"
                    title: controller.paneTitle
                    message: controller.paneMessage
                    systemImage: controller.paneSymbol
                }
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: ORUVENColors.hairline }

        // --- Footer -------------------------------------------------------------
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 38
            color: ORUVENColors.cardBackground
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                spacing: 12
                ORUVENProgressSpinner {
                    objectName: "busyIndicator"
                    visible: editor.model.isWorking
                    Layout.preferredWidth: 14
                    Layout.preferredHeight: 14
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: "Opération en cours"
                }
                Text {
                    id: statusText
                    objectName: "statusText"
                    text: controller.isModified ? "MODIFIÉ" : "ENREGISTRÉ"
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font.family: ORUVENTypography.brandFamily
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    font.letterSpacing: 1.0
                    color: controller.isModified ? ORUVENColors.warning : ORUVENColors.textSecondary
                }
                Item { Layout.fillWidth: true }
                ORUVENDigits {
                    id: countText
                    objectName: "countText"
                    text: controller.characterCountText
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font: ORUVENTypography.caption
                    color: ORUVENColors.textSecondary
                }
            }
        }
    }

    SkillTrashConfirmation {
        id: trashConfirmation
        title: controller.trashTitle
        onConfirmed: controller.moveToTrash()
    }
}
