#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>

enum class MasteryState { nouvelle, enCours, aRevoir, maitrisee };

inline constexpr std::array<const char*, 4> masteryStateNames{"nouvelle", "enCours", "aRevoir", "maitrisee"};

QString masteryStateName(MasteryState state);

namespace simdjson::dom {
class element;
}
namespace jsonfields {
class RepeatedText;
}

// The mastery of one exercise, moved one step per graded answer.
struct MasteryRecord {
    QString exerciseId;
    MasteryState state = MasteryState::nouvelle;
    // Correct answers given on a new day since the last error; grows only in aRevoir.
    std::int64_t correctSinceLastError = 0;
    // "yyyy-MM-dd" of the last answer, right or wrong.
    std::optional<QString> lastAnsweredOn;

    // The record after one graded answer given on `today` ("yyyy-MM-dd").
    // Days are compared as text only.
    MasteryRecord apply(bool correct, const QString& today) const;
    MasteryRecord copyWith(const QString& day, std::optional<MasteryState> state = std::nullopt,
                           std::optional<std::int64_t> correctSinceLastError = std::nullopt) const;

    nlohmann::ordered_json toJson() const;
    static MasteryRecord fromJson(const nlohmann::ordered_json& json);
    // The same record read straight from a value simdjson has parsed; the
    // id and the day are read through `ids` and `days` when given.
    static MasteryRecord fromParsed(const simdjson::dom::element& json,
                                    jsonfields::RepeatedText* ids = nullptr,
                                    jsonfields::RepeatedText* days = nullptr);
    friend bool operator==(const MasteryRecord&, const MasteryRecord&) = default;
};
