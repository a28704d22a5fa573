/*
 * Checks that the saved application state survives a trip through JSON. AppState::fromJson reads
 * an ordered nlohmann tree and toJson writes one back. AppStateStore::decode and encode wrap that
 * with jsonfields::parse, which the tests hold to the library parser's results. Fixtures give a
 * full state both as a tree and as text, and mutated() changes or removes one value by JSON
 * pointer, so each case touches a single field. Instant is also tested on its own: it reads ISO
 * texts and writes the time it holds. Reading is strict: a wrong type or spelling throws, while
 * absent or null optional keys take defaults.
 */
#include "core/records/state_json.h"
#include "data/local_store/app_state_store.h"
#include "data/models/app_state.h"
#include "state_fixtures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <regex>

using Json = nlohmann::ordered_json;

namespace {

// Dumps with no indent, so the result can be compared byte for byte with the fixture text.
// ordered_json keeps keys in insertion order, and that comparison depends on it.
std::string write(const AppState& state)
{
    return state.toJson().dump();
}

} // namespace

// Re-dumping the full fixture must give back its source text exactly, so key order, number forms
// and time texts all survive. The field checks below show that the values were really read and not
// just copied through as text.
TEST(AppStateJson, AFullStateIsWrittenBackExactlyAsRead)
{
    const AppState state = AppState::fromJson(fixtures::fullState());
    EXPECT_EQ(write(state), fixtures::fullStateText);

    EXPECT_EQ(state.themeMode, ThemeMode::dark);
    // The history time keeps all six fraction digits (123456 µs), more than a millisecond time
    // could hold.
    EXPECT_EQ(state.history.at(0).viewedAt, Instant::local(QDate(2025, 3, 1), 9, 5, 7, 123456));
    // A given answer is kept as a raw JSON value, and 12.0 stays a real instead of becoming the
    // integer 12.
    EXPECT_EQ(state.sessions.at(0).answers.at(2).given, Json(12.0));
    EXPECT_EQ(state.certificationAttempts.at(0).startedAt, Instant::utc(QDate(2025, 3, 2), 8, 0, 0));
    ASSERT_EQ(state.mastery.size(), 2);
    // Mastery can be read by position and by key. Position follows the stored text, so e2 comes
    // before e1.
    EXPECT_EQ(state.mastery.at(0).key, QStringLiteral("e2")); // stored order kept
    // find returns a pointer to the record (tested against nullptr further down). The e1 record
    // carries no last-answered date.
    EXPECT_FALSE(state.mastery.find(QStringLiteral("e1"))->lastAnsweredOn.has_value());
}

