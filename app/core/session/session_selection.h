#pragma once

#include "core/content/exercise.h"
#include "core/mastery/mastery_map.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The choices of the session setup page, at their starting values.
struct SessionChoices {
    // "preview", "daily", "test", "errors"; any other text is a practice session.
    QString mode = QStringLiteral("practice");
    QString theme = QStringLiteral("all");
    QString level = QStringLiteral("adapted");
    int count = 10;
    bool correctionAfterEach = true;
};

// The ids of the exercises a new session asks, in asking order, picked from
// `exercises` in content order. `nowMs` is the clock in milliseconds since the
// epoch when the user starts: its millisecond part seeds the daily and
// practice shuffles. Empty when nothing fits the choices.
QStringList selectSessionExercises(const QList<Exercise>& exercises, const SessionChoices& choices,
                                   const MasteryMap& mastery, std::int64_t nowMs);
