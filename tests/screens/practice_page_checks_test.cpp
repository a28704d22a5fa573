// The practice pages at the sizes a learner may use, and from the keyboard
// alone: the question page with each input, before and after validation,
// shows every text whole; each page is walked with Tab, arrows, Space, Enter
// and Escape, the focus ring around what has the keyboard.

#include "page_fit.h"
#include "page_keyboard.h"
#include "practice_fixture.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/focus_ring.h"
#include "ui/kit/scroll_area.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::everyType;

TEST(PracticePageFit, QuestionWithEachInputBeforeAndAfterValidation)
{
    const test::CorpusFixture corpus(
        {{QStringLiteral("exercises_starter.json"), test::exercisesOfEveryType}});
    // FitPage keeps only a pointer to its name.
    std::vector<std::string> names;
    // FitPage keeps only name pointers, so the vector must never reallocate: 9 types times 2
    // states plus the mock test is 19 strings, and a reallocation would move them and leave
    // earlier c_str() pointers dangling.
    names.reserve(2 * everyType.size() + 1);
    std::vector<test::FitPage> pages;
    for (const QString& id : everyType)
        for (const bool validated : {false, true}) {
            // Names read like "question tf, correction open" or "question calc, answered".
            names.push_back("question " + id.toStdString() +
                            (validated ? ", correction open" : ", answered"));
            pages.push_back(
                {names.back().c_str(), QStringLiteral("/learn"), [id, validated](test::TestApp& app) {
                     // Each session has a second exercise, "tf", so the question under test is
                     // followed by another one.
                     test::startSession(app, {id, QStringLiteral("tf")});
                     test::answer(app.page(), id);
                     // Validated pages click the action once, which opens the correction; the
                     // others stay answered but not validated.
                     if (validated)
                         test::click(test::questionAction(app.page()));
                 }});
        }
    // With correction at the end, startSession makes a test session, so this covers the mock-test
    // form of a validated question.
    pages.push_back(
        {"mock test, validated", QStringLiteral("/learn"), [](test::TestApp& app) {
             test::startSession(app, {QStringLiteral("multi"), QStringLiteral("tf")}, CorrectionMode::end);
             test::answer(app.page(), QStringLiteral("multi"));
             test::click(test::questionAction(app.page()));
         }});
    test::expectPagesFit(corpus.folder(), pages);
}

// The report sheet over a corrected question, in each window and text size,
// both themes: every text whole, "Envoyer" in the window; grabbed for a look.
TEST(PracticePageFit, ReportSheetFitsTheWindow)
{
    const test::CorpusFixture corpus(
        {{QStringLiteral("exercises_starter.json"), test::exercisesOfEveryType}});
    // Every window size meets both themes and both text scales, each in a fresh app so no state
    // carries over.
    for (const QSize size : test::windowSizes)
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
            for (const int percent : {100, 200}) {
                // A 1280x820 window in light theme at 100% would give
                // "report_sheet_1280x820_light_100", used as both the trace and the screenshot
                // name.
                const QString name = QStringLiteral("report_sheet_%1x%2_%3_%4")
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(mode == ThemeMode::light ? u"light" : u"dark")
                                         .arg(percent);
                SCOPED_TRACE(name.toStdString());
                test::TestApp app(size, corpus.folder());
                app.notifier().setThemeMode(mode);
                app.notifier().setTextScalePercent(percent);
                // A one-question tf session, answered and validated, puts the correction on
                // screen, where the report button is.
                test::startSession(app, {QStringLiteral("tf")});
                test::answer(app.page(), QStringLiteral("tf"));
                test::click(test::questionAction(app.page()));
                // Settles after validation so the correction, with its report button, exists
                // before the search.
                test::TestApp::settle();
                test::click(
                    test::findText<QAbstractButton>(app.page(), QStringLiteral("Signaler un problème")));
                // Waits a frame so the sheet is laid out before the grab and the geometry checks.
                test::nextFrame();
                test::grabToPng(*app.root, name);
                // Searched from the window root, where the sheet is also found below.
                auto* send = test::findText<QAbstractButton>(app.root.get(), QStringLiteral("Envoyer"));
                ASSERT_TRUE(send);
                // In the window, or the sheet shows that it scrolls.
                const QRect shown(send->mapTo(app.root.get(), QPoint()), send->size());
                auto* sheet = app.root->findChild<ui::BottomSheet*>();
                ASSERT_TRUE(sheet);
                auto* scroller = sheet->findChild<QAbstractScrollArea*>();
                // Passes when the button lies wholly inside the window, or when the sheet's scroll
                // bar is showing that it can reach it.
                EXPECT_TRUE(app.root->rect().contains(shown) || scroller->verticalScrollBar()->isVisible())
                    << "Envoyer at " << shown.y();
                // Checks every text in the window, the sheet included, not only the page.
                const QList<test::MisfitText> misfits = test::misfitTexts(app.root.get());
                EXPECT_TRUE(misfits.isEmpty()) << test::describe(misfits);
            }
}

