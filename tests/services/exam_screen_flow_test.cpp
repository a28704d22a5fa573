/*
 * Drives the certification exam screen in the full application against the emulated back-end. The
 * fixture wraps the device's functions client in CountingFunctions before building the app, so
 * each test can count calls and replies per function name. It also injects a clock that returns
 * the fixture's now, which tests move forward to reach the deadline. Helpers navigate from the
 * eligibility page, pick options by visible radio rows and wait for screen phases. The tests cover
 * a pass and its certificate page with QR code, a failure, error messages, deadline submission and
 * closing the page mid-submission.
 */
#include "app.h"
#include "screens/certification_test_data.h"
#include "screens/screen_fixture.h"
#include "services_support.h"
#include "ui/screens/certification/certification_exam_screen.h"
#include "ui/screens/certification/qr_code_view.h"
#include "ui/shell/page_stack_view.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QPainter>
#include <QTimer>

namespace {

// The functions client of the device, counting each call and each reply.
class CountingFunctions : public platform::FunctionsClient {
public:
    explicit CountingFunctions(std::shared_ptr<platform::FunctionsClient> inner)
        : _inner(std::move(inner))
    {
    }

    QCoro::Task<nlohmann::ordered_json> call(const QString& name,
                                             const std::optional<nlohmann::ordered_json>& data) override
    {
        // The count goes up before the await, so a call still in flight is already counted.
        ++calls[name];
        try {
            nlohmann::ordered_json reply = co_await _inner->call(name, data);
            ++replies[name];
            co_return reply;
        } catch (...) {
            ++replies[name];
            throw;
        }
    }

    QHash<QString, int> calls;
    QHash<QString, int> replies;

private:
    std::shared_ptr<platform::FunctionsClient> _inner;
};

// The test back-end's right option for each of its four questions.
const QList<int> rightOptions{0, 1, 2, 1};

// SetUp must run in this order: replace the functions client, sign in, set the clock, then build
// the app so that it sees all three.
class ExamScreenFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT(test::servicesEmulatorsMissing());
        device = std::make_unique<test::Device>();
        functions = std::make_shared<CountingFunctions>(device->cloud.functions);
        // The registry entry is replaced before the app exists, so the screens reach the back-end
        // only through the counter.
        device->registry.functions = functions;
        test::runTask(device->cloud.auth->createUserWithEmailAndPassword(test::uniqueEmail(),
                                                                         QStringLiteral("motdepasse-1")));
        // The lambda reads now at each call, so moving now moves the app's time.
        device->providers->setClock([this] { return now; });
        root = std::make_unique<KestralonApp>(*device->providers);
        root->resize(1280, 820);
        root->show();
        // The root view reads the signed-in user into the profile first; tests then set their own.
        ASSERT_TRUE(test::waitUntil([&] { return device->state().profile.has_value(); }, test::kCloudWait));
        test::TestApp::settle();
    }
    void TearDown() override
    {
        // The app is destroyed before the device because it was built on the device's providers.
        root.reset();
        device.reset();
    }

    void setHolder(const QString& name)
    {
        // The profile name is the exam holder's name.
        device->notifier().setProfile(UserProfile{name, QStringLiteral("e@x.fr")});
    }
    Router& router() { return device->providers->router(); }
    QWidget* page() { return root->pages()->currentPage(); }
    CertificationExamScreen* exam() { return qobject_cast<CertificationExamScreen*>(page()); }

    // From the eligibility page, as the user starts it; waits for the first question.
    void startExam()
    {
        router().go(QStringLiteral("/learn/certification"));
        ASSERT_TRUE(test::waitUntil(
            [&] { return test::findText(page(), QStringLiteral("Commencer l'examen final")); }));
        test::click(test::findText(page(), QStringLiteral("Commencer l'examen final")));
        ASSERT_TRUE(exam());
        ASSERT_TRUE(test::waitUntil(
            [&] { return exam()->phase() != CertificationExamScreen::Phase::loading; }, test::kCloudWait));
    }

    // Picks an option on the shown question, then presses the button under it.
    void answer(int option, const QString& button)
    {
        const QList<QAbstractButton*> rows = optionRows();
        // The option index must be in range for the rows shown.
        ASSERT_GT(rows.size(), option);
        test::click(rows[option]);
        auto* next = test::findText<QAbstractButton>(page(), button);
        ASSERT_TRUE(next);
        // The button must already be enabled by the pick above.
        ASSERT_TRUE(next->isEnabled());
        test::click(next);
    }

    QList<QAbstractButton*> optionRows()
    {
        QList<QAbstractButton*> rows;
        // Only visible rows of the radio-row class count, so options of the questions not shown
        // are skipped.
        for (QAbstractButton* button : page()->findChildren<QAbstractButton*>())
            if (button->inherits("ui::RadioRow") && button->isVisibleTo(page()))
                rows << button;
        return rows;
    }

    bool waitForPhase(CertificationExamScreen::Phase phase)
    {
        // exam() is checked first because the current page may not be the exam screen.
        return test::waitUntil([&] { return exam() && exam()->phase() == phase; }, test::kCloudWait);
    }

    // Initialised to the real time when the fixture is built, then moved forward by tests.
    QDateTime now = QDateTime::currentDateTimeUtc();
    std::unique_ptr<test::Device> device;
    std::shared_ptr<CountingFunctions> functions;
    std::unique_ptr<KestralonApp> root;
};

