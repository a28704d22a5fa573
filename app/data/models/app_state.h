#pragma once

#include "core/certificate/certification.h"
#include "core/mastery/mastery_map.h"
#include "favorite.h"
#include "referral_state.h"
#include "session.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>

// system follows the platform's brightness.
enum class ThemeMode { system, light, dark };

inline constexpr std::array<const char*, 3> themeModeNames{"system", "light", "dark"};

QString themeModeName(ThemeMode mode);

// The signed-in user.
struct UserProfile {
    QString name;
    QString email;

    nlohmann::ordered_json toJson() const;
    static UserProfile fromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const UserProfile&, const UserProfile&) = default;
};

// The whole user state: an immutable value replaced on every change. The
// lists are implicitly shared, so a list that a change leaves alone is the
// same list in both states (`isSharedWith`), which is how a view tells that
// its slice did not change.
struct AppState {
    ThemeMode themeMode = ThemeMode::system;
    std::int64_t textScalePercent = 100;
    bool reduceMotion = false;
    bool highContrast = false;
    bool readingSepia = false;
    std::optional<UserProfile> profile;
    QList<Favorite> favorites;   // in the order added
    QList<HistoryEntry> history; // newest first
    QStringList recentSearches;  // newest first
    ReferralState referral;
    QList<PracticeSession> sessions;                   // most recently saved first
    std::optional<QString> consent;                    // kept as read
    QList<ContentReport> contentReports;               // kept as read
    MasteryMap mastery;                                // first answered first
    QList<CertificationAttempt> certificationAttempts; // kept as read
    QList<Certificate> certificates;                   // oldest first

    // The fields to change; each one left empty keeps the current value. For
    // `profile`, empty keeps it while an engaged empty optional clears it:
    // `copyWith({.profile = AppState::noProfile})`.
    struct Changes {
        std::optional<ThemeMode> themeMode;
        std::optional<std::int64_t> textScalePercent;
        std::optional<bool> reduceMotion;
        std::optional<bool> highContrast;
        std::optional<bool> readingSepia;
        std::optional<std::optional<UserProfile>> profile;
        std::optional<QList<Favorite>> favorites;
        std::optional<QList<HistoryEntry>> history;
        std::optional<QStringList> recentSearches;
        std::optional<ReferralState> referral;
        std::optional<QList<PracticeSession>> sessions;
        std::optional<QList<ContentReport>> contentReports;
        std::optional<MasteryMap> mastery;
        std::optional<QList<Certificate>> certificates;
    };
    static inline const std::optional<UserProfile> noProfile{};

    AppState copyWith(Changes changes) const;

    // Keys in a fixed order, nulls included.
    nlohmann::ordered_json toJson() const;
    // Throws jsonfields::JsonFormatError at the first value that breaks the
    // form; there is no partial result.
    static AppState fromJson(const nlohmann::ordered_json& json);

    friend bool operator==(const AppState&, const AppState&) = default;
};
