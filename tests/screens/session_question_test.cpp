// The question page driven through the real router and shell, as a user would.

#include "practice_fixture.h"
#include "support/keyboard_walk.h"
#include "support/text_fit.h"

#include "core/exercise/answer_value.h"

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

TEST(PracticeSessionFlow, EveryTypeFromTheHubToTheResultsWithEachStepSaved)
{
    QuestionApp q;
    // Marked for review in the reverse order: the review asks in content order.
    for (auto id = everyType.crbegin(); id != everyType.crend(); ++id)
        q.app.notifier().recordMastery(*id, false);
    startFromTheHub(q, QStringLiteral("Erreurs à revoir (9)"));
    const PracticeSession started = q.stored();
    ASSERT_EQ(started.exerciseIds, everyType);
    EXPECT_EQ(started.mode, SessionMode::errors);
    EXPECT_EQ(started.correctionMode, CorrectionMode::afterEach);
    EXPECT_EQ(started.currentIndex, 0);
    EXPECT_TRUE(started.answers.isEmpty());
    EXPECT_EQ(q.app.router().currentLocation(), "/learn/session/" + started.id + "/question/0");

    for (int n = 0; n < everyType.size(); ++n) {
        const QString& id = everyType[n];
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Question %1 sur 9").arg(n + 1)));
        EXPECT_FALSE(q.action()->isEnabled());
        answer(q.page(), id);
        ASSERT_TRUE(q.action()->isEnabled());
        q.pressAction();
        EXPECT_EQ(verdictTexts(q.page()).first(), QStringLiteral("Réponse correcte"));
        EXPECT_FALSE(q.named<QWidget>(QStringLiteral("answerInput"))->isEnabled());
        EXPECT_EQ(q.stored().answers.size(), n) << "validating stores no answer";
        EXPECT_EQ(q.action()->text(), n == everyType.size() - 1 ? "Voir les résultats" : "Question suivante");
        q.pressAction();
        const PracticeSession saved = q.stored();
        ASSERT_EQ(saved.answers.size(), n + 1);
        EXPECT_EQ(saved.answers.last().exerciseId, id);
        EXPECT_TRUE(saved.answers.last().correct);
        EXPECT_EQ(saved.currentIndex, n == everyType.size() - 1 ? n : n + 1);
        EXPECT_EQ(saved.status,
                  n == everyType.size() - 1 ? SessionStatus::completed : SessionStatus::inProgress);
    }
    const PracticeSession done = q.stored();
    EXPECT_TRUE(done.completedAt.has_value());
    EXPECT_EQ(done.answers[1].given, AnswerValue::parse("[2,0]"));
    EXPECT_EQ(q.app.router().currentLocation(), "/learn/results/" + started.id);
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("9/9")));
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("100 % · 1 min")));
}

TEST(PracticeSessionFlow, MockTestShowsNoVerdictUntilTheResults)
{
    QuestionApp q;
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
        EXPECT_TRUE(verdictTexts(q.page()).isEmpty()) << verdictTexts(q.page()).join(u", ").toStdString();
        EXPECT_FALSE(q.named(QStringLiteral("correctionBlock")));
        EXPECT_FALSE(q.named<QWidget>(QStringLiteral("answerInput"))->isEnabled());
        EXPECT_TRUE(q.app.notifier().state().mastery.contains(id));
        EXPECT_EQ(q.action()->text(), n == started.size - 1 ? "Voir les résultats" : "Question suivante");
        q.pressAction();
        const PracticeSession saved = q.stored();
        ASSERT_EQ(saved.answers.size(), n + 1);
        EXPECT_EQ(saved.answers.last().correct, id != u"tf");
    }
    EXPECT_EQ(q.stored().status, SessionStatus::completed);
    EXPECT_EQ(q.app.router().currentLocation(), "/learn/results/" + started.id);
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("8/9")));
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("89 % · 1 min")));
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Revoir mes erreurs")));
}

TEST(SessionQuestion, WrongAnswerShowsTheExpectedOne)
{
    QuestionApp q;
    q.start({"single"});
    test::click(q.named(QStringLiteral("answerOption0")));
    q.pressAction();
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Réponse incorrecte")));
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Réponse attendue : Classe 2")));
    EXPECT_EQ(q.action()->text(), QStringLiteral("Voir les résultats"));
}

