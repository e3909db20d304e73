import QtQuick
import QtQuick.Controls.Basic
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "Onboarding"
    when: windowShown
    visible: true
    width: 1080
    height: 720

    function cleanup() {
        ORUVENReduceMotion.enabled = false
        Harness.finishAll()
    }

    Component {
        id: viewComponent
        OnboardingView {
            width: 1080
            height: 720
        }
    }

    // A model in the onboarding phase (its bootstrap answered) and the screen on it.
    function makeView() {
        var model = Harness.makeModel(false)
        model.startFromView()
        Harness.answerOverview(0, 0, 0, 0)
        tryCompare(model, "phaseName", "onboarding")
        var view = createTemporaryObject(viewComponent, testCase, { model: model })
        verify(view)
        return view
    }

    // The screen at the import step, its steps moved by the model.
    function makeImportView() {
        var view = makeView()
        for (var i = 0; i < 4; ++i)
            view.model.advanceOnboarding()
        tryCompare(view.stack, "busy", false)
        return view
    }

    function named(view, name) {
        var item = Helpers.findNamed(view.stack.currentItem, name)
        verify(item, name)
        return item
    }

    function row(view, i) {
        var list = named(view, "collisionList")
        list.forceLayout()
        var item = list.itemAtIndex(i)
        verify(item, "row " + i)
        return item
    }

    function sameColor(a, b) {
        return Qt.colorEqual(a, b)
    }

    function test_eachStepShowsItsTextsCounterAndProgress_data() {
        return [
            { tag: "library", step: 0, counter: "01 / 05", label: "Étape 1 sur 5", index: "01",
              signal: "BIBLIOTHÈQUE", title: "Tout au même\nendroit.",
              detail: "Vos compétences restent organisées.", symbol: "square.grid.2x2" },
            { tag: "canonical", step: 1, counter: "02 / 05", label: "Étape 2 sur 5", index: "02",
              signal: "REPÈRES", title: "Trouvez ce qu\u2019il\nvous faut.",
              detail: "Une carte. Un rôle. Un état.", symbol: "rectangle.grid.2x2.fill" },
            { tag: "synchronized", step: 2, counter: "03 / 05", label: "Étape 3 sur 5", index: "03",
              signal: "À JOUR", title: "Toujours\ndisponible.",
              detail: "Vos assistants partagent la même version.", symbol: "arrow.triangle.2.circlepath" },
            { tag: "protected", step: 3, counter: "04 / 05", label: "Étape 4 sur 5", index: "04",
              signal: "PROTÉGÉ", title: "Rien ne\ndisparaît.",
              detail: "Historique. Corbeille. Restauration.", symbol: "shield.lefthalf.filled" }
        ]
    }

    function test_eachStepShowsItsTextsCounterAndProgress(data) {
        var view = makeView()
        // Reached through the next button, as a user does.
        for (var i = 0; i < data.step; ++i) {
            mouseClick(view.nextButton)
            tryCompare(view.stack, "busy", false)
        }
        compare(view.model.onboardingStep, data.step)
        compare(view.counter.text, data.counter)
        compare(view.progress.Accessible.name, data.label)
        compare(named(view, "narrativeIndex").text, data.index)
        compare(named(view, "narrativeSignal").text, data.signal)
        compare(named(view, "narrativeTitle").text, data.title)
        compare(named(view, "narrativeTitle").lineCount, 2)
        compare(named(view, "narrativeDetail").text, data.detail)
        compare(named(view, "narrativeSymbol").name, data.symbol)
        compare(named(view, "narrativeSymbol").known, true)
        var segments = view.progress.segments
        compare(segments.count, 5)
        for (var s = 0; s < 5; ++s) {
            var expected = s <= data.step ? ORUVENColors.accent : ORUVENColors.at(ORUVENColors.textPrimary, 0.12)
            tryVerify(function() { return sameColor(segments.itemAt(s).color, expected) }, 1000, "segment " + s)
        }
        compare(view.nextButton.Accessible.name, "Étape suivante")
        compare(view.backButton.Accessible.name, "Étape précédente")
    }

    function test_backIsInvisibleAndDisabledOnlyAtTheFirstStep() {
        var view = makeView()
        tryCompare(view.backSlot, "opacity", 0)
        verify(!view.backButton.enabled)
        mouseClick(view.backButton)
        compare(view.model.onboardingStep, 0)

        mouseClick(view.nextButton)
        compare(view.model.onboardingStep, 1)
        tryCompare(view.backSlot, "opacity", 1)
        verify(view.backButton.enabled)
        mouseClick(view.backButton)
        compare(view.model.onboardingStep, 0)
        tryCompare(view.stack, "busy", false)
        compare(named(view, "narrativeSignal").text, "BIBLIOTHÈQUE")
    }

    function test_returnAdvancesUpToTheImportStepWhichHasNoNextButton() {
        var view = makeView()
        for (var i = 1; i <= 4; ++i) {
            keyClick(Qt.Key_Return)
            compare(view.model.onboardingStep, i)
        }
        compare(view.nextButton, null)
        compare(view.counter.text, "05 / 05")
        compare(view.progress.Accessible.name, "Étape 5 sur 5")
        // Back stays offered at the import step, also while the model works.
        tryCompare(view.stack, "busy", false)
        verify(view.backButton.enabled)
        compare(view.backSlot.opacity, 1)
        view.model.beginImportScan()
        verify(view.model.isWorking)
        verify(view.backButton.enabled)
        mouseClick(view.backButton)
        compare(view.model.onboardingStep, 3)
    }

    function test_bothDirectionsEnterFromTheTrailingEdge() {
        var view = makeView()
        compare(view.stepTravel, view.stack.width)
        mouseClick(view.nextButton)
        // Part-way through the change, the new content stands to the right.
        tryVerify(function() { return view.stack.busy })
        verify(view.stack.currentItem.x > 0)
        tryCompare(view.stack, "busy", false)
        compare(view.stack.currentItem.x, 0)
        mouseClick(view.backButton)
        tryVerify(function() { return view.stack.busy })
        verify(view.stack.currentItem.x > 0)
        tryCompare(view.stack, "busy", false)
        compare(named(view, "narrativeIndex").text, "01")
    }

    function test_reducedMotionNeitherShiftsNorScales() {
        ORUVENReduceMotion.enabled = true
        var view = makeView()
        compare(view.stepTravel, 0)
        tryCompare(view, "appeared", true)
        compare(view.background.pictureLayer.scale, 1)
        compare(view.background.pictureLayer.opacity, 0.68)
        compare(view.stack.currentItem.content.shiftX, 0)
        mouseClick(view.nextButton)
        // A plain swap.
        compare(view.stack.busy, false)
        compare(named(view, "narrativeIndex").text, "02")
    }

    // Each step's symbol comes in by the replace effect (grows and fades in);
    // the symbol of the step that gives way shrinks and fades out. Under
    // reduced motion it stands at once.
    function test_stepSymbolIsReplacedWithAnEffect() {
        var view = makeView()
        var first = view.stack.currentItem
        tryCompare(first.symbol, "scale", 1, 3000)
        tryCompare(first.symbol, "opacity", 1, 3000)
        mouseClick(view.nextButton)
        var second = view.stack.currentItem
        verify(second !== first)
        verify(!first.symbolShown, "the leaving step's symbol goes")
        tryCompare(second, "symbolShown", true)
        tryCompare(second.symbol, "scale", 1, 3000)
        tryCompare(second.symbol, "opacity", 1, 3000)
        compare(second.symbol.name, "rectangle.grid.2x2.fill")
    }
    function test_stepSymbolStandsAtOnceUnderReducedMotion() {
        ORUVENReduceMotion.enabled = true
        var view = makeView()
        mouseClick(view.nextButton)
        var item = view.stack.currentItem
        compare(item.symbol.scale, 1)
        compare(item.symbol.opacity, 1)
    }

    // The window's smallest size holds the whole frame: header with its
    // counter, progress bar and both controls stay inside the window.
    function test_windowMinimumHoldsTheWholeFrame_data() {
        return [
            { tag: "roomy screen", available: Qt.size(0, 0) },
            // 1600 by 1000 pixels at scale 2: the window is held to 800 by
            // 500 points and the frame shrinks to fit it.
            { tag: "small screen", available: Qt.size(800, 500) }
        ]
    }
    function test_windowMinimumHoldsTheWholeFrame(data) {
        var minimum = WindowSizing.minimumSize(data.available)
        var view = makeView()
        view.width = minimum.width
        view.height = minimum.height
        for (var i = 0; i < 3; ++i)
            view.model.advanceOnboarding()
        tryCompare(view.stack, "busy", false)
        var parts = [view.counter, view.progress, view.backButton, view.nextButton]
        for (var k = 0; k < parts.length; ++k) {
            var r = parts[k].mapToItem(view, 0, 0, parts[k].width, parts[k].height)
            verify(r.x >= 0 && r.y >= 0 && r.x + r.width <= view.width && r.y + r.height <= view.height,
                   parts[k].objectName + " inside " + view.width + "x" + view.height + ": " + r)
        }
    }

    function test_entranceFadesTheNarrativeAndPictureIn() {
        var view = makeView()
        tryCompare(view, "appeared", true)
        tryCompare(view.stack.currentItem.content, "opacity", 1, 2000)
        tryCompare(view.stack.currentItem.content, "shiftX", 0, 2000)
        tryCompare(view.background.pictureLayer, "opacity", 0.68, 3000)
        tryCompare(view.background.pictureLayer, "scale", 1.015, 3000)
    }

    function test_aPictureThatDoesNotLoadGivesWayToTheSymbol() {
        var view = makeView()
        var background = view.background
        background.picture.source = "qrc:/no/such/OruvenOrbitalField.png"
        tryCompare(background, "usesFallback", true)
        verify(background.fallback.visible)
        compare(background.fallback.width, background.width)
        compare(background.fallback.height, background.height)
        compare(background.fallback.fillMode, Image.PreserveAspectCrop)
        verify(String(background.fallback.source).indexOf("circle.hexagongrid.fill") >= 0)
        tryCompare(background.fallback, "status", Image.Ready)
    }

    function test_importStepGoesFromReadyThroughBusyToReview() {
        var view = makeImportView()
        compare(named(view, "importReadyTitle").text, "Prêt à commencer.")
        compare(named(view, "importReadyDetail").text, "ORUVEN rassemble vos compétences existantes.")
        verify(named(view, "importReady").visible)
        var calls = Harness.callCount()
        var go = named(view, "importContinue")
        compare(go.text, "Continuer")
        compare(go.symbol, "arrow.right")
        mouseClick(go)
        compare(Harness.callCount(), calls + 1)
        compare(Harness.callText(calls), "scanImports()")
        verify(named(view, "importBusy").visible)
        verify(!named(view, "importReady").visible)

        Harness.answerPlan(calls, 5, ["", ""], 1)
        tryCompare(view.controller, "importState", "review")
        verify(!named(view, "importBusy").visible)
        compare(named(view, "metricSkills").value, "7")
        compare(named(view, "metricSkills").label, "COMPÉTENCES")
        compare(named(view, "metricCollisions").value, "2")
        compare(named(view, "metricCollisions").label, "DOUBLONS")
        compare(named(view, "metricBlocked").value, "1")
        compare(named(view, "metricBlocked").label, "IGNORÉES")
        verify(!named(view, "allClear").visible)
        compare(named(view, "collisionList").count, 2)
        compare(Helpers.findNamed(row(view, 0), "collisionSlug").text, "twin-1")
        compare(Helpers.findNamed(row(view, 1), "collisionSlug").text, "twin-2")
        var commit = named(view, "importCommit")
        compare(commit.text, "Ouvrir la bibliothèque")
        verify(!commit.enabled)
    }

    function test_returnAtTheImportStepScansOnceAndNothingWhileBusy() {
        var view = makeImportView()
        var calls = Harness.callCount()
        keyClick(Qt.Key_Return)
        compare(Harness.callCount(), calls + 1)
        compare(Harness.callText(calls), "scanImports()")
        compare(view.controller.importState, "busy")
        keyClick(Qt.Key_Return)
        compare(Harness.callCount(), calls + 1)
        compare(view.model.onboardingStep, 4)
    }

    function test_busyShowsPreparation() {
        var view = makeImportView()
        view.model.beginImportScan()
        var busy = named(view, "importBusy")
        verify(busy.visible)
        compare(busy.children[1].text, "PRÉPARATION")
        compare(busy.children[0].size, 220)
        verify(busy.children[0].animates)
    }

    function test_choicesAreRecordedByIdAndCommitWaitsForTheLastOne() {
        var view = makeImportView()
        view.model.beginImportScan()
        var calls = Harness.callCount()
        Harness.answerPlan(calls - 1, 5, ["", ""], 0)
        tryCompare(view.controller, "importState", "review")
        var claude = Helpers.findNamed(row(view, 0), "choiceClaude")
        var codex = Helpers.findNamed(row(view, 0), "choiceCodex")
        compare(claude.text, "Claude")
        compare(codex.text, "Codex")
        compare(claude.Accessible.name, "Claude, non sélectionné")
        compare(codex.Accessible.name, "Codex, non sélectionné")
        verify(sameColor(claude.tint, ORUVENColors.textSecondary))

        // Return does nothing while a collision is unresolved.
        keyClick(Qt.Key_Return)
        compare(Harness.callCount(), calls)

        mouseClick(claude)
        compare(Harness.callCount(), calls + 1)
        compare(Harness.callText(calls), "resolveCollision(" + Harness.uuid(500) + ", claude)")
        compare(view.controller.importState, "busy")
        Harness.answerPlan(calls, 5, ["claude", ""], 0)
        tryCompare(view.controller, "importState", "review")
        claude = Helpers.findNamed(row(view, 0), "choiceClaude")
        compare(claude.Accessible.name, "Claude, sélectionné")
        compare(Helpers.findNamed(row(view, 0), "choiceCodex").Accessible.name, "Codex, non sélectionné")
        verify(sameColor(claude.tint, ORUVENColors.accent))
        verify(!named(view, "importCommit").enabled)

        // The side already chosen records the choice again.
        mouseClick(claude)
        compare(Harness.callText(calls + 1), "resolveCollision(" + Harness.uuid(500) + ", claude)")
        Harness.answerPlan(calls + 1, 5, ["claude", ""], 0)
        tryCompare(view.controller, "importState", "review")
        verify(sameColor(Helpers.findNamed(row(view, 0), "choiceClaude").tint, ORUVENColors.accent))

        mouseClick(Helpers.findNamed(row(view, 1), "choiceCodex"))
        compare(Harness.callText(calls + 2), "resolveCollision(" + Harness.uuid(501) + ", codex)")
        Harness.answerPlan(calls + 2, 5, ["claude", "codex"], 0)
        tryCompare(view.controller, "importState", "review")
        compare(Helpers.findNamed(row(view, 1), "choiceCodex").Accessible.name, "Codex, sélectionné")
        verify(named(view, "importCommit").enabled)

        // Return commits, and the commit ends the onboarding.
        keyClick(Qt.Key_Return)
        compare(Harness.callText(calls + 3), "commitImport(" + Harness.uuid(400) + ")")
        compare(view.controller.importState, "busy")
        Harness.answerOverview(calls + 3, 7, 0, 0)
        tryCompare(view.model, "phaseName", "ready")
        compare(view.model.transientMessage, "PRÊT")
        compare(view.model.selectedDestination, "library")
    }

    function test_aPlanWithoutCollisionsShowsTheAllClearMark() {
        var view = makeImportView()
        view.model.beginImportScan()
        Harness.answerPlan(Harness.callCount() - 1, 0, [], 3)
        tryCompare(view.controller, "importState", "review")
        compare(named(view, "metricSkills").value, "0")
        compare(named(view, "metricCollisions").value, "0")
        compare(named(view, "metricBlocked").value, "3")
        var mark = named(view, "allClear")
        verify(mark.visible)
        compare(mark.Accessible.name, "Aucune collision")
        compare(mark.children[0].name, "checkmark")
        verify(sameColor(mark.children[0].color, ORUVENColors.success))
        verify(!named(view, "collisionList").visible)
        verify(named(view, "importCommit").enabled)
    }

    // Ten collisions: four rows show, and the review says how many still wait
    // for a choice beside the disabled commit button; the list's scroll bar
    // and the unchosen sides are drawn in the design system's colours.
    function test_tenCollisionsSayHowManyRemain() {
        var view = makeImportView()
        view.model.beginImportScan()
        var choices = []
        for (var i = 0; i < 10; ++i)
            choices.push(i < 3 ? "claude" : "")
        Harness.answerPlan(Harness.callCount() - 1, 2, choices, 1)
        tryCompare(view.controller, "importState", "review")
        var remaining = named(view, "unresolvedText")
        verify(remaining.visible)
        compare(remaining.text, "7 doublons à départager")
        compare(remaining.Accessible.name, "7 doublons à départager")
        verify(!named(view, "importCommit").enabled)
        var handle = named(view, "collisionScrollHandle")
        compare(String(handle.color), String(ORUVENColors.at(ORUVENColors.textSecondary, 0.8)))
        var codex = Helpers.findNamed(row(view, 0), "choiceCodex")
        compare(String(codex.contentItem.color), String(ORUVENColors.textSecondary), "unchosen label")
        var claude = Helpers.findNamed(row(view, 0), "choiceClaude")
        compare(String(claude.contentItem.color), String(ORUVENColors.accent), "chosen label")
        var shots = Harness.shotFolder()
        if (shots !== "") {
            waitForRendering(view)
            view.grabToImage(function(r) { r.saveToFile(shots + "/screens-import-review.png") })
        }

        for (i = 3; i < 10; ++i)
            choices[i] = "codex"
        view.model.resolveCollision(Harness.uuid(509), "codex")
        Harness.answerPlan(Harness.callCount() - 1, 2, choices, 1)
        tryCompare(view.controller, "importState", "review")
        verify(!named(view, "unresolvedText").visible)
        verify(named(view, "importCommit").enabled)
    }

    function test_manyCollisionsScrollInsideAListOf220() {
        var view = makeImportView()
        view.model.beginImportScan()
        var choices = []
        for (var i = 0; i < 12; ++i)
            choices.push("")
        Harness.answerPlan(Harness.callCount() - 1, 1, choices, 0,
                           "a-very-long-skill-name-that-goes-on-and-on-well-past-the-width-of-its-row-and-further")
        tryCompare(view.controller, "importState", "review")
        var list = named(view, "collisionList")
        tryCompare(list, "height", 220)
        verify(list.clip)
        verify(list.contentHeight > 220)
        var bar = named(view, "collisionScrollBar")
        compare(bar.policy, ScrollBar.AlwaysOn)
        verify(bar.visible)
        compare(named(view, "metricSkills").value, "13")
        // A long slug stays on one line, cut short.
        var slug = Helpers.findNamed(row(view, 0), "collisionSlug")
        verify(slug.truncated)
        compare(slug.lineCount, 1)
        compare(row(view, 0).height, 48)

        // A choice keeps the list where it was scrolled to.
        list.positionViewAtEnd()
        var scrolled = list.contentY
        verify(scrolled > 0)
        mouseClick(Helpers.findNamed(row(view, 11), "choiceCodex"))
        compare(view.controller.importState, "busy")
        choices[11] = "codex"
        Harness.answerPlan(Harness.callCount() - 1, 1, choices, 0,
                           "a-very-long-skill-name-that-goes-on-and-on-well-past-the-width-of-its-row-and-further")
        tryCompare(view.controller, "importState", "review")
        compare(list.contentY, scrolled)
    }

    function test_aFailedChoiceShowsTheUnchangedPlanAgain() {
        var view = makeImportView()
        view.model.beginImportScan()
        Harness.answerPlan(Harness.callCount() - 1, 2, [""], 0)
        tryCompare(view.controller, "importState", "review")
        mouseClick(Helpers.findNamed(row(view, 0), "choiceCodex"))
        Harness.failCall(Harness.callCount() - 1, "Refusé.")
        tryCompare(view.controller, "importState", "review")
        compare(view.model.errorMessage, Harness.integrityText("Refusé."))
        compare(Helpers.findNamed(row(view, 0), "choiceCodex").Accessible.name, "Codex, non sélectionné")
    }

    function test_aFailedScanShowsReadyAgain() {
        var view = makeImportView()
        mouseClick(named(view, "importContinue"))
        Harness.failCall(Harness.callCount() - 1, "Illisible.")
        tryCompare(view.controller, "importState", "ready")
        verify(named(view, "importReady").visible)
    }

    function test_goingBackAndReturningShowsTheReviewAgain() {
        var view = makeImportView()
        view.model.beginImportScan()
        Harness.answerPlan(Harness.callCount() - 1, 3, [""], 0)
        tryCompare(view.controller, "importState", "review")
        mouseClick(view.backButton)
        compare(view.model.onboardingStep, 3)
        tryCompare(view.stack, "busy", false)
        // Return at a story step moves on again; the import's own Return is off.
        var calls = Harness.callCount()
        keyClick(Qt.Key_Return)
        compare(view.model.onboardingStep, 4)
        compare(Harness.callCount(), calls)
        tryCompare(view.stack, "busy", false)
        verify(named(view, "importReview").visible)
        compare(named(view, "collisionList").count, 1)
    }
}
