#pragma once

#include <nlohmann/json.hpp>

// What the question screen produces and a session's `Answer.given` stores
// unchanged: null (none), an integer, a floating-point number (5 and 5.0 stay
// apart), a boolean, a string, an array of integers, or an object of strings.
using AnswerValue = nlohmann::ordered_json;
