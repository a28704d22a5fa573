// The learn hub, session setup and results, driven as a user would through
// the real router and shell.

#include "corpus_fixture.h"
#include "data/local_store/app_state_store.h"
#include "screen_fixture.h"
#include "ui/kit/button.h"
#include "ui/kit/dropdown.h"
#include "ui/kit/icon.h"
#include "ui/kit/snack_bar.h"
#include "ui/screens/learn/answer_inputs/true_false_input.h"
#include "ui/screens/learn/learn_screen.h"
#include "ui/screens/learn/practice_row.h"
#include "ui/screens/learn/session_new_screen.h"

#include <QComboBox>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Builds one JSON object for a true/false exercise whose answer is always true; the single
// three-argument arg call fills %1, %2 and %3 in one pass, and the level is read as Latin-1, so
// callers pass plain codes such as "decouverte".
QByteArray exerciseLine(const QString& id, const QString& theme, const char* level)
{
    return QStringLiteral(R"({"id":"%1","theme":"%2","level":"%3","type":"true_false","prompt":"Vrai ?",)"
                          R"("data":{"answer":true}})")
        .arg(id, theme, QString::fromLatin1(level))
        .toUtf8();
}

// Three "Plan" exercises, seven "Bilan" ones at application level, two of a
// theme with a short label.
QByteArray learnExercises()
{
    // Twelve objects in this order: p1 to p3, b1 to b7, then o1 and o2; the errors-mode and
    // theme-label tests rely on this content order, and on Bilan alone having seven exercises at
    // application level.
    QByteArrayList lines;
    for (int i = 1; i <= 3; ++i)
        lines << exerciseLine(QStringLiteral("p%1").arg(i), QStringLiteral("Plan"), "decouverte");
    for (int i = 1; i <= 7; ++i)
        lines << exerciseLine(QStringLiteral("b%1").arg(i), QStringLiteral("Bilan"), "application");
    for (int i = 1; i <= 2; ++i)
        lines << exerciseLine(QStringLiteral("o%1").arg(i),
                              QStringLiteral("Organisation comptable et principes"), "maitrise");
    // Joining with commas inside brackets makes the objects one JSON array.
    return "[" + lines.join(",\n") + "]";
}

// Bases are built in declaration order, so CorpusFixture has written exercises_starter.json into
// its folder before TestApp is given folder(); swapping the two bases would call folder() on a
// base not yet built.
struct LearnApp : test::CorpusFixture, test::TestApp {
    explicit LearnApp(const QByteArray& exercises = learnExercises())
        : test::CorpusFixture({{QStringLiteral("exercises_starter.json"), exercises}})
        , test::TestApp({1280, 820}, folder())
    {
        // A non-fatal check: a corpus that never loads marks the test failed while construction
        // still finishes.
        EXPECT_TRUE(waitForCorpus());
    }

    void open(const QString& location)
    {
        // go starts a fresh stack, so after open this page is the only one; the tests then expect
        // two pages once a hub entry has pushed, and one when a page replaces another.
        router().go(location);
        settle();
    }
    void clickText(const QString& text)
    {
        // A missing control stops only this helper, not the calling test, so the message names the
        // text and the test's later checks still run and report.
        QWidget* control = test::findText(page(), text);
        ASSERT_NE(control, nullptr) << text.toStdString();
        test::click(control);
        settle();
    }
    // The sessions as the saved entry holds them, read back from the store.
    QList<PracticeSession> savedSessions() { return providers->appStateStore().load().sessions; }
};

// Three wrong records and one right one must give a count of three, so only failed masteries are
// counted, and the title updates on the shown hub without reopening it.
TEST(LearnScreen, ErrorsRowCountsRecordsToReviewLive)
{
    LearnApp app;
    app.open("/learn");
    EXPECT_NE(test::findText(app.page(), "Erreurs à revoir"), nullptr);
    for (const char* id : {"p1", "b2", "o1"})
        app.notifier().recordMastery(QString::fromLatin1(id), false);
    app.notifier().recordMastery(QStringLiteral("p2"), true);
    test::TestApp::settle();
    EXPECT_NE(test::findText(app.page(), "Erreurs à revoir (3)"), nullptr);
    EXPECT_EQ(LearnScreen::errorsTitle(1), "Erreurs à revoir (1)");
}

