/*
 * Walks through the onboarding screen and compares each step with what a screen reader should
 * find: four narrative steps, then the import step in its ready, scanning and review states. The
 * model drives the steps and the QML controller follows, so the helpers wait for the controller
 * and for the transition before anything is compared. Import requests are answered by hand, which
 * lets a test hold the screen in its scanning state and then choose the plan to be reviewed.
 */
#include "ScreenFixture.h"
#include "Support/FixedIDs.h"

using namespace oruven;
using namespace oruven::testing;

namespace {

class OnboardingAccessibility : public ScreenFixture
{
protected:
    QObject *controller = nullptr;
    QObject *stack = nullptr;

    void loadOnboarding()
    {
        // false starts the model without a workspace in use, which puts it in the onboarding phase
        // checked below.
        makeModel(false, overview(0));
        ASSERT_EQ(model->property("phaseName").toString(), QStringLiteral("onboarding"));
        ASSERT_TRUE(load(QStringLiteral("OnboardingView {}")));
        controller = objectOf(screen, "controller");
        stack = objectOf(screen, "stack");
        ASSERT_TRUE(controller && stack);
        settle();
    }
    // The step change's transition over, the old step gone.
    void settle()
    {
        // During a transition the texts of two steps can be found at once. The screen's own
        // appeared flag is part of the wait, so it also serves right after loading.
        ASSERT_TRUE(waitFor([&] { return !stack->property("busy").toBool() && screen->property("appeared").toBool(); }));
    }
    void advance()
    {
        // Read before the move, so the wait is for exactly one step further, from whichever step
        // the test is on.
        const int step = controller->property("step").toInt();
        model->advanceOnboarding();
        ASSERT_TRUE(waitFor([&] { return controller->property("step").toInt() == step + 1; }));
        settle();
    }

