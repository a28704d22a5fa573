#include "core/exercise/exercise_engine.h"

#include "core/content/double_text.h"
#include "core/content/text_trim.h"
#include "core/exercise/typed_number.h"
#include "core/search/normalize_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using Json = nlohmann::ordered_json;

// The value under `key`, or nullptr when it is missing or null.
const Json* field(const Json& data, const char* key)
{
    if (!data.is_object())
        return nullptr;
    const auto it = data.find(key);
    return it == data.end() || it->is_null() ? nullptr : &*it;
}

QString toText(const Json& string)
{
    return QString::fromStdString(string.get_ref<const std::string&>());
}

std::optional<QString> textOf(const Json* value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    return toText(*value);
}

// Integers are numbers written without a fraction: 1.0 is not one.
std::optional<qint64> integerOf(const Json& value)
{
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    if (value.is_number_integer())
        return value.get<qint64>();
    return std::nullopt;
}

std::optional<QList<qint64>> integerList(const Json* value)
{
    if (!value || !value->is_array())
        return std::nullopt;
    QList<qint64> list;
    for (const Json& element : *value) {
        const auto integer = integerOf(element);
        if (!integer)
            return std::nullopt;
        list.append(*integer);
    }
    return list;
}

// The text at `index` of a list of texts, when there is one.
std::optional<QString> textAt(const Json* list, qint64 index)
{
    if (!list || !list->is_array() || index < 0 || index >= qint64(list->size()))
        return std::nullopt;
    return textOf(&(*list)[std::size_t(index)]);
}

bool isTextList(const Json* value)
{
    return value && value->is_array() &&
           std::all_of(value->begin(), value->end(), [](const Json& e) { return e.is_string(); });
}

// A given list of indices; none when the answer is a list holding anything but
// integers. Any other kind of answer counts as the empty list.
std::optional<QList<qint64>> givenIndices(const AnswerValue& given)
{
    if (!given.is_array())
        return QList<qint64>{};
    return integerList(&given);
}

// The texts at `indices` that exist, joined with `separator`.
QString joinTexts(const Json* list, const QList<qint64>& indices, const QString& separator, bool* allFound)
{
    QStringList texts;
    *allFound = isTextList(list);
    for (qint64 index : indices) {
        if (const auto text = textAt(list, index))
            texts.append(*text);
        else
            *allFound = false;
    }
    return texts.join(separator);
}

EvalResult singleChoice(const Json& data, const AnswerValue& given)
{
    const Json* options = field(data, "options");
    const Json* answerIndex = field(data, "answer_index");
    const auto index = answerIndex ? integerOf(*answerIndex) : std::nullopt;
    const auto expected = index ? textAt(options, *index) : std::nullopt;
    const bool valid = expected && isTextList(options);
    return {valid && integerOf(given) == index, expected.value_or(QString())};
}

EvalResult multipleChoice(const Json& data, const AnswerValue& given)
{
    const Json* options = field(data, "options");
    auto expectedIndices = integerList(field(data, "answer_indices"));
    bool valid = expectedIndices.has_value();
    QList<qint64> sortedExpected = expectedIndices.value_or(QList<qint64>{});
    std::sort(sortedExpected.begin(), sortedExpected.end());
    bool allFound = false;
    const QString expectedText = joinTexts(options, sortedExpected, QStringLiteral(", "), &allFound);
    valid = valid && allFound;

    auto chosen = givenIndices(given);
    if (!valid || !chosen || chosen->isEmpty() || chosen->size() != sortedExpected.size())
        return {false, expectedText};
    std::sort(chosen->begin(), chosen->end());
    return {*chosen == sortedExpected, expectedText};
}

EvalResult trueFalse(const Json& data, const AnswerValue& given)
{
    const Json* answer = field(data, "answer");
    if (!answer || !answer->is_boolean())
        return {false, QString()};
    const bool expected = answer->get<bool>();
    return {given.is_boolean() && given.get<bool>() == expected,
            expected ? QStringLiteral("Vrai") : QStringLiteral("Faux")};
}

