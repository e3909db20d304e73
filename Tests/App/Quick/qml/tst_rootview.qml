import QtQuick
import QtTest
import ORUVENApp
import ORUVENTest
import "Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "RootView"
    when: windowShown

    // Pending calls end, so that their tasks release the models.
    function cleanup() {
        Harness.finishAll()
    }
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

    function makeRoot(onboarded) {
        var model = Harness.makeModel(onboarded)
        var root = createTemporaryObject(rootComponent, testCase, { model: model })
        verify(root)
        return root
    }

    function test_launchThenOnboardingOnFirstRun() {
        var root = makeRoot(false)
        // Started once, when first shown.
        compare(Harness.callCount(), 1)
        compare(Harness.callText(0), "bootstrap(/work/space, /c, /x)")
        compare(root.model.phaseName, "launching")
        compare(root.screen.objectName, "launchScreen")
        compare(root.screen.Accessible.name, "Ouverture d’ORUVEN")
        Harness.answerOverview(0, 0, 0, 0)
        tryCompare(root.model, "phaseName", "onboarding")
        compare(root.screen.objectName, "onboardingView")
    }

    function test_returnUnderTheAlertLeavesTheOnboardingStepAlone() {
        var root = makeRoot(false)
        Harness.answerOverview(0, 0, 0, 0)
        tryCompare(root.model, "phaseName", "onboarding")
        compare(root.screen.model, root.model)
        root.model.reload()
        Harness.failCall(1, "Lecture impossible.")
        tryCompare(root.alert, "opened", true)
        keyClick(Qt.Key_Return)
        tryCompare(root.alert, "visible", false)
        compare(root.model.onboardingStep, 0)
        // Once it is closed, Return moves on.
        keyClick(Qt.Key_Return)
        compare(root.model.onboardingStep, 1)
    }

    function test_readyShowsTheShell() {
        var root = makeRoot(true)
        Harness.answerOverview(0, 2, 0, 0)
        tryCompare(root.model, "phaseName", "ready")
        compare(root.screen.objectName, "workspaceShell")
        // The detail column starts with one screen, the library's.
        compare(root.screen.detail.frameCount, 1)
        compare(root.screen.detail.content.objectName, "libraryPlace")
    }

    function test_failurePanelShowsTheExactTextAndRetries() {
        var root = makeRoot(true)
        Harness.failCall(0, "Disque absent.")
        tryCompare(root.model, "phaseName", "failed")
        compare(root.screen.objectName, "failurePanel")
        compare(root.screen.title, "Indisponible")
        compare(root.screen.message, Harness.integrityText("Disque absent."))
        compare(root.screen.systemImage, "exclamationmark.triangle")
        // A failed start-up raises no alert.
        var alert = root.alert
        verify(!alert.opened)

        var retry = Helpers.findNamed(root.screen, "stateViewAction")
        verify(retry)
        compare(retry.text, "Réessayer")
        mouseClick(retry)
        tryCompare(root.model, "phaseName", "launching")
        compare(root.screen.objectName, "launchScreen")
        compare(Harness.callCount(), 2)
        Harness.answerOverview(1, 0, 0, 0)
        tryCompare(root.model, "phaseName", "ready")
    }

    function test_aRootShownAgainDoesNotStartAgain() {
        var model = Harness.makeModel(true)
        var first = createTemporaryObject(rootComponent, testCase, { model: model })
        Harness.answerOverview(0, 0, 0, 0)
        tryCompare(model, "phaseName", "ready")
        first.destroy()
        var second = createTemporaryObject(rootComponent, testCase, { model: model })
        verify(second)
        wait(0)
        compare(Harness.callCount(), 1)
        compare(second.screen.objectName, "workspaceShell")
    }

    function test_aSaveWithANoticeShowsItWithoutAFailureTitleUntilClosed() {
        var root = makeRoot(true)
        Harness.answerOverview(0, 1, 0, 0)
        tryCompare(root.model, "phaseName", "ready")
        root.model.selectSkill(Harness.uuid(1))
        Harness.answerDetail(Harness.lastCall(), 1, 3)
        tryCompare(root.model, "isDetailLoading", false)
        var saved = undefined
        root.model.saveSelectedSkill("# Nouveau", function(ok) { saved = ok })
        var text = "Le skill « Skill 1 » avait été modifié en dehors d’ORUVEN : l’ancienne version est "
            + "conservée dans .oruven/recovery/<b>X</b>-canonical-skill-1."
        Harness.answerDetail(Harness.lastCall(), 1, 4, text)
        tryVerify(function() { return Harness.callText(Harness.lastCall()) === "reload()" })
        Harness.answerOverview(Harness.lastCall(), 1, 0, 0)
        tryCompare(root.model, "isWorking", false)
        tryVerify(function() { return saved === true })
        compare(root.model.errorMessage, undefined)

        var notice = root.notice
        tryCompare(notice, "opened", true)
        verify(!root.alert.opened)
        // No title: nothing failed.
        compare(notice.title, "")
        verify(!notice.header || !notice.header.visible)
        compare(notice.contentItem.text, text)
        compare(notice.contentItem.textFormat, Text.PlainText)
        compare(notice.contentItem.Accessible.name, text)
        compare(Helpers.findNamed(notice.footer, "noticeAlertClose").text, "Fermer")
        // Return presses its only button.
        keyClick(Qt.Key_Return)
        tryCompare(notice, "visible", false)
        compare(root.model.noticeMessage, undefined)
    }

    function test_alertShowsTheErrorAndFermerClearsIt() {
        var root = makeRoot(true)
        Harness.answerOverview(0, 0, 0, 0)
        tryCompare(root.model, "phaseName", "ready")
        root.model.reload()
        Harness.failCall(1, "Lecture impossible <b>gras</b>.")
        tryVerify(function() { return root.model.errorMessage !== undefined })
        var alert = root.alert
        tryCompare(alert, "opened", true)
        compare(alert.header.text, "ORUVEN a rencontré un problème")
        compare(alert.contentItem.text, Harness.integrityText("Lecture impossible <b>gras</b>."))
        compare(alert.contentItem.textFormat, Text.PlainText)
        var close = Helpers.findNamed(alert.footer, "errorAlertClose")
        compare(close.text, "Fermer")
        mouseClick(close)
        compare(root.model.errorMessage, undefined)
        tryCompare(alert, "visible", false)

        // Closing it any other way clears the error as well.
        root.model.reload()
        Harness.failCall(2, "Encore.")
        tryCompare(alert, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(alert, "visible", false)
        compare(root.model.errorMessage, undefined)

        // Return presses its only button.
        root.model.reload()
        Harness.failCall(3, "Retour.")
        tryCompare(alert, "opened", true)
        keyClick(Qt.Key_Return)
        compare(root.model.errorMessage, undefined)
        tryCompare(alert, "visible", false)

        // A new failure presents it again.
        root.model.reload()
        Harness.failCall(4, "Troisième.")
        tryCompare(alert, "opened", true)
        // Starting an operation clears the error and takes the alert away.
        root.model.reload()
        tryCompare(alert, "visible", false)
    }

    function test_theAlertOverTheNewSkillSheetClosesAlone() {
        var root = makeRoot(true)
        Harness.answerOverview(0, 1, 0, 0)
        tryCompare(root.model, "phaseName", "ready")
        var sheet = root.screen.creationSheet
        root.screen.isPresentingCreation = true
        tryCompare(sheet, "opened", true)
        // A failure while the sheet is open (a refused creation) shows over it.
        root.model.reload()
        Harness.failCall(1, "Le nom du skill est vide.")
        tryCompare(root.alert, "opened", true)
        keyClick(Qt.Key_Return)
        compare(root.model.errorMessage, undefined)
        tryCompare(root.alert, "visible", false)
        // The sheet stays open with the keyboard, as the form was typed.
        verify(sheet.opened)
        verify(sheet.activeFocus)

        root.model.reload()
        Harness.failCall(2, "Encore.")
        tryCompare(root.alert, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(root.alert, "visible", false)
        verify(sheet.opened)
        keyClick(Qt.Key_Escape)
        tryCompare(root.screen, "isPresentingCreation", false)
    }

    function test_brandFontIsRegistered() {
        verify(Qt.fontFamilies().indexOf("Oxanium") >= 0)
    }
}
