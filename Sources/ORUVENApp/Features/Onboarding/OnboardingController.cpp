/*
 * Translates the model's step and import plan into values QML can bind to. Step and count getters
 * ask the model on each read and pass the answer through the onboarding functions. Two things are
 * kept here instead: the collision rows, refilled by followPlan, and the import state text,
 * refreshed by followState. setModel connects the model's signals and then replays them once, so
 * bindings also catch up with a newly set model.
 */
#include "OnboardingController.h"

#include "ORUVENApp/App/FrenchNumbers.h"
#include "ORUVENApp/App/AppModel.h"

namespace oruven {

// Starts at the value followState computes without a model, so attaching an idle model with no
// plan emits no importStateChanged.
OnboardingController::OnboardingController(QObject *parent)
    : QObject(parent), m_importState(onboarding::rawValue(onboarding::importState(false, false)))
{
}

void OnboardingController::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    // Cuts every connection from the old model to this object; otherwise its later signals would
    // still refresh the screen.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &AppModel::onboardingStepChanged, this, &OnboardingController::stepChanged);
        connect(m_model, &AppModel::importPlanChanged, this, &OnboardingController::followPlan);
        connect(m_model, &AppModel::isWorkingChanged, this, &OnboardingController::followState);
    }
    emit modelChanged();
    emit stepChanged();
    followPlan();
}

onboarding::Step OnboardingController::currentStep() const
{
    return m_model ? m_model->onboardingStep() : onboarding::Step::library;
}

int OnboardingController::step() const
{
    return static_cast<int>(currentStep());
}

QString OnboardingController::counterText() const
{
    return onboarding::counterText(currentStep());
}

QString OnboardingController::progressLabel() const
{
    return onboarding::progressLabel(currentStep());
}

QVariantList OnboardingController::segmentsLit() const
{
    QVariantList lit;
    for (bool segment : onboarding::segmentsLit(currentStep()))
        lit.append(segment);
    return lit;
}

bool OnboardingController::canGoBack() const
{
    return onboarding::canGoBack(currentStep());
}

bool OnboardingController::hasNextControl() const
{
    return onboarding::hasNextControl(currentStep());
}

bool OnboardingController::isImportStep() const
{
    return currentStep() == onboarding::Step::importSkills;
}

QString OnboardingController::importState() const
{
    return m_importState;
}

onboarding::ImportMetrics OnboardingController::metrics() const
{
    return onboarding::importMetrics(m_model ? m_model->importPlan() : std::nullopt);
}

QString OnboardingController::skillCountText() const
{
    return formattedCount(metrics().skills);
}

QString OnboardingController::collisionCountText() const
{
    return formattedCount(metrics().collisions);
}

QString OnboardingController::blockedCountText() const
{
    return formattedCount(metrics().blocked);
}

bool OnboardingController::hasCollisions() const
{
    // Counts collisions whether or not a choice was recorded, so this can stay true while
    // unresolvedText is already empty.
    return metrics().collisions > 0;
}

QString OnboardingController::unresolvedText() const
{
    return onboarding::unresolvedText(onboarding::unresolvedCollisions(m_model ? m_model->importPlan() : std::nullopt));
}

QVariantMap OnboardingController::narrative(int step) const
{
    const std::optional<onboarding::Step> known = AppModel::onboardingStep(step);
    if (!known)
        return {};
    const std::optional<onboarding::Narrative> texts = onboarding::narrative(*known);
    if (!texts)
        return {};
    return {
        {QStringLiteral("index"), texts->index},   {QStringLiteral("signal"), texts->signal},
        {QStringLiteral("title"), texts->title},   {QStringLiteral("detail"), texts->detail},
        {QStringLiteral("symbol"), texts->symbol},
    };
}

void OnboardingController::followPlan()
{
    // The conditional yields a temporary copy, which the reference keeps alive to the end of the
    // function.
    const std::optional<ImportPlan> &plan = m_model ? m_model->importPlan() : std::nullopt;
    // Rows change before the signal, so a handler reading collisions beside the new counts finds
    // both from one plan.
    m_collisions.setCollisions(plan ? plan->collisions : QList<ImportCollision>());
    emit importPlanChanged();
    followState();
}

void OnboardingController::followState()
{
    const QString state = onboarding::rawValue(
        onboarding::importState(m_model && m_model->isWorking(), m_model && m_model->importPlan().has_value()));
    // Working and plan changes can map to the same text, for instance a plan arriving while busy,
    // and then nothing is emitted.
    if (state == m_importState)
        return;
    m_importState = state;
    emit importStateChanged();
}

} // namespace oruven
