/*
 * Compares the library screen, with its paging, selection, empty states, maturity menu and
 * category manager, with tables of the elements a screen reader should find. Each test loads the
 * view on a made-up workspace, drives it through the model or the QML object's own methods and
 * properties, and waits for the change to show before it compares. A table row gives a role and a
 * French name, then optionally the presence, the checked state and the selected state, in that
 * order. Rows marked Hidden matter as much as the others: they show that the previous state has
 * really gone.
 */
#include "ScreenFixture.h"
#include "Support/FixedIDs.h"

#include <QCoreApplication>

using namespace oruven;
using namespace oruven::testing;

namespace {

class LibraryAccessibility : public ScreenFixture
{
protected:
    // Holds the screen's state: the tests read page, itemCount and selectedCount from it and call
    // its methods by name. Null until loadLibrary has run.
    QObject *library = nullptr;

    void loadLibrary(const WorkspaceOverview &answer)
    {
        // The model comes first, since the view is loaded on top of it.
        makeModel(true, answer);
        ASSERT_TRUE(load(QStringLiteral("LibraryView { reduceMotion: true }")));
        library = objectOf(screen, "library");
        ASSERT_TRUE(library);
    }
};

TEST_F(LibraryAccessibility, Unfiltered_FirstOfTwoPages_HeaderRangeAndPagingButtons)
{
    // 25 skills are one more than the 24 a page shows, the smallest number that gives a second
    // page. The range reads 1–24 on the first page and 25–25 on the second.
    loadLibrary(overview(25));
    expectScreen("library, page 1 of 2",
                 {{TextRole, QStringLiteral("TOUTES LES CATÉGORIES")},
                  {TextRole, QStringLiteral("Compétences")},
                  {TextRole, QStringLiteral("25")},
                  {TextRole, QStringLiteral("1\u201324 sur 25")},
                  {TextRole, QStringLiteral("Page 1 sur 2")},
                  {ButtonRole, QStringLiteral("Page précédente"), Disabled},
                  {ButtonRole, QStringLiteral("Page suivante")},
                  {ButtonRole, QStringLiteral("Filtrer par état")},
                  {ButtonRole, QStringLiteral("Effacer les filtres"), Hidden},
                  {ButtonRole, QStringLiteral("Sélectionner")},
                  {ButtonRole, QStringLiteral("Nouvelle compétence")},
                  {ButtonRole, QStringLiteral("Déplacer"), Hidden},
                  {ButtonRole, QStringLiteral("Supprimer"), Hidden}});

    // Goes through the view's method rather than the button, so what is tested is the outcome: the
    // range and page number change and the two paging buttons swap states.
    QMetaObject::invokeMethod(library, "nextPage");
    ASSERT_TRUE(waitFor([&] { return library->property("page").toInt() == 2; }));
    expectScreen("library, page 2 of 2",
                 {{TextRole, QStringLiteral("25\u201325 sur 25")},
                  {TextRole, QStringLiteral("Page 2 sur 2")},
                  {TextRole, QStringLiteral("1\u201324 sur 25"), Hidden},
                  {ButtonRole, QStringLiteral("Page précédente")},
                  {ButtonRole, QStringLiteral("Page suivante"), Disabled}});
}

TEST_F(LibraryAccessibility, Selection_EmptyThenOne_CounterAndActions)
{
    loadLibrary(overview(3));
    QMetaObject::invokeMethod(library, "toggleSelectionMode");
    QObject *bar = objectOf(objectOf(screen, "pane"), "selectionBar");
    // Waits for full opacity, so that the table is not compared with a bar still on its way in.
    ASSERT_TRUE(waitFor([&] { return bar->property("opacity").toReal() == 1.0; }));
    // The counter and the select-all title are read from the view itself: the tree must repeat
    // them, whatever their wording. Both actions are present but disabled while nothing is
    // selected.
    expectScreen("library, selecting, nothing selected",
                 {{TextRole, library->property("selectionCounterText").toString()},
                  {ButtonRole, library->property("selectAllTitle").toString()},
                  {ButtonRole, QStringLiteral("Terminer la sélection")},
                  {ButtonRole, QStringLiteral("Déplacer"), Disabled},
                  {ButtonRole, QStringLiteral("Supprimer"), Disabled}});

    // Cleared after selection mode has settled, so that a rename found at the end comes from the
    // selection below and not from the bar's arrival.
    accessibleEvents().clear();
    QMetaObject::invokeMethod(library, "toggleSelection", Q_ARG(QString, uuidText(fixedID(1))));
    // The object lives in the test's thread, so invokeMethod has run the method by the time it
    // returns and the count needs no wait.
    ASSERT_EQ(library->property("selectedCount").toInt(), 1);
    // std::nullopt fills the place of the checked state, so the last value is the selected one:
    // true for Skill 1, false for Skill 2.
    expectScreen("library, one selected",
                 {{TextRole, QStringLiteral("1 sélectionnée")},
                  {ButtonRole, QStringLiteral("Déplacer")},
                  {ButtonRole, QStringLiteral("Supprimer")},
                  {ButtonRole, QStringLiteral("Skill 1, Développement, À jour"), Available, std::nullopt, true},
                  {ButtonRole, QStringLiteral("Skill 2, Développement, À jour"), Available, std::nullopt, false}});
    // The counter is one element whose name changes.
    EXPECT_TRUE(accessibleEvents().renamed.contains(named(QStringLiteral("selectionCounter"))));
}

TEST_F(LibraryAccessibility, Empty_UnfilteredThenSearched)
{
    // With no skill the range starts at 0 instead of 1, giving "0–0 sur 0". Paging and filter
    // buttons stay in the tree, disabled, rather than disappear.
    loadLibrary(overview(0));
    expectScreen("library, no skill",
                 {{TextRole, QStringLiteral("Aucune compétence")},
                  {ButtonRole, QStringLiteral("Créer une compétence")},
                  {TextRole, QStringLiteral("0\u20130 sur 0")},
                  {ButtonRole, QStringLiteral("Page précédente"), Disabled},
                  {ButtonRole, QStringLiteral("Page suivante"), Disabled},
                  {ButtonRole, QStringLiteral("Filtrer par état"), Disabled}});
}

TEST_F(LibraryAccessibility, Empty_SearchWithoutResult)
{
    // Two skills exist, so it is the search that empties the list. The message must then differ
    // from that of an empty library, and creating a skill is not offered in its place.
    loadLibrary(overview(2));
    model->setSearchText(QStringLiteral("nothing like it"));
    ASSERT_TRUE(waitFor([&] { return library->property("itemCount").toInt() == 0; }));
    expectScreen("library, search without result",
                 {{TextRole, QStringLiteral("Aucun résultat")},
                  {ButtonRole, QStringLiteral("Créer une compétence"), Hidden},
                  {TextRole, QStringLiteral("Aucune compétence"), Hidden}});
}

TEST_F(LibraryAccessibility, MaturityMenu_ChosenItemChecked)
{
    loadLibrary(overview(2));
    // Set before the menu opens, so the mark must already be right the first time the items are
    // shown.
    model->setSelectedMaturity(Maturity::ready);
    QObject *menu = objectOf(objectOf(objectOf(screen, "pane"), "header"), "maturityMenu");
    ASSERT_TRUE(menu);
    QMetaObject::invokeMethod(menu, "open");
    // The items are compared once the menu is fully open.
    ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); }));
    // "Tous les états" never carries the mark.
    expectScreen("maturity menu, ready skills shown",
                 {{MenuItemRole, QStringLiteral("Tous les états")},
                  {MenuItemRole, QStringLiteral("Prête"), Available, true},
                  {MenuItemRole, QStringLiteral("Brouillon"), Available, false},
                  {MenuItemRole, QStringLiteral("Archivée"), Available, false}});

    // Choosing an item moves the mark, whatever the press did to it.
    QObject *draft = named(QStringLiteral("maturity_draft"));
    // Guards the two calls below, which need the item.
    ASSERT_TRUE(draft);
    // toggle flips the item's own checked state, as a press does, and triggered then announces the
    // choice. The mark must still follow the model: "Brouillon" gains it and "Prête" loses it.
    QMetaObject::invokeMethod(draft, "toggle");
    QMetaObject::invokeMethod(draft, "triggered");
    ASSERT_TRUE(waitFor([&] { return model->selectedMaturity() == Maturity::draft; }));
    QMetaObject::invokeMethod(menu, "open");
    ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); }));
    expectScreen("maturity menu, draft skills shown",
                 {{MenuItemRole, QStringLiteral("Brouillon"), Available, true},
                  {MenuItemRole, QStringLiteral("Prête"), Available, false}});
}