// A control that takes the keyboard is brought into view, also when the page
// gives it the focus itself, below the fold of a small window at large text.
TEST(PracticeKeyboardLists, TheFocusedAnswerFieldIsScrolledIntoView)
{
    // A long prompt at 200% text in an 820x600 window pushes the answer field below the visible
    // area.
    const QByteArray longPrompt = R"([
  {"id":"calc","theme":"Plan","level":"decouverte","type":"calculation","prompt":"Une entreprise acquiert un matériel de transport pour un prix hors taxes de 12 000, augmenté des frais de transport, d'installation et de mise en service, puis l'amortit en mode linéaire sur cinq ans à compter de sa mise en service au premier jour de l'exercice : quel est le montant de la dotation annuelle aux amortissements ?","data":{"expected":2400}}
])";
    const test::CorpusFixture corpus({{QStringLiteral("exercises_starter.json"), longPrompt}});
    test::TestApp app({820, 600}, corpus.folder());
    app.notifier().setTextScalePercent(200);
    ASSERT_TRUE(app.waitForCorpus());
    // The window must be active for setFocus to give the field real keyboard focus.
    ASSERT_TRUE(test::activate(app.root.get()));
    test::startSession(app, {QStringLiteral("calc")});
    // The page is laid out one frame before the field is looked up.
    test::nextFrame();
    auto* field = app.page()->findChild<ui::TextField*>(QStringLiteral("answerNumber"));
    ASSERT_TRUE(field);
    // Focus comes from code with OtherFocusReason rather than Tab, so this covers the page moving
    // the focus itself.
    field->editor()->setFocus(Qt::OtherFocusReason);
    test::nextFrame();
    auto* viewport = app.page()->findChild<ui::ScrollArea*>()->viewport();
    // The field's rectangle in viewport coordinates must lie wholly inside the viewport.
    const QRect shown(field->mapTo(viewport, QPoint()), field->size());
    EXPECT_TRUE(viewport->rect().contains(shown)) << shown.y() << " in " << viewport->height();
}

// The focus ring stands around the widget that has the keyboard.
void expectFocusShown(QWidget* window)
{
    // Settles first so the ring has followed the latest focus change.
    test::TestApp::settle();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    auto* ring = window->findChild<ui::FocusRing*>();
    ASSERT_TRUE(ring);
    // The ring's rectangle must hold the focused widget's whole rectangle in window coordinates;
    // the failure names the focused stop.
    EXPECT_TRUE(ring->ringRect().contains(QRect(focus->mapTo(window, QPoint()), focus->size())))
        << test::stopName(focus).toStdString();
}

