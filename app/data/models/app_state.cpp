/*
 * Converts AppState and UserProfile to JSON and back, and builds changed copies of a state. toJson
 * writes every field under a fixed key through the jsonfields helpers, writing the theme by name
 * and an absent profile as null. fromJson reads those keys back, giving scalars and lists their
 * defaults. copyWith copies the whole state and replaces only the fields whose Changes member is
 * set.
 */
#include "app_state.h"

#include "core/records/state_json.h"

using namespace jsonfields;

// The enum's value indexes themeModeNames, so the two must keep the same order: ThemeMode::light,
// value 1, gives "light".
QString themeModeName(ThemeMode mode)
{
    return QString::fromLatin1(themeModeNames[std::size_t(mode)]);
}

Json UserProfile::toJson() const
{
    Json out = Json::object();
    append(out, "name", fromQString(name));
    append(out, "email", fromQString(email));
    return out;
}

UserProfile UserProfile::fromJson(const Json& json)
{
    // A profile that is not an object, or that fails either string check, throws here, so the
    // whole state fails to decode instead of keeping part of a profile.
    requireObject(json, "profile");
    return UserProfile{requiredString(json, "name"), requiredString(json, "email")};
}

AppState AppState::copyWith(Changes changes) const
{
    // Because changes is taken by value, its lists are moved into the copy. consent and
    // certificationAttempts have no Changes member, so they always keep this state's values.
    AppState out = *this;
    if (changes.themeMode)
        out.themeMode = *changes.themeMode;
    if (changes.textScalePercent)
        out.textScalePercent = *changes.textScalePercent;
    if (changes.reduceMotion)
        out.reduceMotion = *changes.reduceMotion;
    if (changes.highContrast)
        out.highContrast = *changes.highContrast;
    if (changes.readingSepia)
        out.readingSepia = *changes.readingSepia;
    // If Changes::profile is set but holds no profile, the profile is cleared; only an unset
    // member keeps the current one.
    if (changes.profile)
        out.profile = std::move(*changes.profile);
    if (changes.favorites)
        out.favorites = std::move(*changes.favorites);
    if (changes.history)
        out.history = std::move(*changes.history);
    if (changes.recentSearches)
        out.recentSearches = std::move(*changes.recentSearches);
    if (changes.referral)
        out.referral = std::move(*changes.referral);
    if (changes.sessions)
        out.sessions = std::move(*changes.sessions);
    if (changes.contentReports)
        out.contentReports = std::move(*changes.contentReports);
    if (changes.mastery)
        out.mastery = std::move(*changes.mastery);
    if (changes.certificates)
        out.certificates = std::move(*changes.certificates);
    return out;
}

Json AppState::toJson() const
{
    Json out = Json::object();
    // Sixteen keys are appended below, and reserving space for them keeps the ordered object's
    // storage from growing while they are added.
    out.get_ref<Json::object_t&>().reserve(16);
    append(out, "theme_mode", themeModeNames[std::size_t(themeMode)]);
    append(out, "text_scale_percent", textScalePercent);
    append(out, "reduce_motion", reduceMotion);
    append(out, "high_contrast", highContrast);
    append(out, "reading_sepia", readingSepia);
    // An absent profile is still written, as null, so the key is present either way.
    append(out, "profile", profile ? profile->toJson() : Json(nullptr));
    append(out, "favorites", listToJson(favorites));
    append(out, "history", listToJson(history));
    append(out, "recent_searches", jsonfields::toJson(recentSearches));
    append(out, "referral", referral.toJson());
    append(out, "sessions", listToJson(sessions));
    append(out, "consent", jsonfields::toJson(consent));
    append(out, "content_reports", listToJson(contentReports));
    append(out, "mastery", mastery.toJson());
    append(out, "certification_attempts", listToJson(certificationAttempts));
    append(out, "certificates", listToJson(certificates));
    return out;
}

AppState AppState::fromJson(const Json& json)
{
    requireObject(json, "state");
    AppState state;
    // Missing scalars get the same defaults AppState starts with, so an entry that lacks them
    // still decodes.
    state.themeMode = enumValue<ThemeMode>(json, "theme_mode", themeModeNames, ThemeMode::system);
    state.textScalePercent = optionalInt(json, "text_scale_percent", 100);
    state.reduceMotion = optionalBool(json, "reduce_motion", false);
    state.highContrast = optionalBool(json, "high_contrast", false);
    state.readingSepia = optionalBool(json, "reading_sepia", false);
    // profile, referral and mastery are decoded only when the member is found; otherwise they keep
    // their default-constructed values.
    if (const Json* profile = member(json, "profile"))
        state.profile = UserProfile::fromJson(*profile);
    state.favorites = objectList<Favorite>(json, "favorites", false, &Favorite::fromJson);
    state.history = objectList<HistoryEntry>(json, "history", false, &HistoryEntry::fromJson);
    state.recentSearches = stringList(json, "recent_searches", false);
    if (const Json* referral = member(json, "referral"))
        state.referral = ReferralState::fromJson(*referral);
    state.sessions = objectList<PracticeSession>(json, "sessions", false, &PracticeSession::fromJson);
    state.consent = nullableString(json, "consent");
    state.contentReports =
        objectList<ContentReport>(json, "content_reports", false, &ContentReport::fromJson);
    if (const Json* mastery = member(json, "mastery"))
        state.mastery = MasteryMap::fromJson(*mastery);
    state.certificationAttempts = objectList<CertificationAttempt>(json, "certification_attempts", false,
                                                                   &CertificationAttempt::fromJson);
    state.certificates = objectList<Certificate>(json, "certificates", false, &Certificate::fromJson);
    return state;
}
