/*
 * The per-exercise mastery state machine and its JSON forms. `apply` moves a record one step per
 * graded answer, building the result through `copyWith`, which always stamps the answer's day.
 * `toJson` and `fromJson` go through the jsonfields helpers on an ordered nlohmann tree.
 * `fromParsed` reads the same four fields from a simdjson element and, through pointer-taking
 * overloads, can share repeated id and day texts.
 */
#include "mastery_state_machine.h"

#include "core/records/state_json.h"

#include <simdjson.h>

using namespace jsonfields;

QString masteryStateName(MasteryState state)
{
    // The enum's numeric value indexes the names array, so the enumerators and masteryStateNames
    // must keep the same order.
    return QString::fromLatin1(masteryStateNames[std::size_t(state)]);
}

MasteryRecord MasteryRecord::apply(bool correct, const QString& today) const
{
    // A wrong answer from any state, maitrisee included, sends the record to aRevoir and resets
    // the count to 0.
    if (!correct)
        return copyWith(today, MasteryState::aRevoir, 0);
    switch (state) {
    case MasteryState::nouvelle:
    case MasteryState::enCours:
        // In nouvelle and enCours a correct answer leaves the count as it was.
        return copyWith(today, MasteryState::enCours);
    case MasteryState::aRevoir: {
        const bool newDay = lastAnsweredOn != today;
        // Only the first correct answer of a day counts. With count 1 and a day different from
        // lastAnsweredOn, count becomes 2 and the record reaches maitrisee; a second correct
        // answer on the same day keeps 1 and aRevoir.
        const std::int64_t count = newDay ? correctSinceLastError + 1 : correctSinceLastError;
        return copyWith(today, count >= 2 ? MasteryState::maitrisee : MasteryState::aRevoir, count);
    }
    case MasteryState::maitrisee:
        break;
    }
    // A correct answer in maitrisee changes only the day.
    return copyWith(today);
}

MasteryRecord MasteryRecord::copyWith(const QString& day, std::optional<MasteryState> newState,
                                      std::optional<std::int64_t> newCount) const
{
    return MasteryRecord{exerciseId, newState.value_or(state), newCount.value_or(correctSinceLastError), day};
}

Json MasteryRecord::toJson() const
{
    Json out = Json::object();
    append(out, "exercise_id", fromQString(exerciseId));
    append(out, "state", masteryStateNames[std::size_t(state)]);
    append(out, "correct_since_last_error", correctSinceLastError);
    append(out, "last_answered_on", jsonfields::toJson(lastAnsweredOn));
    return out;
}

MasteryRecord MasteryRecord::fromJson(const Json& json)
{
    requireObject(json, "mastery record");
    MasteryRecord record;
    record.exerciseId = requiredString(json, "exercise_id");
    // nouvelle is passed as the default for the state, and 0 below as the default for the count.
    record.state = enumValue<MasteryState>(json, "state", masteryStateNames, MasteryState::nouvelle);
    record.correctSinceLastError = optionalInt(json, "correct_since_last_error", 0);
    record.lastAnsweredOn = nullableString(json, "last_answered_on");
    return record;
}

MasteryRecord MasteryRecord::fromParsed(const simdjson::dom::element& json, RepeatedText* ids,
                                        RepeatedText* days)
{
    if (!json.is_object())
        fail("mastery record", "un objet");
    // The last value of each key, as the tree keeps it.
    std::optional<simdjson::dom::element> id, state, count, day;
    // A repeated key overwrites the earlier one, so the last value is used; keys other than these
    // four are ignored.
    for (const simdjson::dom::key_value_pair field : simdjson::dom::object(json)) {
        if (field.key == "exercise_id")
            id = field.value;
        else if (field.key == "state")
            state = field.value;
        else if (field.key == "correct_since_last_error")
            count = field.value;
        else if (field.key == "last_answered_on")
            day = field.value;
    }
    // Turns an absent field into nullptr for the pointer-taking helper overloads.
    const auto at = [](const std::optional<simdjson::dom::element>& value) {
        return value ? &*value : nullptr;
    };
    MasteryRecord record;
    // `ids` and `days` may be null, since both default to nullptr in the declaration.
    record.exerciseId = requiredString(at(id), "exercise_id", ids);
    record.state = enumValue<MasteryState>(nullableName(at(state), "state"), "state", masteryStateNames,
                                           MasteryState::nouvelle);
    record.correctSinceLastError = optionalInt(at(count), "correct_since_last_error", 0);
    record.lastAnsweredOn = nullableString(at(day), "last_answered_on", days);
    return record;
}
