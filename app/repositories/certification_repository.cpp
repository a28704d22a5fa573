/*
 * Runs the back-end's certification exam through two callable functions and parses their JSON
 * replies. startExam sends the holder's name and reads back the attempt id, the questions and the
 * expiry time. submitExam sends that attempt id with the chosen option index for each question id,
 * and reads back the verdict. Both take the functions client from the registry at call time and
 * let every error propagate to the caller, malformed replies included.
 */
#include "certification_repository.h"

#include "core/records/state_json.h"
#include "platform_error.h"

using nlohmann::ordered_json;

ExamQuestion ExamQuestion::fromJson(const ordered_json& json)
{
    // A question that is not an object fails with the field name "question"; only "id" must be
    // present.
    jsonfields::requireObject(json, "question");
    ExamQuestion question;
    question.id = jsonfields::requiredString(json, "id");
    question.prompt = jsonfields::optionalString(json, "prompt", QString());
    question.options = jsonfields::stringList(json, "options", false);
    return question;
}

FirebaseCertificationRepository::FirebaseCertificationRepository(platform::PluginRegistry& registry)
    : _registry(registry)
{
}

platform::FunctionsClient& FirebaseCertificationRepository::_functions() const
{
    // With no functions client this raises ConnectionError "no-app", which reaches the caller of
    // startExam or submitExam unchanged.
    if (!_registry.functions)
        throw platform::ConnectionError(QStringLiteral("no-app"));
    return *_registry.functions;
}

ExamSession FirebaseCertificationRepository::sessionFromReply(const ordered_json& reply)
{
    jsonfields::requireObject(reply, "reply");
    ExamSession session;
    session.attemptId = jsonfields::requiredString(reply, "attempt_id");
    const ordered_json* questions = jsonfields::member(reply, "questions");
    if (!questions || !questions->is_array())
        jsonfields::fail("questions", "un tableau");
    // One malformed question fails the whole reply; questions keep the order of the array.
    for (const ordered_json& item : *questions)
        session.questions.append(ExamQuestion::fromJson(item));
    // Zoned texts are instants; a text without a zone is local time.
    const QString expires = jsonfields::requiredString(reply, "expires_at");
    const std::optional<Instant> expiresAt = Instant::parse(expires);
    if (!expiresAt)
        jsonfields::fail("expires_at", "une date ISO 8601");
    session.expiresAt = *expiresAt;
    return session;
}

ExamResult FirebaseCertificationRepository::resultFromReply(const ordered_json& reply)
{
    jsonfields::requireObject(reply, "reply");
    const ordered_json* certificate = jsonfields::member(reply, "certificate");
    // The certificate is optional, but one of the wrong type fails the reply instead of being
    // ignored.
    if (certificate && !certificate->is_object())
        jsonfields::fail("certificate", "un objet");
    const ordered_json* status = jsonfields::member(reply, "status");
    ExamResult result;
    // Only the exact string "reussi" passes; a missing, non-string or other status reads as
    // failed, not as an error.
    result.passed = status && status->is_string() && status->get<std::string>() == "reussi";
    result.scorePercent = jsonfields::requiredReal(reply, "score_percent");
    if (certificate)
        result.certificate = Certificate::fromJson(*certificate);
    return result;
}

QCoro::Task<ExamSession> FirebaseCertificationRepository::startExam(QString holderName)
{
    const QString name = QStringLiteral("start_certification_exam");
    std::optional<ordered_json> request = ordered_json::object();
    (*request)["holder_name"] = holderName.toStdString();
    auto calling = _functions().call(name, request);
    const ordered_json reply = co_await calling;
    ExamSession session = sessionFromReply(reply);
    co_return session;
}

QCoro::Task<ExamResult> FirebaseCertificationRepository::submitExam(QMap<QString, int> answers,
                                                                    QString attemptId)
{
    const QString name = QStringLiteral("submit_certification_exam");
    ordered_json given = ordered_json::object();
    // Example: answers {"q2": 1, "q1": 0} go out as {"q1": 0, "q2": 1}, because QMap iterates in
    // key order and ordered_json keeps insertion order.
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        given[it.key().toStdString()] = it.value();
    std::optional<ordered_json> request = ordered_json::object();
    (*request)["attempt_id"] = attemptId.toStdString();
    (*request)["answers"] = std::move(given);
    auto calling = _functions().call(name, request);
    const ordered_json reply = co_await calling;
    ExamResult result = resultFromReply(reply);
    co_return result;
}
