// The question page driven through the real router and shell, as a user would.

#include "page_fit.h"
#include "practice_fixture.h"
#include "support/keyboard_walk.h"

#include "core/exercise/answer_value.h"
#include "support/fakes/fake_document_store.h"
#include "ui/kit/button.h"
#include "ui/kit/progress_bar.h"
#include "ui/kit/text.h"
#include "ui/widgets/reader_blocks.h"
#include "ui/widgets/report_sheet.h"

#include <QAbstractItemView>

namespace {

using test::answer;
using test::everyType;
using test::QuestionApp;

// Broken data of three kinds: no options, a pair without its left text, no items.
const QByteArray brokenExercises = R"([
  {"id":"noOptions","theme":"Plan","level":"decouverte","type":"qcm_single","prompt":"Sans options","data":{"answer_index":0}},
  {"id":"noLeft","theme":"Plan","level":"decouverte","type":"association","prompt":"Paire cassée","data":{"pairs":[{"right":"1"},{"left":"B","right":"2"}]}},
  {"id":"noItems","theme":"Plan","level":"decouverte","type":"ordering","prompt":"Liste vide","data":{"items":[],"correct_order":[]}}
])";

// Opens the learn hub, presses the row named `row`, then starts the session.
void startFromTheHub(QuestionApp& q, const QString& row)
{
    ASSERT_TRUE(q.app.waitForCorpus());
    q.app.router().go(QStringLiteral("/learn"));
    test::TestApp::settle();
    QAbstractButton* entry = test::findText<QAbstractButton>(q.page(), row);
    ASSERT_TRUE(entry) << row.toStdString();
    test::click(entry);
    test::TestApp::settle();
    test::click(test::findText<QAbstractButton>(q.page(), QStringLiteral("Commencer la séance")));
    test::TestApp::settle();
}

// The texts of the verdict, shown on the page.
QStringList verdictTexts(QWidget* page)
{
    QStringList verdict;
    for (const QString& text : test::visibleTexts(page))
        if (text.startsWith(u"Réponse "))
            verdict << text;
    return verdict;
}

// The nine exercise ids are each recorded as not mastered, so the hub row counts nine errors. The
// session is then run from that row to the results. Each answer must be stored by the second press
// and not by the first.
TEST(PracticeSessionFlow, EveryTypeFromTheHubToTheResultsWithEachStepSaved)
{
    QuestionApp q;
    // Marked for review in the reverse order: the review asks in content order.
    for (auto id = everyType.crbegin(); id != everyType.crend(); ++id)
        q.app.notifier().recordMastery(*id, false);
    // The row label includes the count, so it reads "(9)" only because all nine ids in everyType
    // were recorded as not mastered just above.
    startFromTheHub(q, QStringLiteral("Erreurs à revoir (9)"));
    const PracticeSession started = q.stored();
    ASSERT_EQ(started.exerciseIds, everyType);
    EXPECT_EQ(started.mode, SessionMode::errors);
    EXPECT_EQ(started.correctionMode, CorrectionMode::afterEach);
    EXPECT_EQ(started.currentIndex, 0);
    EXPECT_TRUE(started.answers.isEmpty());
    // The position in the address counts from zero, while the header counts from one, so the first
    // question is "/question/0" and shows "Question 1 sur 9".
    EXPECT_EQ(q.app.router().currentLocation(), "/learn/session/" + started.id + "/question/0");

    // Each pass checks the two-press cycle. The first press validates and shows the verdict
    // without storing anything. The second press stores the answer and moves on. So after pass n
    // the store holds exactly n + 1 answers.
    for (int n = 0; n < everyType.size(); ++n) {
        const QString& id = everyType[n];
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Question %1 sur 9").arg(n + 1)));
        // Nothing has been chosen yet, so the action stays disabled until answer() fills in the
        // expected reply for this exercise type.
        EXPECT_FALSE(q.action()->isEnabled());
        answer(q.page(), id);
        ASSERT_TRUE(q.action()->isEnabled());
        q.pressAction();
        EXPECT_EQ(verdictTexts(q.page()).first(), QStringLiteral("Réponse correcte"));
        // After validation the input is locked, so the verdict cannot be changed by editing the
        // answer afterwards.
        EXPECT_FALSE(q.named<QWidget>(QStringLiteral("answerInput"))->isEnabled());
        EXPECT_EQ(q.stored().answers.size(), n) << "validating stores no answer";
        // On the ninth question, the label that would lead to the next question instead leads to
        // the results.
        EXPECT_EQ(q.action()->text(), n == everyType.size() - 1 ? "Voir les résultats" : "Question suivante");
        q.pressAction();
        const PracticeSession saved = q.stored();
        ASSERT_EQ(saved.answers.size(), n + 1);
        EXPECT_EQ(saved.answers.last().exerciseId, id);
        EXPECT_TRUE(saved.answers.last().correct);
        // Once the last answer is stored, currentIndex stays at 8 instead of moving to 9, and only
        // then does the status turn completed.
        EXPECT_EQ(saved.currentIndex, n == everyType.size() - 1 ? n : n + 1);
        EXPECT_EQ(saved.status,
                  n == everyType.size() - 1 ? SessionStatus::completed : SessionStatus::inProgress);
    }
    const PracticeSession done = q.stored();
    EXPECT_TRUE(done.completedAt.has_value());
    // The given value is compared as a parsed array, so element order counts: [2,0] would not
    // equal [0,2].
    EXPECT_EQ(done.answers[1].given, AnswerValue::parse("[2,0]"));
    EXPECT_EQ(q.app.router().currentLocation(), "/learn/results/" + started.id);
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("9/9")));
    // Nine correct out of nine gives 100 %. A run this short shows its duration as 1 min.
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("100 % · 1 min")));
}

