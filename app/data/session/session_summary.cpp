/*
 * Computes the results page's figures for a session: counts and a percentage from its answers, and
 * minutes from its start and completion times.
 */
#include "session_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t microsPerSecond = 1'000'000;
constexpr std::int64_t secondsPerDay = 86'400;
constexpr int maxMinutes = 999;

} // namespace

int elapsedMinutes(const Instant& startedAt, const Instant& completedAt)
{
    const std::int64_t days = startedAt.date().daysTo(completedAt.date());
    // For example, a start at 23:59:30 and completion at 00:00:45 the next day give one day of
    // microseconds plus 45 s minus 86370 s, so 75 s, which rounds up to 2 minutes.
    const std::int64_t micros = days * secondsPerDay * microsPerSecond + completedAt.microsecondsOfDay() -
                                startedAt.microsecondsOfDay();
    // Integer division drops the fraction towards zero; a clock set back gives the floor of 1.
    const std::int64_t seconds = micros / microsPerSecond;
    const std::int64_t minutes = seconds <= 0 ? 0 : (seconds + 59) / 60;
    return int(std::clamp<std::int64_t>(minutes, 1, maxMinutes));
}

SessionSummary SessionSummary::of(const PracticeSession& session)
{
    SessionSummary summary;
    summary.answered = int(session.answers.size());
    summary.right = int(std::count_if(session.answers.cbegin(), session.answers.cend(),
                                      [](const Answer& answer) { return answer.correct; }));
    if (summary.answered > 0)
        summary.percent = int(std::round(double(summary.right) / double(summary.answered) * 100.0));
    if (session.completedAt)
        summary.minutes = elapsedMinutes(session.startedAt, *session.completedAt);
    return summary;
}
