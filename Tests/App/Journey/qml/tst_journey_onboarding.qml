import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENJourney
import "../../Quick/qml/Helpers.js" as Helpers

// A first run over assistant folders that both hold skills, one name with
// different contents on each side: the onboarding's steps, the import with
// the collision settled for Codex, the library, then one trashed skill
// restored and another deleted for good, each from the trash screen. The
// workspace and both assistant folders end as the screens said.
TestCase {
    id: testCase
    name: "OnboardingJourney"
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

    readonly property string claudeAlpha: "---\nname: alpha\ndescription: Alpha, Claude's take\n---\n# Alpha for Claude\n"
    readonly property string codexAlpha: "---\nname: alpha\ndescription: Alpha, Codex's take\n---\n# Alpha for Codex\n"

    function skillMD(name) {
        return "---\nname: " + name + "\ndescription: The " + name + " skill\n---\n# " + name + "\n"
    }

    function named(item, name) {
        var found = Helpers.findNamed(item, name)
        verify(found, name)
        return found
    }

    function idOf(model, slug) {
        var skills = model.skills
        for (var i = 0; i < skills.length; ++i) {
            if (skills[i].slug === slug)
                return skills[i].id
        }
        return ""
    }

    function test_firstRunImportsThenRestoresAndDeletesFromTheTrash() {
        verify(Journey.makeFolders())
        verify(Journey.writeSkill("claude", "alpha", claudeAlpha) !== "")
        verify(Journey.writeSkill("codex", "alpha", codexAlpha, { "notes/usage.md": "Codex notes.\n" }) !== "")
        verify(Journey.writeSkill("claude", "beta", skillMD("beta")) !== "")
        verify(Journey.writeSkill("codex", "gamma", skillMD("gamma")) !== "")
        verify(Journey.writeSkill("claude", "shared", skillMD("shared")) !== "")
        verify(Journey.writeSkill("codex", "shared", skillMD("shared")) !== "")
        // A folder without SKILL.md cannot be imported and is left alone.
        verify(Journey.writeFile(Journey.codexRoot + "/loose-notes/README.md", "Not a skill.\n"))

        var root = createTemporaryObject(rootComponent, testCase, { model: Journey.makeModel(false) })
        verify(root)
        var model = root.model
        tryCompare(model, "phaseName", "onboarding")
        var onboarding = root.screen
        compare(onboarding.objectName, "onboardingView")

        // The four story steps, moved by the next button.
        var signals = ["BIBLIOTHÈQUE", "REPÈRES", "À JOUR", "PROTÉGÉ"]
        for (var step = 0; step < 4; ++step) {
            tryCompare(onboarding.stack, "busy", false)
            compare(onboarding.counter.text, "0" + (step + 1) + " / 05")
            compare(named(onboarding.stack.currentItem, "narrativeSignal").text, signals[step])
            mouseClick(onboarding.nextButton)
        }
        tryCompare(onboarding.stack, "busy", false)
        compare(onboarding.counter.text, "05 / 05")
        compare(onboarding.progress.Accessible.name, "Étape 5 sur 5")
        compare(onboarding.nextButton, null)

        // The scan of both assistant folders.
        var step5 = onboarding.stack.currentItem
        mouseClick(named(step5, "importContinue"))
        tryCompare(onboarding.controller, "importState", "review", 10000)
        // beta, gamma and shared (identical on both sides, once), plus alpha's collision.
        compare(named(step5, "metricSkills").value, "4")
        compare(named(step5, "metricCollisions").value, "1")
        compare(named(step5, "metricBlocked").value, "1")
        var commit = named(step5, "importCommit")
        verify(!commit.enabled)
        var list = named(step5, "collisionList")
        compare(list.count, 1)
        list.forceLayout()
        var row = list.itemAtIndex(0)
        compare(named(row, "collisionSlug").text, "alpha")
        mouseClick(named(row, "choiceCodex"))
        tryCompare(onboarding.controller, "importState", "review", 10000)
        tryCompare(named(list.itemAtIndex(0), "choiceCodex").Accessible, "name", "Codex, sélectionné")
        compare(named(list.itemAtIndex(0), "choiceClaude").Accessible.name, "Claude, non sélectionné")
        verify(commit.enabled)
        mouseClick(commit)

        // The library, with the banner and the rail's count.
        tryCompare(model, "phaseName", "ready", 10000)
        tryCompare(model, "isWorking", false)
        var shell = root.screen
        compare(shell.objectName, "workspaceShell")
        compare(model.selectedDestination, "library")
        tryCompare(named(shell.banner, "transientText"), "text", "PRÊT")
        compare(shell.detail.contentKind, "library")
        compare(model.skills.map(function(s) { return s.slug }), ["alpha", "beta", "gamma", "shared"])
        compare(named(named(shell.rail, "libraryButton"), "countText").text, "4")

        // On disk: the four skills, alpha as Codex had it, in both assistants.
        compare(Journey.entries(Journey.skillsFolder), ["alpha", "beta", "gamma", "shared"])
        compare(Journey.readText(Journey.skillsFolder + "/alpha/SKILL.md"), codexAlpha)
        compare(Journey.readText(Journey.skillsFolder + "/alpha/notes/usage.md"), "Codex notes.\n")
        compare(Journey.readText(Journey.claudeRoot + "/alpha/SKILL.md"), codexAlpha)
        compare(Journey.readText(Journey.claudeRoot + "/alpha/notes/usage.md"), "Codex notes.\n")
        compare(Journey.readText(Journey.codexRoot + "/alpha/SKILL.md"), codexAlpha)
        compare(Journey.entries(Journey.claudeRoot), ["alpha", "beta", "gamma", "shared"])
        compare(Journey.entries(Journey.codexRoot), ["alpha", "beta", "gamma", "loose-notes", "shared"])
        compare(Journey.readText(Journey.codexRoot + "/loose-notes/README.md"), "Not a skill.\n")

        // The library shows the four imported skills.
        var library = shell.detail.content
        tryVerify(function() { return library && library.pane !== undefined })
        var betaID = idOf(model, "beta")
        var gammaID = idOf(model, "gamma")
        verify(betaID !== "" && gammaID !== "")
        var skills = model.skills
        for (var s = 0; s < skills.length; ++s) {
            var card = named(library, "skillCard_" + skills[s].id)
            compare(card.card.displayName, skills[s].displayName)
        }

        // beta and gamma go to the trash from the library's selection.
        mouseClick(named(library, "selectionToggle"))
        tryCompare(library.library, "isSelecting", true)
        mouseClick(named(library, "skillCard_" + betaID))
        mouseClick(named(library, "skillCard_" + gammaID))
        compare(library.library.selectedCount, 2)
        var bar = library.pane.selectionBar
        tryVerify(function() { return bar.visible && bar.actionsEnabled })
        // The bar has slid in from the bottom edge.
        wait(ORUVENMotion.standard.duration + 100)
        mouseClick(named(bar, "trashSelectionButton"))
        tryCompare(library.massTrashDialog, "opened", true)
        mouseClick(library.massTrashDialog.confirmButton)
        tryCompare(model, "isWorking", false, 10000)
        compare(model.trashedSkillCount, 2)
        compare(model.skills.map(function(s) { return s.slug }), ["alpha", "shared"])
        compare(Journey.entries(Journey.claudeRoot), ["alpha", "shared"])
        compare(Journey.entries(Journey.codexRoot), ["alpha", "loose-notes", "shared"])

        // The trash screen lists them.
        mouseClick(named(shell.rail, "trashButton"))
        tryCompare(shell.detail, "contentKind", "trash")
        var trash = shell.detail.content
        tryVerify(function() { return trash && trash.objectName === "trashView" })
        compare(named(trash, "trashCount").text, "2 éléments")

        // beta comes back through its row's restore button and the alert.
        var betaRow = named(trash, "trashRow:" + betaID)
        mouseClick(betaRow.restoreButton)
        tryCompare(trash.restoreAlert, "opened", true)
        compare(trash.restoreAlert.header.text, "Restaurer « beta » ?")
        mouseClick(trash.restoreAlert.confirmButton)
        tryCompare(model, "transientMessage", "RESTAURÉE", 10000)
        tryCompare(model, "isWorking", false)
        tryCompare(named(trash, "trashCount"), "text", "1 élément")

        // gamma goes for good.
        var gammaRow = named(trash, "trashRow:" + gammaID)
        mouseClick(gammaRow.deleteButton)
        tryCompare(trash.deleteAlert, "opened", true)
        compare(trash.deleteAlert.header.text, "Supprimer définitivement « gamma » ?")
        mouseClick(trash.deleteAlert.confirmButton)
        tryCompare(model, "transientMessage", "SUPPRIMÉE", 10000)
        tryCompare(model, "isWorking", false)
        tryVerify(function() { return Helpers.findNamed(trash, "trashEmptyState") !== null
                                      && Helpers.findNamed(trash, "trashEmptyState").visible })
        compare(model.skills.map(function(s) { return s.slug }), ["alpha", "beta", "shared"])
        compare(named(named(shell.rail, "libraryButton"), "countText").text, "3")

        // On disk, as the screens said: beta back everywhere, gamma nowhere.
        compare(Journey.entries(Journey.skillsFolder), ["alpha", "beta", "shared"])
        compare(Journey.entries(Journey.trashFolder), [])
        compare(Journey.entries(Journey.claudeRoot), ["alpha", "beta", "shared"])
        compare(Journey.entries(Journey.codexRoot), ["alpha", "beta", "loose-notes", "shared"])
        compare(Journey.readText(Journey.claudeRoot + "/beta/SKILL.md"), skillMD("beta"))
        compare(Journey.readText(Journey.codexRoot + "/beta/SKILL.md"), skillMD("beta"))
        compare(Journey.readText(Journey.claudeRoot + "/alpha/SKILL.md"), codexAlpha)
        var manifests = Journey.manifests()
        compare(manifests.map(function(m) { return m.slug }), ["alpha", "beta", "shared"])
        compare(manifests[1].id, betaID)
        verify(!Journey.exists(Journey.claudeRoot + "/beta/oruven.json"))
    }
}
