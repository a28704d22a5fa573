#include "core/exercise/exercise_engine.h"

#include "core/content/text_trim.h"

bool isAnswered(const AnswerValue& answer)
{
    switch (answer.type()) {
    case AnswerValue::value_t::null:
    case AnswerValue::value_t::discarded:
        return false;
    case AnswerValue::value_t::string:
        return !text::trimmedView(QString::fromStdString(answer.get_ref<const std::string&>())).isEmpty();
    case AnswerValue::value_t::array:
    case AnswerValue::value_t::object:
        return !answer.empty();
    default:
        return true;
    }
}
