#pragma once

#include "data/models/session.h"

// What the results page says of a session.
struct SessionSummary {
    int right = 0;
    int answered = 0;
    // right ÷ answered × 100, rounded halves away from zero; 0 without answers.
    int percent = 0;
    // Whole seconds from start to completion (wall clock as stored), in
    // minutes rounded up and held in 1…999; 0 while not completed.
    int minutes = 0;

    static SessionSummary of(const PracticeSession& session);
};

// Minutes for the results page from elapsed whole seconds: rounded up, held in 1…999.
int elapsedMinutes(const Instant& startedAt, const Instant& completedAt);
