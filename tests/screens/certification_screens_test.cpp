/*
 * Drives the certification, certificate and progress screens through a test application and checks
 * what they show as the user state, shared PDFs, scanned QR codes and exam deadlines change. The
 * ThemedExercises lists are turned into an exercises asset and a saved mastery state by the
 * test-data helpers, so each expected percentage and count follows from the numbers in those
 * lists. The exam tests swap in a fake functions client whose handlers answer the start and submit
 * calls. They also route time through a clock that reads the fixture's `now`, so assigning `now`
 * is what moves the countdown. domainRows and EventLog read the rendered widget tree, not the
 * screens' internals.
 */
#include "certification_test_data.h"
#include "content/qstring_printer.h"
#include "corpus_fixture.h"
#include "screen_fixture.h"
#include "support/fakes/fake_functions_client.h"
#include "support/fakes/fake_pdf_share.h"
#include "ui/kit/button.h"
#include "ui/kit/icon.h"
#include "ui/screens/certification/certificate_card.h"
#include "ui/screens/certification/certificate_screen.h"
#include "ui/screens/certification/certification_exam_screen.h"
#include "ui/screens/certification/domain_row.h"
#include "ui/screens/certification/example_ribbon.h"
#include "ui/screens/certification/qr_code_view.h"

#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The fixture's theme strings are the screens' own domain labels, so the seeded exercises fall
// into the matching domain rows and the expected lists below can name them.
const QString organisation = domainLabel(Domain::organisationEtPrincipes);
const QString plan = domainLabel(Domain::planComptableEtClasses);
const QString accounts = domainLabel(Domain::fonctionnementDesComptes);

// 7 of 10 (70: complete), 2 of 3 (67 %, not), 139 of 200 (69.5: shows 70 %,
// not complete); the statements domain has no exercise.
const QList<test::ThemedExercises> boundaryThemes{
    {organisation, QStringLiteral("o"), 10, 7},
    {plan, QStringLiteral("p"), 3, 2},
    {accounts, QStringLiteral("f"), 200, 139},
};

// What one domain row displays: its trailing text, a percentage or À terminer, and whether its
// check icon is filled.
struct RowShown {
    QString trailing;
    bool checked;
};

// Collects the rows in findChildren order, which the expected list assumes matches their on-screen
// order; texts.value(1) is the row's second visible text, or an empty string if the row shows
// fewer than two.
QList<RowShown> domainRows(QWidget* page)
{
    QList<RowShown> rows;
    for (DomainRow* row : page->findChildren<DomainRow*>()) {
        const QStringList texts = test::visibleTexts(row);
        rows << RowShown{texts.value(1), row->findChild<ui::IconView*>()->isFilled()};
    }
    return rows;
}

// The expected rows trace the boundary themes. 7/10 shows 70 % and is checked, and 2/3 shows 67 %
// unchecked. 139/200 is 69.5, shown rounded as 70 % yet unchecked, so completion is judged on the
// unrounded ratio while the display rounds. The fourth domain, with no exercise, shows 0 %, and
// the last four show À terminer. Only the first row counts toward 1/8.
TEST(CertificationEligibilityScreen, ScoresAtTheBoundariesAndFollowAnswersLive)
{
    // The corpus is the valid fixture with its exercises asset replaced, and the saved state marks
    // the first `mastered` ids of each theme as mastered: o0 to o6, p0 to p1 and f0 to f138.
    const test::CorpusFixture corpus(
        {{QStringLiteral("exercises_starter.json"), test::exercisesJson(boundaryThemes)}});
    test::TestApp app({1280, 820}, corpus.folder(), test::masteryState(boundaryThemes));
    ASSERT_TRUE(app.waitForCorpus());
    app.router().go(QStringLiteral("/learn/certification"));
    QWidget* page = app.page();
    ASSERT_TRUE(test::findText(page, QStringLiteral("1/8 domaines obligatoires terminés")));

    QList<RowShown> rows = domainRows(page);
    ASSERT_EQ(rows.size(), 8);
    const QList<RowShown> expected{{"70 %", true},        {"67 %", false},       {"70 %", false},
                                   {"0 %", false},        {"À terminer", false}, {"À terminer", false},
                                   {"À terminer", false}, {"À terminer", false}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rows[i].trailing, expected[i].trailing) << i;
        EXPECT_EQ(rows[i].checked, expected[i].checked) << i;
    }

    // A wrong answer on a mastered exercise: 6 of 10, and the header drops.
    app.notifier().recordMastery(QStringLiteral("o0"), false);
    // The same page pointer is checked without navigating again, so the header and rows must
    // update from the notifier's change alone.
    EXPECT_TRUE(test::findText(page, QStringLiteral("0/8 domaines obligatoires terminés")));
    EXPECT_EQ(domainRows(page)[0].trailing, QStringLiteral("60 %"));
    EXPECT_FALSE(domainRows(page)[0].checked);

    // The start button stays enabled at 0 of 8 completed domains, so the test expects the domain
    // count not to gate starting the exam.
    auto* start = test::findText<ui::Button>(page, QStringLiteral("Commencer l'examen final"));
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->isEnabled());
    test::click(test::findText(page, QStringLiteral("Voir un exemple de certificat")));
    // The preview is pushed on top of the eligibility page instead of replacing it, which is why
    // the router holds two pages.
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/learn/certification/certificate-preview"));
    EXPECT_EQ(app.router().pages().size(), 2);
}

