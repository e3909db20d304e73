/*
 * Maps a sync state to its French label and to the name of its tone. The switches have no default,
 * so a compiler can warn when an enumerator is left out.
 */
#include "AttentionRules.h"

namespace oruven::AttentionRules {

QString label(SyncState state)
{
    switch (state) {
    case SyncState::unknown:
        return QStringLiteral("Inconnu");
    case SyncState::inSync:
        return QStringLiteral("Synchronisé");
    case SyncState::drifted:
        return QStringLiteral("À mettre à jour");
    case SyncState::missing:
        return QStringLiteral("À reconnecter");
    case SyncState::failed:
        return QStringLiteral("Échec");
    }
    // Reached only by a value outside the enumerators, which is then shown as unknown.
    return QStringLiteral("Inconnu");
}

QString rowLabel(SyncState state)
{
    return label(state).toUpper();
}

QString tone(SyncState state)
{
    switch (state) {
    case SyncState::inSync:
        return QStringLiteral("success");
    case SyncState::drifted:
        return QStringLiteral("warning");
    case SyncState::missing:
    case SyncState::failed:
        return QStringLiteral("danger");
    case SyncState::unknown:
        // Shares the neutral answer with values outside the enumerators.
        break;
    }
    return QStringLiteral("neutral");
}


} // namespace oruven::AttentionRules
