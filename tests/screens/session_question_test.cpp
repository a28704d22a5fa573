#include "corpus_fixture.h"
#include "screen_fixture.h"
#include "support/keyboard_walk.h"
#include "support/text_fit.h"

#include "core/exercise/answer_value.h"
#include "core/records/instant.h"
#include "data/local_store/app_state_store.h"
#include "ui/kit/dropdown.h"
#include "ui/kit/text_field.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

// One exercise of each type, then broken data of three kinds.
const QByteArray exercises = R"([
  {"id":"single","theme":"Plan","level":"decouverte","type":"qcm_single","prompt":"Quelle classe ?","data":{"options":["Classe 1","Classe 2"],"answer_index":1},"explanation":"Parce que.","source_ref":"p. 1","is_starter_set":true},
  {"id":"multi","theme":"Plan","level":"application","type":"qcm_multiple","prompt":"Lesquels ?","data":{"options":["A","B","C"],"answer_indices":[0,2]},"source_ref":"p. 2"},
  {"id":"tf","theme":"Plan","level":"maitrise","type":"true_false","prompt":"Vrai ou faux ?","data":{"answer":false}},
  {"id":"assoc","theme":"Plan","level":"professionnel","type":"association","prompt":"Associer","data":{"pairs":[{"left":"Caisse","right":"53"},{"left":"Banque","right":"512"}]}},
  {"id":"short","theme":"Plan","level":"decouverte","type":"short_answer","prompt":"Nom ?","data":{"accepted":["bilan"]}},
  {"id":"order","theme":"Plan","level":"decouverte","type":"ordering","prompt":"Ordonner","data":{"items":["Un","Deux","Trois"],"correct_order":[0,1,2]}},
  {"id":"account","theme":"Plan","level":"decouverte","type":"select_account","prompt":"Quel compte ?","data":{"answer_number":"512","options":[{"number":"512","title":"Banque"},{"number":"53","title":"Caisse"}]}},
  {"id":"calc","theme":"Plan","level":"decouverte","type":"calculation","prompt":"Combien ?","data":{"expected":12.5,"unit":"€"}},
  {"id":"rule","theme":"Plan","level":"decouverte","type":"find_the_rule","prompt":"Quelle règle ?","data":{"options":["R1","R2"],"answer_index":0}},
  {"id":"noOptions","theme":"Plan","level":"decouverte","type":"qcm_single","prompt":"Sans options","data":{"answer_index":0}},
  {"id":"noLeft","theme":"Plan","level":"decouverte","type":"association","prompt":"Paire cassée","data":{"pairs":[{"right":"1"},{"left":"B","right":"2"}]}},
  {"id":"noItems","theme":"Plan","level":"decouverte","type":"ordering","prompt":"Liste vide","data":{"items":[],"correct_order":[]}}
])";

struct QuestionApp {
    explicit QuestionApp(QSize size = {1280, 820}, ThemeMode mode = ThemeMode::light, int percent = 100)
        : app(size, corpus.folder())
    {
        app.notifier().setThemeMode(mode);
        app.notifier().setTextScalePercent(percent);
    }

    test::CorpusFixture corpus{{{QStringLiteral("exercises_starter.json"), exercises}}};
    test::TestApp app;

    void start(const QStringList& ids, CorrectionMode correction = CorrectionMode::afterEach)
    {
        PracticeSession session;
        session.id = QStringLiteral("s1");
        session.mode = correction == CorrectionMode::end ? SessionMode::test : SessionMode::practice;
        session.size = int(ids.size());
        session.correctionMode = correction;
        session.exerciseIds = ids;
        session.startedAt = Instant::nowLocal();
        app.notifier().saveSession(session);
        ASSERT_TRUE(app.waitForCorpus());
        app.router().go(QStringLiteral("/learn/session/s1/question/0"));
        test::TestApp::settle();
    }
    QWidget* page() { return app.page(); }
    QAbstractButton* action()
    {
        return page()->findChild<QAbstractButton*>(QStringLiteral("questionAction"));
    }
    template <typename T = QWidget> T* named(const QString& name) { return page()->findChild<T*>(name); }
    // The session as the saved entry holds it.
    PracticeSession stored() { return app.providers->appStateStore().load().sessions.first(); }
    void pressAction()
    {
        test::click(action());
        test::TestApp::settle();
    }
};

// Answers the question on screen, as the user would, for each type of the fixture.
void answer(QuestionApp& q, const QString& id)
{
    if (id == u"single")
        test::click(q.named(QStringLiteral("answerOption1")));
    else if (id == u"rule" || id == u"account")
        test::click(q.named(QStringLiteral("answerOption0")));
    else if (id == u"multi") {
        test::click(q.named(QStringLiteral("answerOption2")));
        test::click(q.named(QStringLiteral("answerOption0")));
    } else if (id == u"tf")
        test::click(q.named(QStringLiteral("answerFalse")));
    else if (id == u"assoc") {
        // Caisse → 53, the second entry; Banque → 512, the first.
        for (const auto& [name, downs] :
             {std::pair{QStringLiteral("answerPair0"), 2}, {QStringLiteral("answerPair1"), 1}}) {
            auto* list = q.named<ui::Dropdown>(name);
            list->setFocus();
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(list, Qt::Key_Down);
        }
    } else if (id == u"short")
        QTest::keyClicks(q.named<ui::TextField>(QStringLiteral("answerText"))->lineEdit(),
                         QStringLiteral("Bilan"));
    else if (id == u"order") {
        for (int i = 0; i < 3; ++i)
            test::click(q.named(QStringLiteral("orderRemaining")));
    } else if (id == u"calc")
        QTest::keyClicks(q.named<ui::TextField>(QStringLiteral("answerNumber"))->lineEdit(),
                         QStringLiteral("12.5"));
}