// A mock test keeps every verdict hidden while answering. One deliberate wrong answer shows up
// only in the results score.
TEST(PracticeSessionFlow, MockTestShowsNoVerdictUntilTheResults)
{
    QuestionApp q;
    // The question order is read back from exerciseIds below, so the loop does not depend on how
    // the mock test arranges its nine exercises.
    startFromTheHub(q, QStringLiteral("Tests blancs"));
    const PracticeSession started = q.stored();
    ASSERT_EQ(started.size, 9);
    EXPECT_EQ(started.mode, SessionMode::test);
    EXPECT_EQ(started.correctionMode, CorrectionMode::end);

    for (int n = 0; n < started.size; ++n) {
        const QString& id = started.exerciseIds[n];
        SCOPED_TRACE(id.toStdString());
        // One wrong answer, which no verdict may give away.
        if (id == u"tf")
            test::click(q.named(QStringLiteral("answerTrue")));
        else
            answer(q.page(), id);
        q.pressAction();
        // When this fails, the leaked verdict texts are printed, so the message shows what gave
        // the answer away.
        EXPECT_TRUE(verdictTexts(q.page()).isEmpty()) << verdictTexts(q.page()).join(u", ").toStdString();
        EXPECT_FALSE(q.named(QStringLiteral("correctionBlock")));
        EXPECT_FALSE(q.named<QWidget>(QStringLiteral("answerInput"))->isEnabled());
        // The verdict stays hidden, but mastery is still recorded for the exercise as soon as it
        // is validated.
        EXPECT_TRUE(q.app.notifier().state().mastery.contains(id));
        EXPECT_EQ(q.action()->text(), n == started.size - 1 ? "Voir les résultats" : "Question suivante");
        q.pressAction();
        const PracticeSession saved = q.stored();
        ASSERT_EQ(saved.answers.size(), n + 1);
        // Only the tf exercise, where the true option was clicked, is stored as wrong, so its
        // expected flag is false.
        EXPECT_EQ(saved.answers.last().correct, id != u"tf");
    }
    EXPECT_EQ(q.stored().status, SessionStatus::completed);
    EXPECT_EQ(q.app.router().currentLocation(), "/learn/results/" + started.id);
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("8/9")));
    // Eight correct out of nine is 88.9 %, shown rounded to 89 %.
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("89 % · 1 min")));
    // With at least one mistake, the results page offers to review the errors.
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Revoir mes erreurs")));
}

