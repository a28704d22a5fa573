#pragma once

#include "exercise_level.h"
#include "exercise_type.h"

#include "core/exercise/exercise_data.h"

#include <QString>

#include <nlohmann/json.hpp>

// One exercise. `data` holds the type-specific keys, copied unchanged from the
// corpus (always a JSON object); `typedData` is the same read for `type`.
struct Exercise {
    QString id;
    QString theme;
    ExerciseLevel level = ExerciseLevel::decouverte;
    ExerciseType type = ExerciseType::qcmSingle;
    QString prompt;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    ExerciseData typedData;
    QString explanation;
    QString sourceRef;
    bool isStarterSet = false;

    // Sets `data` and decodes it for the current `type`.
    void setData(nlohmann::ordered_json value);

    bool operator==(const Exercise&) const = default;
};
