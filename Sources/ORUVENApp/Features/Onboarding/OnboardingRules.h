#pragma once

#include "ORUVENApp/App/AppModel.h"
#include "ORUVENCore/Domain/ImportModels.h"

#include <QList>
#include <QString>

#include <optional>

// What the first-run screen shows for a given model state, as plain values.
namespace oruven::onboarding {

using Step = AppModel::OnboardingStep;

// The number of onboarding steps.
inline constexpr int stepCount = 5;

// A step's number as shown: its raw value plus one.
int stepNumber(Step step);

// "01 / 05" ... "05 / 05".
QString counterText(Step step);

// The progress bar's spoken label: "Étape 3 sur 5".
QString progressLabel(Step step);

// One flag per step, in step order: lit up to and including the current step.
QList<bool> segmentsLit(Step step);

// The back control is offered everywhere but on the first step.
bool canGoBack(Step step);
// The forward control exists on every step but the import step.
bool hasNextControl(Step step);

// The texts of a narrative step.
struct Narrative
{
    QString index;
    QString signal;
    // Two lines, separated by a line feed.
    QString title;
    QString detail;
    // A symbol name of the design system.
    QString symbol;

    bool operator==(const Narrative &) const = default;
};

// The narrative of steps library ... protected; none for the import step.
std::optional<Narrative> narrative(Step step);

// What the import step shows: a running operation wins over everything,
// then the plan's absence.
enum class ImportState { busy, ready, review };
ImportState importState(bool isWorking, bool hasPlan);
QString rawValue(ImportState state);

// The three counts above the collisions. A collision counts once beside the
// candidates.
struct ImportMetrics
{
    qint64 skills = 0;
    qint64 collisions = 0;
    qint64 blocked = 0;

    bool operator==(const ImportMetrics &) const = default;
};
ImportMetrics importMetrics(const std::optional<ImportPlan> &plan);

// The spoken label of a choice button: "Claude, sélectionné" or
// "Codex, non sélectionné".
QString choiceLabel(const QString &title, bool chosen);

// True when the collision's recorded choice is `side`; an unresolved
// collision has no chosen side.
bool isChosen(const ImportCollision &collision, CollisionChoice side);

// The collisions of the plan that still wait for a choice (0 without a plan).
qint64 unresolvedCollisions(const std::optional<ImportPlan> &plan);

// What the review says of them, by the commit button: "1 doublon à
// départager", "6 doublons à départager"; empty when none waits.
QString unresolvedText(qint64 count);

} // namespace oruven::onboarding
