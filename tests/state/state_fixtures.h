/*
 * Gives tests one complete saved state as parsed JSON, plus copies of it with a single value
 * replaced or removed. Every call parses the shared text again, so a test may change what it gets
 * without affecting any other test. ordered_json keeps object keys in the order the text lists
 * them.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace fixtures {

// A saved state holding every record, written exactly as toJson writes it.
inline const std::string fullStateText =
    R"({"theme_mode":"dark","text_scale_percent":125,"reduce_motion":true,"high_contrast":false,)"
    R"("reading_sepia":true,"profile":{"name":"Awa Diallo","email":"awa@example.com"},)"
    R"("favorites":[{"content_type":"account","content_id":"acc-601","content_title":"Achats","content_number":"601"}],)"
    R"("history":[{"content_type":"text","content_id":"t1","title":"Préambule","number":"",)"
    R"("viewed_at":"2025-03-01T09:05:07.123456"}],"recent_searches":["stocks","Stocks"],)"
    R"("referral":{"code":"389NXL","qualified_count":2,"pending_count":1,"has_been_referred":true},)"
    R"("sessions":[{"id":"s1","mode":"errors","theme":"all","level":"adapted","size":5,"correction_mode":"end",)"
    R"("exercise_ids":["e1","e2"],"current_index":2,"answers":[)"
    R"({"exercise_id":"e1","given":[2,0],"correct":false,"expected":"A, C"},)"
    R"({"exercise_id":"e2","given":{"401":"Fournisseurs"},"correct":true,"expected":""},)"
    R"({"exercise_id":"e3","given":12.0,"correct":true,"expected":"12.0"}],)"
    R"("status":"completed","started_at":"2025-03-01T09:00:00.000","completed_at":"2025-03-01T09:10:00.500"}],)"
    R"("consent":"accepted","content_reports":[{"content_type":"account","content_id":"acc-601",)"
    R"("report_type":"typo","content_title":"Achats","comment":"Faute","status":"received",)"
    R"("created_at":"2025-02-01T10:00:00.000"}],)"
    R"("mastery":{"e2":{"exercise_id":"e2","state":"aRevoir","correct_since_last_error":1,"last_answered_on":"2025-03-01"},)"
    R"("e1":{"exercise_id":"e1","state":"enCours","correct_since_last_error":0,"last_answered_on":null}},)"
    R"("certification_attempts":[{"id":"a1","curriculum_version":"2025.1","started_at":"2025-03-02T08:00:00.000Z",)"
    R"("submitted_at":null,"score_percent":72.5,"status":"echec"}],)"
    R"("certificates":[{"id":"c1","holder_name":"Awa Diallo","curriculum_version":"2025.1","score_percent":85.0,)"
    R"("issued_at":"2025-03-03T12:00:00.000Z","status":"emis","uid":"u1"}]})";

inline nlohmann::ordered_json fullState()
{
    // A fresh document on each call; parsing throws nlohmann's parse_error if the text above stops
    // being valid JSON.
    return nlohmann::ordered_json::parse(fullStateText);
}

// The fixture with the value at `pointer` replaced, or removed when `value` is none.
inline nlohmann::ordered_json mutated(const std::string& pointer,
                                      const std::optional<nlohmann::ordered_json>& value)
{
    // Starts from its own parse, so the shared text and other tests' copies stay unchanged.
    nlohmann::ordered_json json = fullState();
    // `pointer` is a JSON Pointer such as "/referral/qualified_count"; nlohmann throws parse_error
    // when it is malformed, for example when it does not begin with '/'.
    const nlohmann::ordered_json::json_pointer path(pointer);
    if (value) {
        // Replacing through operator[] creates any missing objects on the way, so "/profile/phone"
        // adds a key. For example, mutated("/referral/qualified_count", 3) turns the 2 into 3.
        json[path] = *value;
    } else {
        // Removal erases the last token as a key of its parent object: "/referral/code" erases
        // "code" from "referral". If that key is absent, erase removes nothing and does not throw.
        json[path.parent_pointer()].erase(path.back());
    }
    return json;
}

} // namespace fixtures