TEST_F(LibraryAccessibility, CategoryManager_RowsOnceSelectedRowEditorThenClosed)
{
    loadLibrary(overview(3));
    library->setProperty("isPresentingCategories", true);
    QObject *sheet = objectOf(screen, "categorySheet");
    // The view is used right after this, so the wait asks for it as well as for the opened sheet.
    ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool() && named(QStringLiteral("categoryManager")); }));
    QQuickItem *view = named(QStringLiteral("categoryManager"));
    QObject *manager = objectOf(view, "manager");
    ASSERT_TRUE(manager);
    // Takes the category's identifier, "development", not its displayed name.
    QMetaObject::invokeMethod(manager, "select", Q_ARG(QString, QStringLiteral("development")));
    // All three skills are in Développement, so its row counts 3 and the Design row 0. Only the
    // chosen row is selected, and the editor beside the rows repeats its name.
    expectScreenWithin("category manager, a category selected", view,
                 {{TextRole, QStringLiteral("Catégories")},
                  {ButtonRole, QStringLiteral("Nouvelle")},
                  {ButtonRole, QStringLiteral("Fermer")},
                  {ButtonRole, QStringLiteral("Développement, 3 compétences"), Available, std::nullopt, true},
                  {ButtonRole, QStringLiteral("Design, 0 compétences"), Available, std::nullopt, false},
                  {TextRole, QStringLiteral("CATÉGORIE")},
                  {TextRole, QStringLiteral("Développement")},
                  {ButtonRole, QStringLiteral("Supprimer")},
                  {ButtonRole, QStringLiteral("Enregistrer")}});

    // A new category takes over the editor: the earlier row loses its selection, there is nothing
    // to delete yet, and "Créer" stays disabled while the name is empty.
    QMetaObject::invokeMethod(manager, "beginCreation");
    expectScreenWithin("category manager, a new category", view,
                 {{TextRole, QStringLiteral("NOUVELLE CATÉGORIE")},
                  {TextRole, QStringLiteral("Sans nom")},
                  {TextRole, QStringLiteral("CATÉGORIE"), Hidden},
                  {ButtonRole, QStringLiteral("Développement, 3 compétences"), Available, std::nullopt, false},
                  {ButtonRole, QStringLiteral("Supprimer"), Hidden},
                  {ButtonRole, QStringLiteral("Créer"), Disabled}});

    library->setProperty("isPresentingCategories", false);
    // Waits for the sheet to be invisible, not just closing: elements still on their way out would
    // fail the Hidden rows below.
    ASSERT_TRUE(waitFor([&] { return !sheet->property("visible").toBool(); }));
    expectScreen("category manager closed",
                 {{TextRole, QStringLiteral("Catégories"), Hidden},
                  {ButtonRole, QStringLiteral("Fermer"), Hidden},
                  {TextRole, QStringLiteral("NOUVELLE CATÉGORIE"), Hidden}});
}

} // namespace
