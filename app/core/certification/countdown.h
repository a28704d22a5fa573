#pragma once

#include <QString>

// The exam's time left as "MM:SS": whole minutes, not capped at 59 ("100:00"),
// then seconds, each padded to two digits. A negative time reads "00:00".
QString countdownText(qint64 remainingSeconds);

// Fewer than five whole minutes left: the countdown turns to the error colour.
bool isCountdownUrgent(qint64 remainingSeconds);
