/*
 * Builds the answer widget that suits an exercise's type, handing it the part of the exercise's
 * typed data that this widget needs.
 */
#include "answer_input_factory.h"

#include "association_input.h"
#include "calculation_input.h"
#include "multiple_choice_input.h"
#include "ordering_input.h"
#include "select_account_input.h"
#include "short_answer_input.h"
#include "single_choice_input.h"
#include "true_false_input.h"

namespace {

template <typename T> T fieldsOf(const Exercise& exercise)
{
    // When the typed data is not of the type asked for, a default value is used, so the input is
    // built empty rather than failing.
    const T* fields = exercise.typedData.as<T>();
    return fields ? *fields : T{};
}

} // namespace

AnswerInput* makeAnswerInput(const Exercise& exercise)
{
    switch (exercise.type) {
    // Both types are answered by picking one option.
    case ExerciseType::qcmSingle:
    case ExerciseType::findTheRule:
        return new SingleChoiceInput(fieldsOf<SingleChoiceData>(exercise).options);
    case ExerciseType::qcmMultiple:
        return new MultipleChoiceInput(fieldsOf<MultipleChoiceData>(exercise).options);
    case ExerciseType::trueFalse:
        return new TrueFalseInput;
    case ExerciseType::association:
        return new AssociationInput(fieldsOf<AssociationData>(exercise).pairs);
    case ExerciseType::shortAnswer:
        return new ShortAnswerInput;
    case ExerciseType::ordering:
        return new OrderingInput(fieldsOf<OrderingData>(exercise).items);
    case ExerciseType::selectAccount:
        return new SelectAccountInput(fieldsOf<SelectAccountData>(exercise).options);
    case ExerciseType::calculation:
        return new CalculationInput(fieldsOf<CalculationData>(exercise).unit);
    }
    // Reached only for a type outside the cases above; it gives a single-choice input with no
    // options. No parent is set on any widget returned.
    return new SingleChoiceInput({});
}
