#pragma once

#include "exercise_level.h"
#include "exercise_type.h"

#include <QString>

#include <nlohmann/json.hpp>

// One exercise. `data` holds the type-specific keys, copied unchanged from the
// corpus (always a JSON object).
struct Exercise {
    QString id;
    QString theme;
    ExerciseLevel level = ExerciseLevel::decouverte;
    ExerciseType type = ExerciseType::qcmSingle;
    QString prompt;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    QString explanation;
    QString sourceRef;
    bool isStarterSet = false;

    // Throws ContentError when the record breaks the format.
    static Exercise fromJson(const nlohmann::ordered_json& json);

    bool operator==(const Exercise&) const = default;
};