TEST(SessionQuestion, WrongAnswerShowsTheExpectedOne)
{
    QuestionApp q;
    // start() builds a session with the id s1 (the id that sessionById reads below) holding only
    // the given exercises.
    q.start({"single"});
    // Option 0 is a wrong choice here. The verdict must name the expected option by its text,
    // Classe 2, not by its index.
    test::click(q.named(QStringLiteral("answerOption0")));
    q.pressAction();
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Réponse incorrecte")));
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Réponse attendue : Classe 2")));
    // With a single question, the action leads straight to the results once the question is
    // validated.
    EXPECT_EQ(q.action()->text(), QStringLiteral("Voir les résultats"));
    // Stored with the expected text the learner was shown.
    q.pressAction();
    const std::optional<PracticeSession> session = q.app.notifier().sessionById(QStringLiteral("s1"));
    ASSERT_TRUE(session && session->answers.size() == 1);
    const Answer& stored = session->answers.first();
    EXPECT_EQ(stored.exerciseId, "single");
    EXPECT_EQ(stored.given, AnswerValue::parse("0"));
    EXPECT_FALSE(stored.correct);
    // The expected answer is stored as the same text the learner saw in the correction, not as an
    // index.
    EXPECT_EQ(stored.expected, QStringLiteral("Classe 2"));
}

// Ticks and unticks on the check-box rows, and the answer each sequence leaves
// in the stored session: unticking takes out that row's index, wherever it stands.
TEST(SessionQuestion, MultipleChoiceClicksGiveTheStoredAnswer)
{
    // Each case lists the rows clicked, in order, and the answer left behind. For example,
    // {0,2,1,0,0} ticks 0, 2 and 1 to give [0,2,1], then unticks 0 to give [2,1], then ticks 0
    // again to give [2,1,0]. A re-ticked row goes to the end.
    const struct {
        std::vector<int> clicks;
        // A case with an empty given string, such as {1,1}, ticks and unticks the same row and
        // leaves nothing to validate.
        const char* given; // empty: nothing ticked, nothing to validate
        bool correct;
    } cases[] = {
        {{2, 0}, "[2,0]", true},
        {{2, 0, 2}, "[0]", false},
        {{0, 2, 0}, "[2]", false},
        {{0, 1, 2, 1}, "[0,2]", true},
        {{2, 0, 2, 2}, "[0,2]", true},
        {{1, 2, 0, 2, 1}, "[0]", false},
        {{0, 2, 1, 0, 0}, "[2,1,0]", false},
        {{1, 1}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.clicks));
        // A fresh app for each case, so no ticks or stored answers carry over from the previous
        // sequence.
        QuestionApp q;
        q.start({"multi"});
        for (const int row : c.clicks)
            test::click(q.named(QStringLiteral("answerOption%1").arg(row)));
        // An empty case string stands for an empty array, which makes the row check below expect
        // all three rows to be unticked.
        const AnswerValue given = *c.given ? AnswerValue::parse(c.given) : AnswerValue::array();
        for (int row = 0; row < 3; ++row) {
            // A row must be ticked exactly when its index appears in the expected answer.
            const bool inAnswer =
                std::ranges::any_of(given, [row](const AnswerValue& v) { return v == row; });
            EXPECT_EQ(q.named<QAbstractButton>(QStringLiteral("answerOption%1").arg(row))->isChecked(),
                      inAnswer)
                << "row " << row;
        }
        // The action is enabled only when something is ticked. *c.given is non-zero for any case
        // with a stored answer.
        ASSERT_EQ(q.action()->isEnabled(), *c.given != 0);
        if (!*c.given)
            continue;
        // The first press validates and the second press stores. Only the stored session shows
        // what was kept.
        q.pressAction();
        q.pressAction();
        const std::optional<PracticeSession> session = q.app.notifier().sessionById(QStringLiteral("s1"));
        ASSERT_TRUE(session && session->answers.size() == 1);
        EXPECT_EQ(session->answers.first().given, given);
        EXPECT_EQ(session->answers.first().correct, c.correct);
    }
}

// Above the prompt: "Question n sur k", a bar at n ÷ k (empty on the first),
// the theme as stored and the level's label.
TEST(SessionQuestion, HeaderShowsPositionProgressThemeAndLevel)
{
    QuestionApp q;
    q.start({"single", "multi", "tf", "assoc"});
    // Each line joins the theme text as stored with the label of the exercise's level, in the
    // order the four exercises were started.
    const char* meta[] = {"Organisation comptable et principes · Découverte",
                          "États financiers du système normal · Application", "Plan · Maîtrise",
                          "Plan · Professionnel"};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        // The router jumps straight to each position, so the header is checked without answering
        // the questions before it.
        q.app.router().go(QStringLiteral("/learn/session/s1/question/%1").arg(n));
        test::TestApp::settle();
        EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Question %1 sur 4").arg(n + 1)));
        // The bar reads n ÷ 4: 0, 0.25, 0.5 and 0.75. It never reaches 1 while a question is
        // shown.
        EXPECT_DOUBLE_EQ(q.named<ui::ProgressBar>(QStringLiteral("questionProgress"))->value(), n / 4.0);
        EXPECT_EQ(q.named<ui::Text>(QStringLiteral("questionMeta"))->text(), QString::fromUtf8(meta[n]));
    }
}

