#pragma once

#include "core/content/exercise.h"
#include "core/exercise/answer_value.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

// The grade of one answer: whether it is right, and the right answer as the
// user reads it (shown after "Réponse attendue : " and kept in the session).
struct EvalResult {
    bool correct = false;
    QString expectedText;

    friend bool operator==(const EvalResult&, const EvalResult&) = default;
};

// Grades one answer to one exercise. Exercise data that breaks the key table of
// its type, or an answer of a kind the type does not take, grades as wrong,
// with as much of the expected text as the data gives.
EvalResult evaluate(const Exercise& exercise, const AnswerValue& given);

namespace exercise_detail {

// One step of the session generator: (s × 9301 + 49297) mod 233280, with the
// non-negative remainder. Reducing s first keeps any seed free of overflow.
inline std::int64_t nextSeed(std::int64_t s)
{
    constexpr std::int64_t modulus = 233280;
    s %= modulus;
    if (s < 0)
        s += modulus;
    return (s * 9301 + 49297) % modulus;
}

} // namespace exercise_detail

// Fisher–Yates shuffle driven by a linear congruential generator, so the same
// list and seed always give the same order (seed 0 acts as seed 1). The
// argument is left unchanged.
template <typename T> QList<T> shuffleSeeded(const QList<T>& list, std::int64_t seed)
{
    QList<T> shuffled(list.cbegin(), list.cend());
    std::int64_t s = seed == 0 ? 1 : seed;
    for (qsizetype i = shuffled.size() - 1; i >= 1; --i) {
        s = exercise_detail::nextSeed(s);
        auto j = qsizetype((double(s) / 233280.0) * double(i + 1));
        if (j > i)
            j = i;
        std::swap(shuffled[i], shuffled[j]);
    }
    return shuffled;
}

// Whether an answer value is complete enough to be validated: none is not, a
// text is when it holds more than white space, a list or map when not empty;
// any number or boolean is (false answers a true/false question).
bool isAnswered(const AnswerValue& answer);
