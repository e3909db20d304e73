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
    readonly property alias backButton: actionRow.backButton
    readonly property alias syncButton: actionRow.syncButton
    readonly property alias saveButton: actionRow.saveButton
    readonly property alias moreButton: actionRow.moreButton
    readonly property alias moreMenu: actionRow.moreMenu
    readonly property alias trashItem: actionRow.trashItem
    readonly property alias trashConfirmation: trashConfirmation
    readonly property alias categoryPicker: identityRow.categoryPicker
    readonly property alias categoryMenu: identityRow.categoryMenu
    readonly property alias fileTree: fileTree
    readonly property alias textArea: markdownEditor.textArea
    readonly property alias statusText: footer.statusText
    readonly property alias countText: footer.countText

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
        editor.textArea.text = controller.savedText
        controller.document = editor.textArea.textDocument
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

    // An editor that is leaving (still drawn while the next one arrives)
    // is disabled, and so is its shortcut.
    Shortcut {
        sequences: ["Ctrl+S"]
        enabled: editor.saveButton.enabled && editor.visible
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

            SkillEditorActionRow {
                id: actionRow
                Layout.fillWidth: true
                controller: controller
                onSaveRequested: editor.save()
                onTrashRequested: trashConfirmation.open()
            }

            // Identity row: artwork, sync state, name, maturity and revision,
            // then the category picker.
            SkillIdentityRow {
                id: identityRow
                Layout.fillWidth: true
                controller: controller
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
                SkillTextEditor {
                    id: markdownEditor
                    anchors.fill: parent
                    visible: controller.showsTextEditor
                    controller: controller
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
        SkillEditorFooter {
            id: footer
            Layout.fillWidth: true
            Layout.preferredHeight: 38
            model: editor.model
            controller: controller
        }
    }

    SkillTrashConfirmation {
        id: trashConfirmation
        title: controller.trashTitle
        onConfirmed: controller.moveToTrash()
    }
}