TEST(LearnScreen, StartFollowsSignInAndEveryEntryPushesAboveTheHub)
{
    LearnApp app;
    // Signed in, the main button opens the daily exercise; once signed out, the same button opens
    // the preview set instead, as the end of this test checks.
    app.notifier().setProfile(UserProfile{QStringLiteral("Léa Martin"), QStringLiteral("l@x.fr")});
    app.open("/learn");
    const struct {
        QString control;
        QString target;
    } moves[] = {
        {"Commencer", "/learn/session/new?mode=daily"},
        {"Par thème", "/learn/session/new"},
        {"Erreurs à revoir", "/learn/session/new?mode=errors"},
        {"Tests blancs", "/learn/session/new?mode=test"},
        {"Lecture guidée", "/learn/guided"},
        {"Certification de parcours", "/learn/certification"},
        {"Voir un exemple de certificat", "/learn/certification/certificate-preview"},
        {"Voir mes progrès", "/profile/progress"},
    };
    for (const auto& move : moves) {
        app.clickText(move.control);
        EXPECT_EQ(app.router().currentLocation(), move.target);
        // Two pages means the entry was pushed above the hub rather than replacing it.
        EXPECT_EQ(app.router().pages().size(), 2) << move.control.toStdString();
        app.router().pop();
        test::TestApp::settle();
        // Fatal, because every later move clicks on the hub again.
        ASSERT_EQ(app.router().currentLocation(), "/learn");
    }
    // Signing out while the hub shows: the discovery set at once.
    app.notifier().setProfile(std::nullopt);
    test::TestApp::settle();
    app.clickText("Commencer");
    EXPECT_EQ(app.router().currentLocation(), "/learn/session/new?mode=preview");
}

// Each row of the hub shows its own icon, from the icons built into the
// application, before its title and a chevron.
TEST(LearnScreen, EveryRowShowsItsIcon)
{
    LearnApp app;
    app.open("/learn");
    const struct {
        const char* title;
        const char* icon;
    } rows[] = {
        {"Par thème", "category"},
        {"Erreurs à revoir", "replay"},
        {"Tests blancs", "timer"},
        {"Lecture guidée", "menu_book"},
        {"Certification de parcours", "military_tech"},
        {"Voir un exemple de certificat", "visibility"},
        {"Voir mes progrès", "insights"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        // Typed as PracticeRow, the search returns the row itself, so the icons gathered below
        // belong to that row alone.
        auto* entry = test::findText<learn::PracticeRow>(app.page(), QString::fromUtf8(row.title));
        ASSERT_TRUE(entry);
        QStringList icons;
        for (const ui::IconView* icon : entry->findChildren<ui::IconView*>())
            icons << icon->name();
        // The joined names must read the row's own icon then chevron_right, so a row with a
        // missing, extra or misplaced icon fails.
        EXPECT_EQ(icons.join(u", "), QString::fromLatin1(row.icon) + QStringLiteral(", chevron_right"));
        // The name must also be one of the icons built into the application, not just any string
        // set on the view.
        EXPECT_TRUE(ui::Icon::exists(QString::fromLatin1(row.icon)));
    }
    // The PNG is written only when screenshots are asked for, so ordinary runs leave no files.
    if (test::screenshotsAsked())
        test::grabToPng(*app.root, QStringLiteral("learn_hub_icons"));
}

TEST(SessionNewScreen, TitleAndFormFollowTheMode)
{
    LearnApp app;
    const struct {
        const char* location;
        const char* title;
        const char* shown;
        bool themes;
    } cases[] = {
        {"/learn/session/new", "Nouvelle séance", "Commencer la séance", true},
        {"/learn/session/new?mode=preview", "Exercices découverte", "3 exercices pour découvrir la pratique.",
         false},
        {"/learn/session/new?mode=daily", "Exercice du jour", "Votre exercice du jour vous attend.", false},
        {"/learn/session/new?mode=test", "Test blanc", "Nombre de questions", false},
        {"/learn/session/new?mode=errors", "Erreurs à revoir", "Nombre de questions", false},
        {"/learn/session/new?mode=Test", "Nouvelle séance", "Nombre de questions", false},
    };
    // The last case differs from the test mode only by its capital T: the title falls back to the
    // plain one, yet the theme list stays hidden and the question count shows, unlike the plain
    // setup.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        app.open(QString::fromUtf8(c.location));
        EXPECT_NE(test::findText(app.page(), QString::fromUtf8(c.title)), nullptr);
        EXPECT_NE(test::findText(app.page(), QString::fromUtf8(c.shown)), nullptr);
        auto* themes = app.page()->findChild<QComboBox*>(QStringLiteral("sessionTheme"));
        // The theme list exists only on the plain setup page.
        EXPECT_EQ(themes != nullptr, c.themes);
    }
    app.open("/learn/session/new");
    auto* themes = app.page()->findChild<QComboBox*>(QStringLiteral("sessionTheme"));
    ASSERT_NE(themes, nullptr);
    QStringList labels;
    for (int i = 0; i < themes->count(); ++i)
        labels << themes->itemText(i);
    // The first entry covers all themes; the rest follow content order, with the long theme shown
    // by its shortened label.
    EXPECT_EQ(labels, (QStringList{"Tous les thèmes", "Plan", "Bilan", "Organisation et principes"}));
    EXPECT_EQ(SessionNewScreen::themeLabel("États financiers du système normal"), "États financiers");

    // The page was reached with go, so no page lies below it, and the back arrow still leads to
    // the hub.
    test::click(app.page()->findChild<QAbstractButton*>(QStringLiteral("readerBack")));
    test::TestApp::settle();
    EXPECT_EQ(app.router().currentLocation(), "/learn");
}

