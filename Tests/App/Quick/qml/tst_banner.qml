import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest
import "Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "ConfirmationBanner"
    when: windowShown

    // Pending calls end, so that their tasks release the models.
    function cleanup() {
        Harness.finishAll()
    }
    visible: true
    width: 1080
    height: 720

    Component {
        id: shellComponent
        WorkspaceShellView {
            width: 1080
            height: 720
        }
    }

    SignalSpy {
        id: messageSpy
        signalName: "transientMessageChanged"
    }

    function makeShell() {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerOverview(0, 0, 0, 0)
        tryCompare(model, "phaseName", "ready")
        var shell = createTemporaryObject(shellComponent, testCase, { model: model })
        verify(shell)
        messageSpy.target = model
        messageSpy.clear()
        return shell
    }

    function test_waitLastsOnePointEightSeconds() {
        var shell = makeShell()
        compare(shell.bannerWait.interval, 1800)
        verify(!shell.banner.present)
        shell.model.transientMessage = "PRÊT"
        verify(shell.banner.present)
        compare(shell.banner.text, "PRÊT")
        wait(1200)
        // A timer never fires early: still shown at 1.2 s.
        compare(shell.model.transientMessage, "PRÊT")
        tryCompare(shell.model, "transientMessage", undefined, 3000)
        tryCompare(shell.banner, "visible", false)
    }

    function test_aDifferentTextTakesOverTheWait() {
        var shell = makeShell()
        shell.model.transientMessage = "CRÉÉE"
        wait(1000)
        shell.model.transientMessage = "ENREGISTRÉE"
        compare(shell.banner.text, "ENREGISTRÉE")
        wait(1000)
        // The first text's wait ended at 1.8 s and removed nothing.
        compare(shell.model.transientMessage, "ENREGISTRÉE")
        tryCompare(shell.model, "transientMessage", undefined, 3000)
    }

    function test_theSameTextAgainDoesNotExtendTheWait() {
        var shell = makeShell()
        shell.model.transientMessage = "À JOUR"
        compare(messageSpy.count, 1)
        verify(shell.bannerWait.running)
        wait(1000)
        shell.model.transientMessage = "À JOUR"
        // Storing an equal text is silent, so no new wait can start.
        compare(messageSpy.count, 1)
        verify(shell.bannerWait.running)
        compare(shell.bannerWait.text, "À JOUR")
        tryCompare(shell.model, "transientMessage", undefined, 3000)
        compare(messageSpy.count, 2)
    }

    function test_theShellGoingAwayEndsTheWait() {
        var shell = makeShell()
        var model = shell.model
        shell.model.transientMessage = "CRÉÉE"
        shell.destroy()
        wait(0)
        compare(model.transientMessage, undefined)

        // A shell built again starts without the old text.
        shell = createTemporaryObject(shellComponent, testCase, { model: model })
        verify(!shell.banner.present)
        verify(!shell.bannerWait.running)
    }

    function test_theBannerShowsItsTextAsPlainText() {
        var shell = makeShell()
        shell.model.transientMessage = "<b>3</b> DÉPLACÉES"
        var text = Helpers.findNamed(shell.banner, "transientText")
        verify(text)
        compare(text.textFormat, Text.PlainText)
        compare(text.text, "<b>3</b> DÉPLACÉES")
        compare(shell.banner.children[0].Accessible.name, "<b>3</b> DÉPLACÉES")
        shell.model.transientMessage = undefined
        verify(!shell.bannerWait.running)
    }

    function test_reduceMotionShowsAndRemovesAtOnce() {
        var shell = makeShell()
        shell.reduceMotion = true
        shell.model.transientMessage = "CORBEILLE"
        compare(shell.banner.opacity, 1)
        shell.model.transientMessage = undefined
        compare(shell.banner.opacity, 0)
        compare(shell.banner.visible, false)
    }

    function test_withMotionTheBannerFadesIn() {
        var shell = makeShell()
        shell.reduceMotion = false
        shell.model.transientMessage = "SUPPRIMÉE"
        verify(shell.banner.opacity < 1)
        tryCompare(shell.banner, "opacity", 1)
    }

    // A new text on the shown banner: the old one fades out as the new one
    // fades in, and the capsule's width follows, with the standard curve.
    function test_aNewTextChangesWithTheStandardCurve() {
        var shell = makeShell()
        shell.reduceMotion = false
        var signalView = Helpers.findNamed(shell.banner, "transientSignal")
        shell.model.transientMessage = "CRÉÉE"
        // Arriving, the banner moves and fades; its text does not change.
        verify(!signalView.textChange.running)
        compare(signalView.previousText, "")
        tryCompare(shell.banner, "opacity", 1)
        var before = signalView.width
        var widths = []
        signalView.widthChanged.connect(function() { widths.push(signalView.width) })
        var current = Helpers.findNamed(signalView, "transientText")
        var previous = Helpers.findNamed(signalView, "previousTransientText")
        shell.model.transientMessage = "3 DÉPLACÉES ET RANGÉES"
        verify(signalView.textChange.running)
        compare(signalView.previousText, "CRÉÉE")
        compare(current.text, "3 DÉPLACÉES ET RANGÉES")
        compare(signalView.textChange.animations[0].duration, ORUVENMotion.standard.duration)
        compare(signalView.textChange.animations[0].easing.bezierCurve, ORUVENMotion.standard.bezierCurve)
        tryCompare(signalView.textChange, "running", false)
        compare(previous.opacity, 0)
        compare(current.opacity, 1)
        compare(signalView.previousText, "")
        var after = signalView.width
        verify(after > before)
        compare(after, signalView.implicitWidth)
        verify(widths.some(function(w) { return w > before && w < after }), "widths " + widths)
    }

    function test_reduceMotionChangesTheTextAtOnce() {
        var shell = makeShell()
        shell.reduceMotion = true
        var signalView = Helpers.findNamed(shell.banner, "transientSignal")
        shell.model.transientMessage = "CRÉÉE"
        var before = signalView.width
        shell.model.transientMessage = "3 DÉPLACÉES ET RANGÉES"
        verify(!signalView.textChange.running)
        compare(signalView.previousText, "")
        compare(Helpers.findNamed(signalView, "transientText").opacity, 1)
        // The row takes its new width when it is next laid out.
        tryVerify(function() { return signalView.width > before })
        verify(!signalView.textChange.running)
    }

    // The banner's rectangle and the selection bar's in the shell's coordinates.
    function rectIn(shell, item) {
        var at = item.mapToItem(shell, 0, 0)
        return Qt.rect(at.x, at.y, item.width, item.height)
    }

    // While the library's selection bar is shown, the banner stands 18 points
    // above it instead of over its controls; it follows the bar as it slides
    // in and out and comes back down once the bar has gone.
    function test_theBannerStandsClearOfTheSelectionBar_data() {
        return [{ tag: "reduced motion", reduceMotion: true }, { tag: "motion", reduceMotion: false }]
    }
    function test_theBannerStandsClearOfTheSelectionBar(data) {
        var model = Harness.makeModel(true)
        model.startFromView()
        Harness.answerSkillsIn(0, ["development", "design", "design"])
        tryCompare(model, "phaseName", "ready")
        var shell = createTemporaryObject(shellComponent, testCase, { model: model, reduceMotion: data.reduceMotion })
        verify(shell)
        tryVerify(function() { return Helpers.findNamed(shell, "libraryPlace") !== null })
        var view = Helpers.findNamed(shell, "libraryPlace")
        var bar = view.pane.selectionBar
        var banner = shell.banner

        shell.model.transientMessage = "PRÊT"
        tryCompare(banner, "opacity", 1)
        fuzzyCompare(rectIn(shell, banner).y + banner.height, shell.height - 18, 0.5)

        view.library.toggleSelectionMode()
        if (!data.reduceMotion) {
            // Midway, the banner keeps its distance to the sliding bar.
            tryVerify(function() { return bar.y < view.pane.height - 8 })
            verify(bar.y > view.pane.height - bar.height)
            fuzzyCompare(rectIn(shell, banner).y + banner.height, rectIn(shell, bar).y - 18, 0.5)
        }
        tryCompare(bar, "y", view.pane.height - bar.height)
        var barRect = rectIn(shell, bar)
        var bannerRect = rectIn(shell, banner)
        fuzzyCompare(bannerRect.y + bannerRect.height, barRect.y - 18, 0.5)
        // Over the bar's width, not over it.
        verify(bannerRect.x >= barRect.x && bannerRect.x + bannerRect.width <= barRect.x + barRect.width)

        view.library.leaveSelectionMode()
        tryCompare(bar, "visible", false)
        fuzzyCompare(rectIn(shell, banner).y + banner.height, shell.height - 18, 0.5)
    }
}
