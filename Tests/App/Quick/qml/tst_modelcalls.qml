import QtQuick
import QtTest
import ORUVENApp
import ORUVENTest

// The model's operations as the views call them.
TestCase {
    name: "ModelFromViews"
    when: windowShown

    // Pending calls end, so that their tasks release the models.
    function cleanup() {
        Harness.finishAll()
    }

    function readyModel() {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerOverview(0, 2, 1, 0)
        tryCompare(model, "phaseName", "ready")
        return model
    }

    function test_awaitedOperationsAnswerThroughTheirCallback() {
        var model = readyModel()
        var answers = []
        model.createCategory("Nouvelle", "AABBCC", function(ok) { answers.push(ok) })
        compare(Harness.callText(Harness.lastCall()), "createCategory(Nouvelle, AABBCC)")
        Harness.answerOverview(Harness.lastCall(), 2, 1, 0)
        // Never inside the completing call.
        compare(answers.length, 0)
        tryCompare(answers, "length", 1)
        compare(answers[0], true)
        compare(model.transientMessage, "CATÉGORIE CRÉÉE")

        model.deleteCategory("other", function(ok) { answers.push(ok) })
        Harness.failCall(Harness.lastCall(), "La catégorie Autre est nécessaire au classement.")
        // The failure is followed by a fresh overview before the answer.
        tryVerify(function() { return Harness.callText(Harness.lastCall()) === "reload()" })
        compare(answers.length, 1)
        Harness.answerOverview(Harness.lastCall(), 2, 1, 0)
        tryCompare(answers, "length", 2)
        compare(answers[1], false)
        compare(model.errorMessage, Harness.integrityText("La catégorie Autre est nécessaire au classement."))

        // Without a held detail the save answers false at once, from the loop.
        model.saveSelectedSkill("text", function(ok) { answers.push(ok) })
        compare(answers.length, 2)
        tryCompare(answers, "length", 3)
        compare(answers[2], false)
        // A null callback is allowed.
        model.createSkill({ "slug": "x", "displayName": "X", "summary": "S", "category": "design",
                            "maturity": "ready", "tags": ["a", "b"] }, null)
        compare(Harness.callText(Harness.lastCall()), "createSkill(x)")
        var request = Harness.lastRequest()
        compare(request.displayName, "X")
        compare(request.summary, "S")
        compare(request.category, "design")
        compare(request.maturity, "ready")
        compare(request.tags, ["a", "b"])
        verify(!("skillMD" in request))
        model.createSkill({ "slug": "y", "skillMD": "" }, null)
        compare(Harness.lastRequest().skillMD, "")
    }

    function test_idsTravelAsTexts() {
        var model = readyModel()
        model.assignSkills([Harness.uuid(2), Harness.uuid(1)], "quality")
        compare(Harness.callText(Harness.lastCall()),
                "assignSkills({" + Harness.uuid(1) + " " + Harness.uuid(2) + "}, quality)")
        model.moveSkillsToTrash([])
        model.restore(Harness.uuid(100000))
        compare(Harness.callText(Harness.lastCall()), "restore(" + Harness.uuid(100000) + ")")
        model.resolveCollision(Harness.uuid(7), "codex")
        compare(Harness.callText(Harness.lastCall()), "resolveCollision(" + Harness.uuid(7) + ", codex)")
        compare(model.category("quality").name, "Qualité")
        compare(model.category("nope").id, "other")
        compare(model.skillCount("development"), 2)
        compare(model.categories.length, 6)
        compare(model.filteredSkills.length, 2)
        compare(model.filteredSkills[0].displayName, "Skill 1")
    }
}
