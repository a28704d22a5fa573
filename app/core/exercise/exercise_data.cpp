/*
 * Decodes an exercise's JSON data into the typed fields of its ExerciseType, together with the
 * expected answer text and whether the data follows the type's key table. decode hands the data to
 * one reader per shape. Each reader pulls members through lenient helpers that turn missing or
 * mistyped values into none, empty or "", so decoding always finishes and wellFormed records any
 * breakage. textsOf keeps list positions aligned, and joinTexts builds the expected text from
 * indices while reporting whether every index resolved.
 */
#include "core/exercise/exercise_data.h"

#include "core/content/double_text.h"
#include "core/json/json_fields.h"

#include <algorithm>
#include <optional>

using namespace jsonfields;

namespace {

std::optional<QString> textOf(const Json* value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    return toQString(*value);
}

// An empty array counts as a list of texts, because all_of holds when there are no elements.
bool isTextList(const Json* value)
{
    return value && value->is_array() &&
           std::all_of(value->begin(), value->end(), [](const Json& e) { return e.is_string(); });
}

// Each element's text, "" for one that is not a string; empty when not a list.
QStringList textsOf(const Json* list)
{
    QStringList texts;
    if (!list || !list->is_array())
        return texts;
    for (const Json& element : *list)
        texts.append(element.is_string() ? toQString(element) : QString());
    return texts;
}

// None when the value is not a list of integers.
std::optional<QList<qint64>> integerList(const Json* value)
{
    // A single non-integer element rejects the whole list rather than being skipped, so the
    // remaining indices never shift.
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
    // A negative index or one past the end gives none, and so does a non-string element at a valid
    // index.
    if (!list || !list->is_array() || index < 0 || index >= qint64(list->size()))
        return std::nullopt;
    return textOf(&(*list)[std::size_t(index)]);
}

// The texts at `indices` that exist, joined; `allFound` tells whether the list
// is all texts and every index named one.
QString joinTexts(const Json* list, const QList<qint64>& indices, const QString& separator, bool& allFound)
{
    QStringList texts;
    // allFound starts from whether the whole list is texts, so a non-string element that no index
    // points at still marks the result as not found.
    allFound = isTextList(list);
    for (qint64 index : indices) {
        if (const auto text = textAt(list, index))
            texts.append(*text);
        else
            allFound = false;
    }
    return texts.join(separator);
}

ExerciseData singleChoice(const Json& data)
{
    const Json* options = member(data, "options");
    const Json* answerIndex = member(data, "answer_index");
    // A missing or non-integer answer_index gives none, and the fields then store -1. With options
    // ["A","B"], answer_index 1 gives "B" and well formed; answer_index 5 gives "" and not well
    // formed.
    const auto index = answerIndex ? integerOf(*answerIndex) : std::nullopt;
    const auto expected = index ? textAt(options, *index) : std::nullopt;
    return {SingleChoiceData{textsOf(options), index.value_or(-1)}, expected.value_or(QString()),
            expected && isTextList(options)};
}

ExerciseData multipleChoice(const Json& data)
{
    const Json* options = member(data, "options");
    const auto indices = integerList(member(data, "answer_indices"));
    QList<qint64> sorted = indices.value_or(QList<qint64>{});
    // Sorting here lets grading compare the sorted given list by plain equality; answer_indices
    // [2,0] with options [a,b,c] becomes [0,2] with expected text "a, c".
    std::sort(sorted.begin(), sorted.end());
    bool allFound = false;
    QString expectedText = joinTexts(options, sorted, QStringLiteral(", "), allFound);
    // The data is well formed only when answer_indices was a list of integers and every index
    // named a text.
    return {MultipleChoiceData{textsOf(options), sorted}, std::move(expectedText), indices && allFound};
}

ExerciseData trueFalse(const Json& data)
{
    const Json* answer = member(data, "answer");
    // A missing or non-boolean answer gives default fields, an empty expected text and not well
    // formed.
    if (!answer || !answer->is_boolean())
        return {TrueFalseData{}, QString(), false};
    const bool expected = answer->get<bool>();
    return {TrueFalseData{expected}, expected ? QStringLiteral("Vrai") : QStringLiteral("Faux"), true};
}

ExerciseData association(const Json& data)
{
    const Json* pairs = member(data, "pairs");
    bool wellFormed = pairs && pairs->is_array();
    AssociationData fields;
    QStringList texts;
    if (wellFormed) {
        for (const Json& pair : *pairs) {
            const auto left = textOf(member(pair, "left"));
            const auto right = textOf(member(pair, "right"));
            // A pair without a string left and a string right is skipped but marks the data as not
            // well formed; the other pairs are still kept.
            if (!left || !right) {
                wellFormed = false;
                continue;
            }
            fields.pairs.append({*left, *right});
            // For example, left "601" and right "Achats" give "601 → Achats".
            texts.append(*left + QStringLiteral(" → ") + *right);
        }
    }
    return {std::move(fields), texts.join(QStringLiteral(", ")), wellFormed};
}

ExerciseData shortAnswer(const Json& data)
{
    const Json* accepted = member(data, "accepted");
    ShortAnswerData fields;
    if (accepted && accepted->is_array()) {
        for (const Json& text : *accepted) {
            if (text.is_string())
                fields.accepted.append(toQString(text));
        }
    }
    // The first accepted text becomes the expected text; value(0) gives "" when no element was a
    // string.
    QString expectedText = fields.accepted.value(0);
    // An empty accepted list is not well formed, even though isTextList holds for it.
    const bool wellFormed = isTextList(accepted) && !accepted->empty();
    return {std::move(fields), std::move(expectedText), wellFormed};
}

ExerciseData ordering(const Json& data)
{
    const Json* items = member(data, "items");
    // correct_order is kept as given and not sorted, because its order is the answer: items
    // [x,y,z] with [2,0,1] give "z → x → y".
    const auto order = integerList(member(data, "correct_order"));
    bool allFound = false;
    QString expectedText = joinTexts(items, order.value_or(QList<qint64>{}), QStringLiteral(" → "), allFound);
    return {OrderingData{textsOf(items), order.value_or(QList<qint64>{})}, std::move(expectedText),
            order && allFound};
}

ExerciseData selectAccount(const Json& data)
{
    const auto number = textOf(member(data, "answer_number"));
    SelectAccountData fields{number.value_or(QString()), {}};
    // Elements that are not objects are skipped; an object missing number or title still adds an
    // option, with "" in the missing place.
    if (const Json* options = member(data, "options"); options && options->is_array()) {
        for (const Json& option : *options) {
            if (option.is_object())
                fields.options.append({textOf(member(option, "number")).value_or(QString()),
                                       textOf(member(option, "title")).value_or(QString())});
        }
    }
    // The data is well formed as soon as answer_number is a string; the options do not affect it.
    return {std::move(fields), number.value_or(QString()), number.has_value()};
}

ExerciseData calculation(const Json& data)
{
    const Json* expected = member(data, "expected");
    // Only a numeric expected makes the rest usable; otherwise the result is default fields and
    // not well formed.
    if (!expected || !expected->is_number())
        return {CalculationData{}, QString(), false};
    const Json* tolerance = member(data, "tolerance");
    const Json* unit = member(data, "unit");
    // An absent or non-numeric tolerance reads as 0, so only the exact value grades as right.
    CalculationData fields{expected->get<double>(),
                           tolerance && tolerance->is_number() ? tolerance->get<double>() : 0.0,
                           textOf(unit).value_or(QString())};
    const QString value = doubleToText(fields.expected);
    QString expectedText = fields.unit.isEmpty() ? value : value + u' ' + fields.unit;
    // A tolerance or unit present with the wrong type still leaves usable fields but marks the
    // data as not well formed; absent ones are fine.
    const bool wellFormed = (!tolerance || tolerance->is_number()) && (!unit || unit->is_string());
    return {std::move(fields), std::move(expectedText), wellFormed};
}

} // namespace

ExerciseData ExerciseData::decode(ExerciseType type, const Json& data)
{
    // qcmSingle and findTheRule share the single-choice shape.
    switch (type) {
    case ExerciseType::qcmSingle:
    case ExerciseType::findTheRule:
        return singleChoice(data);
    case ExerciseType::qcmMultiple:
        return multipleChoice(data);
    case ExerciseType::trueFalse:
        return trueFalse(data);
    case ExerciseType::association:
        return association(data);
    case ExerciseType::shortAnswer:
        return shortAnswer(data);
    case ExerciseType::ordering:
        return ordering(data);
    case ExerciseType::selectAccount:
        return selectAccount(data);
    case ExerciseType::calculation:
        return calculation(data);
    }
    // Reached only for a value outside the enumerators; it gives default fields, an empty single
    // choice, with wellFormed false.
    return {};
}
