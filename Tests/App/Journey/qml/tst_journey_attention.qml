import QtQuick
import QtTest
import ORUVENApp
import ORUVENJourney
import "../../Quick/qml/Helpers.js" as Helpers

// Copies changed or removed by hand in the assistants' folders show in the
// list of skills needing attention; a row opens its skill, and once it is
// synchronised it leaves the list.
TestCase {
    id: testCase
    name: "AttentionJourney"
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

    function test_driftedAndMissingCopiesAreListedAndOneIsRepaired() {
        verify(Journey.makeFolders())
        verify(Journey.writeSkill("claude", "alpha", "# Alpha\n") !== "")
        verify(Journey.writeSkill("claude", "beta", "# Beta\n") !== "")
        verify(Journey.writeSkill("codex", "gamma", "# Gamma\n") !== "")
        verify(Journey.importAssistantSkills())
        // By hand: Claude's copy of beta is edited, Codex's copy of gamma removed.
        verify(Journey.writeFile(Journey.claudeRoot + "/beta/SKILL.md", "# Beta, edited by hand\n"))
        verify(Journey.removeTree(Journey.codexRoot + "/gamma"))

        var root = createTemporaryObject(rootComponent, testCase, { model: Journey.makeModel(true) })
        verify(root)
        tryCompare(root.model, "phaseName", "ready")
        tryCompare(root.model, "isWorking", false)
        var shell = root.screen
        mouseClick(named(shell.rail, "needsAttentionButton"))
        var column = named(shell, "detailColumn")
        tryVerify(function() { return column.content && column.content.objectName === "needsAttentionView" })
        var view = column.content

        var ids = {}
        Journey.manifests().forEach(function(m) { ids[m.slug] = m.id })
        compare(named(view, "attentionCount").text, "2")
        var beta = Helpers.findNamed(view.page, "attentionRow:" + ids.beta)
        var gamma = Helpers.findNamed(view.page, "attentionRow:" + ids.gamma)
        verify(beta)
        verify(gamma)
        verify(!Helpers.findNamed(view.page, "attentionRow:" + ids.alpha))
        verify(beta.y < gamma.y)
        compare(named(beta, "stateLabel").text, "À METTRE À JOUR")
        compare(named(gamma, "stateLabel").text, "À RECONNECTER")

        // The row opens beta in the editor.
        mouseClick(beta)
        tryCompare(column, "contentKind", "editor")
        compare(root.model.selectedSkill.manifest.slug, "beta")

        // Synchronised from the editor, back to the list: beta has left it.
        root.model.synchronizeSelectedSkill()
        tryCompare(root.model, "transientMessage", "À JOUR")
        tryCompare(root.model, "isWorking", false)
        root.model.selectSkill("")
        tryCompare(column, "contentKind", "needsAttention")
        tryVerify(function() { return column.content && column.content.objectName === "needsAttentionView" })
        view = column.content
        tryCompare(named(view, "attentionCount"), "text", "1")
        verify(!Helpers.findNamed(view.page, "attentionRow:" + ids.beta))
        verify(Helpers.findNamed(view.page, "attentionRow:" + ids.gamma))

        // On disk: Claude's copy of beta is the library's again; nothing
        // came back for gamma, whose state the list still shows.
        compare(Journey.readText(Journey.claudeRoot + "/beta/SKILL.md"),
                Journey.readText(Journey.skillsFolder + "/beta/SKILL.md"))
        compare(Journey.readText(Journey.skillsFolder + "/beta/SKILL.md"), "# Beta\n")
        compare(Journey.entries(Journey.codexRoot), ["alpha", "beta"])
        compare(Journey.entries(Journey.skillsFolder), ["alpha", "beta", "gamma"])
    }
}
