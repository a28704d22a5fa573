#pragma once

#include "app_state.h"

// Brings together the changes that two installations made to one user's
// state. `base` is the cloud copy as this installation last read or wrote it,
// `local` this installation's state and `cloud` the copy as read now.
//
// Each entry (a setting, a favourite by type and id, a history entry by item,
// a recent search, a session by id, a mastery record by exercise, a
// certificate) that changed on one side only takes that side, removals
// included. An entry changed on both sides takes the later answer for a
// mastery record, the completed form of a session, the latest view for a
// history entry, and the local value for everything else. The profile is
// the local one. Lists keep their order and limits.
AppState mergeAppStates(const AppState& base, const AppState& local, const AppState& cloud);
