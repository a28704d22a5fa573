#pragma once

#include <QLatin1StringView>

// The path pattern of every route, written once: the route table matches
// them, the screens register under them, RoutePaths fills them and the
// full-focus test reads its prefixes from them. ":name" segments are path
// parameters.
namespace RoutePatterns {

inline constexpr QLatin1StringView home{"/"};
inline constexpr QLatin1StringView search{"/search"};
inline constexpr QLatin1StringView reference{"/reference"};
inline constexpr QLatin1StringView accounts{"/reference/accounts"};
inline constexpr QLatin1StringView account{"/reference/comptes/:id"};
inline constexpr QLatin1StringView text{"/reference/textes/:id"};
inline constexpr QLatin1StringView statement{"/reference/etats/:id"};
inline constexpr QLatin1StringView learn{"/learn"};
inline constexpr QLatin1StringView newSession{"/learn/session/new"};
inline constexpr QLatin1StringView sessionQuestion{"/learn/session/:sessionId/question/:n"};
inline constexpr QLatin1StringView sessionResults{"/learn/results/:sessionId"};
inline constexpr QLatin1StringView guidedReadings{"/learn/guided"};
inline constexpr QLatin1StringView guidedReading{"/learn/guided/:id"};
inline constexpr QLatin1StringView certification{"/learn/certification"};
inline constexpr QLatin1StringView certificationExam{"/learn/certification/exam"};
inline constexpr QLatin1StringView certificate{"/learn/certification/certificate/:id"};
inline constexpr QLatin1StringView certificatePreview{"/learn/certification/certificate-preview"};
inline constexpr QLatin1StringView profile{"/profile"};
inline constexpr QLatin1StringView progress{"/profile/progress"};
inline constexpr QLatin1StringView accountSecurity{"/profile/account"};
inline constexpr QLatin1StringView accessibility{"/profile/accessibility"};
inline constexpr QLatin1StringView privacy{"/profile/privacy"};
inline constexpr QLatin1StringView help{"/profile/help"};
inline constexpr QLatin1StringView notifications{"/profile/notifications"};
inline constexpr QLatin1StringView library{"/library"};
inline constexpr QLatin1StringView referral{"/referral"};
inline constexpr QLatin1StringView login{"/login"};
inline constexpr QLatin1StringView registration{"/register"};
inline constexpr QLatin1StringView forgotPassword{"/forgot-password"};
inline constexpr QLatin1StringView resetPassword{"/reset-password"};

// The pattern up to its first parameter: "/reference/comptes/" for an account.
inline QLatin1StringView fixedPrefix(QLatin1StringView pattern)
{
    const qsizetype colon = pattern.indexOf(QLatin1Char(':'));
    return colon < 0 ? pattern : pattern.first(colon);
}

} // namespace RoutePatterns
