/*
 * Builds one exercise per case and checks both the verdict of evaluate and the expected text it
 * reports. Each test writes JSON data for one kind of exercise, and check runs every GradeCase
 * through exercise and evaluate, printing the label and the given answer when either field
 * differs. The cases pin strict typing of answers, how texts are normalised before comparison,
 * numeric tolerance, and that malformed data grades as wrong instead of throwing.
 */
#include "core/exercise/exercise_engine.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// Every exercise gets the id "ex", and its data goes in through setData.
Exercise exercise(ExerciseType type, Json data)
{
    Exercise e;
    e.id = QStringLiteral("ex");
    e.type = type;
    e.setData(std::move(data));
    return e;
}

// given is the learner's answer as JSON, correct the verdict expected, and expected the text
// compared against expectedText as a UTF-8 std::string.
struct GradeCase {
    const char* label;
    ExerciseType type;
    Json data;
    AnswerValue given;
    bool correct;
    const char* expected;
};

void check(const std::vector<GradeCase>& cases)
{
    for (const auto& c : cases) {
        // The expected text is compared even for correct answers, so every case pins the wording
        // shown to the learner.
        const EvalResult result = evaluate(exercise(c.type, c.data), c.given);
        EXPECT_EQ(result.correct, c.correct) << c.label << " given " << c.given.dump();
        EXPECT_EQ(result.expectedText.toStdString(), c.expected) << c.label << " given " << c.given.dump();
    }
}

// Options shared by the choice and broken-data cases; index 0 is "A".
const Json abc = Json::array({"A", "B", "C"});

TEST(Evaluate, ChoiceQuestions)
{
    const Json single = {{"options", abc}, {"answer_index", 1}};
    const Json multiple = {{"options", abc}, {"answer_indices", {2, 0}}};
    using T = ExerciseType;
    // Answers must be JSON integers: 1.0 and "1" are wrong even though they name option B.
    // findTheRule grades like qcmSingle on the same data. For multiple choice, order does not
    // matter but repeats do, so {2, 2} has the right size and still fails. The expected text lists
    // options in index order, "A, C", though the data stores {2, 0}. An empty answer against an
    // empty expected list is still wrong.
    check({
        {"single", T::qcmSingle, single, 1, true, "B"},
        {"single", T::qcmSingle, single, 2, false, "B"},
        {"single float", T::qcmSingle, single, 1.0, false, "B"},
        {"single text", T::qcmSingle, single, "1", false, "B"},
        {"single none", T::qcmSingle, single, nullptr, false, "B"},
        {"rule", T::findTheRule, single, 1, true, "B"},
        {"multiple", T::qcmMultiple, multiple, Json::array({0, 2}), true, "A, C"},
        {"multiple ticked order", T::qcmMultiple, multiple, Json::array({2, 0}), true, "A, C"},
        {"multiple partial", T::qcmMultiple, multiple, Json::array({0}), false, "A, C"},
        {"multiple repeated", T::qcmMultiple, multiple, Json::array({0, 2, 2}), false, "A, C"},
        {"multiple repeated same size", T::qcmMultiple, multiple, Json::array({2, 2}), false, "A, C"},
        {"multiple not a list", T::qcmMultiple, multiple, 0, false, "A, C"},
        {"multiple empty expected", T::qcmMultiple, Json{{"options", abc}, {"answer_indices", Json::array()}},
         Json::array(), false, ""},
    });
}

TEST(Evaluate, TrueFalseAssociationAndSelectAccount)
{
    const Json falseAnswer = {{"answer", false}};
    const Json pairs = {
        {"pairs", {{{"left", "601"}, {"right", "Achats"}}, {{"left", "701"}, {"right", "Ventes"}}}}};
    const Json select = {{"answer_number", "601"}, {"options", {{{"number", "601"}, {"title", "Achats"}}}}};
    using T = ExerciseType;
    // An association answer is a map from left to right. Key order does not matter, but an extra
    // or missing key fails. The expected text lists the pairs in data order. With no pairs, an
    // answer that is not a map counts as the empty map and matches. Account numbers compare as
    // exact strings, so " 601" and the integer 601 both fail.
    check({
        {"false", T::trueFalse, falseAnswer, false, true, "Faux"},
        {"false given true", T::trueFalse, falseAnswer, true, false, "Faux"},
        {"false as text", T::trueFalse, falseAnswer, "false", false, "Faux"},
        {"true", T::trueFalse, Json{{"answer", true}}, true, true, "Vrai"},
        {"pairs", T::association, pairs, Json{{"701", "Ventes"}, {"601", "Achats"}}, true,
         "601 → Achats, 701 → Ventes"},
        {"pairs swapped", T::association, pairs, Json{{"601", "Ventes"}, {"701", "Achats"}}, false,
         "601 → Achats, 701 → Ventes"},
        {"pairs one more", T::association, pairs,
         Json{{"601", "Achats"}, {"701", "Ventes"}, {"401", "Fournisseurs"}}, false,
         "601 → Achats, 701 → Ventes"},
        {"pairs one missing", T::association, pairs, Json{{"601", "Achats"}}, false,
         "601 → Achats, 701 → Ventes"},
        {"pairs not a map", T::association, pairs, Json::array({"Achats", "Ventes"}), false,
         "601 → Achats, 701 → Ventes"},
        // An answer that is not a map counts as the empty map.
        {"no pairs, empty map", T::association, Json{{"pairs", Json::array()}}, Json::object(), true, ""},
        {"no pairs, not a map", T::association, Json{{"pairs", Json::array()}}, Json::array(), true, ""},
        {"no pairs, none", T::association, Json{{"pairs", Json::array()}}, nullptr, true, ""},
        {"account", T::selectAccount, select, "601", true, "601"},
        {"account spaced", T::selectAccount, select, " 601", false, "601"},
        {"account number", T::selectAccount, select, 601, false, "601"},
    });
}