EvalResult association(const Json& data, const AnswerValue& given)
{
    const Json* pairs = field(data, "pairs");
    bool valid = pairs && pairs->is_array();
    QStringList texts;
    QList<std::pair<QString, QString>> expected;
    if (valid) {
        for (const Json& pair : *pairs) {
            const auto left = pair.is_object() ? textOf(field(pair, "left")) : std::nullopt;
            const auto right = pair.is_object() ? textOf(field(pair, "right")) : std::nullopt;
            if (!left || !right) {
                valid = false;
                continue;
            }
            expected.append({*left, *right});
            texts.append(*left + QStringLiteral(" → ") + *right);
        }
    }
    const QString expectedText = texts.join(QStringLiteral(", "));
    if (!valid || !given.is_object() || given.size() != std::size_t(expected.size()))
        return {false, expectedText};
    for (const auto& [left, right] : expected) {
        const auto it = given.find(left.toStdString());
        if (it == given.end() || !it->is_string() || toText(*it) != right)
            return {false, expectedText};
    }
    return {true, expectedText};
}

EvalResult shortAnswer(const Json& data, const AnswerValue& given)
{
    const Json* accepted = field(data, "accepted");
    const bool valid = isTextList(accepted) && !accepted->empty();
    QString expectedText;
    if (accepted && accepted->is_array()) {
        const auto first =
            std::find_if(accepted->begin(), accepted->end(), [](const Json& e) { return e.is_string(); });
        if (first != accepted->end())
            expectedText = toText(*first);
    }
    if (!valid || !(given.is_null() || given.is_string()))
        return {false, expectedText};
    const QString answer = normalizeText(given.is_string() ? toText(given) : QString());
    const bool correct = std::any_of(accepted->begin(), accepted->end(),
                                     [&](const Json& text) { return normalizeText(toText(text)) == answer; });
    return {correct, expectedText};
}

EvalResult ordering(const Json& data, const AnswerValue& given)
{
    const Json* items = field(data, "items");
    const auto order = integerList(field(data, "correct_order"));
    bool allFound = false;
    const QString expectedText =
        joinTexts(items, order.value_or(QList<qint64>{}), QStringLiteral(" → "), &allFound);
    const auto chosen = givenIndices(given);
    return {order && allFound && chosen && *chosen == *order, expectedText};
}

EvalResult selectAccount(const Json& data, const AnswerValue& given)
{
    const auto number = textOf(field(data, "answer_number"));
    return {number && given.is_string() && toText(given) == *number, number.value_or(QString())};
}

EvalResult calculation(const Json& data, const AnswerValue& given)
{
    const Json* expected = field(data, "expected");
    const Json* tolerance = field(data, "tolerance");
    const Json* unit = field(data, "unit");
    bool valid = expected && expected->is_number();
    valid = valid && (!tolerance || tolerance->is_number()) && (!unit || unit->is_string());
    if (!expected || !expected->is_number())
        return {false, QString()};

    const double e = expected->get<double>();
    const double t = tolerance && tolerance->is_number() ? tolerance->get<double>() : 0.0;
    const QString u = unit && unit->is_string() ? toText(*unit) : QString();
    const QString expectedText = u.isEmpty() ? doubleToText(e) : doubleToText(e) + u' ' + u;

    std::optional<double> value;
    if (given.is_number())
        value = given.get<double>();
    else if (given.is_string())
        value = readTypedNumber(toText(given));
    // A NaN difference compares false, so it is wrong.
    return {valid && value && std::abs(*value - e) <= t, expectedText};
}

} // namespace

EvalResult evaluate(const Exercise& exercise, const AnswerValue& given)
{
    const Json& data = exercise.data;
    switch (exercise.type) {
    case ExerciseType::qcmSingle:
    case ExerciseType::findTheRule:
        return singleChoice(data, given);
    case ExerciseType::qcmMultiple:
        return multipleChoice(data, given);
    case ExerciseType::trueFalse:
        return trueFalse(data, given);
    case ExerciseType::association:
        return association(data, given);
    case ExerciseType::shortAnswer:
        return shortAnswer(data, given);
    case ExerciseType::ordering:
        return ordering(data, given);
    case ExerciseType::selectAccount:
        return selectAccount(data, given);
    case ExerciseType::calculation:
        return calculation(data, given);
    }
    return {false, QString()};
}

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
