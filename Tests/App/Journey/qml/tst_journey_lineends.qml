import QtQuick
import QtTest
import ORUVENApp
import ORUVENJourney
import "../../Quick/qml/Helpers.js" as Helpers

// A SKILL.md whose lines end in every way a file can (CRLF, LF, lone CR,
// U+2028, U+2029, with a byte order mark) opens unmodified in the editor, and
// a save of one edited line leaves every other byte of the file as it was,
// in the workspace and in both assistants.
TestCase {
    id: testCase
    name: "LineEndsJourney"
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

    function test_untouchedMixedLineEndsStaySavedAndAnEditKeepsTheOthers() {
        var original = "\uFEFF---\r\nname: mixed\r\n---\r\n# Mixte\r\nligne CRLF\r\nligne LF\nligne CR\r"
                       + "ligne LS\u2028suite\nligne PS\u2029fin\r\n"
        verify(Journey.makeFolders())
        verify(Journey.writeSkill("claude", "mixed", original) !== "")
        verify(Journey.importAssistantSkills())
        var folder = Journey.skillsFolder + "/mixed"
        compare(Journey.readHex(folder + "/SKILL.md"), Journey.utf8Hex(original))
        var id = Journey.manifest(folder).id

        var root = createTemporaryObject(rootComponent, testCase, { model: Journey.makeModel(true) })
        tryCompare(root.model, "phaseName", "ready")
        tryCompare(root.model, "isWorking", false)
        var shell = root.screen
        root.model.selectSkill(id)
        tryVerify(function() { return shell.detail.content && shell.detail.content.objectName === "editorPlace" })
        var editor = shell.detail.content
        tryCompare(editor.controller, "skillID", id)
        tryCompare(root.model, "isWorking", false)

        // Opened and not edited: saved, nothing to save, synchronisation open.
        compare(editor.statusText.text, "ENREGISTRÉ")
        verify(!editor.controller.isModified)
        verify(!editor.saveButton.enabled)
        verify(editor.syncButton.enabled)
        // Ctrl+S without an edit writes nothing.
        editor.textArea.forceActiveFocus()
        keyClick(Qt.Key_S, Qt.ControlModifier)
        compare(root.model.isWorking, false)
        compare(Journey.manifest(folder).revision, 1)

        // One character typed and erased again: saved once more.
        var at = editor.textArea.text.indexOf("ligne LF")
        verify(at > 0)
        editor.textArea.cursorPosition = at
        keyClick("X")
        compare(editor.statusText.text, "MODIFIÉ")
        verify(!editor.syncButton.enabled)
        keyClick(Qt.Key_Backspace)
        compare(editor.statusText.text, "ENREGISTRÉ")
        verify(editor.syncButton.enabled)

        // One line edited and saved: the other lines keep their line ends.
        keyClick("X")
        keyClick(Qt.Key_S, Qt.ControlModifier)
        tryCompare(root.model, "isWorking", false)
        tryCompare(editor.statusText, "text", "ENREGISTRÉ")
        var saved = original.replace("ligne LF", "Xligne LF")
        compare(Journey.manifest(folder).revision, 2)
        compare(Journey.readHex(folder + "/SKILL.md"), Journey.utf8Hex(saved))
        compare(Journey.readHex(Journey.claudeRoot + "/mixed/SKILL.md"), Journey.utf8Hex(saved))
        compare(Journey.readHex(Journey.codexRoot + "/mixed/SKILL.md"), Journey.utf8Hex(saved))
        verify(editor.syncButton.enabled)
        verify(!editor.saveButton.enabled)
    }
}
