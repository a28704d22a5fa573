/*
 * Converts certificates and exam attempts to JSON objects and back, writing status enums by name.
 * It also builds a certificate's public verification link from the build's web base URL. Status
 * names are read from certificationStatusNames, indexed by the enum's value, so that array's order
 * must match the enum's order.
 */
#include "certification.h"

#include "build_settings.h"
#include "core/records/state_json.h"

using namespace jsonfields;

QString certificationStatusName(CertificationStatus status)
{
    return QString::fromLatin1(certificationStatusNames[std::size_t(status)]);
}

QString Certificate::verificationUrl() const
{
    // Trailing slashes are stripped first, so a base that ends in one or several slashes still
    // gives a single slash before "verify".
    QString base = QString::fromUtf8(build_settings::webBaseUrl);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/verify/") + id;
}

Json Certificate::toJson() const
{
    // ordered_json keeps the keys in the order they are appended here.
    Json out = Json::object();
    append(out, "id", fromQString(id));
    append(out, "holder_name", fromQString(holderName));
    append(out, "curriculum_version", fromQString(curriculumVersion));
    append(out, "score_percent", scorePercent);
    append(out, "issued_at", jsonfields::toJson(issuedAt));
    append(out, "status", certificationStatusNames[std::size_t(status)]);
    append(out, "uid", jsonfields::toJson(uid));
    return out;
}

Certificate Certificate::fromJson(const Json& json)
{
    requireObject(json, "certificate");
    Certificate certificate;
    certificate.id = requiredString(json, "id");
    certificate.holderName = requiredString(json, "holder_name");
    certificate.curriculumVersion = requiredString(json, "curriculum_version");
    certificate.scorePercent = requiredReal(json, "score_percent");
    certificate.issuedAt = requiredInstant(json, "issued_at");
    // A certificate gives enumValue emis as its fallback status, while an attempt passes
    // std::nullopt.
    certificate.status =
        enumValue<CertificationStatus>(json, "status", certificationStatusNames, CertificationStatus::emis);
    certificate.uid = nullableString(json, "uid");
    return certificate;
}

Json CertificationAttempt::toJson() const
{
    Json out = Json::object();
    append(out, "id", fromQString(id));
    append(out, "curriculum_version", fromQString(curriculumVersion));
    append(out, "started_at", jsonfields::toJson(startedAt));
    append(out, "submitted_at", jsonfields::toJson(submittedAt));
    append(out, "score_percent", jsonfields::toJson(scorePercent));
    append(out, "status", certificationStatusNames[std::size_t(status)]);
    return out;
}

CertificationAttempt CertificationAttempt::fromJson(const Json& json)
{
    requireObject(json, "certification attempt");
    CertificationAttempt attempt;
    attempt.id = requiredString(json, "id");
    attempt.curriculumVersion = requiredString(json, "curriculum_version");
    attempt.startedAt = requiredInstant(json, "started_at");
    // These fields are optional, so they are read with the nullable readers.
    attempt.submittedAt = nullableInstant(json, "submitted_at");
    attempt.scorePercent = nullableReal(json, "score_percent");
    attempt.status = enumValue<CertificationStatus>(json, "status", certificationStatusNames, std::nullopt);
    return attempt;
}