TEST(SessionNewScreen, PracticeOfTwentyOnSevenMatchingStoresSevenAndOpensQuestionZero)
{
    LearnApp app;
    app.open("/learn/session/new");
    auto* themes = app.page()->findChild<QComboBox*>(QStringLiteral("sessionTheme"));
    ASSERT_NE(themes, nullptr);
    themes->setFocus();
    QTest::keyClick(themes, Qt::Key_Down); // "Plan"
    QTest::keyClick(themes, Qt::Key_Down); // "Bilan"
    ASSERT_EQ(themes->currentText(), "Bilan");
    app.clickText("Application");
    // Twenty questions are asked, but only seven Bilan exercises are at application level, so the
    // stored size drops to seven, as checked below.
    app.clickText("20");
    app.clickText("Correction après chaque question");
    app.clickText("Commencer la séance");

    const QList<PracticeSession> saved = app.savedSessions();
    ASSERT_EQ(saved.size(), 1);
    const PracticeSession& session = saved.first();
    // The id must be s_ followed by exactly thirteen digits; the mock-test case below waits
    // between runs to get a distinct id.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^s_\\d{13}$")).match(session.id).hasMatch())
        << session.id.toStdString();
    EXPECT_EQ(app.router().currentLocation(), "/learn/session/" + session.id + "/question/0");
    EXPECT_EQ(app.router().pages().size(), 1) << "the setup page is replaced";
    EXPECT_EQ(session.mode, SessionMode::practice);
    EXPECT_EQ(session.theme, "Bilan");
    EXPECT_EQ(session.level, "application");
    EXPECT_EQ(session.size, 7);
    EXPECT_EQ(session.correctionMode, CorrectionMode::end);
    // Sorted before comparing, so the check holds whatever order the seven picks come in.
    QStringList sorted = session.exerciseIds;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"b1", "b2", "b3", "b4", "b5", "b6", "b7"}));
    EXPECT_EQ(session.currentIndex, 0);
    EXPECT_TRUE(session.answers.isEmpty());
    EXPECT_EQ(session.status, SessionStatus::inProgress);
    EXPECT_FALSE(session.completedAt.has_value());
}

// The list shows a shortened label; the session keeps the theme as the content names it.
TEST(SessionNewScreen, AThemeChosenByItsLabelIsStoredByItsValue)
{
    LearnApp app;
    app.open("/learn/session/new");
    auto* themes = app.page()->findChild<QComboBox*>(QStringLiteral("sessionTheme"));
    ASSERT_NE(themes, nullptr);
    // findText searches the shown labels, so the shortened one is found; a result above zero also
    // rules out -1 for a missing label and index 0, the all-themes entry.
    const int shortened = themes->findText(QStringLiteral("Organisation et principes"));
    ASSERT_GT(shortened, 0);
    themes->setCurrentIndex(shortened);
    app.clickText("Commencer la séance");
    const QList<PracticeSession> saved = app.savedSessions();
    ASSERT_EQ(saved.size(), 1);
    // The stored theme is the full name from the content, not the label that was chosen.
    EXPECT_EQ(saved.first().theme, "Organisation comptable et principes");
    QStringList sorted = saved.first().exerciseIds;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"o1", "o2"}));
}

