#pragma once

#include "answer_input.h"
#include "core/content/exercise.h"

// The input that suits the exercise's type.
AnswerInput* makeAnswerInput(const Exercise& exercise);
