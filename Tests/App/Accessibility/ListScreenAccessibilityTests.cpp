/*
 * Checks the two list screens, the trash and the skills needing attention, each with rows and
 * without. The fixture loads the named QML view on a workspace whose counts of skills, trashed
 * skills and skills to repair are chosen by the test. Where a list has rows, the test waits for
 * its last one before comparing, since a table read earlier could miss rows not yet created.
 */
#include "ScreenFixture.h"
#include "Support/FixedIDs.h"

using namespace oruven;
using namespace oruven::testing;

namespace {

class ListScreenAccessibility : public ScreenFixture
{
protected:
    QObject *controller = nullptr;

    // type is the name of a QML type; "TrashView" is loaded as "TrashView {}".
    void loadScreen(const QString &type, const WorkspaceOverview &answer)
    {
        makeModel(true, answer);
        ASSERT_TRUE(load(type + QStringLiteral(" {}")));
        controller = objectOf(screen, "controller");
        ASSERT_TRUE(controller);
    }
};

TEST_F(ListScreenAccessibility, Trash_HeaderRowsThenBusy)
{
    // One skill in the library and two in the trash. The trashed ones are numbered from 1000, so
    // their names and identifiers cannot be confused with those of the library.
    loadScreen(QStringLiteral("TrashView"), overview(1, 2));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("trashRow:") + uuidText(fixedID(1001))); }));
    const QList<Expected> rows = {
        {TextRole, QStringLiteral("Skill 1000")},
        {TextRole, QStringLiteral("Skill 1001")},
    };
    // The list type is spelled out because a bare braced list cannot be an operand of +.
    expectScreen("trash, two skills",
                 QList<Expected>{{QAccessible::List, QStringLiteral("Corbeille")},
                                 {TextRole, QStringLiteral("CORBEILLE")},
                                 {TextRole, QStringLiteral("2 éléments")},
                                 {ButtonRole, QStringLiteral("Vider la corbeille")},
                                 {ButtonRole, QStringLiteral("Restaurer Skill 1000")},
                                 {ButtonRole, QStringLiteral("Supprimer définitivement Skill 1001")},
                                 {TextRole, QStringLiteral("La corbeille est vide"), Hidden}}
                     + rows);

    // An operation under way: every action waits for it.
    model->restore(uuidText(fixedID(1000)));
    // The restore is left unanswered, so the model is still working while the table is compared.
    // Restoring Skill 1000 must also block the buttons of Skill 1001 and the emptying of the
    // trash.
    ASSERT_TRUE(model->isWorking());
    expectScreen("trash, an operation running",
                 {{ButtonRole, QStringLiteral("Vider la corbeille"), Disabled},
                  {ButtonRole, QStringLiteral("Restaurer Skill 1000"), Disabled},
                  {ButtonRole, QStringLiteral("Restaurer Skill 1001"), Disabled},
                  {ButtonRole, QStringLiteral("Supprimer définitivement Skill 1000"), Disabled},
                  {ButtonRole, QStringLiteral("Supprimer définitivement Skill 1001"), Disabled}});
}

TEST_F(ListScreenAccessibility, Trash_Empty)
{
    // A skill remains in the library, so the empty message depends on the trash alone. The button
    // that empties it is gone here, not merely disabled.
    loadScreen(QStringLiteral("TrashView"), overview(1, 0));
    expectScreen("trash, empty",
                 {{TextRole, QStringLiteral("CORBEILLE")},
                  {TextRole, QStringLiteral("0 éléments")},
                  {TextRole, QStringLiteral("La corbeille est vide")},
                  {ButtonRole, QStringLiteral("Vider la corbeille"), Hidden}});
}

TEST_F(ListScreenAccessibility, Attention_HeaderAndRows)
{
    // Two of the three skills need attention, so Skill 3 must not be listed and the header counts
    // 2.
    loadScreen(QStringLiteral("NeedsAttentionView"), overview(3, 0, 2));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("attentionRow:") + uuidText(fixedID(2))); }));
    expectScreen("needs attention, two skills",
                 {{QAccessible::List, QStringLiteral("À réparer")},
                  {TextRole, QStringLiteral("À RÉPARER")},
                  {TextRole, QStringLiteral("2")},
                  {ButtonRole, QStringLiteral("Skill 1")},
                  {ButtonRole, QStringLiteral("Skill 2")},
                  {ButtonRole, QStringLiteral("Skill 3"), Hidden},
                  {QAccessible::Graphic, QStringLiteral("Tout est synchronisé"), Hidden}});
}

TEST_F(ListScreenAccessibility, Attention_AllInSync)
{
    // Two skills, none to repair: the count stays visible as 0 and a named graphic takes the place
    // of the rows.
    loadScreen(QStringLiteral("NeedsAttentionView"), overview(2, 0, 0));
    expectScreen("needs attention, none",
                 {{TextRole, QStringLiteral("À RÉPARER")},
                  {TextRole, QStringLiteral("0")},
                  {QAccessible::Graphic, QStringLiteral("Tout est synchronisé")}});
}

} // namespace
