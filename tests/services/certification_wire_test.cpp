/*
 * Tests the wire form of the certification repository: the JSON bodies it sends to the functions
 * that start and submit an exam, and how it reads the session and result replies, throwing
 * JsonFormatError when a reply lacks a field or has the wrong type. Calls go through a fake
 * functions client that answers from handlers keyed by function name and records every call's
 * data, so the tests can compare the exact serialized bodies. Reply parsing is tested through the
 * static sessionFromReply and resultFromReply, with no client at all.
 */
#include "core/records/state_json.h"
#include "repositories/certification_repository.h"
#include "support/fakes/fake_functions_client.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace {

// A complete certificate object as a result reply nests it; a test erases a field from a copy to
// make it malformed.
Json certificateJson()
{
    return Json{{"id", "CERT-1"},
                {"holder_name", "Awa"},
                {"curriculum_version", "2025.1"},
                {"score_percent", 80},
                {"issued_at", "2025-03-01T09:00:00Z"},
                {"status", "emis"}};
}

// A start sends only the holder's name; a submit sends the attempt id and the answers, and an
// empty answer map must go out as {} rather than null or an array. With ordered_json, dump keeps
// insertion order, so field order is checked too.
TEST(CertificationWire, RequestsCarryTheNamedFieldsAndAnEmptyAnswerMap)
{
    auto functions = std::make_shared<fakes::FakeFunctionsClient>();
    functions->handlers.insert(QStringLiteral("start_certification_exam"), [](const auto&) {
        return Json{
            {"attempt_id", "a1"}, {"questions", Json::array()}, {"expires_at", "2025-03-01T10:00:00Z"}};
    });
    functions->handlers.insert(QStringLiteral("submit_certification_exam"), [](const auto&) {
        return Json{{"score_percent", 0}};
    });
    platform::PluginRegistry registry;
    registry.functions = functions;
    FirebaseCertificationRepository exams(registry);
    // A registry with a functions client makes the repository available, with an empty message.
    EXPECT_TRUE(exams.isAvailable());
    EXPECT_EQ(exams.unavailableMessage(), QString());

    test::runTask(exams.startExam(QStringLiteral("Awa")));
    test::runTask(exams.submitExam({}, QStringLiteral("a1")));
    test::runTask(exams.submitExam({{QStringLiteral("q1"), 2}}, QStringLiteral("a1")));
    ASSERT_EQ(functions->calls.size(), 3);
    EXPECT_EQ(functions->calls[0].data->dump(), R"({"holder_name":"Awa"})");
    EXPECT_EQ(functions->calls[1].data->dump(), R"({"attempt_id":"a1","answers":{}})");
    EXPECT_EQ(functions->calls[2].data->dump(), R"({"attempt_id":"a1","answers":{"q1":2}})");
}

TEST(CertificationWire, SessionReplies)
{
    const ExamSession session = FirebaseCertificationRepository::sessionFromReply(
        Json{{"attempt_id", "a1"},
             {"questions",
              Json::array({Json{{"id", "q1"}}, Json{{"id", "q2"}, {"prompt", nullptr}, {"options", nullptr}},
                           Json{{"id", "q3"}, {"prompt", "P"}, {"options", {"A", "B"}}}})},
             {"expires_at", "2025-03-01T10:00:00"}});
    // A question without prompt or options, or with them null, reads as an empty prompt and no
    // options.
    ASSERT_EQ(session.questions.size(), 3);
    EXPECT_EQ(session.questions[0], (ExamQuestion{QStringLiteral("q1"), QString(), {}}));
    EXPECT_EQ(session.questions[1], (ExamQuestion{QStringLiteral("q2"), QString(), {}}));
    EXPECT_EQ(session.questions[2].options, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Without a zone the deadline is local time.
    EXPECT_EQ(session.expiresAt, Instant::local(QDate(2025, 3, 1), 10, 0, 0));
    // With a trailing Z the same text is a UTC instant.
    EXPECT_EQ(
        FirebaseCertificationRepository::sessionFromReply(
            Json{{"attempt_id", "a"}, {"questions", Json::array()}, {"expires_at", "2025-03-01T10:00:00Z"}})
            .expiresAt,
        Instant::utc(QDate(2025, 3, 1), 10, 0, 0));

    // Each reply holds at least one fault: not an object, no attempt id, questions not an array, a
    // question without id, options that are not texts, or a deadline that is not a date and time.
    const Json malformed[] = {
        Json::array(),
        Json{{"questions", Json::array()}, {"expires_at", "2025-03-01T10:00:00Z"}},
        Json{{"attempt_id", "a"}, {"questions", Json::object()}, {"expires_at", "2025-03-01T10:00:00Z"}},
        Json{{"attempt_id", "a"},
             {"questions", Json::array({Json{{"prompt", "P"}}})},
             {"expires_at", "2025-03-01"}},
        Json{{"attempt_id", "a"},
             {"questions", Json::array({Json{{"id", "q"}, {"options", {1}}}})},
             {"expires_at", "x"}},
        Json{{"attempt_id", "a"}, {"questions", Json::array()}, {"expires_at", "demain"}},
    };
    for (const Json& reply : malformed)
        EXPECT_THROW(FirebaseCertificationRepository::sessionFromReply(reply), jsonfields::JsonFormatError)
            << reply;
}

TEST(CertificationWire, ResultReplies)
{
    // An integer score of 80 reads as the double 80.0.
    const ExamResult widened = FirebaseCertificationRepository::resultFromReply(
        Json{{"status", "reussi"}, {"score_percent", 80}, {"certificate", certificateJson()}});
    EXPECT_TRUE(widened.passed);
    EXPECT_EQ(widened.scorePercent, 80.0);
    ASSERT_TRUE(widened.certificate);
    EXPECT_EQ(widened.certificate->id, QStringLiteral("CERT-1"));

    // Only "reussi" passes; a certificate comes back whatever the status.
    const Json statuses[] = {"echec", nullptr, true, "REUSSI"};
    for (const Json& status : statuses) {
        Json reply{{"score_percent", 62.5}, {"certificate", certificateJson()}};
        if (!status.is_null())
            reply["status"] = status;
        const ExamResult result = FirebaseCertificationRepository::resultFromReply(reply);
        EXPECT_FALSE(result.passed) << status;
        EXPECT_EQ(result.scorePercent, 62.5);
        EXPECT_TRUE(result.certificate);
    }
    // A null certificate reads as none.
    EXPECT_FALSE(
        FirebaseCertificationRepository::resultFromReply(Json{{"score_percent", 1}, {"certificate", nullptr}})
            .certificate);

    Json broken = certificateJson();
    broken.erase("holder_name");
    // Malformed: no score, a score given as text, a certificate given as text, and a certificate
    // without its holder.
    const Json malformed[] = {
        Json{{"status", "reussi"}},
        Json{{"status", "reussi"}, {"score_percent", "80"}},
        Json{{"status", "reussi"}, {"score_percent", 80}, {"certificate", "CERT-1"}},
        Json{{"status", "reussi"}, {"score_percent", 80}, {"certificate", broken}},
    };
    for (const Json& reply : malformed)
        EXPECT_THROW(FirebaseCertificationRepository::resultFromReply(reply), jsonfields::JsonFormatError)
            << reply;
}

} // namespace
