#pragma once

#include "core/session/session_selection.h"
#include "data/models/session.h"

#include <cstdint>

// The session the setup page stores on start: the chosen exercises, none
// answered yet. `nowMs` (milliseconds since the epoch) makes the id.
PracticeSession newPracticeSession(const SessionChoices& choices, const QStringList& exerciseIds,
                                   std::int64_t nowMs, const Instant& startedAt);