// "Comprendre la réponse" only for an exercise that has an explanation.
TEST(SessionQuestion, CorrectionExplainsOnlyWithAnExplanation)
{
    // single has an explanation text to show. multi has an empty one, so it stands for an exercise
    // without an explanation.
    for (const auto& [id, explanation] :
         {std::pair{"single", "Les immobilisations sont en classe 2, les stocks en classe 3 et les tiers en "
                              "classe 4."},
          std::pair{"multi", ""}}) {
        SCOPED_TRACE(id);
        QuestionApp q;
        q.start({id});
        answer(q.page(), id);
        q.pressAction();
        // The correction block appears in both cases. Only the teaching block inside it depends on
        // the explanation.
        ASSERT_TRUE(q.named(QStringLiteral("correctionBlock")));
        auto* teaching = q.named<ui::TeachingBlock>(QString());
        // Without an explanation, neither the teaching block nor its title may appear.
        if (!*explanation) {
            EXPECT_FALSE(teaching);
            EXPECT_FALSE(test::findText(q.page(), QStringLiteral("Comprendre la réponse")));
            continue;
        }
        ASSERT_TRUE(teaching);
        EXPECT_EQ(teaching->titleText()->text(), QStringLiteral("Comprendre la réponse"));
        // The body shows the explanation text exactly as given for the exercise.
        EXPECT_EQ(teaching->bodyText()->text(), QString::fromUtf8(explanation));
    }
}

// "Signaler un problème" in the correction files a report on the exercise.
TEST(SessionQuestion, ReportFromTheCorrectionFilesTheExercise)
{
    QuestionApp q;
    // The fake store replaces the registry's document service before the session starts, so the
    // sent report lands in memory where it can be read back.
    auto store = std::make_shared<fakes::FakeDocumentStore>();
    q.app.registry.firestore = store;
    q.start({"single"});
    answer(q.page(), QStringLiteral("single"));
    q.pressAction();
    test::click(q.named(QStringLiteral("reportProblem")));
    test::TestApp::settle();
    auto* sheet = q.app.root->findChild<ui::ReportSheetContent*>();
    ASSERT_TRUE(sheet);
    // A reason must be chosen before sending. This one is picked by its object name.
    test::click(sheet->findChild<QAbstractButton*>(QStringLiteral("reference_incorrect")));
    test::click(sheet->sendButton());
    // Sending completes asynchronously, so the test waits for the sheet to mark itself sent before
    // reading the store.
    ASSERT_TRUE(test::waitUntil([&] { return sheet->isSent(); }));
    ASSERT_EQ(store->documents.size(), 1);
    // The single document in the store is the report. Its content fields name the exercise by type
    // and id, and carry its text as the title.
    const platform::DocumentData& report = store->documents.cbegin().value();
    EXPECT_EQ(report.value("content_type"), platform::FieldValue("exercise"));
    EXPECT_EQ(report.value("content_id"), platform::FieldValue("single"));
    EXPECT_EQ(report.value("content_title"),
              platform::FieldValue("Comment le référentiel définit-il un actif au bilan de l'entité ?"));
}

TEST(SessionQuestion, TextAnswersGateValidation)
{
    QuestionApp q;
    q.start({"calc", "short"});
    // The calculation field accepts only a point as the decimal sign. "12,5" leaves validation
    // disabled, while "12.5" enables it.
    QLineEdit* number = q.named<ui::TextField>(QStringLiteral("answerNumber"))->lineEdit();
    QTest::keyClicks(number, QStringLiteral("12,5"));
    EXPECT_FALSE(q.action()->isEnabled());
    number->clear();
    QTest::keyClicks(number, QStringLiteral("12.5"));
    EXPECT_TRUE(q.action()->isEnabled());
    // The first press validates the calc answer and the second moves on to the short-answer
    // question.
    q.pressAction();
    q.pressAction();
    QTest::keyClicks(q.named<ui::TextField>(QStringLiteral("answerText"))->lineEdit(), QStringLiteral("   "));
    // An answer made only of blanks counts as empty, so validation stays disabled.
    EXPECT_FALSE(q.action()->isEnabled());
}

