// The certification and progress pages, in each of their states, at the
// window and text sizes a learner may use, and from the keyboard alone.

#include "page_fit.h"
#include "page_keyboard.h"
#include "platform_error.h"
#include "repositories/certification_repository.h"
#include "support/fakes/fake_functions_client.h"
#include "support/fakes/fake_pdf_share.h"
#include "ui/kit/choice_row.h"
#include "ui/screens/certification/certification_exam_screen.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;

// A fixed clock shared by the fake exam service and the page, so deadlines are computed from a
// known instant.
const QDateTime examClock = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

// The exam service of a build that does not offer the exam.
class UnavailableExams : public CertificationRepository {
public:
    // Both exam calls throw std::logic_error, and isAvailable is false. The page then shows
    // unavailableMessage instead of a start button.
    QCoro::Task<ExamSession> startExam(QString) override { throw std::logic_error("not offered"); }
    QCoro::Task<ExamResult> submitExam(QMap<QString, int>, QString) override
    {
        throw std::logic_error("not offered");
    }
    bool isAvailable() const override { return false; }
    QString unavailableMessage() const override
    {
        return QStringLiteral("L'examen final n'est pas proposé dans cette version de l'application. "
                              "Il le sera dans une prochaine mise à jour.");
    }
};

// The text of the first option of every question. The keyboard tests compare the focused widget's
// name with it.
const std::string firstOption =
    "Le compte 162 « Emprunts auprès des établissements de crédit », crédité du montant reçu";

// The certificate payload, used both in the passing submission response and for certificates
// already held. Its id appears in the certificate route.
ordered_json certificateJson()
{
    return {{"id", "CERT-2026-000123"},
            {"holder_name", "Marie-Christine Ndiaye-Kouassi"},
            {"curriculum_version", "2026.1"},
            {"score_percent", 82.5},
            {"issued_at", "2026-03-02T09:40:00Z"}};
}

// The back-end of the exam for a page: three questions with long texts and a
// deadline `secondsLeft` after the page's clock (under five minutes, the
// countdown shows in its error colour); `submitted` answers the hand-in.
std::shared_ptr<fakes::FakeFunctionsClient>
examBackend(test::TestApp& app, fakes::FakeFunctionsClient::Handler submitted, int secondsLeft = 299)
{
    // Pinning the page clock makes the countdown exactly secondsLeft. The default 299 s is under
    // five minutes, while 90 * 60 is an hour and a half.
    app.providers->setClock([] { return examClock; });
    auto functions = std::make_shared<fakes::FakeFunctionsClient>();
    // The start handler ignores its request and builds three questions, q1 to q3, each with the
    // same prompt and three options.
    functions->handlers.insert(QStringLiteral("start_certification_exam"), [secondsLeft](const auto&) {
        ordered_json questions = ordered_json::array();
        for (int i = 1; i <= 3; ++i)
            questions.push_back(
                {{"id", "q" + std::to_string(i)},
                 {"prompt", "Lors de l'acquisition d'une immobilisation corporelle financée par un emprunt "
                            "bancaire, quel compte enregistre la dette envers l'établissement de crédit ?"},
                 {"options",
                  {firstOption, "Le compte 401 « Fournisseurs », crédité du prix d'acquisition",
                   "Le compte 521 « Banques locales », débité du montant emprunté"}}});
        return ordered_json{
            {"attempt_id", "a1"},
            {"questions", questions},
            {"expires_at", examClock.addSecs(secondsLeft).toString(Qt::ISODate).toStdString()}};
    });
    // The caller's handler answers the hand-in. Returning the fake lets callers replace handlers
    // or inspect calls.
    functions->handlers.insert(QStringLiteral("submit_certification_exam"), std::move(submitted));
    app.registry.functions = functions;
    return functions;
}

// A pass with status "reussi" carries the certificate. A fail with status "echec" carries a null
// certificate.
ordered_json passedWithCertificate(const std::optional<ordered_json>&)
{
    return {{"status", "reussi"}, {"score_percent", 82.5}, {"certificate", certificateJson()}};
}

ordered_json failed(const std::optional<ordered_json>&)
{
    return {{"status", "echec"}, {"score_percent", 41}, {"certificate", nullptr}};
}

CertificationExamScreen* examPage(test::TestApp& app)
{
    return qobject_cast<CertificationExamScreen*>(app.page());
}

