/*
 * Keeps an exercise's raw data and its typed decoding in step.
 */
#include "exercise.h"

void Exercise::setData(nlohmann::ordered_json value)
{
    data = std::move(value);
    typedData = ExerciseData::decode(type, data);
}
