/*
 * Advances a session by one answer and leaves the given session unchanged: answeredSession appends
 * to a copy of the answers, and isLastQuestion decides between moving on and completing.
 */
#include "session_progress.h"

PracticeSession answeredSession(const PracticeSession& session, int n, const Answer& answer,
                                const Instant& now)
{
    QList<Answer> answers = session.answers;
    answers.append(answer);
    if (!isLastQuestion(session, n))
        return session.copyWith(std::move(answers), n + 1);
    return session.copyWith(std::move(answers), std::nullopt, SessionStatus::completed, now);
}

bool isLastQuestion(const PracticeSession& session, int n)
{
    // With 10 ids, n = 9 is the last question, and so is any larger n.
    return n >= session.exerciseIds.size() - 1;
}
