/*
 * Tests ExerciseData::decode, which turns a wire type name and a JSON payload into one typed value
 * per exercise kind. The result is read back through as<T>(), which gives a null pointer for the
 * wrong kind, together with a wellFormed flag and an expectedText string. A payload with broken
 * parts is still decoded: it is marked as not well formed, and the parts that can be read stay in
 * place.
 */
#include "../content/qstring_printer.h"

#include "core/content/exercise.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// Maps the wire name with exerciseTypeFromWire and parses the JSON text, so each case below is
// written as two plain strings.
ExerciseData decoded(const char* type, const char* data)
{
    return ExerciseData::decode(exerciseTypeFromWire(QString::fromUtf8(type)), Json::parse(data));
}

// What an answer input reads, decoded once with the exercise.
TEST(ExerciseData, DecodesEachTypeForTheInputs)
{
    const ExerciseData single = decoded("find_the_rule", R"({"options":["A","B"],"answer_index":1})");
    ASSERT_TRUE(single.as<SingleChoiceData>());
    EXPECT_EQ(single.as<SingleChoiceData>()->options, QStringList({"A", "B"}));
    EXPECT_TRUE(single.wellFormed);

    const ExerciseData multiple =
        decoded("qcm_multiple", R"({"options":["A","B","C"],"answer_indices":[2,0]})");
    // The indices arrive as [2,0] and come back as {0, 2}, so decoding sorts them.
    EXPECT_EQ(multiple.as<MultipleChoiceData>()->answerIndices, QList<qint64>({0, 2}));

    const ExerciseData pairs = decoded("association", R"({"pairs":[{"left":"601","right":"Achats"}]})");
    EXPECT_EQ(pairs.as<AssociationData>()->pairs, QList<AssociationPair>({{"601", "Achats"}}));

    const ExerciseData order = decoded("ordering", R"({"items":["a","b"],"correct_order":[1,0]})");
    EXPECT_EQ(order.as<OrderingData>()->items, QStringList({"a", "b"}));
    // correct_order [1,0] takes items[1] then items[0], and joins them with " → ".
    EXPECT_EQ(order.expectedText, "b → a");

    const ExerciseData account = decoded(
        "select_account", R"({"answer_number":"601","options":[{"number":"601","title":"Achats"},7]})");
    // The bare 7 is not an account object, so it is dropped, and wellFormed still stays true as
    // the next line checks.
    EXPECT_EQ(account.as<SelectAccountData>()->options, QList<AccountOption>({{"601", "Achats"}}));
    EXPECT_TRUE(account.wellFormed);

    const ExerciseData sum = decoded("calculation", R"({"expected":12,"unit":"€"})");
    EXPECT_EQ(*sum.as<CalculationData>(), (CalculationData{12, 0, "€"}));
    // The integer 12 is shown with one decimal and then the unit.
    EXPECT_EQ(sum.expectedText, "12.0 €");

    // An unknown wire type reads as a single choice.
    EXPECT_TRUE(decoded("qcm", R"({"options":["A"],"answer_index":0})").as<SingleChoiceData>());
}

// Broken data says so, and keeps what an input can still show, in place.
TEST(ExerciseData, BrokenDataKeepsWhatCanBeRead)
{
    const ExerciseData options = decoded("qcm_single", R"({"options":["A",2,"C"],"answer_index":2})");
    EXPECT_FALSE(options.wellFormed);
    // The number 2 becomes an empty string rather than being removed, so answer_index 2 still
    // points at "C".
    EXPECT_EQ(options.as<SingleChoiceData>()->options, QStringList({"A", "", "C"}));
    EXPECT_EQ(options.expectedText, "C");

    const ExerciseData pairs =
        decoded("association", R"({"pairs":[{"left":"a","right":"b"},"c",{"left":"d"}]})");
    EXPECT_FALSE(pairs.wellFormed);
    // Unlike options, a bad pair is removed: "c" is not an object and {"left":"d"} has no right
    // side.
    EXPECT_EQ(pairs.as<AssociationData>()->pairs, QList<AssociationPair>({{"a", "b"}}));

    const ExerciseData items = decoded("ordering", R"({"items":"a, b","correct_order":[0]})");
    EXPECT_FALSE(items.wellFormed);
    // A string where an array is expected gives an empty item list.
    EXPECT_TRUE(items.as<OrderingData>()->items.isEmpty());

    // An empty object lacks the required fields of each of these kinds.
    for (const char* type : {"qcm_multiple", "true_false", "short_answer", "select_account", "calculation"})
        EXPECT_FALSE(decoded(type, "{}").wellFormed) << type;
    // A top-level array instead of an object.
    EXPECT_FALSE(ExerciseData::decode(ExerciseType::association, Json::array({1})).wellFormed);
}

} // namespace
