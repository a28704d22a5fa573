/*
 * Tests shuffleSeeded, which returns a reordered copy whose order depends only on the seed, and
 * isAnswered, which decides from the kind of an AnswerValue whether it holds an answer.
 */
#include "core/exercise/exercise_engine.h"

#include <gtest/gtest.h>

namespace {

TEST(ShuffleSeeded, GivesTheSameOrderForTheSameSeed)
{
    const QList<QString> letters{"a", "b", "c", "d", "e"};
    const struct {
        std::int64_t seed;
        QList<QString> order;
    } cases[] = {
        {7, {"b", "d", "a", "e", "c"}},
        {0, {"a", "d", "e", "c", "b"}},
        {1, {"a", "d", "e", "c", "b"}},
        // Seeds congruent modulo 233280 walk the same sequence.
        {7 + 233280, {"b", "d", "a", "e", "c"}},
        {7 - 233280, {"b", "d", "a", "e", "c"}},
    };
    // Seeds 0 and 1 give the same order, and seeds that differ by 233280 repeat the order of seed
    // 7.
    for (const auto& c : cases)
        EXPECT_EQ(shuffleSeeded(letters, c.seed), c.order) << c.seed;
    // The input list is left untouched by every call.
    EXPECT_EQ(letters, (QList<QString>{"a", "b", "c", "d", "e"}));
}

TEST(ShuffleSeeded, ShortListsComeBackAsCopies)
{
    EXPECT_EQ(shuffleSeeded(QList<int>{}, 7), QList<int>{});
    EXPECT_EQ(shuffleSeeded(QList<int>{42}, 7), QList<int>{42});
    const QList<int> many{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int seed : {0, 3, 999, -5}) {
        // Sorting the result gives back 0..9, so every seed, including a negative one, yields a
        // permutation with no element lost or repeated.
        QList<int> sorted = shuffleSeeded(many, seed);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, many);
    }
}

TEST(IsAnswered, JudgesByTheKindOfValue)
{
    // Blank strings (including a no-break space), null and empty containers count as unanswered.
    // Any number or boolean counts as answered, even 0 and false.
    const struct {
        AnswerValue value;
        bool answered;
    } cases[] = {
        {nullptr, false},
        {"", false},
        {"  \t\u00a0", false},
        {" x ", true},
        {0, true},
        {0.0, true},
        {false, true},
        {AnswerValue::array(), false},
        {AnswerValue::array({2}), true},
        {AnswerValue::object(), false},
        {AnswerValue::object({{"a", "b"}}), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAnswered(c.value), c.answered) << c.value.dump();
}

} // namespace
