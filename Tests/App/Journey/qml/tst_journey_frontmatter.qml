import QtQuick
import QtTest
import ORUVENApp
import ORUVENJourney
import "../../Quick/qml/Helpers.js" as Helpers

// Skills imported from real-looking front matter: quoted names and block
// descriptions are read as YAML reads them, so the library orders the names
// by their letters and a search finds the words of a block description.
TestCase {
    id: testCase
    name: "FrontMatterJourney"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    Component {
        id: rootComponent
        RootView {
            width: 1280
            height: 800
        }
    }

    function settle(root) {
        tryCompare(root.model, "isWorking", false, 10000)
        compare(root.model.errorMessage, undefined)
    }
    function named(item, name) {
        var found = Helpers.findNamed(item, name)
        verify(found, name)
        return found
    }
    function cardNames(pane) {
        var names = []
        for (var c = 0; c < pane.cardRepeater.count; ++c)
            if (pane.cardRepeater.itemAt(c).present)
                names.push(pane.cardRepeater.itemAt(c).displayName)
        return names
    }

    function test_quotedNamesAndBlockDescriptions() {
        verify(Journey.makeFolders())
        verify(Journey.writeSkill("claude", "zeta", "---\nname: \"Zeta\"\ndescription: 'It''s the last'\n---\n\n# Z\n") !== "")
        verify(Journey.writeSkill("codex", "mu", "---\nname: 'Mu'\ndescription: |-\n  Literal block\n  second line\n---\n") !== "")
        verify(Journey.writeSkill("claude", "alpha", "---\nname: Alpha\ndescription: >\n  Folded words that\n"
                                  + "  hold a needleword\n\n---\n\n# Alpha\n") !== "")
        verify(Journey.importAssistantSkills())

        // On disk: the decoded values in the manifests, the files untouched.
        compare(Journey.manifest(Journey.skillsFolder + "/zeta").displayName, "Zeta")
        compare(Journey.manifest(Journey.skillsFolder + "/zeta").summary, "It's the last")
        compare(Journey.manifest(Journey.skillsFolder + "/mu").summary, "Literal block\nsecond line")
        compare(Journey.manifest(Journey.skillsFolder + "/alpha").summary, "Folded words that hold a needleword")
        compare(Journey.readText(Journey.skillsFolder + "/zeta/SKILL.md"),
                "---\nname: \"Zeta\"\ndescription: 'It''s the last'\n---\n\n# Z\n")

        var root = createTemporaryObject(rootComponent, testCase, { model: Journey.makeModel(true) })
        verify(root)
        tryCompare(root.model, "phaseName", "ready")
        settle(root)

        var library = root.screen.detail.content
        compare(library.objectName, "libraryPlace")
        tryCompare(root.screen.detail.arrivalAnimation, "running", false)
        var pane = library.pane
        tryCompare(library.library, "itemCount", 3)
        // By their letters: the quotes no longer put Mu and Zeta first.
        tryVerify(function() { return cardNames(pane).join(",") === "Alpha,Mu,Zeta" }, 5000, cardNames(pane).join(","))

        // A word of the folded description finds its skill.
        var search = named(root.screen.toolbar, "searchInput")
        mouseClick(search)
        var word = "needleword"
        for (var k = 0; k < word.length; ++k)
            keyClick(word[k])
        compare(root.model.searchText, "needleword")
        tryCompare(library.library, "itemCount", 1)
        tryVerify(function() { return cardNames(pane).join(",") === "Alpha" })
        // And one of the second line of a literal block.
        root.model.searchText = "second line"
        tryCompare(library.library, "itemCount", 1)
        tryVerify(function() { return cardNames(pane).join(",") === "Mu" })
    }
}
