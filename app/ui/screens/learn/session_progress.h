#pragma once

#include "core/records/instant.h"
#include "data/models/session.h"

// The session once question `n` is answered: the answer appended and, before
// the last question, `currentIndex` n + 1; after the last one, completed at
// `now`. Every other field is kept.
PracticeSession answeredSession(const PracticeSession& session, int n, const Answer& answer,
                                const Instant& now);

// Whether question `n` is the session's last.
bool isLastQuestion(const PracticeSession& session, int n);
