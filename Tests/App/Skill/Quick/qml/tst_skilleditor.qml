import QtQuick
import QtTest
import ORUVENApp
import ORUVENDesignSystem
import ORUVENSkillTest
import "../../../Quick/qml/Helpers.js" as Helpers

TestCase {
    id: testCase
    name: "SkillEditor"
    when: windowShown
    visible: true
    width: 1080
    height: 720

    function cleanup() { Harness.finishAll() }

    Component {
        id: editorComponent
        SkillEditorView {
            width: 1080
            height: 720
            reduceMotion: true
        }
    }

    readonly property var files: ["SKILL.md", "assets/logo.png", "scripts/run.py", "scripts/lib/util.py", "oruven.json"]

    // An editor on skill 1 of a ready model, its detail following the
    // model's selected skill as the shell hands it.
    function makeEditor(fields) {
        var model = Harness.makeReadyModel(1)
        tryCompare(model, "phaseName", "ready")
        Harness.openSkill(model, 1, fields || {})
        tryVerify(function() { return model.selectedSkill !== undefined })
        var editor = createTemporaryObject(editorComponent, testCase, { model: model })
        editor.detail = Qt.binding(function() { return model.selectedSkill })
        return editor
    }

    // A click on a menu item right after the click that opened the menu
    // would pass for a double click: wait that interval out first.
    function clickMenuItem(item) {
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        mouseClick(item)
    }

    function named(editor, name) { return Helpers.findNamed(editor, name) }

    function typeAtEnd(editor, text) {
        editor.textArea.forceActiveFocus()
        editor.textArea.cursorPosition = editor.textArea.length
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_savedOnOpenThenModifiedByOneCharacter() {
        var editor = makeEditor({ skillMD: "# Audit\n" })
        compare(editor.textArea.text, "# Audit\n")
        verify(!editor.saveButton.enabled)
        verify(editor.syncButton.enabled)
        compare(editor.statusText.text, "ENREGISTRÉ")
        compare(String(editor.statusText.color), String(ORUVENColors.textSecondary))
        verify(!named(editor, "unsavedDot").visible)
        compare(editor.countText.text, "8 caractères")
        verify(editor.textArea.visible)
        compare(editor.textArea.font.pixelSize, 14)

        typeAtEnd(editor, "x")
        verify(editor.saveButton.enabled)
        verify(!editor.syncButton.enabled)
        compare(editor.statusText.text, "MODIFIÉ")
        compare(String(editor.statusText.color), String(ORUVENColors.warning))
        verify(named(editor, "unsavedDot").visible)
        compare(named(editor, "unsavedDot").Accessible.name, "Modifications non enregistrées")
        compare(editor.countText.text, "9 caractères")

        keyClick(Qt.Key_Backspace)
        verify(!editor.saveButton.enabled)
        verify(editor.syncButton.enabled)
        compare(editor.statusText.text, "ENREGISTRÉ")
        // A trailing space is a change.
        typeAtEnd(editor, " ")
        compare(editor.statusText.text, "MODIFIÉ")
    }

    function test_countsGraphemes() {
        var editor = makeEditor({ skillMD: "e\u0301\r\n👨‍👩‍👧‍👦" })
        compare(editor.countText.text, "3 caractères")
        verify(!editor.saveButton.enabled)
        editor.textArea.forceActiveFocus()
        editor.textArea.selectAll()
        keyClick(Qt.Key_Delete)
        compare(editor.countText.text, "0 caractères")
    }

    function test_ctrlSFollowsTheSaveButton() {
        var editor = makeEditor({ skillMD: "# A\n", revision: 3 })
        var model = editor.model
        var calls = Harness.callCount()
        editor.textArea.forceActiveFocus()
        keyClick(Qt.Key_S, Qt.ControlModifier)
        compare(Harness.callCount(), calls)

        typeAtEnd(editor, "b")
        keyClick(Qt.Key_S, Qt.ControlModifier)
        compare(Harness.callCount(), calls + 1)
        compare(Harness.callName(Harness.lastCall()), "saveSkill")
        compare(Harness.callArguments(Harness.lastCall()), [Harness.uuid(1), "3", "# A\nb"])
        // Busy: save and sync are disabled, Ctrl+S does nothing, the footer spins.
        verify(!editor.saveButton.enabled)
        verify(!editor.syncButton.enabled)
        verify(named(editor, "busyIndicator").visible)
        keyClick(Qt.Key_S, Qt.ControlModifier)
        compare(Harness.callCount(), calls + 1)
        // Text typed while the save runs stays modified afterwards.
        typeAtEnd(editor, "c")

        Harness.answerDetail(Harness.lastCall(), 1, { skillMD: "# A\nb", revision: 4 })
        tryVerify(function() { return Harness.callName(Harness.lastCall()) === "reload" })
        Harness.answerOverview(Harness.lastCall(), 1)
        tryCompare(model, "isWorking", false)
        compare(named(editor, "revisionText").text, "R4")
        compare(editor.textArea.text, "# A\nbc")
        compare(editor.statusText.text, "MODIFIÉ")
        verify(editor.saveButton.enabled)
        keyClick(Qt.Key_Backspace)
        compare(editor.statusText.text, "ENREGISTRÉ")
        verify(!editor.saveButton.enabled)
        verify(editor.syncButton.enabled)
    }

    function test_failedSaveKeepsTheDraftAndSaveEnables() {
        var editor = makeEditor({ skillMD: "x" })
        typeAtEnd(editor, "y")
        mouseClick(editor.saveButton)
        compare(Harness.callName(Harness.lastCall()), "saveSkill")
        Harness.failCall(Harness.lastCall(), "Révision périmée.")
        tryCompare(editor.model, "isWorking", false)
        compare(editor.textArea.text, "xy")
        compare(editor.statusText.text, "MODIFIÉ")
        verify(editor.saveButton.enabled)
    }

    function test_newDetailOfTheSameSkillKeepsTheDraft() {
        var editor = makeEditor({ skillMD: "one" })
        var controller = editor.controller
        editor.model.synchronizeSelectedSkill()
        Harness.answerDetail(Harness.lastCall(), 1, { skillMD: "changed outside", syncState: "drifted" })
        tryVerify(function() { return Harness.callName(Harness.lastCall()) === "reload" })
        Harness.answerOverview(Harness.lastCall(), 1)
        tryCompare(editor.model, "isWorking", false)
        compare(editor.textArea.text, "one")
        compare(editor.statusText.text, "MODIFIÉ")
        compare(named(editor, "syncCaption").text, "MISE À JOUR NÉCESSAIRE")
        verify(editor.controller === controller)
    }

    function test_syncButtonSynchronizes() {
        var editor = makeEditor({})
        mouseClick(editor.syncButton)
        compare(Harness.callName(Harness.lastCall()), "synchronize")
        compare(Harness.callArguments(Harness.lastCall()), [Harness.uuid(1)])
        compare(editor.syncButton.Accessible.name, "Synchroniser")
    }

    function test_identityRowTexts() {
        var editor = makeEditor({ displayName: "Revue « API »", revision: 1234, maturity: "ready",
                                  syncState: "missing", category: "quality" })
        compare(named(editor, "displayName").text, "Revue « API »")
        compare(named(editor, "revisionText").text, "R1234")
        compare(named(editor, "maturityBadge").title, "Prête")
        compare(named(editor, "maturityBadge").tone, "info")
        compare(named(editor, "syncCaption").text, "À RECONNECTER")
        compare(String(named(editor, "syncCaption").color), String(ORUVENColors.danger))
        compare(named(editor, "categoryName").text, "Qualité")
        compare(editor.categoryPicker.Accessible.name, "Catégorie, Qualité")
        compare(named(editor, "categoryArtwork").categoryID, "quality")
    }

    function test_categoryPickerAssignsTheChosenIdTheCurrentOneToo() {
        var editor = makeEditor({ category: "quality" })
        mouseClick(editor.categoryPicker)
        tryCompare(editor.categoryMenu, "opened", true)
        compare(editor.categoryMenu.count, 6)
        var current = named(editor.categoryMenu.itemAt(1), "checkmark")
        verify(current.visible)
        verify(!named(editor.categoryMenu.itemAt(0), "checkmark").visible)
        clickMenuItem(editor.categoryMenu.itemAt(1))
        compare(Harness.callName(Harness.lastCall()), "assignSkills")
        compare(Harness.callArguments(Harness.lastCall()), ["{" + Harness.uuid(1) + "}", "quality"])
        // Disabled while the model works.
        verify(!editor.categoryPicker.enabled)
        Harness.answerOverview(Harness.lastCall(), 1)
        tryVerify(function() { return Harness.callName(Harness.lastCall()) === "loadSkill" })
        Harness.answerDetail(Harness.lastCall(), 1, { category: "design" })
        tryCompare(editor.model, "isWorking", false)
        verify(editor.categoryPicker.enabled)
        compare(named(editor, "categoryName").text, "Design")

        mouseClick(editor.categoryPicker)
        tryCompare(editor.categoryMenu, "opened", true)
        clickMenuItem(editor.categoryMenu.itemAt(5))
        compare(Harness.callArguments(Harness.lastCall()), ["{" + Harness.uuid(1) + "}", "other"])
    }

    // The category menu opens under the picker and stays inside the window.
    function test_categoryMenuStaysInsideTheWindow() {
        var editor = makeEditor({ category: "quality" })
        mouseClick(editor.categoryPicker)
        tryCompare(editor.categoryMenu, "opened", true)
        var menu = editor.categoryMenu.background
        var r = menu.mapToItem(null, 0, 0, menu.width, menu.height)
        var window = editor.Window.window
        verify(r.x >= 0 && r.x + r.width <= window.width, "menu from " + r.x + " to " + (r.x + r.width)
               + " in " + window.width)
        verify(r.y + r.height <= window.height)
        // It opens under the picker, right edges aligned, not pushed
        // against the window's edge.
        var picker = editor.categoryPicker.mapToItem(null, 0, 0, editor.categoryPicker.width, editor.categoryPicker.height)
        compare(r.x + r.width, picker.x + picker.width)
        verify(r.y >= picker.y + picker.height)
        keyClick(Qt.Key_Escape)
        tryCompare(editor.categoryMenu, "opened", false)
    }

    // The artwork fills its square with the middle of the picture (never
    // squeezed) and casts a soft shadow of the category colour around it.
    function test_artworkFillsItsSquareAndCastsAShadow() {
        var editor = makeEditor({ category: "quality" })
        var tile = named(editor, "categoryArtwork")
        tryVerify(function() { return tile.pictureCrop.width > 0 })
        var crop = tile.pictureCrop
        compare(crop.width, crop.height)
        compare(crop.y, 0)
        verify(crop.x > 0, "the sides of the wide picture are cut")
        var canvas = named(tile, "artworkCanvas")
        waitForRendering(canvas)
        var image = grabImage(editor)
        var edge = tile.mapToItem(editor, tile.width, tile.height / 2)
        // Just outside the tile's right edge, mid-height: the shadow, tinted
        // with the category colour, over the editor's background.
        var shadow = image.pixel(Math.round(edge.x + 4), Math.round(edge.y))
        var bare = ORUVENColors.canvas
        verify(shadow.r + shadow.g + shadow.b > bare.r + bare.g + bare.b + 0.02,
               "shadow " + shadow + " over " + bare)
    }

    function test_unknownCategoryShowsTheFallback() {
        var editor = makeEditor({ category: "vanished" })
        compare(named(editor, "categoryName").text, "Autre")
        compare(editor.categoryPicker.Accessible.name, "Catégorie, Autre")
        var choices = editor.controller.categoryChoices
        compare(choices[5].id, "other")
        verify(choices[5].isCurrent)
    }

    function test_moreMenuAndTrashConfirmation() {
        var editor = makeEditor({ displayName: "Audit" })
        compare(editor.moreButton.Accessible.name, "Plus d’actions")
        mouseClick(editor.moreButton)
        tryCompare(editor.moreMenu, "opened", true)
        compare(editor.trashItem.text, "Placer dans la corbeille")
        clickMenuItem(editor.trashItem)
        var dialog = editor.trashConfirmation
        tryCompare(dialog, "opened", true)
        compare(named(dialog.header, "trashConfirmationTitle").text, "Placer « Audit » dans la corbeille ?")
        compare(dialog.message, "Vous pourrez restaurer cette compétence depuis la corbeille.")
        compare(dialog.cancelButton.text, "Annuler")
        compare(dialog.confirmButton.text, "Placer dans la corbeille")
        verify(dialog.cancelButton.x < dialog.confirmButton.x)
        verify(dialog.cancelButton.activeFocus)
        var calls = Harness.callCount()
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
        compare(Harness.callCount(), calls)

        mouseClick(editor.moreButton)
        tryCompare(editor.moreMenu, "opened", true)
        clickMenuItem(editor.trashItem)
        tryCompare(dialog, "opened", true)
        mouseClick(dialog.confirmButton)
        compare(Harness.callName(Harness.lastCall()), "moveToTrash")
        compare(Harness.callArguments(Harness.lastCall()), [Harness.uuid(1)])
    }

    function test_backButtonClosesTheSkill() {
        var editor = makeEditor({})
        typeAtEnd(editor, "unsaved")
        var calls = Harness.callCount()
        mouseClick(editor.backButton)
        compare(editor.model.selectedSkillID, undefined)
        compare(editor.model.selectedSkill, undefined)
        compare(Harness.callCount(), calls)
    }

    function test_fileTreeRowsSelectionAndPane() {
        var editor = makeEditor({ relativeFiles: files, category: "operations" })
        var list = editor.fileTree.list
        compare(named(editor.fileTree, "fileCount").text, "5")
        compare(list.count, 4)
        var names = []
        for (var i = 0; i < list.count; ++i)
            names.push(editor.controller.fileTree.pathAt(i))
        compare(names, ["assets", "scripts", "oruven.json", "SKILL.md"])
        tryVerify(function() { return named(list, "fileRow:SKILL.md") !== null })
        var skillRow = named(list, "fileRow:SKILL.md")
        compare(String(named(skillRow, "rowName").color), String(ORUVENColors.textPrimary))
        compare(String(named(named(list, "fileRow:assets"), "rowName").color), String(ORUVENColors.textSecondary))
        compare(skillRow.Accessible.name, "Fichier SKILL.md")

        // A folder: its name, "Sélectionnez un fichier." and "folder".
        // (Clicked once the list is laid out: it keeps its selected row in view.)
        tryVerify(function() { return list.height > 0 })
        mouseClick(named(list, "fileRow:scripts"))
        compare(editor.controller.selectedFile, "scripts")
        var state = named(editor, "paneState")
        verify(state.visible)
        verify(!editor.textArea.visible)
        compare(state.title, "scripts")
        compare(state.message, "Sélectionnez un fichier.")
        compare(state.systemImage, "folder")
        compare(String(named(named(list, "fileRow:scripts"), "rowName").color), String(ORUVENColors.textPrimary))
        compare(String(named(skillRow, "rowName").color), String(ORUVENColors.textSecondary))
        // Its chevron opens it in place, and selects nothing.
        editor.controller.selectedFile = "SKILL.md"
        mouseClick(named(named(list, "fileRow:scripts"), "disclosure"))
        tryCompare(list, "count", 6)
        compare(editor.controller.selectedFile, "SKILL.md")
        mouseClick(named(list, "fileRow:scripts"))
        // Down selects the next row, "scripts/lib"; Right opens it.
        list.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(editor.controller.selectedFile, "scripts/lib")
        keyClick(Qt.Key_Right)
        tryCompare(list, "count", 7)

        // A JSON file.
        mouseClick(named(list, "fileRow:oruven.json"))
        compare(state.title, "oruven.json")
        compare(state.message, "Fichier associé à cette compétence.")
        compare(state.systemImage, "curlybraces")
        // No selection.
        editor.controller.selectedFile = undefined
        compare(state.title, "Arborescence")
        compare(state.message, "Fichier associé à cette compétence.")
        compare(state.systemImage, "doc")
    }

    // The user can clear the tree's selection: Escape in the tree, or
    // Ctrl+click on the selected row; the pane then shows "Arborescence".
    function test_fileTreeSelectionCanBeCleared() {
        var editor = makeEditor({ relativeFiles: files })
        var list = editor.fileTree.list
        tryVerify(function() { return named(list, "fileRow:SKILL.md") !== null })
        list.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        compare(editor.controller.selectedFile, undefined)
        var state = named(editor, "paneState")
        verify(state.visible)
        compare(state.title, "Arborescence")
        // A plain click selects; Ctrl+click on the selected row clears.
        mouseClick(named(list, "fileRow:oruven.json"))
        compare(editor.controller.selectedFile, "oruven.json")
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        mouseClick(named(list, "fileRow:oruven.json"), undefined, undefined, Qt.LeftButton, Qt.ControlModifier)
        compare(editor.controller.selectedFile, undefined)
        compare(state.title, "Arborescence")
        // Ctrl+click on another row selects it.
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        mouseClick(named(list, "fileRow:SKILL.md"), undefined, undefined, Qt.LeftButton, Qt.ControlModifier)
        compare(editor.controller.selectedFile, "SKILL.md")
    }

    function test_draftSurvivesAnotherSelection() {
        var editor = makeEditor({ relativeFiles: files, skillMD: "a" })
        typeAtEnd(editor, "b")
        mouseClick(named(editor.fileTree.list, "fileRow:assets"))
        verify(!editor.textArea.visible)
        compare(editor.statusText.text, "MODIFIÉ")
        mouseClick(named(editor.fileTree.list, "fileRow:SKILL.md"))
        verify(editor.textArea.visible)
        compare(editor.textArea.text, "ab")
    }

    function test_emptyFileListCountsZero() {
        var editor = makeEditor({ relativeFiles: [] })
        compare(named(editor.fileTree, "fileCount").text, "0")
        compare(editor.fileTree.list.count, 0)
        // The root SKILL.md stays selected and keeps the text editor.
        verify(editor.textArea.visible)
    }
}