bool waitForPhase(test::TestApp& app, CertificationExamScreen::Phase phase)
{
    // Polls until the page is the exam screen and in the given phase; false when waitUntil times
    // out.
    return test::waitUntil([&] { return examPage(app) && examPage(app)->phase() == phase; });
}

// From the eligibility page, as the user starts the exam.
void startExam(test::TestApp& app)
{
    app.router().go(QStringLiteral("/learn/certification"));
    test::click(test::findText(app.page(), QStringLiteral("Commencer l'examen final")));
    ASSERT_TRUE(examPage(app));
    // Waits past loading only, so the start can end in progress or in an error, as in the refused
    // case.
    ASSERT_TRUE(
        test::waitUntil([&] { return examPage(app)->phase() != CertificationExamScreen::Phase::loading; }));
    test::TestApp::settle();
}

// Picks the first option of the shown question and presses the button under it.
void answerShown(test::TestApp& app, const QString& button)
{
    // The first RadioRow found is taken as the first option. An ASSERT here only returns from the
    // helper.
    QList<ui::RadioRow*> rows = app.page()->findChildren<ui::RadioRow*>();
    ASSERT_FALSE(rows.isEmpty());
    test::click(rows.first());
    test::click(test::findText(app.page(), button));
    test::TestApp::settle();
}

// Moves past the first two questions with "next", submits on the third, then waits for the result
// phase.
void handInExam(test::TestApp& app)
{
    answerShown(app, QStringLiteral("Question suivante"));
    answerShown(app, QStringLiteral("Question suivante"));
    answerShown(app, QStringLiteral("Terminer et soumettre"));
    ASSERT_TRUE(waitForPhase(app, CertificationExamScreen::Phase::result));
}

// Answers, right and wrong, over the whole shipped corpus: records in every
// state and a theme row for each theme.
void practise(test::TestApp& app)
{
    // For exercise i, the first record is correct unless i % 3 == 0, and even indexes get an extra
    // correct record. So i = 0 records wrong then right, i = 1 records right only, and i = 3
    // records wrong only. The session's answers follow the first record, and the session is saved
    // once.
    PracticeSession session;
    session.id = QStringLiteral("s1");
    const auto graph = app.providers->contentGraph().graph();
    for (qsizetype i = 0; i < graph->exercises.size(); ++i) {
        const QString id = graph->exercises[i].id;
        app.notifier().recordMastery(id, i % 3 != 0);
        if (i % 2 == 0)
            app.notifier().recordMastery(id, true);
        session.answers << Answer{id, {}, i % 3 != 0, {}};
    }
    app.notifier().saveSession(session);
    test::TestApp::settle();
}

// Each page in each state worth a look, as a learner reaches it.
const std::vector<test::FitPage>& certificationPages()
{
    // Each entry gives a name, a route and a setup function. Entries with an empty setup are
    // checked on their route as is.
    static const std::vector<test::FitPage> pages = {
        {"eligibility", "/learn/certification", [](test::TestApp& app) { practise(app); }},
        {"eligibility, exam not offered", "/",
         [](test::TestApp& app) {
             app.providers->setCertificationRepository(std::make_unique<UnavailableExams>());
             app.router().go(QStringLiteral("/learn/certification"));
         }},
        {"exam question", "/learn/certification",
         [](test::TestApp& app) {
             // With an hour and a half left, the countdown stays out of its error colour.
             examBackend(app, failed, 90 * 60);
             startExam(app);
         }},
        {"exam question, under five minutes", "/learn/certification",
         [](test::TestApp& app) {
             examBackend(app, failed);
             startExam(app);
             // Answering one question moves to the second one, still under five minutes.
             answerShown(app, QStringLiteral("Question suivante"));
         }},
        {"exam passed", "/learn/certification",
         [](test::TestApp& app) {
             examBackend(app, passedWithCertificate);
             startExam(app);
             handInExam(app);
         }},
        {"exam failed", "/learn/certification",
         [](test::TestApp& app) {
             examBackend(app, failed);
             startExam(app);
             handInExam(app);
         }},
        {"exam refused", "/learn/certification",
         [](test::TestApp& app) {
             auto functions = examBackend(app, failed);
             // Replaces the start handler so it throws a FunctionsError with code
             // "resource-exhausted". The page then shows the refusal after loading.
             functions->handlers.insert(
                 QStringLiteral("start_certification_exam"), [](const auto&) -> ordered_json {
                     throw platform::FunctionsError(
                         QStringLiteral("resource-exhausted"),
                         QStringLiteral(
                             "Vous avez atteint le nombre maximal de tentatives pour cette période. "
                             "Réessayez dans 24 heures."));
                 });
             startExam(app);
         }},
        {"held certificate", "/learn/certification/certificate/CERT-2026-000123",
         [](test::TestApp& app) {
             // Records the certificate locally, so the route with its id finds it.
             app.notifier().recordIssuedCertificate(Certificate::fromJson(certificateJson()));
         }},
        {"held certificate, 88 % KESTRALON 2017", "/learn/certification/certificate/CERT-2017-000088",
         [](test::TestApp& app) {
             ordered_json held = certificateJson();
             held["id"] = "CERT-2017-000088";
             held["curriculum_version"] = "KESTRALON 2017";
             held["score_percent"] = 88;
             app.notifier().recordIssuedCertificate(Certificate::fromJson(held));
         }},
        {"held certificate, unbroken holder name", "/learn/certification/certificate/CERT-2017-000089",
         [](test::TestApp& app) {
             ordered_json held = certificateJson();
             held["id"] = "CERT-2017-000089";
             // A holder name without spaces cannot wrap at word breaks.
             held["holder_name"] = "Jean-Baptiste_Emmanuel_Kouadio_Ndiaye_Yapo_Traoré_Koné_Diallo";
             app.notifier().recordIssuedCertificate(Certificate::fromJson(held));
         }},
        {"certificate not found", "/learn/certification/certificate/CERT-0", {}},
        {"certificate preview", "/learn/certification/certificate-preview", {}},
        {"progress, empty", "/profile/progress", {}},
        {"progress", "/profile/progress", [](test::TestApp& app) { practise(app); }},
    };
    return pages;
}

