import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENTest

TestCase {
    id: testCase
    name: "SkillCard"
    when: windowShown
    visible: true
    width: 520
    height: 360

    Rectangle {
        anchors.fill: parent
        color: ORUVENColors.canvas
    }

    Component {
        id: cardComponent
        SkillCard {
            x: 40
            y: 40
            width: 204
            displayName: "Audit de sécurité"
            revision: 12
            syncState: "inSync"
            categoryId: "quality"
            categoryName: "Qualité"
            categoryColorHex: "63DE91"
            reduceMotion: false
        }
    }
    Component {
        id: previewComponent
        SkillDragPreview {
            x: 300
            y: 40
            displayName: "Audit de sécurité"
            categoryColor: "#63DE91"
        }
    }

    SignalSpy { id: clickSpy; signalName: "clicked" }
    SignalSpy { id: dragSpy; signalName: "dragStarted" }

    function makeCard(properties) {
        var card = createTemporaryObject(cardComponent, testCase, properties || {})
        verify(card)
        clickSpy.clear()
        clickSpy.target = card
        dragSpy.clear()
        dragSpy.target = card
        mouseMove(testCase, 5, 5) // away from the card
        waitForRendering(card)
        return card
    }
    function child(card, objectName) {
        var item = findChild(card, objectName)
        verify(item, objectName)
        return item
    }
    function findPainter(card) {
        for (var i = 0; i < card.children.length; ++i) {
            if (card.children[i].artworkHeight !== undefined)
                return card.children[i]
        }
        return null
    }
    function sameColor(a, b) {
        return Math.abs(a.r - b.r) < 0.002 && Math.abs(a.g - b.g) < 0.002 && Math.abs(a.b - b.b) < 0.002
            && Math.abs(a.a - b.a) < 0.002
    }
    // Pictures of each state for the screenshots, when asked.
    function shoot(item, name) {
        var folder = Harness.shotFolder()
        if (folder === "")
            return
        waitForRendering(item)
        grabImage(testCase).save(folder + "/visuals-card-" + name + ".png")
    }

    function test_texts() {
        var card = makeCard()
        compare(child(card, "revisionText").text, "R12")
        compare(child(card, "nameText").text, "Audit de sécurité")
        compare(child(card, "nameText").textFormat, Text.PlainText)
        compare(child(card, "categoryText").text, "QUALITÉ")
        compare(child(card, "syncDot").help, "À jour")
        compare(card.Accessible.name, "Audit de sécurité, Qualité, À jour")
        compare(card.Accessible.description, "")
        compare(card.Accessible.role, Accessible.Button)
        var p = findPainter(card)
        compare(p.categoryId, "quality")
        verify(p.showsBitmap)
        compare(child(card, "iconSymbol").name, "checkmark.seal")
        shoot(card, "idle")
    }

    function test_dataTextsAreShownAsTheyAre() {
        var card = makeCard({ displayName: "<b>gras</b> &amp;", categoryName: "<i>x</i>" })
        compare(child(card, "nameText").text, "<b>gras</b> &amp;")
        compare(child(card, "categoryText").text, "<I>X</I>")
        compare(child(card, "categoryText").textFormat, Text.PlainText)
    }

    function test_nameTakesTwoLinesAtMostAndAtLeastFortyPoints() {
        var brief = makeCard({ displayName: "Court" })
        var name = child(brief, "nameText")
        compare(name.lineCount, 1)
        compare(name.height, 40)
        var shortHeight = brief.height
        var lengthy = makeCard({ displayName: "Un nom de compétence beaucoup trop long pour tenir sur deux lignes de la carte" })
        var longName = child(lengthy, "nameText")
        compare(longName.lineCount, 2)
        verify(longName.truncated)
        compare(lengthy.height, shortHeight) // category rows of neighbours line up
    }

    function test_syncColours_data() {
        return [
            { tag: "unknown", state: "unknown", token: "textSecondary", label: "État inconnu" },
            { tag: "inSync", state: "inSync", token: "success", label: "À jour" },
            { tag: "drifted", state: "drifted", token: "warning", label: "Mise à jour nécessaire" },
            { tag: "missing", state: "missing", token: "danger", label: "À reconnecter" },
            { tag: "failed", state: "failed", token: "danger", label: "À réparer" }
        ]
    }
    function test_syncColours(data) {
        var card = makeCard({ syncState: data.state })
        verify(sameColor(card.statusColor, ORUVENColors[data.token]))
        verify(sameColor(child(card, "syncDot").fillColor, ORUVENColors[data.token]))
        compare(child(card, "syncDot").help, data.label)
        compare(card.Accessible.name, "Audit de sécurité, Qualité, " + data.label)
    }

    function test_notSelecting() {
        var card = makeCard()
        verify(!child(card, "selectionMark").visible)
        verify(child(card, "iconBadge").visible)
        var p = findPainter(card)
        compare(p.borderWidth, 1)
        verify(sameColor(p.borderColor, ORUVENColors.hairline))
        verify(sameColor(p.backgroundColor, ORUVENColors.at(ORUVENColors.cardBackground, 0.92)))
        compare(child(card, "accentBar").height, 38)
    }

    function test_selectingNotSelected() {
        var card = makeCard({ isSelecting: true })
        var mark = child(card, "selectionMark")
        verify(mark.visible)
        compare(mark.symbol, "circle")
        verify(!child(card, "iconBadge").visible)
        var p = findPainter(card)
        compare(p.borderWidth, 1)
        verify(sameColor(p.backgroundColor, ORUVENColors.at(ORUVENColors.cardBackground, 0.92)))
        compare(card.Accessible.description, "")
        shoot(card, "selection-mode")
    }

    function test_selected() {
        var card = makeCard({ isSelecting: true, isSelected: true })
        compare(child(card, "selectionMark").symbol, "checkmark.circle.fill")
        var p = findPainter(card)
        tryCompare(p, "borderWidth", 2)
        tryVerify(function() { return sameColor(p.borderColor, card.categoryColor) })
        tryVerify(function() { return sameColor(p.backgroundColor, ORUVENColors.elevatedSurface) })
        tryCompare(child(card, "accentBar"), "height", 112)
        compare(card.Accessible.description, "Sélectionnée")
        verify(card.Accessible.selected)
        shoot(card, "selected")
    }

    // The mark grows from nothing while fading in, as it shrinks and fades
    // when it goes; under reduced motion it is there at once.
    function test_selectionMarkArrivesAsItLeaves() {
        var card = makeCard({ reduceMotion: false })
        var mark = child(card, "selectionMark")
        compare(mark.opacity, 0)
        compare(mark.scale, 0)
        card.isSelecting = true
        verify(mark.visible)
        verify(mark.arriving.running)
        verify(mark.scale < 1)
        tryCompare(mark, "scale", 1)
        tryCompare(mark, "opacity", 1)
        card.isSelecting = false
        verify(mark.leaving.running)
        tryVerify(function() { return !mark.visible })
        compare(mark.scale, 0)

        var still = makeCard({ reduceMotion: true })
        var stillMark = child(still, "selectionMark")
        still.isSelecting = true
        verify(!stillMark.arriving.running)
        compare(stillMark.scale, 1)
        compare(stillMark.opacity, 1)
    }

    function test_leavingSelectionModeRemovesTheMarkAndBringsTheBadgeBack() {
        var card = makeCard({ isSelecting: true, isSelected: true })
        card.isSelected = false
        card.isSelecting = false
        tryVerify(function() { return !child(card, "selectionMark").visible })
        verify(child(card, "iconBadge").visible)
        tryCompare(child(card, "iconBadge"), "opacity", 1)
    }

    function test_hoverSweepsAndGrows() {
        var card = makeCard()
        var p = findPainter(card)
        compare(card.scanPosition, -1)
        mouseMove(card, 100, 100)
        verify(card.hovered)
        tryCompare(p, "scale", 1.018)
        tryCompare(p, "imageScale", 1.055)
        tryCompare(p, "brightness", 0.05)
        tryCompare(card, "scanPosition", 1, 2000)
        tryCompare(child(card, "sweepLine"), "opacity", 0.72)
        // Leaving keeps the line where it ended; entering again restarts it from the top.
        mouseMove(testCase, 5, 5)
        verify(!card.hovered)
        compare(card.scanPosition, 1)
        tryCompare(p, "scale", 1)
        mouseMove(card, 100, 100)
        verify(card.scanPosition < 0)
        wait(250) // about a third of the way down, for the picture
        shoot(card, "hover-sweep")
    }

    function test_hoverUnderReducedMotion() {
        var card = makeCard({ reduceMotion: true })
        var p = findPainter(card)
        mouseMove(card, 100, 100)
        verify(card.hovered)
        // Switched at once, without growth or sweep.
        compare(p.scale, 1)
        compare(p.imageScale, 1)
        compare(p.brightness, 0.05)
        compare(p.washOpacity, 0.055)
        compare(p.borderWidth, 1.2)
        verify(sameColor(p.borderColor, ORUVENColors.at(card.categoryColor, 0.85)))
        compare(child(card, "accentBar").height, 112)
        compare(child(card, "sweepLine").opacity, 0)
        compare(card.scanPosition, -1)
        shoot(card, "hover-reduced-motion")
    }

    function test_clicksCountInsideTheOutlineOnly() {
        var card = makeCard()
        mouseClick(card, 100, 100)
        compare(clickSpy.count, 1)
        mouseClick(card, 2, 2) // the cut top-left corner
        compare(clickSpy.count, 1)
        mouseClick(card, card.width - 2, card.height - 2) // the square bottom-right corner
        compare(clickSpy.count, 2)
        mouseClick(card, 1, 15) // just inside the left edge, below the chamfer
        compare(clickSpy.count, 3)
    }

    function test_keyboardReachesAndActivatesTheCard() {
        var card = makeCard()
        card.forceActiveFocus(Qt.TabFocusReason)
        verify(card.activeFocus)
        verify(child(card, "focusOutline").visible)
        keyClick(Qt.Key_Space)
        compare(clickSpy.count, 1)
        keyClick(Qt.Key_Return)
        compare(clickSpy.count, 2)
        keyClick(Qt.Key_Enter)
        compare(clickSpy.count, 3)
        shoot(card, "focus")
    }

    function test_dragGestureStartsADragAndNoClick() {
        var card = makeCard()
        mousePress(card, 100, 100)
        for (var i = 1; i <= 6; ++i)
            mouseMove(card, 100 + i * 10, 100 + i * 4)
        tryCompare(dragSpy, "count", 1)
        verify(card.dragActive)
        mouseRelease(card, 160, 124)
        verify(!card.dragActive)
        compare(clickSpy.count, 0)
    }

    function test_invalidColourDrawsBlack() {
        var card = makeCard({ categoryColorHex: "ZZZZZZ" })
        verify(sameColor(card.categoryColor, Qt.rgba(0, 0, 0, 1)))
        verify(sameColor(child(card, "categoryText").color, Qt.rgba(0, 0, 0, 1)))
    }

    function test_userCategoryTakesTheOtherArtwork() {
        var card = makeCard({ categoryId: "mes-outils", categoryName: "Mes outils", categoryColorHex: "FF6474" })
        compare(child(card, "iconSymbol").name, "sparkles")
        verify(findPainter(card).showsBitmap)
    }

    // The card's face in its text area, away from every text, in the grabbed
    // picture of the card alone: the surface colour, whatever the state (the
    // shadow lies under the card, never over it).
    function faceColor(card) {
        var face = null
        // The result lives as long as its callback runs: read it there.
        verify(card.grabToImage(function(result) {
            face = Harness.pixelAt(result, card.width - 24, card.artworkHeight + 30)
        }))
        tryVerify(function() { return face !== null })
        return face
    }
    // A grabbed picture lies on opaque black: a translucent surface shows
    // over it.
    function closeTo(face, surface) {
        var tolerance = 2.5 / 255
        return Math.abs(face.r - surface.r * surface.a) < tolerance
            && Math.abs(face.g - surface.g * surface.a) < tolerance
            && Math.abs(face.b - surface.b * surface.a) < tolerance
    }
    function test_faceShowsTheSurfaceColour_data() {
        return [
            { tag: "resting", hover: false, selected: false, surface: ORUVENColors.at(ORUVENColors.cardBackground, 0.92) },
            { tag: "hovered", hover: true, selected: false, surface: ORUVENColors.elevatedSurface },
            { tag: "selected", hover: false, selected: true, surface: ORUVENColors.elevatedSurface },
            { tag: "selected and hovered", hover: true, selected: true, surface: ORUVENColors.elevatedSurface }
        ]
    }
    function test_faceShowsTheSurfaceColour(data) {
        var card = makeCard({ categoryId: "knowledge", categoryName: "Connaissance", categoryColorHex: "21D6D1",
                              reduceMotion: true, isSelecting: data.selected, isSelected: data.selected })
        if (data.hover) {
            mouseMove(card, 100, 100)
            verify(card.hovered)
        }
        waitForRendering(card)
        var face = faceColor(card)
        verify(closeTo(face, data.surface),
               "face " + face + " instead of the surface " + data.surface)
    }

    function test_dragPreview() {
        var preview = createTemporaryObject(previewComponent, testCase)
        compare(findChild(preview, "previewName").text, "Audit de sécurité")
        verify(!findChild(preview, "previewCount").visible)
        compare(preview.height, 38)
        preview.count = SkillCardText.payloadCount("oruven-skills:A,B,C")
        verify(findChild(preview, "previewCount").visible)
        compare(findChild(preview, "previewCount").text, "· 3")
        shoot(preview, "drag-preview")
    }
}
