/*
 * Formats the exam's remaining seconds for display and flags its last minutes.
 */
#include "countdown.h"

#include <algorithm>

QString countdownText(qint64 remainingSeconds)
{
    const qint64 seconds = std::max<qint64>(remainingSeconds, 0);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool isCountdownUrgent(qint64 remainingSeconds)
{
    // Minutes are truncated: 299 s gives 4 and is urgent, while 300 s gives 5 and is not.
    return remainingSeconds / 60 <= 4;
}
