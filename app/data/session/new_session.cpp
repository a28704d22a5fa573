/*
 * Builds the first state of a session from the setup choices, with correctionOf deciding whether
 * answers are corrected after each one or at the end.
 */
#include "new_session.h"

namespace {

SessionMode modeOf(const QString& name)
{
    // sessionModeFromName knows "practice" too, which is also the fallback.
    return sessionModeFromName(name).value_or(SessionMode::practice);
}

CorrectionMode correctionOf(SessionMode mode, bool afterEachChosen)
{
    // Only practice honours the user's choice; a test always corrects at the end, the other modes
    // after each answer.
    switch (mode) {
    case SessionMode::test:
        return CorrectionMode::end;
    case SessionMode::practice:
        return afterEachChosen ? CorrectionMode::afterEach : CorrectionMode::end;
    default:
        return CorrectionMode::afterEach;
    }
}

} // namespace

PracticeSession newPracticeSession(const SessionChoices& choices, const QStringList& exerciseIds,
                                   std::int64_t nowMs, const Instant& startedAt)
{
    PracticeSession session;
    // For example, nowMs 42 gives the id "s_42".
    session.id = QStringLiteral("s_") + QString::number(nowMs);
    session.mode = modeOf(choices.mode);
    session.theme = choices.theme;
    session.level = choices.level;
    // The size is the count of exercise ids passed in.
    session.size = int(exerciseIds.size());
    session.correctionMode = correctionOf(session.mode, choices.correctionAfterEach);
    session.exerciseIds = exerciseIds;
    session.currentIndex = 0;
    session.status = SessionStatus::inProgress;
    session.startedAt = startedAt;
    return session;
}
