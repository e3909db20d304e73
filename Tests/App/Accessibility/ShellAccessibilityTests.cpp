/*
 * Checks what the application shell exposes to assistive technology when something appears,
 * changes or closes: the message banner, the search field and the new-skill sheet. Each test loads
 * the shell over an onboarded model with two skills, changes a property or the focus, waits for
 * the visible result and only then compares the tree.
 */
#include "ScreenFixture.h"

using namespace oruven;
using namespace oruven::testing;

namespace {

class ShellAccessibility : public ScreenFixture
{
protected:
    void loadShell()
    {
        makeModel(true, overview(2));
        ASSERT_TRUE(load(QStringLiteral("WorkspaceShellView { reduceMotion: true }")));
    }
};

TEST_F(ShellAccessibility, Banner_OneElementRenamedWithEachMessage)
{
    loadShell();
    model->setTransientMessage(QStringLiteral("PRÊT"));
    QObject *banner = named(QStringLiteral("transientSignal"));
    ASSERT_TRUE(banner);
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("bannerHost"))->isVisible(); }));
    expectScreen("banner shown", {{TextRole, QStringLiteral("PRÊT")}});

    // Drops the events of the first message, so the rename checked below can only come from the
    // second.
    accessibleEvents().clear();
    model->setTransientMessage(QStringLiteral("CATÉGORIE MODIFIÉE"));
    QCoreApplication::processEvents();
    expectScreen("banner changed",
                 {{TextRole, QStringLiteral("CATÉGORIE MODIFIÉE")}, {TextRole, QStringLiteral("PRÊT"), Hidden}});
    // The banner pointer was taken before the change, so this proves that the same object was
    // renamed rather than replaced.
    EXPECT_TRUE(accessibleEvents().renamed.contains(banner));
}

TEST_F(ShellAccessibility, SearchField_OutlinedWhenReachedByTab)
{
    loadShell();
    auto *input = named(QStringLiteral("searchInput"));
    auto *outline = named(QStringLiteral("searchFocusRing"));
    ASSERT_TRUE(input);
    ASSERT_TRUE(outline);
    EXPECT_FALSE(outline->isVisible());
    // The Tab reason matters: the test is about the outline shown for keyboard focus.
    input->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(waitFor([&] { return outline->isVisible(); }));
    expectScreen("search field focused", {{QAccessible::EditableText, QStringLiteral("Rechercher une compétence")}});
}

TEST_F(ShellAccessibility, NewSkillSheet_GoneFromTheTreeOnceClosed)
{
    loadShell();
    QObject *sheet = objectOf(screen, "creationSheet");
    ASSERT_TRUE(sheet);
    screen->setProperty("isPresentingCreation", true);
    ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool(); }));
    expectScreen("new-skill sheet open",
                 {{QAccessible::Heading, QStringLiteral("Nouvelle compétence")}, {ButtonRole, QStringLiteral("Annuler")}});

    screen->setProperty("isPresentingCreation", false);
    // Waits for visible to turn false, not just opened, since a closing popup stays visible until
    // its exit transition ends.
    ASSERT_TRUE(waitFor([&] { return !sheet->property("visible").toBool(); }));
    expectScreen("new-skill sheet closed",
                 {{QAccessible::Heading, QStringLiteral("Nouvelle compétence"), Hidden},
                  {ButtonRole, QStringLiteral("Annuler"), Hidden}});
}

} // namespace
