#pragma once

#include "core/certificate/certification.h"
#include "core/records/instant.h"
#include "plugin_registry.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

// One exam question; an answer is the index of the chosen option.
struct ExamQuestion {
    QString id;
    QString prompt;
    QStringList options;

    // "id" required; "prompt" and "options" default to "" and none. Throws
    // jsonfields::JsonFormatError when a value has another type.
    static ExamQuestion fromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const ExamQuestion&, const ExamQuestion&) = default;
};

// A started exam, as the back-end hands it out.
struct ExamSession {
    QString attemptId;
    QList<ExamQuestion> questions;
    Instant expiresAt;
};

// The back-end's verdict on a submission.
struct ExamResult {
    bool passed = false;
    double scorePercent = 0;
    std::optional<Certificate> certificate;
};

// The final exam, held by the back-end. Every failure reaches the caller as
// raised: the back-end's refusals as platform::FunctionsError (code and
// optional message), no back-end or no connection as platform::ConnectionError,
// a reply of the wrong form as jsonfields::JsonFormatError.
class CertificationRepository {
public:
    virtual ~CertificationRepository() = default;
    virtual QCoro::Task<ExamSession> startExam(QString holderName) = 0;
    virtual QCoro::Task<ExamResult> submitExam(QMap<QString, int> answers, QString attemptId) = 0;
    virtual bool isAvailable() const = 0;
    virtual QString unavailableMessage() const = 0;
};

// The exam over the callable functions "start_certification_exam" and
// "submit_certification_exam" of the default app; the client is taken from
// the registry at each call.
class FirebaseCertificationRepository : public CertificationRepository {
public:
    explicit FirebaseCertificationRepository(platform::PluginRegistry& registry);

    QCoro::Task<ExamSession> startExam(QString holderName) override;
    QCoro::Task<ExamResult> submitExam(QMap<QString, int> answers, QString attemptId) override;
    bool isAvailable() const override { return true; }
    QString unavailableMessage() const override { return QString(); }

    // The readers of the two replies, on their own for the wire format.
    static ExamSession sessionFromReply(const nlohmann::ordered_json& reply);
    static ExamResult resultFromReply(const nlohmann::ordered_json& reply);

private:
    platform::FunctionsClient& _functions() const;

    platform::PluginRegistry& _registry;
};
