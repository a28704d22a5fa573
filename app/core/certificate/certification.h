#pragma once

#include "core/records/instant.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

enum class CertificationStatus {
    nonEligible,
    eligible,
    examInProgress,
    echec,
    reussi,
    emis,
    remplace,
    revoque
};

inline constexpr std::array<const char*, 8> certificationStatusNames{
    "nonEligible", "eligible", "examInProgress", "echec", "reussi", "emis", "remplace", "revoque"};

QString certificationStatusName(CertificationStatus status);

// An issued certificate, as kept in the user state and as the back-end hands
// it out with a passed exam.
struct Certificate {
    QString id;
    QString holderName;
    QString curriculumVersion;
    double scorePercent = 0;
    Instant issuedAt;
    CertificationStatus status = CertificationStatus::emis;
    std::optional<QString> uid;

    // The public verification page of this certificate.
    QString verificationUrl() const;

    nlohmann::ordered_json toJson() const;
    static Certificate fromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const Certificate&, const Certificate&) = default;
};

// One exam attempt.
struct CertificationAttempt {
    QString id;
    QString curriculumVersion;
    Instant startedAt;
    std::optional<Instant> submittedAt;
    std::optional<double> scorePercent;
    CertificationStatus status = CertificationStatus::examInProgress;

    nlohmann::ordered_json toJson() const;
    static CertificationAttempt fromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const CertificationAttempt&, const CertificationAttempt&) = default;
};