// Each case changes one value of the full fixture and fromJson must throw. The cases cover reals
// where integers are expected (100.0, 1e2), the largest unsigned 64-bit value, texts in place of
// booleans, enum spellings with the wrong case or accents, wrong container kinds, missing required
// keys, nulls in required fields and impossible dates.
TEST(AppStateJson, AnyBrokenValueFailsTheWholeState)
{
    struct Case {
        std::string pointer;
        std::optional<Json> value; // none: the key is removed
    };
    const std::vector<Case> cases = {
        {"/text_scale_percent", Json::parse("100.0")},
        {"/text_scale_percent", Json::parse("1e2")},
        {"/text_scale_percent", Json(18446744073709551615ULL)},
        {"/reduce_motion", Json("true")},
        {"/high_contrast", Json(0)},
        {"/theme_mode", Json("Dark")},
        {"/theme_mode", Json(1)},
        {"/profile", Json::array()},
        {"/profile/email", std::nullopt},
        {"/profile/name", Json(nullptr)},
        {"/favorites", Json::object()},
        {"/favorites/0", Json("acc-601")},
        {"/favorites/0/content_id", std::nullopt},
        {"/favorites/0/content_title", Json(601)},
        {"/history/0/viewed_at", std::nullopt},
        {"/history/0/viewed_at", Json("hier")},
        {"/history/0/viewed_at", Json(1700000000)},
        {"/recent_searches/1", Json(3)},
        {"/referral", Json("389NXL")},
        {"/referral/code", std::nullopt},
        {"/referral/qualified_count", Json(2.5)},
        {"/sessions/0/exercise_ids", std::nullopt},
        {"/sessions/0/exercise_ids/1", Json(nullptr)},
        {"/sessions/0/mode", Json("Practice")},
        {"/sessions/0/mode", std::nullopt},
        {"/sessions/0/size", Json("5")},
        {"/sessions/0/status", Json("done")},
        {"/sessions/0/started_at", std::nullopt},
        {"/sessions/0/completed_at", Json("2025-02-30T10:00:00.000")},
        {"/sessions/0/answers/0/correct", std::nullopt},
        {"/sessions/0/answers/0/correct", Json(1)},
        {"/consent", Json(false)},
        {"/content_reports/0/report_type", std::nullopt},
        {"/content_reports/0/created_at", std::nullopt},
        {"/mastery", Json::array()},
        {"/mastery/e1", Json("enCours")},
        {"/mastery/e1/exercise_id", std::nullopt},
        {"/mastery/e1/state", Json("maîtrisée")},
        {"/mastery/e1/correct_since_last_error", Json(1.0)},
        {"/mastery/e1/last_answered_on", Json(20250301)},
        {"/certification_attempts/0/status", std::nullopt},
        {"/certification_attempts/0/score_percent", Json("72.5")},
        {"/certificates/0/score_percent", std::nullopt},
        {"/certificates/0/issued_at", Json("03/03/2025")},
        {"/certificates/0/uid", Json(7)},
    };
    for (const Case& c : cases) {
        // mutated returns a new tree for each case, so no change carries over into the next case.
        const Json input = fixtures::mutated(c.pointer, c.value);
        // Any std::exception counts. The message gives the pointer and the new value, or
        // "(removed)", so a case that did not throw can be found.
        EXPECT_THROW(AppState::fromJson(input), std::exception)
            << c.pointer << " = " << (c.value ? c.value->dump() : "(removed)");
    }
    // The root must be an object, and an array root fails too.
    EXPECT_THROW(AppState::fromJson(Json::array()), std::exception);
}

namespace {

// A value `levels` deep, lists and maps in turn, around one text.
Json nested(int levels)
{
    // Example: nested(3) is [{"k":["fond"]}]. Step 0 wraps the text in a list, step 1 wraps that
    // in a map under "k", and step 2 wraps it in a list again, so levels counts containers.
    Json value = "fond";
    for (int i = 0; i < levels; ++i)
        value = i % 2 ? Json{{"k", std::move(value)}} : Json::array({std::move(value)});
    return value;
}

// Replaces the first "given":[2,0] in the fixture text with the JSON text passed in, then decodes
// through the store. The value therefore goes through the store's own parser, not through fromJson
// on a ready tree.
std::optional<AppState> decodeWithGiven(const std::string& given)
{
    std::string text = fixtures::fullStateText;
    const std::string first = R"("given":[2,0])";
    // The fixture text must contain this answer. If find returns npos, std::string::replace throws
    // std::out_of_range.
    text.replace(text.find(first), first.size(), "\"given\":" + given);
    // decode reports failure as an empty optional, not as an exception.
    return AppStateStore::decode(QByteArray::fromStdString(text));
}

} // namespace

// An answer keeps any JSON value, however nested, up to a depth far beyond
// any answer; only a value past it fails, and never by running out of stack.
TEST(AppStateJson, AGivenAnswerKeepsAnyValueUpToADeepBound)
{
    // The limit is on the answer's own nesting: 256 containers pass here and 257 fail below, even
    // though the answer already sits inside sessions and answers.
    for (const int levels : {17, 40, 256}) {
        SCOPED_TRACE(levels);
        const Json given = nested(levels);
        const std::optional<AppState> state = decodeWithGiven(given.dump());
        ASSERT_TRUE(state);
        EXPECT_EQ(state->sessions.at(0).answers.at(0).given, given);
        // A field that comes after the deep value in the text still reads correctly, so the parser
        // picks up in the right place once the nested part ends.
        EXPECT_EQ(state->history.at(0).title, QStringLiteral("Préambule"));
        // Encoding and decoding again gives an equal state, so a deep value is also written in a
        // form the store can read back.
        EXPECT_EQ(AppStateStore::decode(AppStateStore::encode(*state)), state);
    }
    EXPECT_FALSE(decodeWithGiven(nested(257).dump()));
    // Deeper than the fast parser goes, read by the library's parser.
    EXPECT_FALSE(decodeWithGiven(std::string(200000, '[') + std::string(200000, ']')));
}