    // Builds a scan result with the given number of plain candidates and of collisions.
    // Identifiers start at 400 for the plan, 500 for collisions and 600 for candidates, so they
    // stay distinct for up to 100 collisions.
    static ImportPlan plan(int candidates, int unresolvedCollisions)
    {
        ImportPlan plan;
        plan.id = fixedID(400);
        for (int i = 0; i < candidates; ++i) {
            ImportCandidate candidate;
            candidate.id = fixedID(600 + i);
            candidate.slug = QStringLiteral("skill-%1").arg(i + 1);
            plan.candidates.append(candidate);
        }
        for (int i = 0; i < unresolvedCollisions; ++i) {
            ImportCollision collision;
            // Both sides carry the same slug, which is what makes them twins. No resolution is
            // set, so the review counts the collision as still to be settled.
            collision.id = fixedID(500 + i);
            collision.slug = QStringLiteral("twin-%1").arg(i + 1);
            collision.claude.slug = collision.slug;
            collision.codex.slug = collision.slug;
            collision.codex.source = TargetKind::codex;
            plan.collisions.append(collision);
        }
        return plan;
    }
};

TEST_F(OnboardingAccessibility, EachNarrativeStep_CounterTextsAndStepButtons)
{
    loadOnboarding();
    // Steps count from 0 but are shown from 1: step 0 reads "01 / 05" and "Étape 1 sur 5". The
    // fifth, the import step, has no narrative and is left to the other tests.
    for (int step = 0; step < 4; ++step) {
        ASSERT_EQ(controller->property("step").toInt(), step);
        QVariantMap texts;
        // The wording is taken from the controller, so the test checks that the texts reach the
        // tree, not what they say.
        QMetaObject::invokeMethod(controller, "narrative", Q_RETURN_ARG(QVariantMap, texts), Q_ARG(int, step));
        ASSERT_FALSE(texts.isEmpty()) << "step " << step;
        const QString where = QStringLiteral("onboarding step %1").arg(step + 1);
        // The temporary bytes live until the call returns, long enough for the name to be read.
        // Only the first step has no way back.
        expectScreen(where.toUtf8().constData(),
                     {{TextRole, QStringLiteral("0%1 / 05").arg(step + 1)},
                      {QAccessible::ProgressBar, QStringLiteral("Étape %1 sur 5").arg(step + 1)},
                      {TextRole, texts.value(QStringLiteral("index")).toString()},
                      {TextRole, texts.value(QStringLiteral("signal")).toString()},
                      {TextRole, texts.value(QStringLiteral("title")).toString()},
                      {TextRole, texts.value(QStringLiteral("detail")).toString()},
                      {ButtonRole, QStringLiteral("Étape précédente"), step == 0 ? Hidden : Available},
                      {ButtonRole, QStringLiteral("Étape suivante")}});
        advance();
    }
    // Four moves from step 0 end on the import step.
    ASSERT_EQ(controller->property("step").toInt(), 4);
}

TEST_F(OnboardingAccessibility, ImportStep_ReadyBusyAndReview)
{
    loadOnboarding();
    for (int i = 0; i < 4; ++i)
        advance();
    // On the last step "Continuer" replaces "Étape suivante", while going back stays possible.
    expectScreen("import step, ready",
                 {{TextRole, QStringLiteral("05 / 05")},
                  {TextRole, QStringLiteral("Prêt à commencer.")},
                  {TextRole, QStringLiteral("ORUVEN rassemble vos compétences existantes.")},
                  {ButtonRole, QStringLiteral("Continuer")},
                  {ButtonRole, QStringLiteral("Étape précédente")},
                  {ButtonRole, QStringLiteral("Étape suivante"), Hidden}});

    // The scan stays pending until the service is answered below, so the busy state can be
    // compared without a race.
    model->beginImportScan();
    ASSERT_TRUE(waitFor([&] { return controller->property("importState").toString() == QStringLiteral("busy"); }));
    expectScreen("import step, scanning",
                 {{TextRole, QStringLiteral("PRÉPARATION")},
                  {ButtonRole, QStringLiteral("Continuer"), Hidden},
                  {TextRole, QStringLiteral("Prêt à commencer."), Hidden}});

    // Three candidates and one collision make "4 COMPÉTENCES" and "1 DOUBLONS": a pair of twins
    // counts as one skill. While it is unresolved, the library cannot be opened.
    service->answer(service->last(), plan(3, 1));
    ASSERT_TRUE(waitFor([&] { return controller->property("importState").toString() == QStringLiteral("review"); }));
    // The review state can be set before its rows exist, so the row is waited for separately.
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("collisionRow")); }));
    expectScreen("import review, one collision unresolved",
                 {{TextRole, QStringLiteral("4 COMPÉTENCES")},
                  {TextRole, QStringLiteral("1 DOUBLONS")},
                  {TextRole, QStringLiteral("0 IGNORÉES")},
                  {TextRole, QStringLiteral("twin-1")},
                  {QAccessible::Graphic, QStringLiteral("Aucune collision"), Hidden},
                  {ButtonRole, QStringLiteral("Ouvrir la bibliothèque"), Disabled},
                  {TextRole, QStringLiteral("PRÉPARATION"), Hidden}});
}

TEST_F(OnboardingAccessibility, ImportReview_NoCollision_CommitAvailable)
{
    loadOnboarding();
    for (int i = 0; i < 4; ++i)
        advance();
    // Answered at once, without stopping at the busy state, which the previous test covers.
    model->beginImportScan();
    service->answer(service->last(), plan(2, 0));
    ASSERT_TRUE(waitFor([&] { return controller->property("importState").toString() == QStringLiteral("review"); }));
    // With no collision there is nothing to decide, so the button is available as soon as the
    // review appears.
    expectScreen("import review, nothing to settle",
                 {{QAccessible::Graphic, QStringLiteral("Aucune collision")},
                  {ButtonRole, QStringLiteral("Ouvrir la bibliothèque")}});
}

} // namespace
