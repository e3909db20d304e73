#pragma once

#include "ImportCollisionList.h"
#include "OnboardingRules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace oruven {

class AppModel;

// The first-run screen's view of the window's model: the current step's
// texts and the import step's state, counts and collision rows. Holds no
// state of its own; the step and the plan stay the model's.
class OnboardingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(oruven::AppModel *model READ model WRITE setModel NOTIFY modelChanged)

    // The current step's raw value, 0 ... 4.
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY stepChanged)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY stepChanged)
    // One bool per segment, in step order.
    Q_PROPERTY(QVariantList segmentsLit READ segmentsLit NOTIFY stepChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY stepChanged)
    Q_PROPERTY(bool hasNextControl READ hasNextControl NOTIFY stepChanged)
    Q_PROPERTY(bool isImportStep READ isImportStep NOTIFY stepChanged)

    // "busy", "ready" or "review".
    Q_PROPERTY(QString importState READ importState NOTIFY importStateChanged)
    Q_PROPERTY(QString skillCountText READ skillCountText NOTIFY importPlanChanged)
    Q_PROPERTY(QString collisionCountText READ collisionCountText NOTIFY importPlanChanged)
    Q_PROPERTY(QString blockedCountText READ blockedCountText NOTIFY importPlanChanged)
    Q_PROPERTY(bool hasCollisions READ hasCollisions NOTIFY importPlanChanged)
    // "6 doublons à départager" while collisions wait for a choice, else empty.
    Q_PROPERTY(QString unresolvedText READ unresolvedText NOTIFY importPlanChanged)
    Q_PROPERTY(oruven::ImportCollisionList *collisions READ collisions CONSTANT)

public:
    explicit OnboardingController(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);

    int step() const;
    QString counterText() const;
    QString progressLabel() const;
    QVariantList segmentsLit() const;
    bool canGoBack() const;
    bool hasNextControl() const;
    bool isImportStep() const;

    QString importState() const;
    QString skillCountText() const;
    QString collisionCountText() const;
    QString blockedCountText() const;
    bool hasCollisions() const;
    QString unresolvedText() const;
    ImportCollisionList *collisions() { return &m_collisions; }

    // The texts of narrative step `step` (index, signal, title, detail,
    // symbol); empty for the import step and any other value.
    Q_INVOKABLE QVariantMap narrative(int step) const;

signals:
    void modelChanged();
    void stepChanged();
    void importStateChanged();
    void importPlanChanged();

private:
    onboarding::Step currentStep() const;
    onboarding::ImportMetrics metrics() const;
    void followPlan();
    void followState();

    QPointer<AppModel> m_model;
    ImportCollisionList m_collisions;
    QString m_importState;
};

} // namespace oruven
