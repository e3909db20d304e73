import QtQuick
import QtTest
import ORUVENApp
import ORUVENJourney

// A workspace whose first import is done opens on the shell, and opening it
// changes nothing of what it holds.
TestCase {
    id: testCase
    name: "ShellJourney"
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

    function test_importedWorkspaceOpensOnTheShell() {
        verify(Journey.makeFolders())
        verify(Journey.writeSkill("claude", "alpha", "# Alpha\n", { "notes/usage.md": "Use it.\n" }) !== "")
        verify(Journey.writeSkill("codex", "beta", "# Beta\n") !== "")
        verify(Journey.importAssistantSkills())

        var root = createTemporaryObject(rootComponent, testCase, { model: Journey.makeModel(true) })
        verify(root)
        tryCompare(root.model, "phaseName", "ready")
        compare(root.screen.objectName, "workspaceShell")
        tryCompare(root.model, "isWorking", false)
        compare(root.model.activeSkillCount, 2)

        var manifests = Journey.manifests()
        compare(manifests.length, 2)
        compare(manifests[0].slug, "alpha")
        compare(manifests[1].slug, "beta")
        compare(manifests[0].folderName, "alpha")
        compare(root.model.skills.map(function(s) { return s.id }).sort(),
                [manifests[0].id, manifests[1].id].sort())
        var alpha = Journey.skillsFolder + "/alpha"
        compare(Journey.readText(alpha + "/SKILL.md"), "# Alpha\n")
        compare(Journey.readText(alpha + "/notes/usage.md"), "Use it.\n")
        compare(Journey.entries(Journey.trashFolder), [])
        // Both assistant folders hold both skills.
        compare(Journey.entries(Journey.claudeRoot), ["alpha", "beta"])
        compare(Journey.entries(Journey.codexRoot), ["alpha", "beta"])
        verify(!Journey.exists(Journey.codexRoot + "/beta/oruven.json"))
    }
}