TEST(SessionNewScreen, NothingToPickShowsTheSnackBarAndStoresNothing)
{
    LearnApp app;
    app.open("/learn/session/new");
    app.clickText("Maîtrise"); // "Plan" has no exercise at that level
    auto* themes = app.page()->findChild<QComboBox*>(QStringLiteral("sessionTheme"));
    // Index 1 is Plan, the first theme after the all-themes entry.
    themes->setCurrentIndex(1);
    app.clickText("Commencer la séance");
    // A snack bar instead of navigation: nothing is saved and the setup page stays current.
    ASSERT_NE(ui::SnackBar::current(app.page()), nullptr);
    EXPECT_EQ(ui::SnackBar::current(app.page())->text(), "Aucun exercice disponible pour ces critères.");
    EXPECT_TRUE(app.notifier().state().sessions.isEmpty());
    EXPECT_EQ(app.router().currentLocation(), "/learn/session/new");

    // With no recorded errors the errors mode finds nothing to ask either, so starting stores no
    // session.
    app.open("/learn/session/new?mode=errors");
    app.clickText("Commencer la séance");
    EXPECT_TRUE(app.notifier().state().sessions.isEmpty());
}

TEST(SessionNewScreen, ErrorsModeAsksInContentOrder)
{
    LearnApp app;
    // "gone" is not in the corpus and is dropped; the rest come back in content order p2, b3, o2,
    // not in the order they were recorded.
    for (const char* id : {"o2", "gone", "b3", "p2"})
        app.notifier().recordMastery(QString::fromLatin1(id), false);
    app.open("/learn/session/new?mode=errors");
    app.clickText("Commencer la séance");
    const QList<PracticeSession> saved = app.savedSessions();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().exerciseIds, (QStringList{"p2", "b3", "o2"}));
    EXPECT_EQ(saved.first().mode, SessionMode::errors);
    EXPECT_EQ(saved.first().correctionMode, CorrectionMode::afterEach);
}

TEST(SessionNewScreen, EqualMockTestsAndPreviewOnATinyCorpus)
{
    LearnApp app;
    QList<QStringList> tests;
    // Two mock tests of five questions on the same corpus must pick the same exercises in the same
    // order.
    for (int i = 0; i < 2; ++i) {
        app.open("/learn/session/new?mode=test");
        app.clickText("5");
        app.clickText("Commencer la séance");
        tests << app.savedSessions().first().exerciseIds;
        QTest::qWait(2); // another millisecond, another id
    }
    EXPECT_EQ(tests[0].size(), 5);
    EXPECT_EQ(tests[0], tests[1]);
    EXPECT_EQ(app.savedSessions().first().correctionMode, CorrectionMode::end);
    // The two ids differ thanks to the short wait between the runs.
    EXPECT_NE(app.savedSessions()[0].id, app.savedSessions()[1].id);

    // Only two exercises, listed z2 before z1, though the preview offers three: the session keeps
    // both, in content order rather than sorted by id.
    LearnApp tiny("[" + exerciseLine("z2", "Plan", "decouverte") + "," +
                  exerciseLine("z1", "Plan", "decouverte") + "]");
    tiny.open("/learn/session/new?mode=preview");
    tiny.clickText("Commencer");
    ASSERT_EQ(tiny.savedSessions().size(), 1);
    EXPECT_EQ(tiny.savedSessions().first().exerciseIds, (QStringList{"z2", "z1"}));
    EXPECT_EQ(tiny.savedSessions().first().mode, SessionMode::preview);
}

// Each answer names exercise p1, and only the first right answers are correct; the session starts
// at 10:00:00 on a fixed day and ends the given seconds later, split into minutes and seconds, so
// 61 gives 10:01:01.
PracticeSession finishedSession(const QString& id, int right, int answered, int seconds)
{
    PracticeSession session;
    session.id = id;
    for (int i = 0; i < answered; ++i)
        session.answers.append(Answer{QStringLiteral("p1"), true, i < right, QStringLiteral("Vrai")});
    session.startedAt = Instant::local(QDate(2026, 3, 1), 10, 0, 0);
    session.completedAt = Instant::local(QDate(2026, 3, 1), 10, seconds / 60, seconds % 60);
    session.status = SessionStatus::completed;
    return session;
}

