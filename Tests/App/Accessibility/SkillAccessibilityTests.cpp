/*
 * Checks the accessible elements of the skill creation form and the skill editor, including their
 * pickers, menus and file tree. The editor tests first select a skill, answer the service request
 * this causes and load the view once the model holds the detail. They then act through focus, key
 * presses or popup calls and wait for the controller or popup to reach the new state before
 * reading the tree. Texts computed by the form or controller are read from them, so the tables
 * check that the texts are exposed rather than how they are worded.
 */
#include "ScreenFixture.h"
#include "Support/FixedIDs.h"

#include <QTest>

using namespace oruven;
using namespace oruven::testing;

namespace {

constexpr auto FieldRole = QAccessible::EditableText;

class SkillAccessibility : public ScreenFixture
{
protected:
    // Belongs to the loaded screen and is null until loadEditor has fetched it.
    QObject *controller = nullptr;

    // The editor on skill 1, whose SKILL.md is `text`.
    void loadEditor(const QString &text)
    {
        makeModel(true, overview(2));
        model->selectSkill(uuidText(fixedID(1)));
        // last() has to be the request made by selectSkill just above, so no other service call
        // may come between the two.
        service->answer(service->last(),
                        detail(1, text, {QStringLiteral("SKILL.md"), QStringLiteral("scripts/run.py"), QStringLiteral("oruven.json")}));
        // The view binds its detail to model.selectedSkill, so the model must hold one before the
        // screen is created.
        ASSERT_TRUE(waitFor([&] { return model->selectedSkill().has_value(); }));
        ASSERT_TRUE(load(QStringLiteral("SkillEditorView { reduceMotion: true; detail: model.selectedSkill }")));
        controller = objectOf(screen, "controller");
        ASSERT_TRUE(controller);
        ASSERT_TRUE(waitFor([&] { return controller->property("hasDetail").toBool(); }));
    }
    // Looks up the text shown for a choice by its value in one of the form's lists, each entry
    // being a map with "value" and "label". An unknown value gives an empty string, which callers
    // should rule out before using it as an expected name.
    QString label(const char *property, const QString &value) const
    {
        QObject *form = objectOf(screen, "form");
        for (const QVariant &choice : form->property(property).toList()) {
            const QVariantMap map = choice.toMap();
            if (map.value(QStringLiteral("value")).toString() == value)
                return map.value(QStringLiteral("label")).toString();
        }
        return QString();
    }
    // The innermost element the tree reports focused (its focus scopes
    // are focused too), or null.
    const AccessibleNode *focusedNode(const QList<AccessibleNode> &nodes) const
    {
        // Among focused elements the greatest depth wins, and the first one met is kept on a tie.
        // The result points into the list passed in, so the caller must keep that list alive while
        // using it.
        const AccessibleNode *focused = nullptr;
        for (const AccessibleNode &node : nodes) {
            if (node.state.focused && (!focused || node.depth > focused->depth))
                focused = &node;
        }
        return focused;
    }
};

TEST_F(SkillAccessibility, NewSkillSheet_CaptionsNamesPickersAndCreate)
{
    makeModel(true, overview(1));
    ASSERT_TRUE(load(QStringLiteral("CreateSkillView { reduceMotion: true }")));
    QObject *form = objectOf(screen, "form");
    ASSERT_TRUE(form);
    // Labels come from the form's own choices, and the assertions below make sure that they exist:
    // an empty label would make the table rows meaningless.
    const QString draft = label("maturityChoices", QStringLiteral("draft"));
    const QString development = label("categoryChoices", QStringLiteral("development"));
    ASSERT_FALSE(draft.isEmpty());
    ASSERT_FALSE(development.isEmpty());
    // The hidden "Maturité" row ensures that the picker is announced only as "État". With the form
    // still empty, "Créer" must be present but disabled.
    expectScreen("new-skill sheet, empty form",
                 {{QAccessible::Heading, QStringLiteral("Nouvelle compétence")},
                  {TextRole, QStringLiteral("IDENTITÉ")},
                  {TextRole, QStringLiteral("CLASSIFICATION")},
                  {FieldRole, QStringLiteral("Nom")},
                  {FieldRole, QStringLiteral("Identifiant")},
                  {FieldRole, QStringLiteral("Description courte")},
                  {FieldRole, QStringLiteral("Mots-clés")},
                  {QAccessible::ComboBox, QStringLiteral("Catégorie"), Available, std::nullopt, std::nullopt, development},
                  {QAccessible::ComboBox, QStringLiteral("État"), Available, std::nullopt, std::nullopt, draft},
                  {QAccessible::ComboBox, QStringLiteral("Maturité"), Hidden},
                  {TextRole, form->property("validationHint").toString()},
                  {ButtonRole, QStringLiteral("Annuler")},
                  {ButtonRole, QStringLiteral("Créer"), Disabled}});

    QObject *picker = objectOf(screen, "maturityPicker");
    QObject *popup = objectOf(picker, "popup");
    ASSERT_TRUE(popup);
    QMetaObject::invokeMethod(popup, "open");
    // A popup counts as opened only once its enter transition has finished, so its rows are read
    // after that.
    ASSERT_TRUE(waitFor([&] { return popup->property("opened").toBool(); }));
    const QString ready = label("maturityChoices", QStringLiteral("ready"));
    // Opening the list must leave the draft state selected and the ready state unselected.
    expectScreen("new-skill sheet, state picker open",
                 {{QAccessible::ListItem, draft, Available, std::nullopt, true},
                  {QAccessible::ListItem, ready, Available, std::nullopt, false}});
}

TEST_F(SkillAccessibility, Editor_FreshThenModified)
{
    loadEditor(QStringLiteral("# Audit\n"));
    // "# Audit" and its line break make 8 characters, the count expected here. The unsaved-changes
    // indicator has to be absent from the tree, not merely invisible on screen.
    const QList<Expected> fresh = {
        {ButtonRole, QStringLiteral("Bibliothèque")},
        {ButtonRole, QStringLiteral("Synchroniser")},
        {ButtonRole, QStringLiteral("Enregistrer"), Disabled},
        {ButtonRole, QStringLiteral("Plus d’actions")},
        {QAccessible::Heading, QStringLiteral("Skill 1")},
        {TextRole, controller->property("syncCaption").toString()},
        {TextRole, controller->property("revisionText").toString()},
        {ButtonRole, controller->property("categoryAccessibleName").toString()},
        {TextRole, QStringLiteral("ARBORESCENCE")},
        {TextRole, controller->property("fileCountText").toString()},
        {QAccessible::Tree, QStringLiteral("Arborescence")},
        {QAccessible::TreeItem, QStringLiteral("Fichier SKILL.md"), Available, std::nullopt, true},
        {QAccessible::TreeItem, QStringLiteral("Dossier scripts"), Available, std::nullopt, false},
        {TextRole, QStringLiteral("INSTRUCTIONS")},
        {TextRole, QStringLiteral("MARKDOWN")},
        {TextRole, QStringLiteral("ENREGISTRÉ")},
        {TextRole, QStringLiteral("8 caractères")},
        {QAccessible::Indicator, QStringLiteral("Modifications non enregistrées"), Hidden},
        {FieldRole, QStringLiteral("Instructions de la compétence")},
    };
    expectScreen("editor, freshly opened", fresh);

    QObject *status = objectOf(screen, "statusText");
    auto *textArea = qobject_cast<QQuickItem *>(objectOf(screen, "textArea"));
    ASSERT_TRUE(status && textArea);
    textArea->forceActiveFocus();
    // Moves the cursor to the end so that the typed key appends one character instead of landing
    // inside the heading.
    textArea->setProperty("cursorPosition", textArea->property("length"));
    // Cleared after the focus change and just before the key press, so the rename checked at the
    // end results from the edit.
    accessibleEvents().clear();
    pressKey(Qt::Key_X);
    ASSERT_TRUE(waitFor([&] { return controller->property("isModified").toBool(); }));
    // One typed character takes the count from 8 to 9. Saving becomes available while
    // synchronising is disabled, and the old saved caption must no longer be found.
    expectScreen("editor, modified",
                 {{ButtonRole, QStringLiteral("Enregistrer")},
                  {ButtonRole, QStringLiteral("Synchroniser"), Disabled},
                  {TextRole, QStringLiteral("MODIFIÉ")},
                  {TextRole, QStringLiteral("ENREGISTRÉ"), Hidden},
                  {TextRole, QStringLiteral("9 caractères")},
                  {QAccessible::Indicator, QStringLiteral("Modifications non enregistrées")}});
    // The saved state is one element whose name changes.
    EXPECT_TRUE(accessibleEvents().renamed.contains(status));
}

TEST_F(SkillAccessibility, Editor_CategoryMenuChecksTheCurrentCategory)
{
    loadEditor(QStringLiteral("# Audit\n"));
    QObject *menu = objectOf(screen, "categoryMenu");
    ASSERT_TRUE(menu);
    // Opens the menu by its own method, so the test does not depend on where the category button
    // lies.
    QMetaObject::invokeMethod(menu, "open");
    ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); }));
    // The detail's category is "development", so its row must be the checked one and the other row
    // unchecked.
    expectScreen("editor, category menu open",
                 {{MenuItemRole, QStringLiteral("Développement"), Available, true},
                  {MenuItemRole, QStringLiteral("Design"), Available, false}});
    // The row's own check mark is the only one drawn.
    QObject *current = named(QStringLiteral("categoryItem:development"));
    ASSERT_TRUE(current);
    EXPECT_EQ(objectOf(current, "indicator"), nullptr);
}