TEST(Evaluate, ShortAnswersAndOrdering)
{
    const Json accepted = {{"accepted", {"Écart d’acquisition", "goodwill"}}};
    const Json months = {{"accepted", {"12 mois"}}};
    const Json percent = {{"accepted", {"20\u00A0%"}}};
    const Json order = {{"items", {"Saisie", "Lettrage", "Clôture"}}, {"correct_order", {0, 2, 1}}};
    using T = ExerciseType;
    // Case, accents and surrounding spaces are ignored, and the typographic apostrophe matches the
    // plain one, so "ecart D'ACQUISITION" matches "Écart d’acquisition". A closing mark is dropped
    // on either side, even after a space, but a full stop inside stays. Any run of spaces,
    // no-break ones included, counts as one space, yet a missing space still differs. A leading
    // byte-order mark in the accepted text is ignored for comparison but kept in the expected
    // text. An ordering answer must equal correct_order as integers, and {0, 2, 1} shows as Saisie
    // → Clôture → Lettrage.
    check({
        {"case and spaces", T::shortAnswer, accepted, "  ecart D'ACQUISITION ", true, "Écart d’acquisition"},
        {"second accepted", T::shortAnswer, accepted, "GoodWill", true, "Écart d’acquisition"},
        {"other words", T::shortAnswer, accepted, "écart", false, "Écart d’acquisition"},
        {"leading byte-order mark kept", T::shortAnswer, Json{{"accepted", {"\uFEFFBilan"}}}, "Bilan", true,
         "\uFEFFBilan"},
        {"none", T::shortAnswer, accepted, nullptr, false, "Écart d’acquisition"},
        {"closing full stop", T::shortAnswer, months, "12 mois.", true, "12 mois"},
        {"closing mark after a space", T::shortAnswer, months, "12 mois !", true, "12 mois"},
        {"stored with a full stop", T::shortAnswer, Json{{"accepted", {"12 mois."}}}, "12 mois", true,
         "12 mois."},
        {"only a full stop", T::shortAnswer, months, ".", false, "12 mois"},
        {"full stop inside kept", T::shortAnswer, months, "1.2 mois", false, "12 mois"},
        {"narrow no-break space", T::shortAnswer, percent, "20\u202F%", true, "20\u00A0%"},
        {"plain space", T::shortAnswer, percent, "20 %", true, "20\u00A0%"},
        {"run of spaces", T::shortAnswer, percent, "20 \u00A0 %", true, "20\u00A0%"},
        {"space still counts", T::shortAnswer, percent, "20%", false, "20\u00A0%"},
        {"a number", T::shortAnswer, accepted, 3, false, "Écart d’acquisition"},
        {"order", T::ordering, order, Json::array({0, 2, 1}), true, "Saisie → Clôture → Lettrage"},
        {"order as listed", T::ordering, order, Json::array({0, 1, 2}), false, "Saisie → Clôture → Lettrage"},
        {"partial order", T::ordering, order, Json::array({0, 2}), false, "Saisie → Clôture → Lettrage"},
        {"order with a text", T::ordering, order, Json::array({0, "2", 1}), false,
         "Saisie → Clôture → Lettrage"},
        {"empty order", T::ordering, Json{{"items", Json::array()}, {"correct_order", Json::array()}},
         Json::array(), true, ""},
    });
}

