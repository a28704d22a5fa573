#pragma once

#include "core/records/instant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>

enum class SessionMode { daily, preview, practice, test, errors };
enum class SessionStatus { inProgress, completed };
enum class CorrectionMode { afterEach, end };

inline constexpr std::array<const char*, 5> sessionModeNames{"daily", "preview", "practice", "test",
                                                             "errors"};
inline constexpr std::array<const char*, 2> sessionStatusNames{"inProgress", "completed"};
inline constexpr std::array<const char*, 2> correctionModeNames{"afterEach", "end"};

QString sessionModeName(SessionMode mode);
// None for a text that is not exactly one of the names.
std::optional<SessionMode> sessionModeFromName(const QString& name);
QString sessionStatusName(SessionStatus status);
QString correctionModeName(CorrectionMode mode);

// One answered question of a session. `given` is the answer as the question
// screen produced it (null, number, flag, text, list or map), kept as is.
struct Answer {
    QString exerciseId;
    nlohmann::ordered_json given;
    bool correct = false;
    QString expected;

    nlohmann::ordered_json toJson() const;
    static Answer fromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const Answer&, const Answer&) = default;
};

// One practice session.
struct PracticeSession {
    QString id;
    SessionMode mode = SessionMode::practice;
    QString theme = QStringLiteral("all");
    QString level = QStringLiteral("adapted");
    std::int64_t size = 5;
    CorrectionMode correctionMode = CorrectionMode::afterEach;
    QStringList exerciseIds;
    std::int64_t currentIndex = 0;
    QList<Answer> answers;
    SessionStatus status = SessionStatus::inProgress;
    Instant startedAt;
    std::optional<Instant> completedAt;

    // A given `completedAt` replaces the current one; none keeps it.
    PracticeSession copyWith(QList<Answer> answers, std::optional<std::int64_t> currentIndex = std::nullopt,
                             std::optional<SessionStatus> status = std::nullopt,
                             std::optional<Instant> completedAt = std::nullopt) const;

    nlohmann::ordered_json toJson() const;
    static PracticeSession fromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const PracticeSession&, const PracticeSession&) = default;
};
