import QtQuick
import QtTest
import ORUVENApp
import ORUVENJourney
import "../../Quick/qml/Helpers.js" as Helpers

// Saving from the editor never deletes what exists only on disk: a hidden file
// of an assistant's copy, and a change made to the skill by hand, both end up in
// the workspace's recovery folder, and the second is announced.
TestCase {
    id: testCase
    name: "RecoveryJourney"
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

    function named(item, name) {
        var found = Helpers.findNamed(item, name)
        verify(found, name)
        return found
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function recovery() {
        return Journey.workspaceRoot + "/.oruven/recovery"
    }

    function recoveryEndingWith(suffix) {
        return Journey.entries(recovery()).filter(function(name) {
            return name.length > suffix.length && name.slice(-suffix.length) === suffix
        })
    }

    // Types at the end of the open text and saves with Ctrl+S.
    function typeAndSave(root, editor, text) {
        editor.textArea.forceActiveFocus()
        editor.textArea.cursorPosition = editor.textArea.length
        typeText(text)
        compare(editor.statusText.text, "MODIFIÉ")
        keyClick(Qt.Key_S, Qt.ControlModifier)
        tryCompare(root.model, "isWorking", false)
        tryCompare(editor.statusText, "text", "ENREGISTRÉ")
    }

    function test_hiddenFilesOfACopyAndHandEditsSurviveASave() {
        verify(Journey.makeFolders())
        var plugin = "{\"name\": \"plugged\"}\n"
        verify(Journey.writeSkill("claude", "plugged", "# Plugged\n", { ".claude-plugin/plugin.json": plugin }) !== "")
        verify(Journey.importAssistantSkills())
        var claudeCopy = Journey.claudeRoot + "/plugged"
        compare(Journey.readText(claudeCopy + "/.claude-plugin/plugin.json"), plugin)

        var root = createTemporaryObject(rootComponent, testCase, { model: Journey.makeModel(true) })
        tryCompare(root.model, "phaseName", "ready")
        tryCompare(root.model, "isWorking", false)
        var shell = root.screen
        var id = Journey.manifests()[0].id

        // The card opens the skill in the editor.
        var library = shell.detail.content
        tryVerify(function() { return library && library.pane !== undefined })
        mouseClick(named(library, "skillCard_" + id))
        tryVerify(function() { return shell.detail.content && shell.detail.content.objectName === "editorPlace" })
        var editor = shell.detail.content
        tryCompare(editor.controller, "skillID", id)
        var folder = Journey.skillsFolder + "/plugged"

        // Saved: Claude's copy is replaced, its plugin file kept in the recovery
        // folder; the skill was as the application left it, so nothing is announced.
        typeAndSave(root, editor, "First edit.")
        compare(Journey.readText(folder + "/SKILL.md"), "# Plugged\nFirst edit.")
        compare(Journey.readText(claudeCopy + "/SKILL.md"), "# Plugged\nFirst edit.")
        var parked = recoveryEndingWith("-claude-plugged")
        compare(parked.length, 1)
        compare(Journey.readText(recovery() + "/" + parked[0] + "/.claude-plugin/plugin.json"), plugin)
        compare(recoveryEndingWith("-canonical-plugged"), [])
        compare(root.model.noticeMessage, undefined)
        var notice = root.notice
        verify(!notice.opened)

        // A line appended by hand in the workspace, then another save from the
        // editor: the hand's version is kept and the user told where.
        var handMade = "# Plugged\nFirst edit.\nAdded from a terminal.\n"
        verify(Journey.writeFile(folder + "/SKILL.md", handMade))
        typeAndSave(root, editor, " Second edit.")
        compare(Journey.readText(folder + "/SKILL.md"), "# Plugged\nFirst edit. Second edit.")
        compare(Journey.manifest(folder).revision, 3)
        var kept = recoveryEndingWith("-canonical-plugged")
        compare(kept.length, 1)
        compare(Journey.readText(recovery() + "/" + kept[0] + "/SKILL.md"), handMade)
        var expected = "Le skill « Plugged » avait été modifié en dehors d’ORUVEN : "
            + "l’ancienne version est conservée dans .oruven/recovery/" + kept[0] + "."
        tryCompare(notice, "opened", true)
        compare(notice.contentItem.text, expected)
        compare(root.model.errorMessage, undefined)

        // Closed with its button, it is gone.
        mouseClick(named(notice.footer, "noticeAlertClose"))
        compare(root.model.noticeMessage, undefined)
        tryCompare(notice, "visible", false)
    }

    function test_aNewSkillNeverTakesThePlaceOfAFolderMadeByHand() {
        verify(Journey.makeFolders())
        verify(Journey.writeSkill("claude", "alpha", "# Alpha\n") !== "")
        verify(Journey.importAssistantSkills())
        var root = createTemporaryObject(rootComponent, testCase, { model: Journey.makeModel(true) })
        tryCompare(root.model, "phaseName", "ready")
        tryCompare(root.model, "isWorking", false)
        var shell = root.screen

        var trees = [Journey.workspaceRoot, Journey.claudeRoot, Journey.codexRoot]
        var names = ["Claude", "Codex"]
        for (var i = 0; i < 2; ++i) {
            // After the import, a skill folder made by hand in one assistant's folder.
            var slug = "hand-made-" + (i + 1)
            verify(Journey.writeSkill(i === 0 ? "claude" : "codex", slug, "# Made by hand in " + names[i] + "\n",
                                      { ".env.example": "KEY=value\n" }) !== "")
            var before = trees.map(function(path) { return Journey.tree(path) })

            keyClick(Qt.Key_N, Qt.ControlModifier)
            tryCompare(shell.creationSheet, "opened", true)
            var sheet = Helpers.findNamed(shell.creationSheet.contentItem, "creationSheetPlace")
            tryVerify(function() { return sheet.nameField.activeFocus })
            typeText("Hand Made " + (i + 1))
            compare(sheet.slugField.text, slug)
            keyClick(Qt.Key_Return)
            tryCompare(root.model, "isWorking", false)

            // Refused before anything is written; the sheet stays open as typed.
            tryCompare(root.alert, "opened", true)
            compare(root.model.errorMessage, "Le slug " + slug + " existe déjà.")
            verify(shell.isPresentingCreation)
            compare(sheet.nameField.text, "Hand Made " + (i + 1))
            for (var t = 0; t < trees.length; ++t)
                compare(Journey.tree(trees[t]), before[t])

            // The alert closed, the sheet is cancelled.
            mouseClick(Helpers.findNamed(root.alert.footer, "errorAlertClose"))
            tryCompare(root.alert, "visible", false)
            sheet.cancel()
            tryCompare(shell, "isPresentingCreation", false)
            tryCompare(shell.creationSheet, "opened", false)
        }
    }
}