TEST_F(SkillAccessibility, FileTree_KeyboardFocusIsTheReportedAndOutlinedRow)
{
    loadEditor(QStringLiteral("# Audit\n"));
    // objectOf returns null for a null owner, so a missing file tree or list ends in the assertion
    // below instead of a crash.
    auto *list = qobject_cast<QQuickItem *>(objectOf(objectOf(screen, "fileTree"), "list"));
    ASSERT_TRUE(list);
    list->forceActiveFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();

    // Compares three separate accounts of the focus: the deepest focused element of the tree, the
    // latest focus event and the item holding Qt Quick's active focus. All must name the same row,
    // which must also be selected. The node list stays in a local variable because focusedNode
    // returns a pointer into it.
    const auto expectFocusOn = [&](const QString &name) {
        const QList<AccessibleNode> nodes = tree();
        const AccessibleNode *focused = focusedNode(nodes);
        ASSERT_TRUE(focused) << "nothing focused\n" << describeTree(nodes).toStdString();
        EXPECT_EQ(focused->role, QAccessible::TreeItem) << describeTree(nodes).toStdString();
        EXPECT_EQ(focused->name, name);
        EXPECT_TRUE(focused->state.selected);
        ASSERT_FALSE(accessibleEvents().focused.isEmpty());
        EXPECT_EQ(accessibleEvents().focused.last().data(), focused->object);
        // The outline is drawn on that row and no other.
        auto *row = qobject_cast<QQuickItem *>(focused->object);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->hasActiveFocus());
    };
    // The editor opens with SKILL.md selected, so focus entering the list must land there and not
    // on the first row.
    expectFocusOn(QStringLiteral("Fichier SKILL.md"));

    // Rows: the folder "scripts", then "oruven.json" and "SKILL.md".
    pressKey(Qt::Key_Up);
    // Waits for the controller's selection first, so that the focus is examined after the key
    // press has taken effect.
    ASSERT_TRUE(waitFor([&] { return controller->property("selectedFile").toString() == QStringLiteral("oruven.json"); }));
    expectFocusOn(QStringLiteral("Fichier oruven.json"));
    pressKey(Qt::Key_Up);
    ASSERT_TRUE(waitFor([&] { return controller->property("selectedFile").toString() == QStringLiteral("scripts"); }));
    expectFocusOn(QStringLiteral("Dossier scripts"));
    // Two steps lead from "scripts" past "oruven.json" to "SKILL.md". The script inside the folder
    // is not a stop on the way, so passing over the folder by keyboard must not open it.
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return controller->property("selectedFile").toString() == QStringLiteral("SKILL.md"); }));
    expectFocusOn(QStringLiteral("Fichier SKILL.md"));
}

} // namespace
