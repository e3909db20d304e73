import QtQuick
import QtTest
import ORUVENApp
import ORUVENJourney
import "../../Quick/qml/Helpers.js" as Helpers

// Creating a skill from the new-skill sheet, editing and saving it in the
// editor, changing its category and moving it to the trash, on the real
// workspace service.
TestCase {
    id: testCase
    name: "AuthoringJourney"
    when: windowShown
    visible: true
    width: 1080
    height: 720

    Component {
        id: rootComponent
        RootView {
            width: 1080
            height: 720
        }
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_createEditSaveRecategoriseAndTrash() {
        verify(Journey.makeFolders())
        verify(Journey.writeSkill("claude", "alpha", "# Alpha\n") !== "")
        verify(Journey.importAssistantSkills())
        var root = createTemporaryObject(rootComponent, testCase, { model: Journey.makeModel(true) })
        tryCompare(root.model, "phaseName", "ready")
        tryCompare(root.model, "isWorking", false)
        var shell = root.screen

        // Ctrl+N, a name, Return.
        keyClick(Qt.Key_N, Qt.ControlModifier)
        tryCompare(shell.creationSheet, "opened", true)
        var sheet = Helpers.findNamed(shell.creationSheet.contentItem, "creationSheetPlace")
        tryVerify(function() { return sheet.nameField.activeFocus })
        typeText("Audit Journal")
        compare(sheet.slugField.text, "audit-journal")
        keyClick(Qt.Key_Return)
        tryCompare(shell, "isPresentingCreation", false, 10000)
        tryCompare(root.model, "isWorking", false)
        var folder = Journey.skillsFolder + "/audit-journal"
        var created = Journey.manifest(folder)
        compare(created.displayName, "Audit Journal")
        compare(created.revision, 1)
        compare(created.category, "development")
        var original = Journey.readText(folder + "/SKILL.md")
        verify(original.length > 0)

        // The shell shows the new skill in the editor.
        tryVerify(function() { return shell.detail.content && shell.detail.content.objectName === "editorPlace" })
        var editor = shell.detail.content
        // The editor slides in from the trailing edge; a click aimed at a
        // control before it has arrived falls where the control is not drawn
        // yet (the category picker starts outside the window).
        tryCompare(shell.detail.arrivalAnimation, "running", false)
        tryCompare(editor.controller, "skillID", created.id)
        compare(editor.textArea.text, original)

        // Type at the end and save with Ctrl+S.
        editor.textArea.forceActiveFocus()
        editor.textArea.cursorPosition = editor.textArea.length
        typeText("Edited here.")
        compare(editor.statusText.text, "MODIFIÉ")
        keyClick(Qt.Key_S, Qt.ControlModifier)
        tryCompare(root.model, "isWorking", false)
        tryCompare(editor.statusText, "text", "ENREGISTRÉ")
        var saved = original + "Edited here."
        compare(Journey.readText(folder + "/SKILL.md"), saved)
        compare(Journey.manifest(folder).revision, 2)
        compare(Journey.readText(Journey.claudeRoot + "/audit-journal/SKILL.md"), saved)
        compare(Journey.readText(Journey.codexRoot + "/audit-journal/SKILL.md"), saved)
        compare(Helpers.findNamed(editor, "revisionText").text, "R2")
        verify(shell.detail.content === editor)

        // Another category from the picker.
        mouseClick(editor.categoryPicker)
        tryCompare(editor.categoryMenu, "opened", true)
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        var quality = Helpers.findNamed(editor.categoryMenu.contentItem, "categoryItem:quality")
        verify(quality)
        mouseClick(quality)
        tryCompare(root.model, "isWorking", false)
        tryCompare(Helpers.findNamed(editor, "categoryName"), "text", "Qualité")
        compare(Journey.manifest(folder).category, "quality")
        compare(Journey.readText(folder + "/SKILL.md"), saved)

        // The menu's trash action and its confirmation.
        mouseClick(editor.moreButton)
        tryCompare(editor.moreMenu, "opened", true)
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        mouseClick(editor.trashItem)
        tryCompare(editor.trashConfirmation, "opened", true)
        mouseClick(editor.trashConfirmation.confirmButton)
        tryCompare(root.model, "isWorking", false)
        tryCompare(root.model, "selectedSkillID", undefined)
        verify(!Journey.exists(folder))
        compare(Journey.entries(Journey.trashFolder), [created.id])
        compare(Journey.entries(Journey.claudeRoot), ["alpha"])
        compare(Journey.entries(Journey.codexRoot), ["alpha"])
    }
}
