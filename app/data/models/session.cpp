/*
 * Names the session enums and converts answers and practice sessions to and from JSON. Each enum
 * and its name array share an order, so a value's index is its name's position and back;
 * sessionModeFromName searches that array. A session reads its answers item by item through
 * Answer::fromJson, which checks each free-form given value for depth before keeping it.
 */
#include "session.h"

#include "core/records/state_json.h"

using namespace jsonfields;

namespace {

template <std::size_t N>
std::optional<int> indexOf(const std::array<const char*, N>& names, const QString& name)
{
    // Comparison is byte for byte on UTF-8, so case or surrounding spaces make a name unknown:
    // "Test" gives none.
    const QByteArray utf8 = name.toUtf8();
    for (std::size_t i = 0; i < N; ++i) {
        if (utf8 == names[i])
            return int(i);
    }
    return std::nullopt;
}

// An answer is any JSON value, kept as read, though the question screen makes
// none deeper than a list or a map of scalars. Copying, comparing and writing
// a value recurse through it: past this depth it is refused, so that they stay
// far within the stack of a worker thread.
constexpr int maxGivenNesting = 256;

bool nestingWithin(const Json& value, int levels)
{
    // Scalars end the walk at any depth; only arrays and objects use up a level. For example, [1]
    // needs one level and [[1]] two, so 256 allows 256 nested containers.
    if (!value.is_structured())
        return true;
    if (levels == 0)
        return false;
    for (const Json& item : value) {
        if (!nestingWithin(item, levels - 1))
            return false;
    }
    return true;
}

} // namespace

QString sessionModeName(SessionMode mode)
{
    // Indexes the array by the enum's value, which stays in step only while the enumerators and
    // names keep the same order.
    return QString::fromLatin1(sessionModeNames[std::size_t(mode)]);
}

std::optional<SessionMode> sessionModeFromName(const QString& name)
{
    const auto index = indexOf(sessionModeNames, name);
    return index ? std::optional(SessionMode(*index)) : std::nullopt;
}

QString sessionStatusName(SessionStatus status)
{
    return QString::fromLatin1(sessionStatusNames[std::size_t(status)]);
}

QString correctionModeName(CorrectionMode mode)
{
    return QString::fromLatin1(correctionModeNames[std::size_t(mode)]);
}

Json Answer::toJson() const
{
    Json out = Json::object();
    append(out, "exercise_id", fromQString(exerciseId));
    append(out, "given", given);
    append(out, "correct", correct);
    append(out, "expected", fromQString(expected));
    return out;
}

Answer Answer::fromJson(const Json& json)
{
    requireObject(json, "answer");
    Answer answer;
    answer.exerciseId = requiredString(json, "exercise_id");
    // An absent or null given leaves the default-made JSON null, so both read back as null.
    if (const Json* given = member(json, "given")) {
        if (!nestingWithin(*given, maxGivenNesting))
            fail("given", "une valeur moins profonde");
        answer.given = *given;
    }
    answer.correct = requiredBool(json, "correct");
    answer.expected = optionalString(json, "expected", QString());
    return answer;
}

PracticeSession PracticeSession::copyWith(QList<Answer> newAnswers,
                                          std::optional<std::int64_t> newCurrentIndex,
                                          std::optional<SessionStatus> newStatus,
                                          std::optional<Instant> newCompletedAt) const
{
    // The answers are always replaced; the other fields change only when a value is passed, so
    // copyWith(answers) alone keeps index, status and completion.
    PracticeSession out = *this;
    out.answers = std::move(newAnswers);
    if (newCurrentIndex)
        out.currentIndex = *newCurrentIndex;
    if (newStatus)
        out.status = *newStatus;
    if (newCompletedAt)
        out.completedAt = newCompletedAt;
    return out;
}

Json PracticeSession::toJson() const
{
    Json out = Json::object();
    append(out, "id", fromQString(id));
    // Enum fields are written by name rather than number, from the same arrays passed to enumValue
    // when reading.
    append(out, "mode", sessionModeNames[std::size_t(mode)]);
    append(out, "theme", fromQString(theme));
    append(out, "level", fromQString(level));
    append(out, "size", size);
    append(out, "correction_mode", correctionModeNames[std::size_t(correctionMode)]);
    append(out, "exercise_ids", jsonfields::toJson(exerciseIds));
    append(out, "current_index", currentIndex);
    append(out, "answers", listToJson(answers));
    append(out, "status", sessionStatusNames[std::size_t(status)]);
    append(out, "started_at", jsonfields::toJson(startedAt));
    append(out, "completed_at", jsonfields::toJson(completedAt));
    return out;
}

PracticeSession PracticeSession::fromJson(const Json& json)
{
    requireObject(json, "session");
    PracticeSession session;
    session.id = requiredString(json, "id");
    // Mode gets no fallback, unlike correction mode and status, whose fallbacks equal the struct
    // defaults.
    session.mode = enumValue<SessionMode>(json, "mode", sessionModeNames, std::nullopt);
    session.theme = optionalString(json, "theme", QStringLiteral("all"));
    session.level = optionalString(json, "level", QStringLiteral("adapted"));
    session.size = optionalInt(json, "size", 5);
    session.correctionMode =
        enumValue<CorrectionMode>(json, "correction_mode", correctionModeNames, CorrectionMode::afterEach);
    // Passing true makes stringList throw when the exercise ids are absent or null, rather than
    // reading them as empty.
    session.exerciseIds = stringList(json, "exercise_ids", true);
    session.currentIndex = optionalInt(json, "current_index", 0);
    session.answers = objectList<Answer>(json, "answers", false, &Answer::fromJson);
    session.status = enumValue<SessionStatus>(json, "status", sessionStatusNames, SessionStatus::inProgress);
    session.startedAt = requiredInstant(json, "started_at");
    // Absent or null reads as no completion time; a present value must parse as an instant.
    session.completedAt = nullableInstant(json, "completed_at");
    return session;
}
