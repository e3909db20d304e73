import QtQuick
import QtTest
import ORUVENApp
import ORUVENTest

// The ids a view gets from the model are the ids its operations take back:
// each operation is called with a record's own id, as a view would.
TestCase {
    name: "IdRoundTrip"
    when: windowShown

    function cleanup() {
        Harness.finishAll()
    }

    function readyModel() {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerOverview(0, 2, 1, 1)
        tryCompare(model, "phaseName", "ready")
        return model
    }

    function lastCallText() {
        return Harness.callText(Harness.lastCall())
    }

    // The ids views receive are the bare upper-case 36-character texts.
    function checkForm(id) {
        compare(typeof id, "string")
        compare(id.length, 36)
        compare(id, id.toUpperCase())
        verify(id.indexOf("{") < 0)
    }

    function test_recordIdsGoBackThroughEveryOperation() {
        var model = readyModel()
        var skills = model.skills
        var first = skills[0].id
        var second = skills[1].id
        checkForm(first)
        compare(model.filteredSkills[0].id, first)
        compare(model.needsAttention[0].id, first)

        model.selectSkill(first)
        compare(lastCallText(), "loadSkill(" + first + ")")
        compare(model.selectedSkillID, first)
        Harness.answerDetail(Harness.lastCall(), 1, 3)
        tryVerify(function() { return model.selectedSkill !== undefined })
        compare(model.selectedSkill.id, first)
        compare(model.selectedSkill.manifest.id, first)
        compare(model.selectedSkillDetailID, first)
        verify(skills[0].id === model.selectedSkillID)
        model.selectSkill("")

        model.assignSkills([second, first], "quality")
        compare(lastCallText(), "assignSkills({" + first + " " + second + "}, quality)")
        Harness.answerOverview(Harness.lastCall(), 2, 1, 0)
        tryCompare(model, "isWorking", false)

        model.moveSkillsToTrash([model.skills[1].id])
        compare(lastCallText(), "moveToTrashSet({" + second + "})")
        Harness.answerOverview(Harness.lastCall(), 2, 1, 0)
        tryCompare(model, "isWorking", false)

        var trashed = model.trashedSkills[0].id
        checkForm(trashed)
        model.restore(trashed)
        compare(lastCallText(), "restore(" + trashed + ")")
        Harness.answerOverview(Harness.lastCall(), 2, 1, 0)
        tryCompare(model, "isWorking", false)

        model.deletePermanently(model.trashedSkills[0].id)
        compare(lastCallText(), "deletePermanently(" + trashed + ")")
        Harness.answerOverview(Harness.lastCall(), 2, 1, 0)
        tryCompare(model, "isWorking", false)

        model.beginImportScan()
        Harness.answerPlan(Harness.lastCall())
        tryVerify(function() { return model.importPlan !== undefined })
        checkForm(model.importPlan.id)
        compare(model.importPlan.planID, model.importPlan.id)
        checkForm(model.importCandidates[0].id)
        var collision = model.importCollisions[0]
        checkForm(collision.id)
        checkForm(collision.claude.id)
        model.resolveCollision(collision.id, "codex")
        compare(lastCallText(), "resolveCollision(" + collision.id + ", codex)")
    }

    // A text the model cannot read is the caller's fault: a warning, no call,
    // and (for selectSkill) the open detail stays open.
    function test_unreadableIdsMakeNoCall_data() {
        return [
            { tag: "selectSkill", run: function(m, bad) { m.selectSkill(bad) } },
            { tag: "assignSkills", run: function(m, bad) { m.assignSkills([m.skills[1].id, bad], "quality") } },
            { tag: "moveSkillsToTrash", run: function(m, bad) { m.moveSkillsToTrash([bad, m.skills[1].id]) } },
            { tag: "restore", run: function(m, bad) { m.restore(bad) } },
            { tag: "deletePermanently", run: function(m, bad) { m.deletePermanently(bad) } },
            { tag: "resolveCollision", run: function(m, bad) { m.resolveCollision(bad, "claude") } },
        ]
    }

    function test_unreadableIdsMakeNoCall(data) {
        var model = readyModel()
        var first = model.skills[0].id
        model.selectSkill(first)
        Harness.answerDetail(Harness.lastCall(), 1, 3)
        tryVerify(function() { return model.selectedSkill !== undefined })
        var bad = "{" + first.toLowerCase() + "}"
        var calls = Harness.callCount()
        ignoreWarning(new RegExp("unreadable id"))
        data.run(model, bad)
        compare(Harness.callCount(), calls)
        compare(model.selectedSkillID, first)
        verify(model.selectedSkill !== undefined)
        compare(model.isWorking, false)
        // The empty text is the one way to close the detail.
        model.selectSkill("")
        compare(model.selectedSkillID, undefined)
        compare(model.selectedSkill, undefined)
    }
}
