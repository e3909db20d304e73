#pragma once

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QString>

// What the list of skills needing attention shows of a skill's sync state.
namespace oruven::AttentionRules {

// The state's own label in this list ("À mettre à jour" for drifted, ...).
QString label(SyncState state);

// The label as a row shows it: upper-cased with the Unicode default mapping,
// accents kept ("ÉCHEC").
QString rowLabel(SyncState state);

// The design system's status tone that colours the state's dot and label:
// "neutral", "success", "warning" or "danger".
QString tone(SyncState state);

} // namespace oruven::AttentionRules
