import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The new-skill sheet's content: name and classify a skill, then create it.
// Made anew at each presentation; asks to be dismissed with
// `dismissRequested` ("Annuler", Escape, or a creation that succeeded).
FocusScope {
    id: sheet
    objectName: "createSkillView"

    required property AppModel model
    property bool reduceMotion: ORUVENReduceMotion.enabled
    signal dismissRequested()
    // Emitted when the model has created the skill, just before the sheet
    // asks to be dismissed.
    signal skillCreated()

    readonly property alias form: form
    readonly property alias nameField: nameField
    readonly property alias slugField: slugField
    readonly property alias summaryField: summaryField
    readonly property alias categoryPicker: categoryPicker
    readonly property alias maturityPicker: maturityPicker
    readonly property alias tagsField: tagsField
    readonly property alias cancelButton: cancelButton
    readonly property alias createButton: createButton
    readonly property bool canCreate: form.isValid && !model.isWorking

    // 600 wide and at least 570 high; taller, up to `maximumHeight`, when
    // the form needs it, so that every field shows without scrolling in a
    // window of the default size. In a smaller window the form scrolls, and
    // the focused control is always scrolled into view.
    property real maximumHeight: Infinity
    readonly property real formHeight: formColumn.implicitHeight
    implicitWidth: 600
    implicitHeight: Math.max(570, Math.min(maximumHeight, 76 + 1 + formHeight + 1 + 68))
    width: 600
    height: implicitHeight
    focus: true

    CreateSkillForm {
        id: form
        model: sheet.model
        onCreationFinished: function(created) {
            if (created) {
                sheet.skillCreated()
                sheet.dismissRequested()
            }
        }
    }

    function create() {
        if (sheet.canCreate)
            form.create()
    }
    function cancel() { sheet.dismissRequested() }

    Keys.onReturnPressed: sheet.create()
    Keys.onEnterPressed: sheet.create()
    Keys.onEscapePressed: sheet.cancel()

    readonly property alias formScroll: scroller
    // A control that takes the keyboard focus inside the form is scrolled
    // into view, 8 points clear of the edges.
    function reveal(item) {
        var flick = scroller.contentItem
        for (var up = item; up; up = up.parent) {
            if (up === flick.contentItem) {
                var top = item.mapToItem(flick.contentItem, 0, 0).y
                var bottom = top + item.height
                if (top - 8 < flick.contentY)
                    flick.contentY = Math.max(0, top - 8)
                else if (bottom + 8 > flick.contentY + flick.height)
                    flick.contentY = Math.min(Math.max(0, flick.contentHeight - flick.height),
                                              bottom + 8 - flick.height)
                return
            }
        }
    }
    Connections {
        target: sheet.Window.window
        function onActiveFocusItemChanged() {
            var item = sheet.Window.activeFocusItem
            if (item)
                sheet.reveal(item)
        }
    }

    // The sheet that presents the form plays the entrance, frame included.
    Component.onCompleted: form.appear()

    Rectangle {
        anchors.fill: parent
        color: ORUVENColors.canvas
        radius: 12
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header.
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 76
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 14
            ORUVENMark { size: 38; isActive: true }
            Text {
                text: "Nouvelle compétence"
                textFormat: Text.PlainText
                font: ORUVENTypography.display(22, Font.DemiBold)
                color: ORUVENColors.textPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item { Layout.fillWidth: true }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: ORUVENColors.hairline }

        // Form.
        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // Controls are focus scopes: the chain down to "Nom" is marked.
            focus: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded

            ColumnLayout {
                id: formColumn
                width: scroller.availableWidth
                spacing: 24

                Item { Layout.preferredHeight: 0 }

                // --- Identité ---
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    spacing: 10
                    ORUVENSectionLabel { title: "Identité"; Layout.fillWidth: true }
                    ORUVENSurface {
                        Layout.fillWidth: true
                        focus: true
                        padding: 16
                        ColumnLayout {
                            width: parent.width
                            spacing: 14
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 7
                                SkillFormCaption { text: "Nom" }
                                SkillFormField {
                                    id: nameField
                                    objectName: "nameField"
                                    Layout.fillWidth: true
                                    focus: true
                                    placeholderText: "Ex. Audit de sécurité"
                                    Accessible.name: "Nom"
                                    onTextChanged: form.displayName = text
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 7
                                SkillFormCaption { text: "Identifiant" }
                                SkillFormField {
                                    id: slugField
                                    objectName: "slugField"
                                    Layout.fillWidth: true
                                    monospaced: true
                                    placeholderText: "audit-securite"
                                    Accessible.name: "Identifiant"
                                    text: form.slug
                                    onTextEdited: form.editSlug(text)
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 7
                                SkillFormCaption { text: "Description courte" }
                                TextArea {
                                    id: summaryField
                                    objectName: "summaryField"
                                    Layout.fillWidth: true
                                    // From two to four lines.
                                    Layout.preferredHeight: Math.min(Math.max(contentHeight, 2 * lineHeight), 4 * lineHeight)
                                                            + topPadding + bottomPadding
                                    readonly property real lineHeight: fontMetrics.lineSpacing
                                    FontMetrics { id: fontMetrics; font: summaryField.font }
                                    wrapMode: TextEdit.Wrap
                                    textFormat: TextEdit.PlainText
                                    font: ORUVENTypography.body
                                    color: ORUVENColors.textPrimary
                                    placeholderText: "Ce que cette compétence permet de faire"
                                    placeholderTextColor: ORUVENColors.at(ORUVENColors.textSecondary, 0.8)
                                    selectionColor: ORUVENColors.at(ORUVENColors.accent, 0.45)
                                    leftPadding: 10
                                    rightPadding: 10
                                    topPadding: 7
                                    bottomPadding: 7
                                    Accessible.name: "Description courte"
                                    onTextChanged: form.summary = text
                                    // Tab leaves the field; Return creates, as in the other fields.
                                    KeyNavigation.priority: KeyNavigation.BeforeItem
                                    KeyNavigation.tab: categoryPicker
                                    KeyNavigation.backtab: slugField
                                    Keys.onReturnPressed: sheet.create()
                                    Keys.onEnterPressed: sheet.create()
                                    background: Rectangle {
                                        radius: 6
                                        color: ORUVENColors.at(ORUVENColors.canvas, 0.7)
                                        border.width: summaryField.activeFocus ? 1.5 : 1
                                        border.color: summaryField.activeFocus ? ORUVENColors.accent : ORUVENColors.hairline
                                    }
                                }
                            }
                        }
                    }
                }

                // --- Classification ---
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    spacing: 10
                    ORUVENSectionLabel { title: "Classification"; Layout.fillWidth: true }
                    ORUVENSurface {
                        Layout.fillWidth: true
                        padding: 16
                        ColumnLayout {
                            width: parent.width
                            spacing: 14
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 16
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    Layout.alignment: Qt.AlignTop
                                    spacing: 7
                                    SkillFormCaption { text: "Catégorie" }
                                    SkillFormPicker {
                                        id: categoryPicker
                                        objectName: "categoryPicker"
                                        Layout.fillWidth: true
                                        accessibleLabel: "Catégorie"
                                        choices: form.categoryChoices
                                        value: form.category
                                        onChosen: function(value) { form.category = value }
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    Layout.alignment: Qt.AlignTop
                                    spacing: 7
                                    SkillFormCaption { text: "État" }
                                    SkillFormPicker {
                                        id: maturityPicker
                                        objectName: "maturityPicker"
                                        Layout.fillWidth: true
                                        accessibleLabel: "État"
                                        choices: form.maturityChoices
                                        value: form.maturity
                                        onChosen: function(value) { form.maturity = value }
                                    }
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 7
                                SkillFormCaption { text: "Mots-clés" }
                                SkillFormField {
                                    id: tagsField
                                    objectName: "tagsField"
                                    Layout.fillWidth: true
                                    placeholderText: "sécurité, audit, qualité"
                                    Accessible.name: "Mots-clés"
                                    onTextChanged: form.tags = text
                                }
                            }
                        }
                    }
                }

                Item { Layout.preferredHeight: 0 }
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: ORUVENColors.hairline }

        // Footer.
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 68
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 8

            ORUVENSymbol {
                objectName: "validityMark"
                visible: form.isValid
                name: "checkmark"
                color: ORUVENColors.success
                Accessible.role: Accessible.StaticText
                Accessible.name: "Formulaire valide"
            }
            Text {
                objectName: "validationHint"
                visible: !form.isValid
                text: form.validationHint
                textFormat: Text.PlainText
                font: ORUVENTypography.caption
                color: ORUVENColors.warning
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item { Layout.fillWidth: true }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                text: "Annuler"
                focusPolicy: Qt.StrongFocus
                onClicked: sheet.cancel()
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                contentItem: Text {
                    text: cancelButton.text
                    textFormat: Text.PlainText
                    font: ORUVENTypography.textStyle("body", Font.Medium)
                    color: ORUVENColors.textPrimary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitWidth: 88
                    implicitHeight: 32
                    radius: 7
                    color: cancelButton.down ? Qt.darker(ORUVENColors.cardBackground, 1.2) : ORUVENColors.cardBackground
                    border.width: cancelButton.visualFocus ? 1.5 : 1
                    border.color: cancelButton.visualFocus ? ORUVENColors.accent : ORUVENColors.hairline
                }
            }
            ORUVENActionButtonStyle {
                id: createButton
                objectName: "createButton"
                tone: "primary"
                text: "Créer"
                enabled: sheet.canCreate
                onClicked: sheet.create()
            }
        }
    }
}
