#pragma once

#include <QList>
#include <QString>

enum class ExerciseLevel { decouverte, application, maitrise, professionnel };

// All levels, in order.
QList<ExerciseLevel> allExerciseLevels();
// The value name as the corpus writes it ("decouverte").
QString exerciseLevelName(ExerciseLevel level);
// The label the session screens show ("Découverte").
QString exerciseLevelLabel(ExerciseLevel level);
// The level whose name equals `wire` exactly (case counts), else decouverte.
ExerciseLevel exerciseLevelFromWire(const QString& wire);