TEST(SessionQuestion, DeletingAChosenItemRenumbersTheOthers)
{
    QuestionApp q;
    q.start({"order"});
    // Each click takes the first remaining chip. As the later checks show, after three clicks the
    // chosen list reads Un, Deux, Trois.
    for (int i = 0; i < 3; ++i)
        test::click(q.named(QStringLiteral("orderRemaining")));
    test::TestApp::settle();
    // This click removes the first chosen chip, Un. The other chips are renumbered to 1. Deux and
    // 2. Trois, and Un returns to the remaining list.
    test::click(q.named(QStringLiteral("orderChosen")));
    test::TestApp::settle();
    QStringList chosen;
    for (QAbstractButton* chip : q.page()->findChildren<QAbstractButton*>(QStringLiteral("orderChosen")))
        chosen << chip->text();
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0], QStringLiteral("1. Deux"));
    // Only the start of the Trois label is checked, since its item continues with a long text.
    EXPECT_TRUE(chosen[1].startsWith(QStringLiteral("2. Trois : ")));
    EXPECT_EQ(q.named<QAbstractButton>(QStringLiteral("orderRemaining"))->text(), QStringLiteral("Un"));
}

// At large text in a small window a long item wraps inside its chip, which
// grows in height and stays in the window; its name is the whole label.
TEST(SessionQuestion, LongOrderingItemWrapsInItsChipAndKeepsItsFullName)
{
    // An 820×600 window at 200 % text, where the long ordering item cannot fit on one line.
    QuestionApp q({820, 600}, ThemeMode::light, 200);
    q.start({"order"});
    // Waits a frame so that the chip sizes come from a finished layout.
    test::nextFrame();
    // Returns the visible chip of that object name whose label contains the given start, or null
    // if none matches.
    const auto chipOf = [&](const QString& name, const QString& start) -> QAbstractButton* {
        for (QAbstractButton* chip : q.page()->findChildren<QAbstractButton*>(name))
            if (chip->isVisible() && chip->text().contains(start))
                return chip;
        return nullptr;
    };
    const auto expectWrappedInWindow = [&](QAbstractButton* chip) {
        // A chip taller than its size hint has wrapped. When this fails, the message says the chip
        // stayed on one line.
        EXPECT_GT(chip->height(), chip->sizeHint().height()) << "one line only";
        // The chip's right edge, mapped into the root window, must not pass the window's width.
        EXPECT_LE(chip->mapTo(q.app.root.get(), QPoint(chip->width(), 0)).x(), q.app.root->width());
    };
    QAbstractButton* remaining = chipOf(QStringLiteral("orderRemaining"), QStringLiteral("Trois"));
    ASSERT_TRUE(remaining);
    const QString item = remaining->text();
    EXPECT_TRUE(item.endsWith(QStringLiteral("balance générale des comptes")));
    // The accessible name carries the whole label, not a shortened one.
    EXPECT_EQ(remaining->accessibleName(), item);
    expectWrappedInWindow(remaining);

    test::click(remaining);
    test::nextFrame();
    QAbstractButton* chosen = chipOf(QStringLiteral("orderChosen"), QStringLiteral("Trois"));
    ASSERT_TRUE(chosen);
    // Once chosen, the chip's name adds the removal action and the item's position to the full
    // label.
    EXPECT_EQ(chosen->accessibleName(), QStringLiteral("Retirer 1. ") + item);
    expectWrappedInWindow(chosen);
    const QList<test::MisfitText> misfits = test::misfitTexts(q.app.root.get());
    // Any text the layout cuts or overflows is listed in the failure message.
    EXPECT_TRUE(misfits.isEmpty()) << test::describe(misfits);
    test::grabToPng(*q.app.root, QStringLiteral("ordering_long_item_820x600_200"));
}

