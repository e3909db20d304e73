#pragma once

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace oruven {

// The skill card's own texts; the sync labels, the card's accessibility label
// and the upper-casing of labels are the library's (LibraryRules.h).
namespace SkillCardRules {

// The design-system colour token of each sync state: "textSecondary",
// "success", "warning" or "danger" (a member name of ORUVENColors).
QString syncColorToken(SyncState state);

// "R" and the revision in plain decimal digits: "R12".
QString revisionText(qint64 revision);
// The card's accessibility value: "Sélectionnée" when selected, else empty.
QString accessibleValue(bool isSelected);
// How many skills a drag payload carries: the non-empty comma-separated parts
// after its first 14 characters (the length of "oruven-skills:").
int payloadCount(const QString &payload);
// "· " and the count, the drag preview's tail for a dragged selection.
QString payloadCountText(int count);

} // namespace SkillCardRules

// The card's texts for QML (with the library's labels); sync states by their raw value ("inSync").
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
