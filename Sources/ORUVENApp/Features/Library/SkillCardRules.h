#pragma once

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace oruven {

// The French label of each sync state, as the skill card and the skill editor
// show it: "État inconnu", "À jour", "Mise à jour nécessaire", "À reconnecter",
// "À réparer".
QString syncLabel(SyncState state);

// The design-system colour token of each sync state: "textSecondary",
// "success", "warning" or "danger" (a member name of ORUVENColors).
QString syncColorToken(SyncState state);

namespace SkillCardRules {

// "R" and the revision in plain decimal digits: "R12".
QString revisionText(qint64 revision);
// A category name as the card's caption shows it: upper-cased by the default
// Unicode mapping, whatever the locale ("Qualité" gives "QUALITÉ").
QString categoryCaption(const QString &categoryName);
// The card's accessibility label: the display name, the category name as
// stored and the sync label, joined by ", ".
QString accessibleName(const QString &displayName, const QString &categoryName, SyncState state);
// The card's accessibility value: "Sélectionnée" when selected, else empty.
QString accessibleValue(bool isSelected);
// How many skills a drag payload carries: the non-empty comma-separated parts
// after its first 14 characters (the length of "oruven-skills:").
int payloadCount(const QString &payload);
// "· " and the count, the drag preview's tail for a dragged selection.
QString payloadCountText(int count);

} // namespace SkillCardRules

// The card's texts for QML; sync states by their raw value ("inSync").
// Unknown raw values read as `unknown`.
class SkillCardText : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SkillCardText)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString syncLabel(const QString &syncState) const;
    Q_INVOKABLE QString syncColorToken(const QString &syncState) const;
    Q_INVOKABLE QString revisionText(double revision) const;
    Q_INVOKABLE QString categoryCaption(const QString &categoryName) const;
    Q_INVOKABLE QString accessibleName(const QString &displayName, const QString &categoryName,
                                       const QString &syncState) const;
    Q_INVOKABLE QString accessibleValue(bool isSelected) const;
    Q_INVOKABLE int payloadCount(const QString &payload) const;
    Q_INVOKABLE QString payloadCountText(int count) const;
};

} // namespace oruven