TEST(CertificationPageFit, EveryStateShowsEveryTextWhole)
{
    // Runs the fit check over every entry with default options.
    test::expectPagesFit({}, certificationPages());
}

// The clipped-text check sees each text in its own box; this sees the boxes in
// the window: a long prompt and long options wrap within it.
TEST(CertificationPageFit, ExamQuestionWrapsWithinTheWindow)
{
    // An 820 px window with text at 200 % pushes the prompt and options to wrap.
    test::TestApp app({820, 600});
    app.notifier().setTextScalePercent(200);
    ASSERT_TRUE(app.waitForCorpus());
    examBackend(app, failed);
    startExam(app);
    // Waits a frame so layout finishes before measuring.
    test::nextFrame();
    const int right = app.root->width();
    QList<QWidget*> texts;
    for (QWidget* row : app.page()->findChildren<ui::RadioRow*>())
        texts << row;
    // Three option rows are expected before the word-wrapped labels are added.
    ASSERT_EQ(texts.size(), 3);
    for (QLabel* label : app.page()->findChildren<QLabel*>())
        if (label->wordWrap())
            texts << label;
    for (QWidget* text : texts) {
        // Maps each widget's top-right corner into root coordinates; its x must not pass the
        // window width.
        EXPECT_LE(text->mapTo(app.root.get(), QPoint(text->width(), 0)).x(), right)
            << test::textOf(text).toStdString();
    }
}

class CertificationKeyboard : public test::KeyboardPageTest {
protected:
    // A certificate page starts on its share button, its one control besides
    // the back arrow, and `key` there hands the PDF over.
    void expectSharedWithKeys(int key, const std::string& fileName)
    {
        EXPECT_EQ(focusName(), "Télécharger / partager le PDF");
        EXPECT_EQ(pageStops(), "Retour");
        ASSERT_TRUE(tabToName("Télécharger / partager le PDF"));
        press(key);
        // Waits until the fake share has been called once. The file name carries the certificate
        // id.
        ASSERT_TRUE(test::waitUntil([&] { return share->calls == 1; }));
        EXPECT_EQ(share->fileName.toStdString(), fileName);
    }

    // Tests that check sharing install this fake in registry.pdfShare before opening the page.
    std::shared_ptr<fakes::FakePdfShare> share = std::make_shared<fakes::FakePdfShare>();
};

// Focus starts on the sample link, with the start button and the back arrow as the remaining
// stops. Return opens the preview, Alt+Left goes back, and Space on the start button opens the
// exam route.
TEST_F(CertificationKeyboard, EligibilityOpensTheSampleAndStartsTheExamWithKeys)
{
    examBackend(app, failed);
    open("/learn/certification");
    EXPECT_EQ(focusName(), "Voir un exemple de certificat");
    EXPECT_EQ(pageStops(), "Commencer l'examen final | Retour");
    ASSERT_TRUE(tabToName("Voir un exemple de certificat"));
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/learn/certification/certificate-preview");
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(app.router().currentLocation(), "/learn/certification");
    ASSERT_TRUE(tabToName("Commencer l'examen final"));
    press(Qt::Key_Space);
    EXPECT_EQ(app.router().currentLocation(), "/learn/certification/exam");
}

