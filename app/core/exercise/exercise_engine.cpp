#include "core/exercise/exercise_engine.h"

#include "core/content/text_trim.h"
#include "core/exercise/typed_number.h"
#include "core/json/json_fields.h"
#include "core/search/normalize_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

namespace {

using jsonfields::integerOf;
using jsonfields::toQString;

// A given list of indices; none when the answer is a list holding anything but
// integers. Any other kind of answer counts as the empty list.
std::optional<QList<qint64>> givenIndices(const AnswerValue& given)
{
    if (!given.is_array())
        return QList<qint64>{};
    QList<qint64> indices;
    for (const AnswerValue& element : given) {
        const auto index = integerOf(element);
        if (!index)
            return std::nullopt;
        indices.append(*index);
    }
    return indices;
}

bool isRight(const SingleChoiceData& data, const AnswerValue& given)
{
    return integerOf(given) == data.answerIndex;
}

bool isRight(const MultipleChoiceData& data, const AnswerValue& given)
{
    auto chosen = givenIndices(given);
    if (!chosen || chosen->isEmpty() || chosen->size() != data.answerIndices.size())
        return false;
    std::sort(chosen->begin(), chosen->end());
    return *chosen == data.answerIndices;
}

bool isRight(const TrueFalseData& data, const AnswerValue& given)
{
    return given.is_boolean() && given.get<bool>() == data.answer;
}

// An answer that is not a map counts as the empty map.
bool isRight(const AssociationData& data, const AnswerValue& given)
{
    const std::size_t entries = given.is_object() ? given.size() : 0;
    if (entries != std::size_t(data.pairs.size()))
        return false;
    return std::all_of(data.pairs.begin(), data.pairs.end(), [&](const AssociationPair& pair) {
        const auto it = given.find(pair.left.toStdString());
        return it != given.end() && it->is_string() && toQString(*it) == pair.right;
    });
}

bool closesASentence(QChar c)
{
    return QStringView(u".,;:!?\u2026").contains(c);
}

// A short answer is compared in the folded form of the search, and its form
// alone never makes it wrong: any run of spaces (a no-break or narrow no-break
// space, as in "20 %") counts as one plain space, and the punctuation that
// closes a typed sentence ("12 mois.") is dropped.
QString foldShortAnswer(const QString& text)
{
    const QString folded = normalizeText(text);
    QString answer;
    answer.reserve(folded.size());
    bool spaceBefore = false;
    for (const QChar c : folded) {
        if (c.isSpace()) {
            spaceBefore = !answer.isEmpty();
            continue;
        }
        if (spaceBefore)
            answer += u' ';
        spaceBefore = false;
        answer += c;
    }
    while (!answer.isEmpty() && closesASentence(answer.back())) {
        answer.chop(1);
        if (answer.endsWith(u' '))
            answer.chop(1);
    }
    return answer;
}

bool isRight(const ShortAnswerData& data, const AnswerValue& given)
{
    if (!(given.is_null() || given.is_string()))
        return false;
    const QString answer = foldShortAnswer(given.is_string() ? toQString(given) : QString());
    return std::any_of(data.accepted.begin(), data.accepted.end(),
                       [&](const QString& text) { return foldShortAnswer(text) == answer; });
}

bool isRight(const OrderingData& data, const AnswerValue& given)
{
    const auto chosen = givenIndices(given);
    return chosen && *chosen == data.correctOrder;
}

bool isRight(const SelectAccountData& data, const AnswerValue& given)
{
    return given.is_string() && toQString(given) == data.answerNumber;
}

bool isRight(const CalculationData& data, const AnswerValue& given)
{
    std::optional<double> value;
    if (given.is_number())
        value = given.get<double>();
    else if (given.is_string())
        value = readTypedNumber(toQString(given));
    // A NaN difference compares false, so it is wrong.
    return value && std::abs(*value - data.expected) <= data.tolerance;
}

} // namespace

EvalResult evaluate(const Exercise& exercise, const AnswerValue& given)
{
    const ExerciseData& data = exercise.typedData;
    const bool correct = data.wellFormed &&
                         std::visit([&](const auto& fields) { return isRight(fields, given); }, data.fields);
    return {correct, data.expectedText};
}

bool isAnswered(const AnswerValue& answer)
{
    switch (answer.type()) {
    case AnswerValue::value_t::null:
    case AnswerValue::value_t::discarded:
        return false;
    case AnswerValue::value_t::string:
        return !text::trimmedView(toQString(answer)).isEmpty();
    case AnswerValue::value_t::array:
    case AnswerValue::value_t::object:
        return !answer.empty();
    default:
        return true;
    }
}