TEST(Evaluate, Calculations)
{
    const Json plain = {{"expected", 1500}};
    const Json tolerant = {{"expected", 1500}, {"tolerance", 0.5}, {"unit", "€"}};
    using T = ExerciseType;
    // Numbers, or trimmed text written with a point, are accepted: "1.5e3" passes, while a decimal
    // comma or an inner space fails. Without a tolerance, half a unit off fails. With a tolerance
    // of 0.5 both bounds are inclusive, so 1499.5 passes and 1499.49 fails. Expected numbers print
    // as in doubleToText's own test, 1500 as "1500.0" and 1e-7 as "1e-7", followed by a space and
    // the unit when one is set. A null unit or tolerance acts as absent.
    check({
        {"exact", T::calculation, plain, 1500, true, "1500.0"},
        {"exact double", T::calculation, plain, 1500.0, true, "1500.0"},
        {"off by half", T::calculation, plain, 1500.5, false, "1500.0"},
        {"off by half below", T::calculation, plain, 1499.5, false, "1500.0"},
        {"typed", T::calculation, plain, " 1500.00 ", true, "1500.0"},
        {"typed exponent", T::calculation, plain, "1.5e3", true, "1500.0"},
        {"decimal comma", T::calculation, plain, "1500,0", false, "1500.0"},
        {"inner space", T::calculation, plain, "1 500", false, "1500.0"},
        {"none", T::calculation, plain, nullptr, false, "1500.0"},
        {"a boolean", T::calculation, plain, true, false, "1500.0"},
        {"within above", T::calculation, tolerant, 1500.5, true, "1500.0 €"},
        {"within below", T::calculation, tolerant, 1499.5, true, "1500.0 €"},
        {"beyond", T::calculation, tolerant, 1500.51, false, "1500.0 €"},
        {"beyond below", T::calculation, tolerant, 1499.49, false, "1500.0 €"},
        {"typed beyond below", T::calculation, tolerant, "1400", false, "1500.0 €"},
        {"infinite", T::calculation, tolerant, "1e999", false, "1500.0 €"},
        {"small", T::calculation, Json{{"expected", 0.0000001}, {"unit", "%"}}, 1e-7, true, "1e-7 %"},
        {"null unit and tolerance", T::calculation,
         Json{{"expected", 12.5}, {"tolerance", nullptr}, {"unit", nullptr}}, "12.5", true, "12.5"},
    });
}

// Data that breaks the key table never throws: the answer is wrong, with as
// much of the expected text as can be read.
TEST(Evaluate, BrokenDataGradesAsWrong)
{
    using T = ExerciseType;
    // Each case breaks the type or range of one key. The expected text keeps whatever can still be
    // read: "A" when the second option is not a text, and "B" beside a negative index. An integer
    // answer_number or a text expected gives an empty string. A tolerance given as text fails the
    // answer, yet the expected value still prints as "2.0".
    check({
        {"index out of options", T::qcmSingle, Json{{"options", abc}, {"answer_index", 3}}, 3, false, ""},
        {"index as float", T::qcmSingle, Json{{"options", abc}, {"answer_index", 1.0}}, 1, false, ""},
        {"no options", T::qcmSingle, Json{{"answer_index", 0}}, 0, false, ""},
        {"option not a text", T::qcmSingle, Json{{"options", {"A", 2}}, {"answer_index", 0}}, 0, false, "A"},
        {"negative index", T::qcmMultiple, Json{{"options", abc}, {"answer_indices", {-1, 1}}},
         Json::array({-1, 1}), false, "B"},
        {"indices not a list", T::qcmMultiple, Json{{"options", abc}, {"answer_indices", 1}},
         Json::array({1}), false, ""},
        {"answer as text", T::trueFalse, Json{{"answer", "true"}}, true, false, ""},
        {"pair not an object", T::association, Json{{"pairs", {{{"left", "a"}, {"right", "b"}}, "c"}}},
         Json{{"a", "b"}}, false, "a → b"},
        {"no pairs", T::association, Json::object(), Json::object(), false, ""},
        {"empty accepted", T::shortAnswer, Json{{"accepted", Json::array()}}, "", false, ""},
        {"accepted not texts", T::shortAnswer, Json{{"accepted", {1, "deux"}}}, "deux", false, "deux"},
        {"order out of items", T::ordering, Json{{"items", {"a", "b"}}, {"correct_order", {0, 5}}},
         Json::array({0, 5}), false, "a"},
        {"no order", T::ordering, Json{{"items", {"a"}}}, Json::array(), false, ""},
        {"number as integer", T::selectAccount, Json{{"answer_number", 601}}, "601", false, ""},
        {"expected as text", T::calculation, Json{{"expected", "1500"}}, 1500, false, ""},
        {"tolerance as text", T::calculation, Json{{"expected", 2}, {"tolerance", "1"}}, 2, false, "2.0"},
        {"data not an object", T::calculation, Json::array({1500}), 1500, false, ""},
    });
}

} // namespace