// One session over all nine exercises, answered, validated and advanced by keys only, then a new
// session left with Escape.
TEST(PracticeKeyboardAnswers, EveryInputAnsweredValidatedAndLeftWithKeysAlone)
{
    const test::CorpusFixture corpus(
        {{QStringLiteral("exercises_starter.json"), test::exercisesOfEveryType}});
    test::TestApp app({1280, 820}, corpus.folder());
    ASSERT_TRUE(app.waitForCorpus());
    QWidget* window = app.root.get();
    ASSERT_TRUE(test::activate(window));
    // Every key goes to the window and is settled before the next step.
    const auto press = [window](int key) {
        test::pressKey(window, key);
        test::TestApp::settle();
    };
    // The focus where it stands when it is on the named widget or one of its
    // parts (a field's line), else the next such stop along Tab.
    const auto tabToName = [window](const QString& name) {
        const auto matches = [&](QWidget* w) {
            // Matches the named widget or a direct child of it, one level only, as with a text
            // field's inner line edit.
            return w->objectName() == name || (w->parentWidget() && w->parentWidget()->objectName() == name);
        };
        QWidget* focus = QApplication::focusWidget();
        // No Tab is pressed when the focus already matches; otherwise tabTo moves along Tab and
        // yields null when no stop matches, which the callers assert.
        return focus && matches(focus) ? focus : test::tabTo(window, matches);
    };
    // Space on the named stop: chooses, ticks or takes it.
    const auto spaceOn = [&](const QString& name) {
        // Returns a closure to run later; name is copied because the QString bound to the
        // parameter is a temporary built from a literal and would be gone by then.
        return [&, name] {
            ASSERT_TRUE(tabToName(name));
            press(Qt::Key_Space);
        };
    };
    const auto typeIn = [&](const QString& name, const QString& text) {
        // name and text are copied for the same reason; the focused widget receives the typed
        // characters.
        return [&, name, text] {
            ASSERT_TRUE(tabToName(name));
            QTest::keyClicks(QApplication::focusWidget(), text);
            test::TestApp::settle();
        };
    };
    // The vector's order is the session's order; ids are built from it below.
    const std::vector<std::pair<QString, std::function<void()>>> keyedAnswers = {
        // A radio group: Space chooses, an arrow moves the choice.
        {"single",
         [&] {
             // Space chooses option 0, then Down moves the choice to option 1, the right answer.
             spaceOn("answerOption0")();
             press(Qt::Key_Down);
         }},
        {"multi",
         [&] {
             spaceOn("answerOption2")();
             spaceOn("answerOption0")();
         }},
        {"tf", spaceOn("answerFalse")},
        {"assoc",
         [&] {
             // Two Downs on the first pair and one on the second, as the fixture's answer() does
             // with the dropdowns.
             ASSERT_TRUE(tabToName("answerPair0"));
             press(Qt::Key_Down);
             press(Qt::Key_Down);
             ASSERT_TRUE(tabToName("answerPair1"));
             press(Qt::Key_Down);
         }},
        {"short", typeIn("answerText", "Bilan")},
        // Space takes an item; the focus stays among the items left.
        {"order",
         [&] {
             // Three Space presses on orderRemaining take the three items; this works only because
             // the focus stays among the items left.
             for (int i = 0; i < 3; ++i)
                 spaceOn("orderRemaining")();
         }},
        {"account", spaceOn("answerOption0")},
        {"calc", typeIn("answerNumber", "12.5")},
        {"rule", spaceOn("answerOption0")},
    };
    // Nine ids, single to rule, in the vector's order.
    QStringList ids;
    for (const auto& [id, keys] : keyedAnswers)
        ids << id;
    test::startSession(app, ids);
    for (qsizetype n = 0; n < ids.size(); ++n) {
        SCOPED_TRACE(ids[n].toStdString());
        // The route gives the question index, so the loop checks that question n is shown.
        ASSERT_EQ(app.router().currentLocation(), QStringLiteral("/learn/session/s1/question/%1").arg(n));
        keyedAnswers[n].second();
        // After answering, the focus must still be inside the page, not lost to the window.
        ASSERT_TRUE(app.page()->isAncestorOf(QApplication::focusWidget()));
        expectFocusShown(window);
        // Enter validates wherever the focus stands in the answer, then moves on.
        press(Qt::Key_Return);
        // The first Return validated; "Réponse correcte" confirms the keyed answer was right.
        EXPECT_TRUE(test::findText(app.page(), QStringLiteral("Réponse correcte")));
        // The second Return moves on; each step adds one stored answer, so n+1 after question n.
        press(Qt::Key_Return);
        ASSERT_EQ(app.providers->appStateStore().load().sessions.first().answers.size(), n + 1);
    }
    // After the ninth question the results open, with all nine right.
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/learn/results/s1"));
    EXPECT_TRUE(test::findText(app.page(), QStringLiteral("9/9")));

    // A fresh one-question session; Escape on the question leaves to the practice hub.
    test::startSession(app, {QStringLiteral("tf")});
    press(Qt::Key_Escape);
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/learn"));
}