TEST(SessionResultsScreen, ShowsScorePercentMinutesAndMovesOn)
{
    LearnApp app;
    app.notifier().saveSession(finishedSession(QStringLiteral("s_1"), 2, 3, 61));
    app.notifier().saveSession(finishedSession(QStringLiteral("s_all"), 4, 4, 59));
    // An open session has no completion time and no answers, which still renders as 0/0 and 0 % ·
    // 0 min below.
    PracticeSession open = finishedSession(QStringLiteral("s_open"), 0, 0, 0);
    open.completedAt.reset();
    app.notifier().saveSession(open);

    app.open("/learn/results/s_1");
    EXPECT_NE(test::findText(app.page(), "Résultats"), nullptr);
    EXPECT_NE(test::findText(app.page(), "2/3"), nullptr);
    // 2 of 3 shows as 67 %, and 61 seconds as 2 min while 59 seconds shows 1 min below, so the
    // minutes are rounded up.
    EXPECT_NE(test::findText(app.page(), "67 % · 2 min"), nullptr);
    app.clickText("Revoir mes erreurs");
    EXPECT_EQ(app.router().currentLocation(), "/learn/session/new?mode=errors");
    EXPECT_EQ(app.router().pages().size(), 2) << "results stay below";
    app.router().pop();
    test::TestApp::settle();
    // After the pop the results are current again; Nouvelle séance replaces them instead of
    // pushing.
    app.clickText("Nouvelle séance");
    EXPECT_EQ(app.router().currentLocation(), "/learn/session/new");
    EXPECT_EQ(app.router().pages().size(), 1) << "results replaced";

    app.open("/learn/results/s_all");
    EXPECT_NE(test::findText(app.page(), "100 % · 1 min"), nullptr);
    // A perfect score hides the review action.
    EXPECT_EQ(test::findText(app.page(), "Revoir mes erreurs"), nullptr);
    app.clickText("Retour à S'entraîner");
    EXPECT_EQ(app.router().currentLocation(), "/learn");

    app.open("/learn/results/s_open");
    EXPECT_NE(test::findText(app.page(), "0/0"), nullptr);
    EXPECT_NE(test::findText(app.page(), "0 % · 0 min"), nullptr);

    // An id with no saved session shows the not-found text.
    app.open("/learn/results/s_none");
    EXPECT_NE(test::findText(app.page(), "Résultats introuvables"), nullptr);
}

// Clicking true then false leaves false chosen: once the input is disabled, only the last choice
// keeps the check icon.
TEST(TrueFalseInput, TheChosenHalfKeepsItsCheckOnceValidated)
{
    TrueFalseInput input;
    auto* yes = input.findChild<ui::Button*>(QStringLiteral("answerTrue"));
    auto* no = input.findChild<ui::Button*>(QStringLiteral("answerFalse"));
    yes->click();
    no->click();
    // Validation disables the input: both halves grey alike, the check alone tells the answer.
    input.setEnabled(false);
    EXPECT_EQ(no->iconName(), QStringLiteral("check"));
    EXPECT_TRUE(yes->iconName().isEmpty());
}

TEST(SessionResultsScreen, ActionsShareOneWidthCentredUnderTheScore)
{
    LearnApp app;
    app.notifier().saveSession(finishedSession(QStringLiteral("s_1"), 2, 3, 61));
    app.open("/learn/results/s_1");
    // Maps each widget's origin into page coordinates, so the nested actions and the score compare
    // in one frame.
    const auto box = [&](const char* name) {
        QWidget* widget = app.page()->findChild<QWidget*>(QString::fromLatin1(name));
        return QRect(widget->mapTo(app.page(), QPoint(0, 0)), widget->size());
    };
    const QRect score = box("resultsScore");
    for (const char* name : {"resultsReview", "resultsNew", "resultsBack"}) {
        SCOPED_TRACE(name);
        // Each action's centre lies within one pixel of the score's centre, and every action
        // shares the width of resultsNew.
        EXPECT_LE(std::abs(box(name).center().x() - score.center().x()), 1);
        EXPECT_EQ(box(name).width(), box("resultsNew").width());
    }
}

} // namespace