TEST(SessionQuestion, TextAnswersGateValidation)
{
    QuestionApp q;
    q.start({"calc", "short"});
    QLineEdit* number = q.named<ui::TextField>(QStringLiteral("answerNumber"))->lineEdit();
    QTest::keyClicks(number, QStringLiteral("12,5"));
    EXPECT_FALSE(q.action()->isEnabled());
    number->clear();
    QTest::keyClicks(number, QStringLiteral("12.5"));
    EXPECT_TRUE(q.action()->isEnabled());
    q.pressAction();
    q.pressAction();
    QTest::keyClicks(q.named<ui::TextField>(QStringLiteral("answerText"))->lineEdit(), QStringLiteral("   "));
    EXPECT_FALSE(q.action()->isEnabled());
}

TEST(SessionQuestion, DeletingAChosenItemRenumbersTheOthers)
{
    QuestionApp q;
    q.start({"order"});
    for (int i = 0; i < 3; ++i)
        test::click(q.named(QStringLiteral("orderRemaining")));
    test::TestApp::settle();
    test::click(q.named(QStringLiteral("orderChosen")));
    test::TestApp::settle();
    QStringList chosen;
    for (QAbstractButton* chip : q.page()->findChildren<QAbstractButton*>(QStringLiteral("orderChosen")))
        chosen << chip->text();
    EXPECT_EQ(chosen, (QStringList{"1. Deux", "2. Trois"}));
    EXPECT_EQ(q.named<QAbstractButton>(QStringLiteral("orderRemaining"))->text(), QStringLiteral("Un"));
}

TEST(SessionQuestion, AssociationListsRightTextsInCodeUnitOrderWithAHint)
{
    QuestionApp q;
    q.start({"assoc"});
    auto* list = q.named<ui::Dropdown>(QStringLiteral("answerPair0"));
    EXPECT_EQ(list->placeholderText(), QStringLiteral("Choisir"));
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->itemText(0), QStringLiteral("512"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("53"));
}

TEST(SessionQuestion, BrokenDataKeepsThePageUsable)
{
    QuestionApp q({1280, 820}, ThemeMode::light, 100, brokenExercises);
    q.start({"noOptions", "noLeft", "noItems"});
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Sans options")));
    EXPECT_FALSE(q.action()->isEnabled());
    q.app.router().go(QStringLiteral("/learn/session/s1/question/1"));
    test::TestApp::settle();
    EXPECT_TRUE(q.named(QStringLiteral("answerPair0")));
    EXPECT_FALSE(q.named(QStringLiteral("answerPair1")));
    q.app.router().go(QStringLiteral("/learn/session/s1/question/2"));
    test::TestApp::settle();
    EXPECT_FALSE(q.named(QStringLiteral("orderRemaining")));
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Éléments restants :")));
}

TEST(SessionQuestion, UnknownSessionOrPosition)
{
    QuestionApp q;
    q.start({"tf"});
    for (const char* location : {"/learn/session/other/question/0", "/learn/session/s1/question/1",
                                 "/learn/session/s1/question/-1"}) {
        q.app.router().go(QString::fromLatin1(location));
        test::TestApp::settle();
        EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Séance introuvable"))) << location;
    }
}

// Each input before and after validation, in both themes, at 100 and 200 % text,
// every text whole.
TEST(SessionQuestionLooks, EveryInputBeforeAndAfterValidation)
{
    for (const QString& id : everyType)
        for (const QSize size : {QSize(1280, 820), QSize(820, 600)})
            for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
                for (const int percent : {100, 200}) {
                    const QString name = QStringLiteral("question_%1_%2x%3_%4_%5")
                                             .arg(id)
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(mode == ThemeMode::light ? u"light" : u"dark")
                                             .arg(percent);
                    QuestionApp q(size, mode, percent);
                    q.start({id, QStringLiteral("tf")});
                    answer(q.page(), id);
                    QTest::qWait(20);
                    test::grabToPng(*q.app.root, name + QStringLiteral("_before"));
                    EXPECT_TRUE(test::misfitTexts(q.app.root.get()).isEmpty())
                        << name.toStdString() << test::describe(test::misfitTexts(q.app.root.get()));
                    q.pressAction();
                    QTest::qWait(20);
                    test::grabToPng(*q.app.root, name + QStringLiteral("_after"));
                    EXPECT_TRUE(test::misfitTexts(q.app.root.get()).isEmpty())
                        << name.toStdString() << test::describe(test::misfitTexts(q.app.root.get()));
                    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Réponse correcte")))
                        << name.toStdString();
                }
}

} // namespace