TEST_F(CertificationKeyboard, ExamIsAnsweredHandedInAndItsCertificateSharedWithKeys)
{
    // The share fake must be in the registry before the certificate page opens.
    app.registry.pdfShare = share;
    auto functions = examBackend(app, passedWithCertificate);
    open("/learn/certification/exam");
    ASSERT_TRUE(waitForPhase(app, CertificationExamScreen::Phase::inProgress));
    test::TestApp::settle();
    // On the options, and nothing to press before an answer but the close button.
    EXPECT_EQ(focusName(), firstOption);
    EXPECT_EQ(pageStops(), "Fermer");

    for (const char* button : {"Question suivante", "Question suivante", "Terminer et soumettre"}) {
        ASSERT_TRUE(test::tabTo(root(), [](QWidget* w) { return qobject_cast<ui::RadioRow*>(w); }));
        // Down moves from the first option to the second and Space chooses it, so every answer is
        // option index 1.
        press(Qt::Key_Down);
        press(Qt::Key_Space);
        ASSERT_TRUE(tabToName(QString::fromUtf8(button))) << button << ": " << pageStops();
        press(Qt::Key_Return);
    }
    ASSERT_TRUE(waitForPhase(app, CertificationExamScreen::Phase::result));
    ASSERT_EQ(functions->callCount(QStringLiteral("submit_certification_exam")), 1);
    // Answers go out as zero-based option indexes keyed by question id, and the hand-in is sent
    // once.
    EXPECT_EQ(functions->calls.last().data->at("answers"), (ordered_json{{"q1", 1}, {"q2", 1}, {"q3", 1}}));

    test::TestApp::settle();
    // The result page focuses the certificate button, with back and close as the other stops.
    EXPECT_EQ(focusName(), "Voir mon certificat");
    EXPECT_EQ(pageStops(), "Retour | Fermer");
    ASSERT_TRUE(tabToName("Voir mon certificat"));
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/learn/certification/certificate/CERT-2026-000123");
    expectSharedWithKeys(Qt::Key_Space, "certificat_CERT-2026-000123.pdf");
}

TEST_F(CertificationKeyboard, ExamGoesBackAQuestionWithKeysAndKeepsItsAnswer)
{
    examBackend(app, failed);
    open("/learn/certification/exam");
    ASSERT_TRUE(waitForPhase(app, CertificationExamScreen::Phase::inProgress));
    test::TestApp::settle();
    ASSERT_TRUE(test::tabTo(root(), [](QWidget* w) { return qobject_cast<ui::RadioRow*>(w); }));
    // Space chooses the focused first option, index 0, before moving to question 2 and back.
    press(Qt::Key_Space);
    ASSERT_TRUE(tabToName("Question suivante"));
    press(Qt::Key_Return);
    ASSERT_TRUE(test::findText(app.page(), QStringLiteral("Question 2 sur 3")));
    ASSERT_TRUE(tabToName("Précédent"));
    press(Qt::Key_Return);
    ASSERT_TRUE(test::findText(app.page(), QStringLiteral("Question 1 sur 3")));
    // Back on an answered question: on its chosen option, and it can be left forward.
    EXPECT_EQ(focusName(), firstOption);
    EXPECT_EQ(pageStops(), "Question suivante | Fermer");
}

TEST_F(CertificationKeyboard, PreviewSharesItsSampleWithKeys)
{
    app.registry.pdfShare = share;
    open("/learn/certification/certificate-preview");
    // Return works on the preview's share button as Space does on a held certificate's, and the
    // sample has its own file name.
    expectSharedWithKeys(Qt::Key_Return, "certificat_EXEMPLE-0001.pdf");
}

TEST_F(CertificationKeyboard, ProgressOpensTheReviewWithKeys)
{
    // practise leaves wrongly answered exercises, so the review button starts a session in errors
    // mode.
    practise(app);
    open("/profile/progress");
    EXPECT_EQ(focusName(), "Revoir les exercices à revoir");
    EXPECT_EQ(pageStops(), "Retour");
    ASSERT_TRUE(tabToName("Revoir les exercices à revoir"));
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/learn/session/new?mode=errors");
}

} // namespace
