/*
 * Turns a skill card's raw values into the texts, colour names and counts it displays. The
 * QML-facing methods hold no state: where needed they convert their argument, a raw sync string to
 * the enum or a QML number to an integer, then pass it to SkillCardRules or to the library's
 * shared rules. C++ code can therefore use the same rules without a QML object.
 */
#include "ORUVENApp/Features/Library/Card/SkillCardRules.h"

#include "ORUVENApp/Features/Library/LibraryRules.h"

namespace oruven {

namespace {

SyncState stateOf(const QString &raw) { return syncStateFromRawValue(raw).value_or(SyncState::unknown); }

} // namespace

QString SkillCardRules::syncColorToken(SyncState state)
{
    // Without a default label, a compiler that checks enum switches can report a newly added
    // state. A value matching no case still gets the neutral token below.
    switch (state) {
    case SyncState::inSync:
        return QStringLiteral("success");
    case SyncState::drifted:
        return QStringLiteral("warning");
    case SyncState::missing:
    case SyncState::failed:
        return QStringLiteral("danger");
    case SyncState::unknown:
        break;
    }
    return QStringLiteral("textSecondary");
}

QString SkillCardRules::revisionText(qint64 revision)
{
    return QStringLiteral("R") + QString::number(revision);
}

QString SkillCardRules::accessibleValue(bool isSelected)
{
    return isSelected ? QStringLiteral("Sélectionnée") : QString();
}

int SkillCardRules::payloadCount(const QString &payload)
{
    int count = 0;
    // The prefix is skipped by length, not compared, and the clamp gives a shorter text an empty
    // view, so a count of 0. "oruven-skills:a,,b" leaves "a,,b", whose empty middle part is not
    // counted: 2.
    const QStringView ids = QStringView(payload).mid(std::min<qsizetype>(14, payload.size()));
    for (const QStringView part : ids.tokenize(QLatin1Char(','))) {
        if (!part.isEmpty())
            ++count;
    }
    return count;
}

QString SkillCardRules::payloadCountText(int count)
{
    return QStringLiteral("· ") + QString::number(count);
}

QString SkillCardText::syncLabel(const QString &syncState) const { return library::syncLabel(stateOf(syncState)); }
QString SkillCardText::syncColorToken(const QString &syncState) const
{
    return SkillCardRules::syncColorToken(stateOf(syncState));
}
QString SkillCardText::revisionText(double revision) const
{
    // QML numbers arrive as doubles; the cast drops any fraction, so 12.0 prints as "R12".
    return SkillCardRules::revisionText(static_cast<qint64>(revision));
}
QString SkillCardText::categoryCaption(const QString &categoryName) const
{
    return library::upperLabel(categoryName);
}
QString SkillCardText::accessibleName(const QString &displayName, const QString &categoryName,
                                      const QString &syncState) const
{
    return library::cardAccessibleName(displayName, categoryName, stateOf(syncState));
}
QString SkillCardText::accessibleValue(bool isSelected) const { return SkillCardRules::accessibleValue(isSelected); }
int SkillCardText::payloadCount(const QString &payload) const { return SkillCardRules::payloadCount(payload); }
QString SkillCardText::payloadCountText(int count) const { return SkillCardRules::payloadCountText(count); }

} // namespace oruven