// The right-hand texts are sorted by code unit. "512" comes before "53" because '1' sorts before
// '3', even though 53 is the smaller number.
TEST(SessionQuestion, AssociationListsRightTextsInCodeUnitOrderWithAHint)
{
    QuestionApp q;
    q.start({"assoc"});
    auto* list = q.named<ui::Dropdown>(QStringLiteral("answerPair0"));
    EXPECT_EQ(list->placeholderText(), QStringLiteral("Choisir"));
    // Nothing is chosen at first: index -1 leaves the "Choisir" placeholder showing.
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->itemText(0), QStringLiteral("512"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("53"));
}

// The right text chosen for a left text shows whole in the closed list: it
// wraps, and the list grows to hold its lines, at every text size.
TEST(SessionQuestion, ChosenAssociationShowsItsWholeText)
{
    const QString longRight = QStringLiteral(
        "Banques, établissements financiers et assimilés : comptes ouverts en monnaie nationale auprès "
        "des banques locales et des établissements de crédit");
    // The long right text is placed into a one-exercise association through arg, so the same data
    // serves both text sizes.
    const QByteArray exercises =
        QStringLiteral(
            R"([{"id":"assoc","theme":"Plan","level":"decouverte","type":"association","prompt":"Associer",)"
            R"("data":{"pairs":[{"left":"512","right":"%1"},{"left":"53","right":"Caisse"}]}}])")
            .arg(longRight)
            .toUtf8();
    for (const int percent : {100, 200}) {
        SCOPED_TRACE(percent);
        QuestionApp q({1280, 820}, ThemeMode::light, percent, exercises);
        q.start({"assoc"});
        auto* chosen = q.named<ui::Dropdown>(QStringLiteral("answerPair0"));
        auto* other = q.named<ui::Dropdown>(QStringLiteral("answerPair1"));
        // The long text sorts first ("B" before "C"); "Caisse" goes to the other list.
        QTest::keyClick(chosen, Qt::Key_Down);
        // From no choice, the first Down selects the first entry and the second Down selects the
        // next one.
        QTest::keyClick(other, Qt::Key_Down);
        QTest::keyClick(other, Qt::Key_Down);
        test::nextFrame();
        ASSERT_EQ(chosen->currentText(), longRight);
        ASSERT_EQ(other->currentText(), QStringLiteral("Caisse"));
        // Wrapped onto more lines than the one-line entry beside it.
        EXPECT_GT(chosen->height(), other->height() + QFontMetrics(chosen->font()).height() / 2);
        const QList<test::MisfitText> misfits = test::misfitTexts(q.page());
        EXPECT_TRUE(misfits.isEmpty()) << test::describe(misfits);
        // The screenshot is taken only when screenshots are asked for.
        if (test::screenshotsAsked())
            test::grabToPng(*q.app.root, QStringLiteral("question_association_chosen_%1").arg(percent));
    }
}

TEST(SessionQuestion, BrokenDataKeepsThePageUsable)
{
    // The three broken exercises are loaded in place of the usual data, and each one is visited in
    // turn.
    QuestionApp q({1280, 820}, ThemeMode::light, 100, brokenExercises);
    q.start({"noOptions", "noLeft", "noItems"});
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Sans options")));
    // An exercise without options still shows its prompt, but it can never be validated.
    EXPECT_FALSE(q.action()->isEnabled());
    q.app.router().go(QStringLiteral("/learn/session/s1/question/1"));
    test::TestApp::settle();
    EXPECT_TRUE(q.named(QStringLiteral("answerPair0")));
    // Only the pair that has both texts gets a list, so the pair without a left text leaves no
    // answerPair1.
    EXPECT_FALSE(q.named(QStringLiteral("answerPair1")));
    q.app.router().go(QStringLiteral("/learn/session/s1/question/2"));
    test::TestApp::settle();
    EXPECT_FALSE(q.named(QStringLiteral("orderRemaining")));
    // With no items, there are no chips to press, but the remaining-items heading still shows.
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Éléments restants :")));
}

TEST(SessionQuestion, UnknownSessionOrPosition)
{
    QuestionApp q;
    q.start({"tf"});
    // An unknown session id, an index past the only question, and a negative index all lead to the
    // not-found page.
    for (const char* location : {"/learn/session/other/question/0", "/learn/session/s1/question/1",
                                 "/learn/session/s1/question/-1"}) {
        q.app.router().go(QString::fromLatin1(location));
        test::TestApp::settle();
        EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Séance introuvable"))) << location;
    }
}

} // namespace
