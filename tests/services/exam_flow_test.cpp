/*
 * Runs the certification exam calls against the emulated back-end and its fixed four-question test
 * bank. Each test signs in a fresh user. It then starts an attempt with startExam and hands in
 * answers, keyed by question id, with submitExam under that attempt id. The checks cover the
 * session's questions and deadline, the score and certificate of a passed or failed attempt, and
 * back-end refusals arriving unchanged as FunctionsError. A malformed reply raises a JSON format
 * error instead.
 */
#include "services_support.h"

#include "core/records/state_json.h"
#include "repositories/certification_repository.h"

#include <QDateTime>

namespace {

// The test back-end's four questions and their right answers.
const QMap<QString, int> rightAnswers{{QStringLiteral("q1"), 0},
                                      {QStringLiteral("q2"), 1},
                                      {QStringLiteral("q3"), 2},
                                      {QStringLiteral("q4"), 1}};

class ExamFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT(test::servicesEmulatorsMissing());
        device = std::make_unique<test::Device>();
        // The user is created through the auth client directly, so it has no profile. Only the
        // signed-in session matters here.
        test::runTask(device->cloud.auth->createUserWithEmailAndPassword(test::uniqueEmail(),
                                                                         QStringLiteral("motdepasse-1")));
    }

    CertificationRepository& exams() { return device->providers->certificationRepository(); }

    std::unique_ptr<test::Device> device;
};

TEST_F(ExamFlow, AStartedExamPassedWithACertificate)
{
    const ExamSession session = test::runTask(exams().startExam(QStringLiteral("Awa Diallo")));
    EXPECT_FALSE(session.attemptId.isEmpty());
    ASSERT_EQ(session.questions.size(), 4);
    EXPECT_EQ(session.questions[1].id, QStringLiteral("q2"));
    EXPECT_EQ(session.questions[1].options, (QStringList{QStringLiteral("Non"), QStringLiteral("Oui")}));
    EXPECT_FALSE(session.questions[0].prompt.isEmpty());
    // The back-end writes a "Z" instant: read as UTC, half an hour ahead.
    EXPECT_TRUE(session.expiresAt.isUtc());
    // The lower bound of 25 minutes leaves room for the delay between the back-end's clock and
    // this one.
    const qint64 left = QDateTime::currentDateTimeUtc().secsTo(session.expiresAt.toDateTime());
    EXPECT_GT(left, 25 * 60);
    EXPECT_LE(left, 30 * 60);

    // All four answers right gives 100 %, so the attempt passes and carries a certificate.
    const ExamResult result = test::runTask(exams().submitExam(rightAnswers, session.attemptId));
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.scorePercent, 100.0);
    ASSERT_TRUE(result.certificate);
    // The certificate id is derived from the attempt: "CERT-" followed by the attempt id.
    EXPECT_EQ(result.certificate->id, QStringLiteral("CERT-") + session.attemptId);
    EXPECT_EQ(result.certificate->holderName, QStringLiteral("Awa Diallo"));
    EXPECT_EQ(result.certificate->status, CertificationStatus::emis);
    EXPECT_EQ(result.certificate->uid, device->uid());

    // The back-end refuses a second hand-in with its own words.
    try {
        test::runTask(exams().submitExam(rightAnswers, session.attemptId));
        FAIL() << "a second submission was accepted";
    } catch (const platform::FunctionsError& error) {
        EXPECT_EQ(error.code, QStringLiteral("failed-precondition"));
        EXPECT_EQ(error.message, QString::fromUtf8("Cette tentative a déjà été remise."));
    }
}

TEST_F(ExamFlow, FailedAndEmptySubmissionsCarryNoCertificate)
{
    struct Case {
        const char* name;
        QMap<QString, int> answers;
        double score;
    } cases[] = {
        {"one right", {{QStringLiteral("q1"), 0}, {QStringLiteral("q2"), 0}}, 25.0},
        // No answer at all still goes as a map, which the back-end accepts.
        {"no answer", {}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExamSession session = test::runTask(exams().startExam(QStringLiteral("Awa")));
        const ExamResult result = test::runTask(exams().submitExam(c.answers, session.attemptId));
        EXPECT_FALSE(result.passed);
        EXPECT_EQ(result.scorePercent, c.score);
        EXPECT_FALSE(result.certificate);
    }
}

TEST_F(ExamFlow, EveryFailureReachesTheCallerAsRaised)
{
    // Returns the FunctionsError raised by startExam for this holder, or nullopt if the call
    // succeeds.
    const auto refusal = [&](const QString& holder) -> std::optional<platform::FunctionsError> {
        try {
            test::runTask(exams().startExam(holder));
        } catch (const platform::FunctionsError& error) {
            return error;
        }
        return std::nullopt;
    };
    // A holder name of only spaces is refused as invalid-argument.
    const auto withMessage = refusal(QStringLiteral("  "));
    ASSERT_TRUE(withMessage);
    EXPECT_EQ(withMessage->code, QStringLiteral("invalid-argument"));
    EXPECT_EQ(withMessage->message, QStringLiteral("Le nom du titulaire est requis."));

    // The test back-end refuses this holder name with resource-exhausted and no message at all.
    const auto withoutMessage = refusal(QStringLiteral("Refus Muet"));
    ASSERT_TRUE(withoutMessage);
    EXPECT_EQ(withoutMessage->code, QStringLiteral("resource-exhausted"));
    EXPECT_FALSE(withoutMessage->message);

    // A reply without "score_percent" is malformed, even when it says passed.
    const ExamSession session = test::runTask(exams().startExam(QStringLiteral("Sans Score")));
    EXPECT_THROW(test::runTask(exams().submitExam(rightAnswers, session.attemptId)),
                 jsonfields::JsonFormatError);

    // Once signed out, the call is refused as unauthenticated.
    test::runTask(device->cloud.auth->signOut());
    const auto signedOut = refusal(QStringLiteral("Awa"));
    ASSERT_TRUE(signedOut);
    EXPECT_EQ(signedOut->code, QStringLiteral("unauthenticated"));
}

} // namespace
