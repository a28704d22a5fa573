#pragma once

#include <QList>
#include <QString>

enum class ExerciseType {
    qcmSingle,
    qcmMultiple,
    trueFalse,
    association,
    shortAnswer,
    ordering,
    selectAccount,
    calculation,
    findTheRule,
};

// All types, in order.
QList<ExerciseType> allExerciseTypes();
// The corpus's wire name ("qcm_single").
QString exerciseTypeWireName(ExerciseType type);
// The type with that wire name, else qcmSingle.
ExerciseType exerciseTypeFromWire(const QString& wire);
