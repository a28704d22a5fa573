/*
 * Maps each exercise level to its corpus name and its French label, and maps a corpus name back to
 * a level.
 */
#include "exercise_level.h"

QList<ExerciseLevel> allExerciseLevels()
{
    return {ExerciseLevel::decouverte, ExerciseLevel::application, ExerciseLevel::maitrise,
            ExerciseLevel::professionnel};
}

QString exerciseLevelName(ExerciseLevel level)
{
    switch (level) {
    case ExerciseLevel::decouverte:
        return QStringLiteral("decouverte");
    case ExerciseLevel::application:
        return QStringLiteral("application");
    case ExerciseLevel::maitrise:
        return QStringLiteral("maitrise");
    case ExerciseLevel::professionnel:
        return QStringLiteral("professionnel");
    }
    // Reached only for a value cast from an integer outside the enum, which reads as decouverte.
    return QStringLiteral("decouverte");
}

QString exerciseLevelLabel(ExerciseLevel level)
{
    switch (level) {
    case ExerciseLevel::decouverte:
        return QStringLiteral("Découverte");
    case ExerciseLevel::application:
        return QStringLiteral("Application");
    case ExerciseLevel::maitrise:
        return QStringLiteral("Maîtrise");
    case ExerciseLevel::professionnel:
        return QStringLiteral("Professionnel");
    }
    return QStringLiteral("Découverte");
}

// The scan follows allExerciseLevels. "Maitrise" or an empty string matches no level and gives
// decouverte, so an unknown level is silently taken as the first one.
ExerciseLevel exerciseLevelFromWire(const QString& wire)
{
    for (ExerciseLevel level : allExerciseLevels()) {
        if (exerciseLevelName(level) == wire)
            return level;
    }
    return ExerciseLevel::decouverte;
}