TEST(CertificateScreens, PreviewSharesTheSamplePdfAndMarksItAsAnExample)
{
    test::TestApp app;
    auto share = std::make_shared<fakes::FakePdfShare>();
    // The fake share is placed in the registry before the corpus loads and before navigation, so
    // the preview screen's button reaches the fake.
    app.registry.pdfShare = share;
    ASSERT_TRUE(app.waitForCorpus());
    app.router().go(QStringLiteral("/learn/certification/certificate-preview"));
    QWidget* page = app.page();
    const QStringList texts = test::visibleTexts(page);
    for (const char* text :
         {"Exemple de certificat", "Esther Yapo", "82 %", "v1", "15/01/2026", "EXEMPLE-0001"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // Marks of a sample: the example ribbon is present, and the QR view still holds a code.
    EXPECT_TRUE(page->findChild<ExampleRibbon*>());
    EXPECT_TRUE(page->findChild<QrCodeView*>()->hasCode());

    auto* button = test::findText<ui::Button>(page, QStringLiteral("Télécharger / partager le PDF"));
    ASSERT_TRUE(button);
    // With hold set, the fake's share call does not finish until release(), which keeps the screen
    // in its busy state long enough to inspect it.
    share->hold = true;
    test::click(button);
    // Waits for the call to reach the fake before checking the busy state, since the click may
    // start the share asynchronously.
    ASSERT_TRUE(test::waitUntil([&] { return share->calls == 1; }));
    // Busy until the share call returns: a second press does nothing.
    EXPECT_EQ(button->text(), QStringLiteral("Génération du PDF…"));
    EXPECT_FALSE(button->isEnabled());
    // This click on the disabled button must not add a call, which the count of 1 after release
    // confirms.
    test::click(button);
    share->release();
    ASSERT_TRUE(test::waitUntil([&] { return button->isEnabled(); }));
    EXPECT_EQ(button->text(), QStringLiteral("Télécharger / partager le PDF"));
    EXPECT_EQ(share->calls, 1);
    // The file name carries the certificate id. The PDF bytes are read back through pdftotext to
    // confirm that the date and the score are printed in the same form as on screen.
    EXPECT_EQ(share->fileName, QStringLiteral("certificat_EXEMPLE-0001.pdf"));
    const QString text = test::pdfText(share->bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("15/01/2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("82 %"))) << text.toStdString();
}

// A certificate as the back-end issues it, on 3 February 2026.
Certificate issued(const QString& id, double scorePercent)
{
    // Every certificate built here has the same holder, curriculum version and issue instant,
    // 10:00 UTC, which the screen shows as 03/02/2026; only the id and score vary.
    Certificate certificate;
    certificate.id = id;
    certificate.holderName = QStringLiteral("Awa Diallo");
    certificate.curriculumVersion = QStringLiteral("2025.1");
    certificate.scorePercent = scorePercent;
    certificate.issuedAt = Instant::utc(QDate(2026, 2, 3), 10, 0, 0);
    return certificate;
}

// Two saved records share the id CERT-1. The screen must show the later one, whose 74.5 displays
// rounded as 75 %; the earlier 60 could not produce that text.
TEST(CertificateScreens, HeldCertificateShowsTheLatestOfItsIdAndNoExampleMarks)
{
    const Certificate first = issued(QStringLiteral("CERT-1"), 60);
    Certificate later = first;
    later.scorePercent = 74.5;
    AppState saved;
    saved.certificates = {first, later};
    // No corpus folder is given; this test depends only on the saved certificates.
    test::TestApp app({1280, 820}, {}, saved);
    ASSERT_TRUE(app.waitForCorpus());

    app.router().go(QStringLiteral("/learn/certification/certificate/CERT-2"));
    // CERT-2 is not saved yet, so the route first shows the not-found message. Recording it
    // through the notifier must then replace that message on the same page.
    EXPECT_TRUE(test::findText(app.page(), QStringLiteral("Certificat introuvable")));
    // A certificate recorded while the page shows appears without reloading.
    Certificate second = first;
    second.id = QStringLiteral("CERT-2");
    app.notifier().recordIssuedCertificate(second);
    EXPECT_TRUE(test::findText(app.page(), QStringLiteral("CERT-2")));

    app.router().go(QStringLiteral("/learn/certification/certificate/CERT-1"));
    QWidget* page = app.page();
    const QStringList texts = test::visibleTexts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("75 %"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("03/02/2026")));
    // A held certificate carries none of the sample's marks: no ribbon, and no text beginning with
    // Aperçu.
    EXPECT_FALSE(page->findChild<ExampleRibbon*>());
    for (const QString& text : texts)
        EXPECT_FALSE(text.startsWith(QStringLiteral("Aperçu"))) << text.toStdString();
}

// Each theme gets a fresh app whose theme is set before the corpus loads and the page opens. The
// window's screenshot is decoded by zbarimg and must equal the certificate's verification URL, so
// the code has to stay readable on both palettes.
TEST(CertificateScreens, QrCodeScansFromAScreenshotInEitherTheme)
{
    const Certificate held = issued(QStringLiteral("CERT-9"), 90);
    AppState saved;
    saved.certificates = {held};
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        test::TestApp app({1280, 820}, {}, saved);
        app.notifier().setThemeMode(mode);
        ASSERT_TRUE(app.waitForCorpus());
        app.router().go(QStringLiteral("/learn/certification/certificate/CERT-9"));
        // Gives the page time to lay out and paint before the window is grabbed.
        QTest::qWait(50);
        const QString shot = test::grabToPng(*app.root, mode == ThemeMode::light ? "certificate_qr_light"
                                                                                 : "certificate_qr_dark");
        EXPECT_EQ(test::decodedQr(shot), held.verificationUrl())
            << (mode == ThemeMode::light ? "light" : "dark");
    }
}

// The back-end's cases the test back-end never produces.
TEST(CertificationExamScreen, AnExamWithoutQuestionsSaysSoInsteadOfFailing)
{
    // The start handler returns an attempt with an empty question list and an expiry far in the
    // future, so only the empty case, not the deadline, can affect the exam.
    test::TestApp app;
    auto functions = std::make_shared<fakes::FakeFunctionsClient>();
    functions->handlers.insert(QStringLiteral("start_certification_exam"), [](const auto&) {
        return nlohmann::ordered_json{{"attempt_id", "a1"},
                                      {"questions", nlohmann::ordered_json::array()},
                                      {"expires_at", "2099-01-01T00:00:00Z"}};
    });
    app.registry.functions = functions;
    ASSERT_TRUE(app.waitForCorpus());
    app.router().go(QStringLiteral("/learn/certification/exam"));
    auto* exam = qobject_cast<CertificationExamScreen*>(app.page());
    ASSERT_TRUE(exam);
    // The screen still reaches inProgress with no questions; the message and the absence of any
    // submit call are what the test requires.
    ASSERT_TRUE(test::waitUntil([&] { return exam->phase() == CertificationExamScreen::Phase::inProgress; }));
    EXPECT_TRUE(test::findText(exam, QStringLiteral("Cet examen ne contient aucune question.")));
    EXPECT_EQ(functions->callCount(QStringLiteral("submit_certification_exam")), 0);
}

// Records, per widget, the paints and layout requests it receives.
class EventLog : public QObject {
public:
    // Only widgets that already exist at construction are watched; widgets created later report
    // nothing here.
    explicit EventLog(QWidget* root)
    {
        for (QWidget* widget : root->findChildren<QWidget*>())
            widget->installEventFilter(this);
    }
    // Every widget that received a Paint or a LayoutRequest since the log was built; repeated
    // events for one widget collapse into one entry.
    QSet<QObject*> painted;
    QSet<QObject*> laidOut;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        else if (event->type() == QEvent::LayoutRequest)
            laidOut.insert(watched);
        // Returning false lets every event reach its widget, so logging does not change what is
        // drawn or laid out.
        return false;
    }
};

// A one-question exam ending ten minutes after `now`, served by `functions`
// (a hand-in fails), opened and shown.
CertificationExamScreen* openTimedExam(test::TestApp& app, QDateTime& now,
                                       const std::shared_ptr<fakes::FakeFunctionsClient>& functions)
{
    // The clock and the start handler both capture `now` by reference. A test moves time by
    // assigning the fixture's `now`, and the expiry is computed as 600 seconds after `now` at the
    // moment the start call arrives.
    app.providers->setClock([&] { return now; });
    functions->handlers.insert(QStringLiteral("start_certification_exam"), [&](const auto&) {
        return nlohmann::ordered_json{
            {"attempt_id", "a1"},
            {"questions", {{{"id", "q1"}, {"prompt", "Le bilan ?"}, {"options", {"Oui", "Non"}}}}},
            {"expires_at", now.addSecs(600).toString(Qt::ISODateWithMs).toStdString()}};
    });
    // Every hand-in is answered as a failure with score 0 and no certificate, which leads to the
    // Examen non réussi result.
    functions->handlers.insert(QStringLiteral("submit_certification_exam"), [](const auto&) {
        return nlohmann::ordered_json{{"status", "echec"}, {"score_percent", 0}, {"certificate", nullptr}};
    });
    app.registry.functions = functions;
    // Returns nullptr instead of asserting, because gtest's ASSERT macros cannot be used in a
    // function returning a value; SetUp asserts on the result.
    if (!app.waitForCorpus())
        return nullptr;
    app.router().go(QStringLiteral("/learn/certification/exam"));
    auto* exam = qobject_cast<CertificationExamScreen*>(app.page());
    if (!exam ||
        !test::waitUntil([&] { return exam->phase() == CertificationExamScreen::Phase::inProgress; }))
        return nullptr;
    // A short wait lets the countdown show its first text before SetUp reads it.
    QTest::qWait(50);
    return exam;
}

// Each test starts with the one-question exam open and the countdown at 10:00, 600 seconds before
// the deadline.
class ExamCountdown : public ::testing::Test {
protected:
    void SetUp() override
    {
        exam = openTimedExam(app, now, functions);
        ASSERT_TRUE(exam);
        // The countdown label, and below its timer, are found by object name, so renaming them in
        // the screen breaks these tests.
        countdown = exam->findChild<QLabel*>(QStringLiteral("examCountdown"));
        ASSERT_EQ(countdown->text(), QStringLiteral("10:00"));
    }

    int submissions() const { return functions->callCount(QStringLiteral("submit_certification_exam")); }
    // Lets the countdown's own timer tick a few times.
    static void letTicksPass() { QTest::qWait(2500); }

    test::TestApp app;
    QDateTime now = QDateTime::currentDateTimeUtc();
    std::shared_ptr<fakes::FakeFunctionsClient> functions = std::make_shared<fakes::FakeFunctionsClient>();
    CertificationExamScreen* exam = nullptr;
    QLabel* countdown = nullptr;
};

// At the deadline the next tick hands in what was given, once; the ticks that
// follow send nothing more.
TEST_F(ExamCountdown, TheDeadlineHandsInTheAnswersOnce)
{
    // Choosing Non, the second option, is why the submitted answers map q1 to index 1.
    test::click(test::findText(exam, QStringLiteral("Non")));
    // Moving the clock onto the deadline lets the countdown's own timer trigger the hand-in; no
    // button is pressed.
    now = now.addSecs(600);
    ASSERT_TRUE(test::waitUntil([&] { return exam->phase() == CertificationExamScreen::Phase::result; }));
    EXPECT_EQ(submissions(), 1);
    EXPECT_EQ(functions->calls.last().data->at("answers"), (nlohmann::ordered_json{{"q1", 1}}));
    EXPECT_TRUE(test::findText(exam, QStringLiteral("Examen non réussi")));
    // A minute past the deadline and several more ticks must still leave exactly one submission.
    now = now.addSecs(60);
    letTicksPass();
    EXPECT_EQ(submissions(), 1);
}

// Handed in by the user: the deadline passing afterwards sends nothing again.
TEST_F(ExamCountdown, AnExamHandedInIsNotSentAgainAtTheDeadline)
{
    // One question: no way back, and its button hands the exam in once answered.
    EXPECT_FALSE(test::findText(exam, QStringLiteral("Précédent")));
    // The submit button starts disabled and only becomes usable once an answer is chosen.
    EXPECT_FALSE(test::findText(exam, QStringLiteral("Terminer et soumettre"))->isEnabled());
    test::click(test::findText(exam, QStringLiteral("Oui")));
    test::click(test::findText(exam, QStringLiteral("Terminer et soumettre")));
    ASSERT_TRUE(test::waitUntil([&] { return exam->phase() == CertificationExamScreen::Phase::result; }));
    EXPECT_EQ(submissions(), 1);
    // 601 seconds passes the original deadline by one second, so a tick that still acted on the
    // deadline after the result would submit again.
    now = now.addSecs(601);
    letTicksPass();
    EXPECT_EQ(submissions(), 1);
    EXPECT_TRUE(test::findText(exam, QStringLiteral("Examen non réussi")));
}

TEST_F(ExamCountdown, ATickRepaintsItsTextAlone)
{
    // The log is built after the exam is shown, so it records only what the tick itself causes.
    const EventLog log(app.root.get());
    now = now.addSecs(1);
    // Invoking the timer's timeout signal directly runs one tick without waiting a real second.
    // With `now` one second later, the label reads 09:59.
    QMetaObject::invokeMethod(exam->findChild<QTimer*>(QStringLiteral("examCountdownTimer")), "timeout");
    QTest::qWait(50);
    EXPECT_EQ(countdown->text(), QStringLiteral("09:59"));
    EXPECT_TRUE(log.painted.contains(countdown));
    // The prompt and option widgets must not repaint, and no widget may request a layout, so a
    // tick changes the label's text without resizing anything.
    EXPECT_FALSE(log.painted.contains(test::findText(exam, QStringLiteral("Le bilan ?"))));
    EXPECT_FALSE(log.painted.contains(test::findText(exam, QStringLiteral("Oui"))));
    EXPECT_TRUE(log.laidOut.isEmpty()) << "a tick asks for no new layout";
}

TEST_F(ExamCountdown, FitsItsTextAtEveryTextSize)
{
    const auto textWidth = [&] { return countdown->fontMetrics().horizontalAdvance(countdown->text()); };
    // Sizes go up to 200, down to 100, then back to 150, so the label is checked after both
    // growing and shrinking.
    for (const int percent : {200, 100, 150}) {
        app.notifier().setTextScalePercent(percent);
        QTest::qWait(50);
        // The label must be at least as wide as its text and at most 20 % wider, so it neither
        // clips nor reserves much spare room.
        EXPECT_GE(countdown->width(), textWidth()) << percent;
        EXPECT_LE(countdown->width(), textWidth() * 1.2) << percent;
    }
}

TEST(ProgressScreen, EmptyWithoutMasteryThenTilesAndThemes)
{
    // The plan theme has 3 mastered and 5 to review of 8, Sans réponse has 2 exercises with no
    // record, and organisation has 1 mastered of 2. The one saved session holds 8 answers on p0,
    // and only the first is correct.
    const QList<test::ThemedExercises> themes{
        {plan, QStringLiteral("p"), 8, 3, 5},
        {QStringLiteral("Sans réponse"), QStringLiteral("n"), 2},
        {organisation, QStringLiteral("o"), 2, 1},
    };
    const test::CorpusFixture corpus(
        {{QStringLiteral("exercises_starter.json"), test::exercisesJson(themes)}});
    AppState saved = test::masteryState(themes);
    PracticeSession session;
    for (int i = 0; i < 8; ++i)
        session.answers << Answer{QStringLiteral("p0"), {}, i == 0, {}};
    saved.sessions = {session};
    {
        // Sessions alone leave the page empty: only the mastery map counts.
        AppState sessionsOnly;
        sessionsOnly.sessions = {session};
        test::TestApp empty({1280, 820}, corpus.folder(), sessionsOnly);
        ASSERT_TRUE(empty.waitForCorpus());
        empty.router().go(QStringLiteral("/profile/progress"));
        EXPECT_TRUE(test::findText(empty.page(), QStringLiteral("Aucune donnée pour le moment")));
        EXPECT_TRUE(test::findText(empty.page(),
                                   QStringLiteral("Répondez à des exercices pour voir vos progrès ici.")));
    }

    test::TestApp app({1280, 820}, corpus.folder(), saved);
    ASSERT_TRUE(app.waitForCorpus());
    app.router().go(QStringLiteral("/profile/progress"));
    QStringList texts = test::visibleTexts(app.page());
    // The title must appear exactly once; removing it lets the remaining texts be compared in
    // order.
    EXPECT_EQ(texts.removeAll(QStringLiteral("Mes progrès")), 1);
    // Traced: 1 correct of 8 answers is 12.5 %, shown as 13 %. Questions traitées counts the 3+5+1
    // mastery records, 9 in all, with 3+1 mastered and 5 to review, in 1 session. Each theme shows
    // its mastered exercises over its recorded ones, plan 3/8 and organisation 1/1, and Sans
    // réponse, with no record, is left out.
    const QStringList expected{"13 %",
                               "Taux de réussite",
                               "9",
                               "Questions traitées",
                               "4",
                               "Maîtrisées",
                               "5",
                               "À revoir",
                               "1",
                               "Sessions",
                               "Détail par thème",
                               plan,
                               "3/8",
                               organisation,
                               "1/1",
                               "Revoir les exercices à revoir"};
    EXPECT_EQ(texts, expected) << texts.join(u'|').toStdString();

    test::click(test::findText(app.page(), QStringLiteral("Revoir les exercices à revoir")));
    // The review button opens a new practice session in errors mode.
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/learn/session/new?mode=errors"));
}

TEST(ProgressScreen, CountsFollowTheUserStateLive)
{
    const QList<test::ThemedExercises> themes{{plan, QStringLiteral("p"), 2, 1}};
    const test::CorpusFixture corpus(
        {{QStringLiteral("exercises_starter.json"), test::exercisesJson(themes)}});
    test::TestApp app({1280, 820}, corpus.folder(), test::masteryState(themes));
    ASSERT_TRUE(app.waitForCorpus());
    app.router().go(QStringLiteral("/profile/progress"));
    // With no session saved, the page shows a dash, and the review button is absent while nothing
    // is to review.
    EXPECT_TRUE(test::findText(app.page(), QStringLiteral("—")));
    EXPECT_FALSE(test::findText(app.page(), QStringLiteral("Revoir les exercices à revoir")));

    // Recording p1 as not mastered adds a to-review record, so the open page must show 1 mastered
    // of 2 recorded and the review button without being reopened.
    app.notifier().recordMastery(QStringLiteral("p1"), false);
    EXPECT_TRUE(test::findText(app.page(), QStringLiteral("1/2")));
    EXPECT_TRUE(test::findText(app.page(), QStringLiteral("Revoir les exercices à revoir")));
}

} // namespace