TEST(SessionQuestion, EveryTypeAnsweredToTheResultsWithEachStepSaved)
{
    const QStringList ids{"single", "multi", "tf", "assoc", "short", "order", "account", "calc", "rule"};
    QuestionApp q;
    q.start(ids);
    for (int n = 0; n < ids.size(); ++n) {
        SCOPED_TRACE(ids[n].toStdString());
        EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Question %1 sur 9").arg(n + 1)));
        EXPECT_FALSE(q.action()->isEnabled());
        answer(q, ids[n]);
        ASSERT_TRUE(q.action()->isEnabled());
        q.pressAction();
        EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Réponse correcte")));
        EXPECT_FALSE(q.named<QWidget>(QStringLiteral("answerInput"))->isEnabled());
        EXPECT_TRUE(q.app.notifier().state().mastery.contains(ids[n]));
        EXPECT_EQ(q.action()->text(), n == ids.size() - 1 ? "Voir les résultats" : "Question suivante");
        q.pressAction();
        const PracticeSession saved = q.stored();
        ASSERT_EQ(saved.answers.size(), n + 1);
        EXPECT_EQ(saved.answers.last().exerciseId, ids[n]);
        EXPECT_TRUE(saved.answers.last().correct);
        EXPECT_EQ(saved.currentIndex, n == ids.size() - 1 ? n : n + 1);
    }
    const PracticeSession done = q.stored();
    EXPECT_EQ(done.status, SessionStatus::completed);
    EXPECT_TRUE(done.completedAt.has_value());
    EXPECT_EQ(done.answers[1].given, AnswerValue::parse("[2,0]"));
    EXPECT_EQ(q.app.router().currentLocation(), QStringLiteral("/learn/results/s1"));
}

TEST(SessionQuestion, MockTestShowsNoVerdict)
{
    QuestionApp q;
    q.start({"tf", "single"}, CorrectionMode::end);
    test::click(q.named(QStringLiteral("answerTrue")));
    q.pressAction();
    EXPECT_FALSE(test::findText(q.page(), QStringLiteral("Réponse incorrecte")));
    EXPECT_FALSE(q.named(QStringLiteral("correctionBlock")));
    EXPECT_EQ(q.action()->text(), QStringLiteral("Question suivante"));
    EXPECT_TRUE(q.app.notifier().state().mastery.contains(QStringLiteral("tf")));
    q.pressAction();
    EXPECT_FALSE(q.stored().answers.first().correct);
    EXPECT_EQ(q.stored().currentIndex, 1);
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
    QuestionApp q;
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

TEST(SessionQuestion, KeyboardAloneAnswersValidatesMovesOnAndCloses)
{
    QuestionApp q;
    q.start({"tf", "single"});
    QWidget* window = q.app.root.get();
    ASSERT_TRUE(test::activate(window));
    ASSERT_TRUE(test::tabTo(window, [](QWidget* w) { return w->objectName() == u"answerFalse"; }));
    test::pressKey(window, Qt::Key_Space);
    ASSERT_TRUE(q.action()->isEnabled());
    test::pressKey(window, Qt::Key_Return);
    test::TestApp::settle();
    EXPECT_TRUE(test::findText(q.page(), QStringLiteral("Réponse correcte")));
    test::pressKey(window, Qt::Key_Return);
    test::TestApp::settle();
    EXPECT_EQ(q.app.router().currentLocation(), QStringLiteral("/learn/session/s1/question/1"));
    EXPECT_EQ(q.stored().answers.size(), 1);
    test::pressKey(window, Qt::Key_Escape);
    test::TestApp::settle();
    EXPECT_EQ(q.app.router().currentLocation(), QStringLiteral("/learn"));
}

// Each input before and after validation, in both themes, at 100 and 200 % text,
// every text whole.
TEST(SessionQuestionLooks, EveryInputBeforeAndAfterValidation)
{
    for (const char* id : {"single", "multi", "tf", "assoc", "short", "order", "account", "calc", "rule"})
        for (const QSize size : {QSize(1280, 820), QSize(820, 600)})
            for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
                for (const int percent : {100, 200}) {
                    const QString name = QStringLiteral("question_%1_%2x%3_%4_%5")
                                             .arg(QString::fromLatin1(id))
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(mode == ThemeMode::light ? u"light" : u"dark")
                                             .arg(percent);
                    QuestionApp q(size, mode, percent);
                    q.start({QString::fromLatin1(id), QStringLiteral("tf")});
                    answer(q, QString::fromLatin1(id));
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