// A drop-down's open list has the keyboard to itself: Enter only chooses,
// Escape only closes the list, whatever the page does with those keys.
TEST(PracticeKeyboardLists, EnterAndEscapeInAnOpenListStayInTheList)
{
    const test::CorpusFixture corpus(
        {{QStringLiteral("exercises_starter.json"), test::exercisesOfEveryType}});
    test::TestApp app({1280, 820}, corpus.folder());
    ASSERT_TRUE(app.waitForCorpus());
    QWidget* window = app.root.get();
    ASSERT_TRUE(test::activate(window));
    const auto press = [window](int key) {
        test::pressKey(window, key);
        test::TestApp::settle();
    };
    // Tabs to the exact name, with no parent match, opens the list with Space and asserts that a
    // popup is up.
    const auto openList = [&](const QString& name) {
        ASSERT_TRUE(test::tabTo(window, [&](QWidget* w) { return w->objectName() == name; }));
        press(Qt::Key_Space);
        ASSERT_TRUE(QApplication::activePopupWidget()) << name.toStdString();
    };

    test::startSession(app, {QStringLiteral("assoc"), QStringLiteral("tf")});
    openList(QStringLiteral("answerPair0"));
    // Down then Return inside the popup: the list closes and an entry is chosen.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_FALSE(QApplication::activePopupWidget());
    auto* list = app.page()->findChild<ui::Dropdown*>(QStringLiteral("answerPair0"));
    EXPECT_NE(list->currentIndex(), -1) << "Enter chose the entry";
    // The action still offers validation and mastery is empty, so Return did not reach the page.
    EXPECT_EQ(test::questionAction(app.page())->text(), QStringLiteral("Valider ma réponse"));
    EXPECT_TRUE(app.notifier().state().mastery.isEmpty()) << "nothing graded";

    openList(QStringLiteral("answerPair1"));
    // Escape closes only the list: the route stays on question 0 and the focus returns to the
    // dropdown.
    press(Qt::Key_Escape);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/learn/session/s1/question/0"));
    EXPECT_EQ(QApplication::focusWidget(), app.page()->findChild<QWidget*>(QStringLiteral("answerPair1")));

    // The same check on the session setup page's theme list.
    app.router().go(QStringLiteral("/learn/session/new"));
    test::TestApp::settle();
    openList(QStringLiteral("sessionTheme"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/learn/session/new"));
    // With the list closed, Escape closes the page as before.
    press(Qt::Key_Escape);
    // The second Escape, with no list open, closes the setup page.
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/learn"));
}

using PracticeKeyboard = test::KeyboardPageTest;

TEST_F(PracticeKeyboard, LearnHubTabsThroughEveryEntryAndStartsWithEnter)
{
    open("/learn");
    // The focus starts on Commencer, which pageStops leaves out.
    EXPECT_EQ(focusName(), "Commencer");
    EXPECT_EQ(pageStops(),
              "Par thème | Erreurs à revoir | Tests blancs | Lecture guidée | "
              "Certification de parcours | Voir un exemple de certificat | Voir mes progrès | Profil");
    ASSERT_TRUE(tabToName("Voir mes progrès"));
    expectFocusShown(root());
    ASSERT_TRUE(tabToName("Commencer"));
    press(Qt::Key_Return);
    // Enter on Commencer opens session setup in preview mode.
    EXPECT_EQ(app.router().currentLocation(), "/learn/session/new?mode=preview");
}

TEST_F(PracticeKeyboard, SessionSetupChoosesThemeLevelAndCorrectionWithKeys)
{
    open("/learn/session/new");
    EXPECT_EQ(focusName(), "Thème");
    // A line of chips is one stop.
    EXPECT_EQ(pageStops(), "Adapté | 10 | Correction après chaque question | Commencer la séance | Fermer");
    ASSERT_TRUE(tabToName("Thème"));
    // Down on the theme list chooses the first exercise's theme, checked below.
    press(Qt::Key_Down);
    ASSERT_TRUE(tabToName("Adapté"));
    // Right then Space on the level chips chooses "decouverte".
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    ASSERT_TRUE(tabToName("Correction après chaque question"));
    expectFocusShown(root());
    // Space on the correction control switches it to correction at the end.
    press(Qt::Key_Space);
    ASSERT_TRUE(tabToName("Commencer la séance"));
    press(Qt::Key_Return);
    // Exactly one session is created by Enter on the start button.
    ASSERT_EQ(app.notifier().state().sessions.size(), 1);
    const PracticeSession& session = app.notifier().state().sessions.first();
    EXPECT_EQ(session.theme, app.providers->contentGraph().graph()->exercises.first().theme);
    EXPECT_EQ(session.level, "decouverte");
    EXPECT_EQ(session.correctionMode, CorrectionMode::end);
}

TEST_F(PracticeKeyboard, ResultsReachEveryButtonAndOpenTheReviewWithEnter)
{
    // A completed session with one stored answer, saved before its results page opens.
    PracticeSession session;
    session.id = QStringLiteral("s_1");
    session.answers = {Answer{QStringLiteral("e1"), true, false, QStringLiteral("Faux")}};
    session.status = SessionStatus::completed;
    app.notifier().saveSession(session);
    open("/learn/results/s_1");
    // The focus starts on "Revoir mes erreurs", which is not in the listed stops.
    EXPECT_EQ(focusName(), "Revoir mes erreurs");
    EXPECT_EQ(pageStops(), "Nouvelle séance | Retour à S'entraîner");
    ASSERT_TRUE(tabToName("Nouvelle séance"));
    expectFocusShown(root());
    ASSERT_TRUE(tabToName("Revoir mes erreurs"));
    press(Qt::Key_Return);
    // Enter on it opens session setup in errors mode.
    EXPECT_EQ(app.router().currentLocation(), "/learn/session/new?mode=errors");
}

} // namespace