// A lone surrogate escape is valid JSON that no UTF-8 text can hold: the saved
// state keeps everything, with U+FFFD in place of the lone code unit.
TEST(AppStateJson, ALoneSurrogateEscapeBecomesAReplacementCharacter)
{
    const QChar replacement(0xFFFD);
    const struct {
        const char* escaped;
        QString read;
    } cases[] = {
        {R"(\ud800)", QString(replacement)},
        {R"(a\udfffb)", QStringLiteral("a") + replacement + "b"},
        {R"(\ud800\ud800\udc00)", replacement + QStringLiteral("\U00010000")},
        {R"(\udbff)", QString(replacement)},
        {R"(\\ud800)", QStringLiteral("\\ud800")},
        {R"(\"\ud800\")", QStringLiteral("\"") + replacement + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        std::string text = fixtures::fullStateText;
        const std::string title = R"("title":"Préambule")";
        // The escape goes inside the quotes of the "Préambule" title, a plain text field.
        text.replace(text.find(title), title.size(), std::string(R"("title":")") + c.escaped + "\"");
        const std::optional<AppState> state = AppStateStore::decode(QByteArray::fromStdString(text));
        ASSERT_TRUE(state);
        EXPECT_EQ(state->history.at(0).title, c.read);
        // Mastery is written after history in the fixture, so two mastery records show that the
        // rest of the state was read past the changed title.
        EXPECT_EQ(state->mastery.size(), 2);
        // The bare parser, converted with toQString, must give the same text as the full decode.
        const std::optional<Json> parsed = jsonfields::parse(text.data(), text.data() + text.size());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(jsonfields::toQString((*parsed)["history"][0]["title"]), c.read);
    }
}

// Each integer field takes values beyond 32 bits, a negative one and the largest signed 64-bit
// value. Each must be written back unchanged, so these fields hold at least 64 bits and none of
// them checks a range.
TEST(AppStateJson, IntegersBeyondThirtyTwoBitsAreReadAndWrittenBack)
{
    for (const char* pointer :
         {"/text_scale_percent", "/referral/qualified_count", "/referral/pending_count", "/sessions/0/size",
          "/sessions/0/current_index", "/mastery/e2/correct_since_last_error"}) {
        for (const Json& value : {Json(3000000000LL), Json(-3000000000LL), Json(9223372036854775807LL)}) {
            const Json json = fixtures::mutated(pointer, value);
            EXPECT_EQ(write(AppState::fromJson(json)), json.dump()) << pointer << " " << value;
        }
    }
}

TEST(AppStateJson, AbsentOrNullOptionalKeysTakeTheirDefaults)
{
    // An empty object is a valid state, because every key is optional.
    const AppState empty = AppState::fromJson(Json::object());
    AppState expected = AppStateStore::_defaultState();
    expected.referral.code.clear(); // an absent referral is empty, not generated
    EXPECT_EQ(empty, expected);

    Json nulls = Json::object();
    // Each of these keys set to null must read the same as if it were absent.
    for (const char* key : {"theme_mode", "text_scale_percent", "reduce_motion", "profile", "favorites",
                            "referral", "consent", "mastery", "certificates"})
        nulls[key] = nullptr;
    EXPECT_EQ(AppState::fromJson(nulls), expected);

    // The session has only an id, a mode, exercise ids and a start. Every other field takes its
    // default, and a date with no time reads as local midnight.
    const Json sparseSession =
        Json::parse(R"({"sessions":[{"id":"s","mode":"daily","exercise_ids":[],)"
                    R"("started_at":"2025-01-01"}],)"
                    R"("certificates":[{"id":"c","holder_name":"A","curriculum_version":"v",)"
                    R"("score_percent":85,"issued_at":"2025-01-01T10:00:00+01:00"}],)"
                    R"("referral":{"code":"X"},"mastery":{"k":{"exercise_id":"other"}}})");
    const AppState state = AppState::fromJson(sparseSession);
    const PracticeSession& session = state.sessions.at(0);
    EXPECT_EQ(session.theme, QStringLiteral("all"));
    EXPECT_EQ(session.level, QStringLiteral("adapted"));
    EXPECT_EQ(session.size, 5);
    EXPECT_EQ(session.correctionMode, CorrectionMode::afterEach);
    EXPECT_EQ(session.status, SessionStatus::inProgress);
    EXPECT_EQ(session.startedAt, Instant::local(QDate(2025, 1, 1), 0, 0, 0));
    EXPECT_FALSE(session.completedAt.has_value());
    // A referral that has only a code gets zero counts and hasBeenReferred false.
    EXPECT_EQ(state.referral, (ReferralState{QStringLiteral("X"), 0, 0, false}));
    // The certificate as the back-end sends it: integer score, zoned time.
    const Json certificate = state.certificates.at(0).toJson();
    // The integer score 85 is written as 85.0. The time is held in UTC: 10:00 at +01:00 becomes
    // 09:00Z, written with milliseconds. Status defaults to "emis" and uid to null.
    EXPECT_EQ(certificate.dump(),
              R"({"id":"c","holder_name":"A","curriculum_version":"v","score_percent":85.0,)"
              R"("issued_at":"2025-01-01T09:00:00.000Z","status":"emis","uid":null})");
    // The look-up key is the member name, not the record's own id.
    ASSERT_NE(state.mastery.find(QStringLiteral("k")), nullptr);
    EXPECT_EQ(state.mastery.find(QStringLiteral("k"))->exerciseId, QStringLiteral("other"));
    // A record with no state reads as nouvelle.
    EXPECT_EQ(state.mastery.find(QStringLiteral("k"))->state, MasteryState::nouvelle);
}

TEST(AppStateJson, ASignedOutStateWritesNullsAndDropsUnknownKeys)
{
    // Unknown keys at the top level and inside a favourite are dropped on writing. A null profile
    // is written as null instead of being left out.
    Json input = fixtures::mutated("/profile", Json(nullptr));
    input["written_by_a_newer_version"] = Json::object();
    input["favorites"][0]["rating"] = 5;
    const AppState state = AppState::fromJson(input);
    EXPECT_FALSE(state.profile.has_value());
    const Json out = state.toJson();
    EXPECT_TRUE(out.at("profile").is_null());
    EXPECT_FALSE(out.contains("written_by_a_newer_version"));
    EXPECT_FALSE(out.at("favorites").at(0).contains("rating"));

    std::vector<std::string> keys;
    // The default state's keys come out in one fixed order.
    const Json written = AppStateStore::_defaultState().toJson();
    for (const auto& item : written.items())
        keys.push_back(item.key());
    const std::vector<std::string> order = {"theme_mode",
                                            "text_scale_percent",
                                            "reduce_motion",
                                            "high_contrast",
                                            "reading_sepia",
                                            "profile",
                                            "favorites",
                                            "history",
                                            "recent_searches",
                                            "referral",
                                            "sessions",
                                            "consent",
                                            "content_reports",
                                            "mastery",
                                            "certification_attempts",
                                            "certificates"};
    EXPECT_EQ(keys, order);
    // An absent consent is written as null, in the same way as profile.
    EXPECT_TRUE(AppStateStore::_defaultState().toJson().at("consent").is_null());
}

TEST(Instant, ReadsIsoTextsAndWritesTheHeldTime)
{
    struct Case {
        const char* text;
        const char* written; // null: unreadable
    };
    // Fractions keep up to six digits. Three are written when the last three are zero, and a
    // seventh digit is cut off, not rounded. Without a zone the time stays local, and Z or z means
    // UTC. An offset is turned into UTC: 01:30+02:00 becomes 23:30Z the day before, and 23:30-0130
    // becomes 01:00Z across the new year. Rejected texts include an out-of-range field, a trailing
    // dot or newline, a one-digit offset, spaces around the zone and non-ASCII digits.
    const Case cases[] = {
        {"2025-03-01T09:05:07.123", "2025-03-01T09:05:07.123"},
        {"2025-03-01T09:05:07.123456", "2025-03-01T09:05:07.123456"},
        {"2025-03-01T09:05:07.120000", "2025-03-01T09:05:07.120"},
        {"2025-03-01T09:05:07.000001", "2025-03-01T09:05:07.000001"},
        {"2025-03-01T09:05:07.1234567", "2025-03-01T09:05:07.123456"},
        {"2025-03-01T09:05:07", "2025-03-01T09:05:07.000"},
        {"2025-03-01T09:05", "2025-03-01T09:05:00.000"},
        {"2025-03-01 09:05:07", "2025-03-01T09:05:07.000"},
        {"2025-03-01", "2025-03-01T00:00:00.000"},
        {"2025-03-01T09:05:07Z", "2025-03-01T09:05:07.000Z"},
        {"2025-03-01T09:05:07.5z", "2025-03-01T09:05:07.500Z"},
        {"2025-03-01T01:30:00+02:00", "2025-02-28T23:30:00.000Z"},
        {"2025-12-31T23:30:00.25-0130", "2026-01-01T01:00:00.250Z"},
        {"2024-02-29T00:00:00+05", "2024-02-28T19:00:00.000Z"},
        {"", nullptr},
        {"hier", nullptr},
        {"2025-13-01", nullptr},
        {"2025-02-30", nullptr},
        {"2025-03-01T24:00:00", nullptr},
        {"2025-03-01T09:60:00", nullptr},
        {"2025-03-01T09:05:07.", nullptr},
        {"2025-03-01T09:05:07+2", nullptr},
        {"2025-03-01T09:05:07 +02:00 ", nullptr},
        {"2025-03-01T09:05:07.123\n", nullptr},
        {"2025-03-01\n", nullptr},
        {"٢٠٢٥-03-01", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Instant> instant = Instant::parse(QString::fromUtf8(c.text));
        // A null expected text means the input must be rejected.
        if (!c.written) {
            EXPECT_FALSE(instant.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(instant.has_value()) << c.text;
        // toIsoString writes the time as held, so the expected text is the normalised form, not
        // the input.
        EXPECT_EQ(instant->toIsoString(), QString::fromUtf8(c.written)) << c.text;
    }
}

TEST(Instant, AnInstantBuiltWithoutATimeStillReadsBack)
{
    // A default Instant, an invalid QDateTime and a null date all hold the epoch in UTC. Each
    // writes 1970-01-01T00:00:00.000Z and parses back equal to itself.
    for (const Instant& instant :
         {Instant(), Instant::fromDateTime(QDateTime()), Instant::local(QDate(), 1, 2, 3)}) {
        EXPECT_EQ(instant.toIsoString(), QStringLiteral("1970-01-01T00:00:00.000Z"));
        EXPECT_EQ(Instant::parse(instant.toIsoString()), instant);
    }
    // A fixed offset of 3600 s is turned into UTC, so 10:00+01:00 equals 09:00Z.
    EXPECT_EQ(Instant::fromDateTime(QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::OffsetFromUTC, 3600)),
              Instant::utc(QDate(2025, 3, 1), 9, 0, 0));
    // A local QDateTime's 250 ms becomes 250000 in local(), which counts fractions in
    // microseconds.
    EXPECT_EQ(Instant::fromDateTime(QDateTime(QDate(2025, 3, 1), QTime(10, 0, 0, 250))),
              Instant::local(QDate(2025, 3, 1), 10, 0, 0, 250000));
}

TEST(Instant, NowIsLocalWithMicroseconds)
{
    const Instant now = Instant::nowLocal();
    EXPECT_FALSE(now.isUtc());
    EXPECT_EQ(now.date(), QDate::currentDate());
    // The pattern allows three or six fraction digits and no Z or offset, so a local time writes
    // no zone.
    EXPECT_TRUE(std::regex_match(now.toIsoString().toStdString(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?)")));
    // Allows up to one second between the two clock reads.
    EXPECT_LE(std::abs(now.toDateTime().msecsTo(QDateTime::currentDateTime())), 1000);
}

TEST(AppStateCopy, KeepsWhatIsNotGivenAndTellsAbsentProfileFromNone)
{
    const AppState state = AppState::fromJson(fixtures::fullState());
    // Empty options give an equal state whose lists share their storage with the original instead
    // of holding copies.
    const AppState same = state.copyWith({});
    EXPECT_EQ(same, state);
    EXPECT_TRUE(same.favorites.isSharedWith(state.favorites));
    EXPECT_TRUE(same.mastery.isSharedWith(state.mastery));

    // noProfile clears the profile. This differs from leaving .profile unset, which keeps the
    // profile as it was.
    const AppState cleared = state.copyWith({.profile = AppState::noProfile});
    EXPECT_FALSE(cleared.profile.has_value());
    // Giving the old profile back restores the state exactly.
    EXPECT_EQ(cleared.copyWith({.profile = state.profile}), state);

    // Designated initialisers name only the fields that change, and the rest stay as they were,
    // down to shared list storage.
    const AppState themed = state.copyWith({.themeMode = ThemeMode::light, .favorites = QList<Favorite>()});
    EXPECT_EQ(themed.themeMode, ThemeMode::light);
    EXPECT_TRUE(themed.favorites.isEmpty());
    EXPECT_EQ(themed.profile, state.profile);
    EXPECT_TRUE(themed.history.isSharedWith(state.history));
    EXPECT_EQ(themed.consent, state.consent);
}

TEST(PracticeSessionCopy, ReplacesAnswersAndOnlyTheGivenFields)
{
    const PracticeSession session = AppState::fromJson(fixtures::fullState()).sessions.at(0);
    const QList<Answer> answers = {Answer{QStringLiteral("e9"), Json(true), true, QStringLiteral("Vrai")}};

    // Answers are always replaced and the index is set to 3. Status, end time, exercises and start
    // are kept.
    const PracticeSession moved = session.copyWith(answers, 3);
    EXPECT_EQ(moved.answers, answers);
    EXPECT_EQ(moved.currentIndex, 3);
    EXPECT_EQ(moved.status, session.status);
    EXPECT_EQ(moved.completedAt, session.completedAt);
    EXPECT_EQ(moved.exerciseIds, session.exerciseIds);
    EXPECT_EQ(moved.startedAt, session.startedAt);

    const Instant end = Instant::local(QDate(2025, 4, 1), 10, 0, 0);
    // std::nullopt for the index keeps the current one, while the status and end time are
    // replaced.
    const PracticeSession done = session.copyWith(answers, std::nullopt, SessionStatus::completed, end);
    EXPECT_EQ(done.currentIndex, session.currentIndex);
    EXPECT_EQ(done.completedAt, end);
    EXPECT_EQ(done.copyWith(answers).completedAt, end); // cannot be cleared
}

TEST(DefaultState, HasAFreshReferralCodeAndNothingElse)
{
    const AppState state = AppStateStore::_defaultState();
    EXPECT_EQ(state.themeMode, ThemeMode::system);
    EXPECT_EQ(state.textScalePercent, 100);
    EXPECT_FALSE(state.reduceMotion || state.highContrast || state.readingSepia);
    EXPECT_FALSE(state.profile.has_value() || state.consent.has_value());
    EXPECT_TRUE(state.favorites.isEmpty() && state.history.isEmpty() && state.recentSearches.isEmpty() &&
                state.sessions.isEmpty() && state.contentReports.isEmpty() && state.mastery.isEmpty() &&
                state.certificationAttempts.isEmpty() && state.certificates.isEmpty());
    // The referral code always has six characters. Its content depends on when the state was made,
    // so only its length is checked.
    EXPECT_EQ(state.referral.code.size(), 6);
    EXPECT_EQ(state.referral.qualifiedCount + state.referral.pendingCount, 0);
    EXPECT_FALSE(state.referral.hasBeenReferred);
}

TEST(ReferralCode, IsDrawnFromTheSeedWithTheUnambiguousAlphabet)
{
    // A fixed seed must always give the same code, so the generator depends only on its seed.
    const std::pair<std::int64_t, const char*> known[] = {
        {0, "389NXL"}, {7, "W7UDA3"}, {1734300000123461, "4MJBGH"}, {(1LL << 40) + 31, "NXL52T"}};
    for (const auto& [seed, code] : known)
        EXPECT_EQ(AppStateStore::_generateReferralCode(seed), QString::fromLatin1(code)) << seed;

    // The alphabet leaves out I, O, 0 and 1. Sixty-four consecutive seeds are each checked against
    // it.
    const QRegularExpression alphabet(QStringLiteral("^[ABCDEFGHJKLMNPQRSTUVWXYZ23456789]{6}$"));
    for (std::int64_t seed = 1734300000000000; seed < 1734300000000064; ++seed)
        EXPECT_TRUE(alphabet.match(AppStateStore::_generateReferralCode(seed)).hasMatch()) << seed;
    // Called with no seed, the generator still gives a code in the alphabet.
    EXPECT_TRUE(alphabet.match(AppStateStore::_generateReferralCode()).hasMatch());
}

TEST(JsonParse, MatchesTheLibraryParserAndKeepsLargeObjectsLinear)
{
    std::string large = "{";
    // i % 30 makes keys k0 to k9 appear twice, so 40 entries share 30 names. The last entry closes
    // the object instead of adding a comma.
    for (int i = 0; i < 40; ++i)
        large += "\"k" + std::to_string(i % 30) + "\":" + std::to_string(i) + (i < 39 ? "," : "}");
    const std::string texts[] = {
        fixtures::fullStateText,
        large,
        R"({"a":1,"b":[1,2.5,"x",null,true,{"c":{}}],"a":2})",
        R"([{"k":"v"},[],"é\u2019"])",
        "  42 ",
        "\"text\"",
        // escapes, a surrogate pair, text beyond ASCII in keys and values
        R"({"k\u00e9’":"\"\\\/\b\f\n\r\t\u0000\ud83d\ude00 é ’ 😀"})",
        // integers at both ends of 64 bits, beyond them, and reals
        R"([0,-0,18446744073709551615,-9223372036854775808,123456789012345678901234,-0.0,1.5e300,0.1,1E2])",
        "\xEF\xBB\xBF{\"bom\":true}",
    };
    // Success is not enough: the dump must match the library's, including number forms and the
    // handling of repeated keys.
    for (const std::string& text : texts) {
        const std::optional<Json> parsed = jsonfields::parse(text.data(), text.data() + text.size());
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->dump(), Json::parse(text).dump()) << text;
    }
    // Rejected inputs include empty and unclosed text, a trailing comma, a missing colon, a
    // cut-off literal, trailing text, a byte that is not UTF-8, a number too large for a double
    // and a raw control character.
    for (const std::string text :
         {"", "{", "[1,]", "{\"a\" 1}", "nul", "{} x", "\"\xff\"", "\"\\ud800\" x", "[1e400]", "\"a\x01\""})
        EXPECT_FALSE(jsonfields::parse(text.data(), text.data() + text.size()).has_value()) << text;
    // A NUL byte inside the given range does not end the text. Each of these fails because of the
    // NUL itself or the bytes after it.
    for (const std::string& text :
         {std::string("{}\0junk", 7), std::string("\0", 1), std::string("[1\0]", 5)})
        EXPECT_FALSE(jsonfields::parse(text.data(), text.data() + text.size()).has_value()) << text;
}

// The stored text is read with the mastery records taken straight from the
// parser; every outcome must be the one the library's tree gives.
TEST(AppStateStoreDecode, MasteryRecordsReadAsTheTreeReadsThem)
{
    // i % 17 repeats e0 to e2. The text then gives e3 as 5 and again as a record, so the last
    // value must win without the first failing the state.
    std::string many = "{";
    for (int i = 0; i < 20; ++i)
        many += "\"e" + std::to_string(i % 17) + R"(":{"exercise_id":"x)" + std::to_string(i) + "\"},";
    many += R"("e3":5,"e3":{"exercise_id":"last"}})";
    // A large map is read on a thread of its own: its failure must still fail the state.
    std::string large = "{";
    // 1500 records. The broken copy adds one record with no exercise_id, and the good copy repeats
    // e0 at the end.
    for (int i = 0; i < 1500; ++i)
        large += "\"e" + std::to_string(i) + R"(":{"exercise_id":"e)" + std::to_string(i) + "\"},";
    const std::string largeBroken = large + R"("bad":{"state":"enCours"}})";
    large += R"("e0":{"exercise_id":"again"}})";
    const std::string masteries[] = {
        R"({"e2":{"exercise_id":"e2","state":"enCours","correct_since_last_error":2,"last_answered_on":"2025-03-01"},)"
        R"("e1":{"exercise_id":"e1","state":"maitrisee"}})",
        "null",
        large,
        largeBroken,
        "[]",
        R"("e1")",
        "{}",
        many,
        // wrong types, missing keys and nulls, per field
        R"({"e1":null})",
        R"({"e1":[]})",
        R"({"e1":{}})",
        R"({"e1":{"exercise_id":null}})",
        R"({"e1":{"exercise_id":7}})",
        R"({"e1":{"exercise_id":"e1","state":null}})",
        R"({"e1":{"exercise_id":"e1","state":1}})",
        R"({"e1":{"exercise_id":"e1","state":"Nouvelle"}})",
        R"({"e1":{"exercise_id":"e1","state":"maîtrisée"}})",
        R"({"e1":{"exercise_id":"e1","correct_since_last_error":null}})",
        R"({"e1":{"exercise_id":"e1","correct_since_last_error":1.0}})",
        R"({"e1":{"exercise_id":"e1","correct_since_last_error":1e2}})",
        R"({"e1":{"exercise_id":"e1","correct_since_last_error":"2"}})",
        R"({"e1":{"exercise_id":"e1","correct_since_last_error":-0}})",
        R"({"e1":{"exercise_id":"e1","last_answered_on":null}})",
        R"({"e1":{"exercise_id":"e1","last_answered_on":20250301}})",
        R"({"e1":{"exercise_id":"e1","last_answered_on":""}})",
        // numbers at and beyond the ends of 64 bits
        R"({"e1":{"exercise_id":"e1","correct_since_last_error":9223372036854775807}})",
        R"({"e1":{"exercise_id":"e1","correct_since_last_error":-9223372036854775808}})",
        R"({"e1":{"exercise_id":"e1","correct_since_last_error":9223372036854775808}})",
        R"({"e1":{"exercise_id":"e1","correct_since_last_error":123456789012345678901234567890}})",
        // keys and values beyond ASCII, escapes, a leading U+FEFF
        R"({"é\u2019\"\\\n😀":{"exercise_id":"\u00c9tude \ud83d\ude00\t’","last_answered_on":"\ufeff2025"}})",
        R"({"\ufeffa":{"exercise_id":"1"},"a":{"exercise_id":"2"}})",
        R"({"\ufeffa":{"exercise_id":"\ufeffa"},"a":{"exercise_id":"a"}})",
        // texts repeated from one record to the next, and then changed
        R"({"a":{"exercise_id":"a","last_answered_on":"2025-03-01"},"b":{"exercise_id":"a","last_answered_on":"2025-03-01"},)"
        R"("c":{"exercise_id":"b","last_answered_on":"2025-03-02"},"d":{"exercise_id":"","last_answered_on":""}})",
        // a key written twice: first place, last value; unknown keys ignored
        R"({"a":{"exercise_id":"1"},"b":{"exercise_id":"2"},"a":{"exercise_id":"3"}})",
        R"({"a":{"exercise_id":5,"exercise_id":"x","state":"aRevoir","state":null,"extra":[1]}})",
    };
    // The library parses the text and fromJson builds the state. Any exception becomes an empty
    // optional, matching what decode returns on failure.
    const auto reference = [](const std::string& text) -> std::optional<AppState> {
        try {
            return AppState::fromJson(Json::parse(text));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    for (const std::string& mastery : masteries) {
        // Each mastery text is tried alone, after an earlier mastery key that it replaces, and
        // before a mastery:null that replaces it. Repeated top-level keys must therefore resolve
        // the same way on both paths.
        for (const std::string& text :
             {R"({"theme_mode":"dark","mastery":)" + mastery + "}",
              R"({"mastery":{"z":{"exercise_id":"z"}},"referral":{"code":"R"},"mastery":)" + mastery + "}",
              R"({"mastery":)" + mastery + R"(,"mastery":null})"}) {
            const std::optional<AppState> expected = reference(text);
            // Equality covers both outcomes: both empty on failure, or identical states on
            // success.
            EXPECT_EQ(AppStateStore::decode(QByteArray::fromStdString(text)), expected) << text;
        }
    }
}
