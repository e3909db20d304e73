import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The SKILL.md text editor: its band (instructions, the unsaved mark,
// Markdown) over the text area that holds the draft.
ColumnLayout {
    id: markdownEditor
    objectName: "markdownEditor"

    required property SkillEditorController controller

    readonly property alias textArea: textArea

    // Gives the focus to the control before or after `item` in the window's
    // tab chain.
    function moveFocusOn(item, forward) {
        var next = item.nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    spacing: 0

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
                visible: markdownEditor.controller.isModified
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
                font.family: markdownEditor.controller.fixedFontFamily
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
                font.family: markdownEditor.controller.fixedFontFamily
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
                    markdownEditor.moveFocusOn(textArea, !(event.modifiers & Qt.ShiftModifier))
                }
                Keys.onBacktabPressed: markdownEditor.moveFocusOn(textArea, false)
            }
        }
    }
}
