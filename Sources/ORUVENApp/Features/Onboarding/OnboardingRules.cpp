/*
 * Turns a step, an import plan or a collision into the texts, flags and counts the onboarding
 * screen shows. The functions keep no state: each result depends on the arguments and on fixed
 * step data, so callers must ask again after a change. An absent plan counts as zero everywhere,
 * and its state is ready unless work is running.
 */
#include "OnboardingRules.h"

namespace oruven::onboarding {

int stepNumber(Step step)
{
    return static_cast<int>(step) + 1;
}

QString counterText(Step step)
{
    // Pads to two digits; raw value 1 prints as 02 before the slash.
    return QString::asprintf("%02d / %02d", stepNumber(step), stepCount);
}

QString progressLabel(Step step)
{
    return QStringLiteral("Étape %1 sur %2").arg(stepNumber(step)).arg(stepCount);
}

// Lighting is cumulative: at raw value 2, segments 0, 1 and 2 are true and later ones false.
QList<bool> segmentsLit(Step step)
{
    QList<bool> lit;
    for (Step segment : AppModel::allOnboardingSteps())
        lit.append(static_cast<int>(segment) <= static_cast<int>(step));
    return lit;
}

bool canGoBack(Step step)
{
    return step != Step::library;
}

bool hasNextControl(Step step)
{
    return step != Step::importSkills;
}

// The index texts are literals, whereas counterText derives its number from the enum, so
// reordering steps means editing both.
std::optional<Narrative> narrative(Step step)
{
    switch (step) {
    case Step::library:
        return Narrative{QStringLiteral("01"), QStringLiteral("BIBLIOTHÈQUE"), QStringLiteral("Tout au même\nendroit."),
                         QStringLiteral("Vos compétences restent organisées."), QStringLiteral("square.grid.2x2")};
    case Step::canonical:
        return Narrative{QStringLiteral("02"), QStringLiteral("REPÈRES"), QStringLiteral("Trouvez ce qu’il\nvous faut."),
                         QStringLiteral("Une carte. Un rôle. Un état."), QStringLiteral("rectangle.grid.2x2.fill")};
    case Step::synchronized:
        return Narrative{QStringLiteral("03"), QStringLiteral("À JOUR"), QStringLiteral("Toujours\ndisponible."),
                         QStringLiteral("Vos assistants partagent la même version."),
                         QStringLiteral("arrow.triangle.2.circlepath")};
    case Step::protected_:
        return Narrative{QStringLiteral("04"), QStringLiteral("PROTÉGÉ"), QStringLiteral("Rien ne\ndisparaît."),
                         QStringLiteral("Historique. Corbeille. Restauration."),
                         QStringLiteral("shield.lefthalf.filled")};
    case Step::importSkills:
        break;
    }
    return std::nullopt;
}

ImportState importState(bool isWorking, bool hasPlan)
{
    // Work wins over the plan: busy is reported even when a plan already exists.
    if (isWorking)
        return ImportState::busy;
    return hasPlan ? ImportState::review : ImportState::ready;
}

QString rawValue(ImportState state)
{
    switch (state) {
    case ImportState::busy:
        return QStringLiteral("busy");
    case ImportState::ready:
        return QStringLiteral("ready");
    case ImportState::review:
        break;
    }
    return QStringLiteral("review");
}

ImportMetrics importMetrics(const std::optional<ImportPlan> &plan)
{
    if (!plan)
        return {};
    // Collisions count as skills too, blocked entries don't: 10 candidates, 2 collisions and 1
    // blocked give 12, 2 and 1.
    return ImportMetrics{plan->candidates.size() + plan->collisions.size(), plan->collisions.size(),
                         plan->blocked.size()};
}

QString choiceLabel(const QString &title, bool chosen)
{
    // Both arguments go into one arg call, so a title containing %2 is not substituted again.
    return QStringLiteral("%1, %2").arg(title, chosen ? QStringLiteral("sélectionné") : QStringLiteral("non sélectionné"));
}

bool isChosen(const ImportCollision &collision, CollisionChoice side)
{
    return collision.choice == side;
}

qint64 unresolvedCollisions(const std::optional<ImportPlan> &plan)
{
    // No plan leaves nothing to decide, and 0 makes unresolvedText empty.
    return plan ? plan->unresolvedCollisionCount() : 0;
}

QString unresolvedText(qint64 count)
{
    if (count <= 0)
        return QString();
    if (count == 1)
        return QStringLiteral("1 doublon à départager");
    return QStringLiteral("%1 doublons à départager").arg(count);
}

} // namespace oruven::onboarding
