#include "exercise.h"

#include "core/json/json_fields.h"

using namespace jsonfields;

Exercise Exercise::fromJson(const Json& json)
{
    requireObject(json);
    Exercise exercise;
    exercise.id = requiredString(json, "id");
    exercise.theme = requiredString(json, "theme");
    testString(json, "sub_theme");
    exercise.level = exerciseLevelFromWire(requiredString(json, "level"));
    exercise.type = exerciseTypeFromWire(requiredString(json, "type"));
    exercise.prompt = requiredString(json, "prompt");
    exercise.setData(requiredObject(json, "data"));
    exercise.explanation = optionalString(json, "explanation", {});
    exercise.sourceRef = optionalString(json, "source_ref", {});
    testInteger(json, "duration_estimate");
    testBool(json, "is_published");
    exercise.isStarterSet = optionalBool(json, "is_starter_set").value_or(false);
    return exercise;
}

void Exercise::setData(Json value)
{
    data = std::move(value);
    typedData = ExerciseData::decode(type, data);
}
