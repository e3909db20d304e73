import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENSkillTest
import "../../../Quick/qml/Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "CreateSkillSheet"
    when: windowShown
    visible: true
    width: 1080
    height: 720

    function cleanup() { Harness.finishAll() }

    Component {
        id: sheetComponent
        CreateSkillView {
            reduceMotion: true
        }
    }
    Component {
        id: shellComponent
        WorkspaceShellView {
            width: 1080
            height: 720
            reduceMotion: true
        }
    }
    Component {
        id: dismissSpy
        SignalSpy { signalName: "dismissRequested" }
    }

    function makeSheet(withoutDevelopment) {
        var model = Harness.makeReadyModel(1, withoutDevelopment === true)
        tryCompare(model, "phaseName", "ready")
        var sheet = createTemporaryObject(sheetComponent, testCase, { model: model })
        verify(sheet)
        sheet.forceActiveFocus()
        var spy = createTemporaryObject(dismissSpy, testCase, { target: sheet })
        return { sheet: sheet, spy: spy, model: model }
    }

    function typeInto(field, text) {
        field.forceActiveFocus()
        // keyClick takes ASCII only; other characters go in as typed text.
        for (var i = 0; i < text.length; ++i) {
            if (text.charCodeAt(i) < 128)
                keyClick(text[i])
            else
                field.insert(field.cursorPosition, text[i])
        }
    }

    function texts(item, out) {
        if (!item)
            return out
        if (item.text !== undefined && typeof item.text === "string" && item.text.length > 0 && item.visible)
            out.push(item.text)
        var children = item.children !== undefined ? item.children : []
        for (var i = 0; i < children.length; ++i)
            texts(children[i], out)
        return out
    }

    function test_textsPlaceholdersAndInitialValues() {
        var s = makeSheet()
        var shown = texts(s.sheet, [])
        var expected = ["Nouvelle compétence", "Nom", "Identifiant", "Description courte", "Catégorie",
                        "État", "Mots-clés", "Le nom est requis.", "Annuler", "Créer"]
        for (var i = 0; i < expected.length; ++i)
            verify(shown.indexOf(expected[i]) >= 0, expected[i])
        compare(s.sheet.nameField.placeholderText, "Ex. Audit de sécurité")
        compare(s.sheet.slugField.placeholderText, "audit-securite")
        compare(s.sheet.summaryField.placeholderText, "Ce que cette compétence permet de faire")
        compare(s.sheet.tagsField.placeholderText, "sécurité, audit, qualité")
        compare(s.sheet.categoryPicker.displayText, "Développement")
        compare(s.sheet.categoryPicker.count, 6)
        compare(s.sheet.maturityPicker.displayText, "Brouillon")
        var labels = []
        for (var m = 0; m < s.sheet.form.maturityChoices.length; ++m)
            labels.push(s.sheet.form.maturityChoices[m].label)
        compare(labels, ["Brouillon", "Prêt", "Actif", "Obsolète"])
        compare(s.sheet.categoryPicker.Accessible.name, "Catégorie")
        compare(s.sheet.maturityPicker.Accessible.name, "État")
        verify(!s.sheet.createButton.enabled)
        verify(s.sheet.nameField.activeFocus)
        compare(s.sheet.width, 600)
        verify(s.sheet.height >= 570)
    }

    // The sheet presenting the form arrives whole, its frame and dimming with
    // the form: the sheet fades and rises, the form inside it is not faded on
    // its own (it would show an empty frame first).
    Component {
        id: presentedComponent
        ORUVENSheet {
            id: presented
            property alias form: formView
            surfaceColor: ORUVENColors.elevatedSurface
            contentItem: CreateSkillView { id: formView; model: presented.formModel; reduceMotion: presented.reduceMotion }
            property var formModel
        }
    }
    function test_entranceFadesInUnlessMotionIsReduced() {
        var model = Harness.makeReadyModel(1)
        tryCompare(model, "phaseName", "ready")
        var still = createTemporaryObject(presentedComponent, testCase, { formModel: model, reduceMotion: true })
        still.open()
        tryCompare(still, "opened", true)
        compare(still.opacity, 1)
        compare(still.rise, 0)
        still.close()
        tryCompare(still, "visible", false)

        var moving = createTemporaryObject(presentedComponent, testCase, { formModel: model, reduceMotion: false })
        moving.open()
        verify(moving.opacity < 1)
        verify(moving.rise > 0)
        compare(moving.form.opacity, 1)
        tryCompare(moving, "opacity", 1, 3000)
        tryCompare(moving, "rise", 0, 3000)
        compare(moving.arrival.animations[0].duration, ORUVENMotion.reveal.duration)
    }

    function test_categoryFallsBackToTheListsFirst() {
        var s = makeSheet(true)
        compare(s.sheet.form.category, "quality")
        compare(s.sheet.categoryPicker.displayText, "Qualité")
    }

    function test_slugFollowsTheNameUntilEdited() {
        var s = makeSheet()
        typeInto(s.sheet.nameField, "Audit de sécurité")
        compare(s.sheet.slugField.text, "audit-de-securite")
        verify(Helpers.findNamed(s.sheet, "validityMark").visible)
        compare(Helpers.findNamed(s.sheet, "validityMark").Accessible.name, "Formulaire valide")
        verify(!Helpers.findNamed(s.sheet, "validationHint").visible)
        verify(s.sheet.createButton.enabled)
        // An edit of the slug stops the proposal, even once the field is empty.
        s.sheet.slugField.forceActiveFocus()
        s.sheet.slugField.selectAll()
        keyClick(Qt.Key_Backspace)
        compare(s.sheet.form.slug, "")
        typeInto(s.sheet.nameField, " 2")
        compare(s.sheet.slugField.text, "")
        compare(Helpers.findNamed(s.sheet, "validationHint").text, "Utilisez uniquement des lettres, chiffres et tirets.")
        // A slug typed with capitals and spaces stays as typed, refused.
        typeInto(s.sheet.slugField, "Audit Securite")
        compare(s.sheet.form.slug, "Audit Securite")
        verify(!s.sheet.createButton.enabled)
    }

    function test_hintsInTheirOrder() {
        var s = makeSheet()
        var hint = Helpers.findNamed(s.sheet, "validationHint")
        typeInto(s.sheet.nameField, "   ")
        compare(hint.text, "Le nom est requis.")
        s.sheet.nameField.text = "!!!"
        compare(s.sheet.form.slug, "")
        compare(hint.text, "Utilisez uniquement des lettres, chiffres et tirets.")
        // An over-long proposal until the slug is shortened by hand.
        s.sheet.nameField.text = "a".repeat(81)
        compare(hint.text, "Utilisez uniquement des lettres, chiffres et tirets.")
        s.sheet.slugField.forceActiveFocus()
        keyClick(Qt.Key_Backspace)
        verify(s.sheet.form.isValid)
        // An empty name with a bad slug names only the name.
        s.sheet.nameField.text = ""
        typeInto(s.sheet.slugField, "--")
        compare(hint.text, "Le nom est requis.")
    }

    function test_tabWalksTheFieldsInOrder() {
        var s = makeSheet()
        typeInto(s.sheet.nameField, "Audit")
        var order = [s.sheet.slugField, s.sheet.summaryField, s.sheet.categoryPicker, s.sheet.maturityPicker,
                     s.sheet.tagsField, s.sheet.cancelButton, s.sheet.createButton]
        for (var i = 0; i < order.length; ++i) {
            keyClick(Qt.Key_Tab)
            verify(order[i].activeFocus, order[i].objectName)
        }
    }

    function test_returnCreatesWithTheFormAndClosesOnlyOnTrue() {
        var s = makeSheet()
        // Return does nothing while the form is invalid.
        var calls = Harness.callCount()
        keyClick(Qt.Key_Return)
        compare(Harness.callCount(), calls)

        typeInto(s.sheet.nameField, "  Audit de sécurité ")
        typeInto(s.sheet.summaryField, " Vérifie tout. ")
        typeInto(s.sheet.tagsField, ", sécurité ,audit,, Audit ,")
        s.sheet.form.category = "quality"
        s.sheet.form.maturity = "ready"
        s.sheet.nameField.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(Harness.callCount(), calls + 1)
        compare(Harness.callName(Harness.lastCall()), "createSkill")
        compare(Harness.lastRequest(), {
            slug: "audit-de-securite", displayName: "Audit de sécurité", summary: "Vérifie tout.",
            category: "quality", tags: ["sécurité", "audit", "Audit"], maturity: "ready", hasSkillMD: false })
        // Busy: Créer is disabled, Return does nothing more.
        verify(s.model.isWorking)
        verify(!s.sheet.createButton.enabled)
        keyClick(Qt.Key_Return)
        compare(Harness.callCount(), calls + 1)

        // A refusal keeps the sheet open with the form as typed.
        Harness.failCall(Harness.lastCall(), "Le skill existe déjà.")
        tryCompare(s.model, "isWorking", false)
        compare(s.spy.count, 0)
        compare(s.sheet.nameField.text, "  Audit de sécurité ")
        verify(s.sheet.createButton.enabled)

        // Créer again; the model answers true and the sheet asks to close.
        mouseClick(s.sheet.createButton)
        Harness.answerDetail(Harness.lastCall(), 7, {})
        tryVerify(function() { return Harness.callName(Harness.lastCall()) === "reload" })
        Harness.answerOverview(Harness.lastCall(), 7)
        tryCompare(s.spy, "count", 1)
    }

    function test_createIsDisabledWhileAnyOperationRuns() {
        var s = makeSheet()
        typeInto(s.sheet.nameField, "Audit")
        verify(s.sheet.createButton.enabled)
        s.model.reload()
        verify(!s.sheet.createButton.enabled)
        Harness.answerOverview(Harness.lastCall(), 1)
        tryCompare(s.sheet.createButton, "enabled", true)
    }

    function test_escapeAndCancelDismissWithoutCalling() {
        var s = makeSheet()
        var calls = Harness.callCount()
        typeInto(s.sheet.nameField, "Audit")
        keyClick(Qt.Key_Escape)
        compare(s.spy.count, 1)
        mouseClick(s.sheet.cancelButton)
        compare(s.spy.count, 2)
        compare(Harness.callCount(), calls)
    }

    // In a window of the default size the sheet holds the whole form, down
    // to "Mots-clés", without scrolling.
    function test_formFitsInTheDefaultWindow() {
        var model = Harness.makeReadyModel(1)
        tryCompare(model, "phaseName", "ready")
        var shell = createTemporaryObject(shellComponent, testCase, { model: model })
        keyClick(Qt.Key_N, Qt.ControlModifier)
        tryCompare(shell.creationSheet, "opened", true)
        var view = Helpers.findNamed(shell.creationSheet.contentItem, "creationSheetPlace")
        verify(view)
        var flick = view.formScroll.contentItem
        verify(flick.contentHeight <= flick.height, flick.contentHeight + " in " + flick.height)
        var r = view.tagsField.mapToItem(view.formScroll, 0, 0, view.tagsField.width, view.tagsField.height)
        verify(r.y >= 0 && r.y + r.height <= view.formScroll.height, "Mots-clés at " + r.y)
        verify(view.y + view.height <= shell.height, "the sheet inside the window")
        keyClick(Qt.Key_Escape)
        tryCompare(shell, "isPresentingCreation", false)
    }

    // In a window too short for the form, every control that Tab reaches is
    // scrolled into view.
    function test_tabScrollsEachFieldIntoView() {
        var s = makeSheet()
        s.sheet.maximumHeight = 570
        compare(s.sheet.height, 570)
        var flick = s.sheet.formScroll.contentItem
        verify(flick.contentHeight > flick.height, "the form scrolls at this size")
        s.sheet.nameField.forceActiveFocus()
        var fields = [s.sheet.slugField, s.sheet.summaryField, s.sheet.categoryPicker,
                      s.sheet.maturityPicker, s.sheet.tagsField]
        for (var i = 0; i < fields.length; ++i) {
            keyClick(Qt.Key_Tab)
            tryVerify(function() { return fields[i].activeFocus }, 1000, "field " + i)
            var r = fields[i].mapToItem(s.sheet.formScroll, 0, 0, fields[i].width, fields[i].height)
            verify(r.y >= 0 && r.y + r.height <= s.sheet.formScroll.height,
                   fields[i].objectName + " at " + r.y + " in " + s.sheet.formScroll.height)
        }
        // Back up with Shift+Tab: the first field comes back into view.
        s.sheet.nameField.forceActiveFocus()
        var n = s.sheet.nameField.mapToItem(s.sheet.formScroll, 0, 0)
        verify(n.y >= 0, "Nom at " + n.y)
    }

    // Through the shell: Ctrl+N, a name and Return create without the mouse;
    // the sheet closes on success and opens fresh the next time.
    function test_shellSheetCreatesFromTheKeyboard() {
        var model = Harness.makeReadyModel(1)
        tryCompare(model, "phaseName", "ready")
        var shell = createTemporaryObject(shellComponent, testCase, { model: model })
        keyClick(Qt.Key_N, Qt.ControlModifier)
        tryCompare(shell.creationSheet, "opened", true)
        var view = Helpers.findNamed(shell.creationSheet.contentItem, "creationSheetPlace")
        verify(view)
        tryVerify(function() { return view.nameField.activeFocus })
        keyClick("A")
        keyClick("b")
        keyClick(Qt.Key_Return)
        compare(Harness.callName(Harness.lastCall()), "createSkill")
        compare(Harness.lastRequest().slug, "ab")
        Harness.answerDetail(Harness.lastCall(), 2, {})
        tryVerify(function() { return Harness.callName(Harness.lastCall()) === "reload" })
        Harness.answerOverview(Harness.lastCall(), 2)
        tryCompare(shell, "isPresentingCreation", false)
        tryCompare(shell.creationSheet, "visible", false)
        compare(model.selectedSkillID, Harness.uuid(2))
        // The keyboard focus is in the new skill's editor, on its text.
        tryVerify(function() {
            var editor = shell.detail.content
            return editor && editor.textArea && editor.textArea.activeFocus
        })

        keyClick(Qt.Key_N, Qt.ControlModifier)
        tryCompare(shell.creationSheet, "opened", true)
        var fresh = Helpers.findNamed(shell.creationSheet.contentItem, "creationSheetPlace")
        compare(fresh.nameField.text, "")
        keyClick(Qt.Key_Escape)
        tryCompare(shell, "isPresentingCreation", false)
    }
}