TEST_F(ExamScreenFlow, PassedExamRecordsItsCertificateAndShowsIt)
{
    // The spaces around the name are there to show that it is sent trimmed.
    setHolder(QStringLiteral("  Awa Diallo "));
    startExam();
    ASSERT_EQ(exam()->phase(), CertificationExamScreen::Phase::inProgress);
    EXPECT_TRUE(test::findText(page(), QStringLiteral("Question 1 sur 4")));
    EXPECT_FALSE(test::findText(page(), QStringLiteral("Précédent")));
    auto* next = test::findText<QAbstractButton>(page(), QStringLiteral("Question suivante"));
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->isEnabled()); // not before an answer
    test::grabToPng(*root, QStringLiteral("exam_question"));

    // The first pick, option 2, is wrong. Going back shows it still checked, and the right pick
    // then replaces it.
    answer(2, QStringLiteral("Question suivante"));
    // Back, and the first answer changed: it replaces the earlier one.
    test::click(test::findText(page(), QStringLiteral("Précédent")));
    EXPECT_TRUE(optionRows()[2]->isChecked());
    answer(rightOptions[0], QStringLiteral("Question suivante"));
    answer(rightOptions[1], QStringLiteral("Question suivante"));
    answer(rightOptions[2], QStringLiteral("Question suivante"));
    answer(rightOptions[3], QStringLiteral("Terminer et soumettre"));
    // Handing in stops the countdown: the deadline cannot send the attempt again.
    EXPECT_FALSE(exam()->findChild<QTimer*>(QStringLiteral("examCountdownTimer"))->isActive());
    ASSERT_TRUE(waitForPhase(CertificationExamScreen::Phase::result));

    const QStringList texts = test::visibleTexts(page());
    test::grabToPng(*root, QStringLiteral("exam_result_passed"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Examen réussi !")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Score : 100 % (75 % requis)")));
    ASSERT_EQ(device->state().certificates.size(), 1);
    const Certificate certificate = device->state().certificates.first();
    EXPECT_EQ(certificate.holderName, QStringLiteral("Awa Diallo")); // sent trimmed

    test::click(test::findText(page(), QStringLiteral("Voir mon certificat")));
    EXPECT_EQ(router().currentLocation(),
              QStringLiteral("/learn/certification/certificate/") + certificate.id);
    // The certificate page replaces the stack instead of being pushed on top of the exam.
    EXPECT_EQ(router().pages().size(), 1);
    const QStringList shown = test::visibleTexts(page());
    EXPECT_TRUE(shown.contains(QStringLiteral("100 %")));
    EXPECT_TRUE(shown.contains(certificate.issuedAt.toDateTime().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(shown.contains(certificate.id));

    // The QR code on screen gives the verification link back.
    auto* qr = page()->findChild<QrCodeView*>();
    ASSERT_TRUE(qr);
    // Drawn at three times the widget size on white and saved to a file, so the decoder can read
    // the code.
    QImage image(qr->size() * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(3, 3);
    qr->render(&painter, {}, {}, QWidget::DrawChildren);
    painter.end();
    const QString path = QStringLiteral(TALVORIN_SCREENSHOT_DIR "/certificate_qr.png");
    QDir().mkpath(QStringLiteral(TALVORIN_SCREENSHOT_DIR));
    ASSERT_TRUE(image.save(path));
    EXPECT_EQ(test::decodedQr(path), certificate.verificationUrl());
    test::grabToPng(*root, QStringLiteral("certificate_held"));
}

TEST_F(ExamScreenFlow, FailedExamShowsTheRetryTerms)
{
    setHolder(QStringLiteral("Awa Diallo"));
    startExam();
    // For each of the first three questions, option 1 is picked if the right one is 0, otherwise
    // option 0. Option 0 on the last question is also wrong (right is 1), so the score is 0 of 4.
    for (int i = 0; i < 3; ++i)
        answer(rightOptions[i] == 0 ? 1 : 0, QStringLiteral("Question suivante"));
    answer(0, QStringLiteral("Terminer et soumettre"));
    ASSERT_TRUE(waitForPhase(CertificationExamScreen::Phase::result));
    const QStringList texts = test::visibleTexts(page());
    test::grabToPng(*root, QStringLiteral("exam_result_failed"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Examen non réussi")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Vous pourrez retenter cet examen après un délai de 24h "
                                              "(maximum 3 tentatives par période de 30 jours).")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Voir mon certificat")));
    EXPECT_TRUE(device->state().certificates.isEmpty());
    test::click(test::findText(page(), QStringLiteral("Retour")));
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/learn/certification"));
}

TEST_F(ExamScreenFlow, CallableErrorsShowTheirMessageOrTheGeneralOne)
{
    // A refusal without a message: the general text.
    setHolder(QStringLiteral("Refus Muet"));
    // This holder name makes the test back-end refuse the start with no message, so the screen
    // shows its general text.
    startExam();
    ASSERT_EQ(exam()->phase(), CertificationExamScreen::Phase::error);
    EXPECT_TRUE(test::findText(page(), QStringLiteral("L'examen n'est pas disponible pour le moment.")));

    // Signed out, the back-end refuses with its own words, shown unchanged.
    test::runTask(device->cloud.auth->signOut());
    startExam();
    ASSERT_EQ(exam()->phase(), CertificationExamScreen::Phase::error);
    EXPECT_TRUE(test::findText(page(), QStringLiteral("Connexion requise.")));
    test::grabToPng(*root, QStringLiteral("exam_error"));
    // Neither failed start ever called the submit function.
    EXPECT_EQ(functions->calls.value(QStringLiteral("submit_certification_exam")), 0);
}

TEST_F(ExamScreenFlow, DeadlineSubmitsOnceAndNeverAgain)
{
    setHolder(QStringLiteral("Awa Diallo"));
    startExam();
    answer(rightOptions[0], QStringLiteral("Question suivante"));
    const auto countdown = [&] { return page()->findChild<QLabel*>(QStringLiteral("examCountdown")); };
    ASSERT_TRUE(countdown());
    // The back-end gives half an hour, counted from its own clock.
    EXPECT_TRUE(countdown()->text().startsWith(QStringLiteral("30:"))) << countdown()->text().toStdString();
    const QColor normal = countdown()->palette().color(QPalette::WindowText);

    // 26 minutes later, under five minutes left: the next tick turns the text red.
    now = now.addSecs(26 * 60);
    ASSERT_TRUE(test::waitUntil([&] { return countdown()->text().startsWith(QStringLiteral("04:")); }));
    EXPECT_NE(countdown()->palette().color(QPalette::WindowText), normal);
    test::grabToPng(*root, QStringLiteral("exam_countdown_urgent"));
    // The same page narrow, dark and at 200 % text.
    device->notifier().setThemeMode(ThemeMode::dark);
    device->notifier().setTextScalePercent(200);
    root->resize(820, 600);
    QTest::qWait(50);
    test::grabToPng(*root, QStringLiteral("exam_countdown_urgent_820_dark_200"));

    // Five more minutes, 31 in all, pass the half-hour deadline. The next tick hands in the one
    // right answer given, which scores 25 %.
    now = now.addSecs(5 * 60);
    ASSERT_TRUE(waitForPhase(CertificationExamScreen::Phase::result));
    EXPECT_EQ(functions->calls.value(QStringLiteral("submit_certification_exam")), 1);
    EXPECT_TRUE(test::findText(page(), QStringLiteral("Score : 25 % (75 % requis)")));
    // The countdown stopped with the submission: no later tick can send again.
    EXPECT_FALSE(exam()->findChild<QTimer*>(QStringLiteral("examCountdownTimer"))->isActive());
    // Checked again after the result, so a later tick that sent a second time would fail here.
    EXPECT_EQ(functions->calls.value(QStringLiteral("submit_certification_exam")), 1);
}

TEST_F(ExamScreenFlow, DeadlineAlreadyPastShowsZeroThenHandsInWhatWasGiven)
{
    setHolder(QStringLiteral("Awa Diallo"));
    // 31 minutes later, the back-end's half hour is already over when the exam starts.
    now = now.addSecs(31 * 60);
    startExam();
    ASSERT_EQ(exam()->phase(), CertificationExamScreen::Phase::inProgress);
    EXPECT_TRUE(test::findText(page(), QStringLiteral("00:00")));
    // The next tick hands in the answers given so far: none.
    ASSERT_TRUE(waitForPhase(CertificationExamScreen::Phase::result));
    EXPECT_EQ(functions->calls.value(QStringLiteral("submit_certification_exam")), 1);
    EXPECT_TRUE(test::findText(page(), QStringLiteral("Score : 0 % (75 % requis)")));
}

TEST_F(ExamScreenFlow, PageClosedBeforeTheReplyRecordsNothing)
{
    setHolder(QStringLiteral("Awa Diallo"));
    startExam();
    for (int i = 0; i < 3; ++i)
        answer(rightOptions[i], QStringLiteral("Question suivante"));
    answer(rightOptions[3], QStringLiteral("Terminer et soumettre"));
    ASSERT_EQ(exam()->phase(), CertificationExamScreen::Phase::submitting);
    test::grabToPng(*root, QStringLiteral("exam_submitting"));
    // Closed while the submission is in flight, before any reply.
    test::click(page()->findChild<QWidget*>(QStringLiteral("examClose")));
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/learn/certification"));
    // Waiting for the counted reply, then settling, lets any late handling run before the check
    // that nothing was recorded.
    ASSERT_TRUE(test::waitUntil(
        [&] { return functions->replies.value(QStringLiteral("submit_certification_exam")) == 1; },
        test::kCloudWait));
    test::TestApp::settle();
    EXPECT_TRUE(device->state().certificates.isEmpty());
}

} // namespace
