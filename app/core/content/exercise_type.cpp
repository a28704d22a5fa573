/*
 * Maps each exercise type to its corpus wire name and back. The reverse lookup scans every type in
 * order and compares wire names.
 */
#include "exercise_type.h"

QList<ExerciseType> allExerciseTypes()
{
    return {ExerciseType::qcmSingle,     ExerciseType::qcmMultiple, ExerciseType::trueFalse,
            ExerciseType::association,   ExerciseType::shortAnswer, ExerciseType::ordering,
            ExerciseType::selectAccount, ExerciseType::calculation, ExerciseType::findTheRule};
}

QString exerciseTypeWireName(ExerciseType type)
{
    switch (type) {
    case ExerciseType::qcmSingle:
        return QStringLiteral("qcm_single");
    case ExerciseType::qcmMultiple:
        return QStringLiteral("qcm_multiple");
    case ExerciseType::trueFalse:
        return QStringLiteral("true_false");
    case ExerciseType::association:
        return QStringLiteral("association");
    case ExerciseType::shortAnswer:
        return QStringLiteral("short_answer");
    case ExerciseType::ordering:
        return QStringLiteral("ordering");
    case ExerciseType::selectAccount:
        return QStringLiteral("select_account");
    case ExerciseType::calculation:
        return QStringLiteral("calculation");
    case ExerciseType::findTheRule:
        return QStringLiteral("find_the_rule");
    }
    // Reached only for a value cast from an integer outside the enum.
    return QStringLiteral("qcm_single");
}

// The match is exact and case-sensitive. "QCM_single", an empty string and any unlisted name all
// give qcmSingle, so an unknown type is silently read as a single-choice question.
ExerciseType exerciseTypeFromWire(const QString& wire)
{
    for (ExerciseType type : allExerciseTypes()) {
        if (exerciseTypeWireName(type) == wire)
            return type;
    }
    return ExerciseType::qcmSingle;
}
