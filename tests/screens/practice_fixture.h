/*
 * Sets up practice-screen tests with a nine-exercise corpus, one exercise of each type, and
 * helpers that drive a learner through it. startSession saves a session over chosen exercise ids,
 * waits for the corpus and routes to question 0. answer() then gives the right answer to any
 * fixture exercise by clicks and key presses. QuestionApp bundles a corpus folder with a TestApp
 * built on it. Its usual order is to construct it, call start, answer the page, then pressAction
 * to validate or advance, with storedSessions reading back what the app saved.
 */
#pragma once

// A small corpus with one exercise of each type, an application on it, and a
// user's way of answering each of them.

#include "corpus_fixture.h"
#include "screen_fixture.h"

#include "core/records/instant.h"
#include "data/local_store/app_state_store.h"
#include "ui/kit/dropdown.h"
#include "ui/kit/text_field.h"

#include <QLineEdit>

namespace test {

// One exercise of each type, in this content order.
inline const QStringList everyType{"single", "multi",   "tf",   "assoc", "short",
                                   "order",  "account", "calc", "rule"};

// Texts as long as the shipped corpus's longest, so that a layout too narrow for them shows.
inline const QByteArray exercisesOfEveryType = R"([
  {"id":"single","theme":"Organisation comptable et principes","level":"decouverte","type":"qcm_single","prompt":"Comment le référentiel définit-il un actif au bilan de l'entité ?","data":{"options":["Une ressource contrôlée dont l'entité attend des avantages économiques futurs","Classe 2"],"answer_index":1},"explanation":"Les immobilisations sont en classe 2, les stocks en classe 3 et les tiers en classe 4.","source_ref":"Titre I, chapitre 2, article 12","is_starter_set":true},
  {"id":"multi","theme":"États financiers du système normal","level":"application","type":"qcm_multiple","prompt":"Lesquels de ces éléments figurent à l'actif ?","data":{"options":["Constatation des retenues salariales et des cotisations patronales","Dotations aux amortissements des immobilisations corporelles","Valeurs comptables des cessions d'immobilisations corporelles"],"answer_indices":[0,2]},"source_ref":"p. 2"},
  {"id":"tf","theme":"Plan","level":"maitrise","type":"true_false","prompt":"Une dépense qui maintient le bien en état est une charge, au compte 624.","data":{"answer":false}},
  {"id":"assoc","theme":"Plan","level":"professionnel","type":"association","prompt":"Associer","data":{"pairs":[{"left":"Caisse en monnaie nationale","right":"53"},{"left":"Banques, établissements financiers et assimilés","right":"512"}]}},
  {"id":"short","theme":"Plan","level":"decouverte","type":"short_answer","prompt":"Nom ?","data":{"accepted":["bilan"]}},
  {"id":"order","theme":"Plan","level":"decouverte","type":"ordering","prompt":"Ordonner","data":{"items":["Un","Deux","Trois : report des écritures du journal au grand livre puis établissement de la balance générale des comptes"],"correct_order":[0,1,2]}},
  {"id":"account","theme":"Plan","level":"decouverte","type":"select_account","prompt":"Quel compte ?","data":{"answer_number":"512","options":[{"number":"512","title":"Banques"},{"number":"6813","title":"Dotations aux amortissements des immobilisations corporelles"}]}},
  {"id":"calc","theme":"Plan","level":"decouverte","type":"calculation","prompt":"Combien ?","data":{"expected":12.5,"unit":"€"}},
  {"id":"rule","theme":"Plan","level":"decouverte","type":"find_the_rule","prompt":"Quelle règle ?","data":{"options":["La dépense doit être portée au compte 2818 pour réduire l'amortissement","R2"],"answer_index":0}}
])";

// Stores session "s1" of these exercises and opens its first question.
inline void startSession(TestApp& app, const QStringList& ids,
                         CorrectionMode correction = CorrectionMode::afterEach)
{
    // The session is saved before the corpus wait and the routing, so the question page finds "s1"
    // in the state when it opens.
    PracticeSession session;
    session.id = QStringLiteral("s1");
    // Correction at the end makes a test session; correction after each makes a practice session.
    session.mode = correction == CorrectionMode::end ? SessionMode::test : SessionMode::practice;
    // size follows the id list; two ids give a session of size 2.
    session.size = int(ids.size());
    session.correctionMode = correction;
    session.exerciseIds = ids;
    session.startedAt = Instant::nowLocal();
    app.notifier().saveSession(session);
    // If the corpus never loads, this fatal assertion returns from the helper before any routing
    // happens.
    ASSERT_TRUE(app.waitForCorpus());
    // The path names session "s1" and question index 0, matching the id saved above.
    app.router().go(QStringLiteral("/learn/session/s1/question/0"));
    // Settling lets the routed page build before callers look for its widgets.
    TestApp::settle();
}

// "Valider ma réponse", then "Question suivante" or "Voir les résultats".
inline QAbstractButton* questionAction(QWidget* page)
{
    // The button's text changes between validating, moving on and showing results, so it is found
    // by object name, not by text.
    return page->findChild<QAbstractButton*>(QStringLiteral("questionAction"));
}

// Answers the question on `page` with clicks and keys, as a user would:
// rightly for each exercise of the fixture.
inline void answer(QWidget* page, const QString& id)
{
    // Finds by object name among the page's descendants; yields null when no widget has that name.
    const auto named = [page](const QString& name) { return page->findChild<QWidget*>(name); };
    // single's answer_index is 1; rule's answer_index is 0 and account's answer_number "512" is
    // its option 0, so those two click option 0.
    if (id == u"single")
        click(named(QStringLiteral("answerOption1")));
    else if (id == u"rule" || id == u"account")
        click(named(QStringLiteral("answerOption0")));
    else if (id == u"multi") {
        // multi's answer_indices are [0,2], so both options are clicked, 2 first.
        click(named(QStringLiteral("answerOption2")));
        click(named(QStringLiteral("answerOption0")));
    } else if (id == u"tf")
        click(named(QStringLiteral("answerFalse")));
    else if (id == u"assoc") {
        // Caisse → 53, the second entry; Banque → 512, the first.
        for (const auto& [name, downs] :
             {std::pair{QStringLiteral("answerPair0"), 2}, {QStringLiteral("answerPair1"), 1}}) {
            // Two Down presses land on the second entry and one on the first, so each list starts
            // before its first entry.
            auto* list = page->findChild<ui::Dropdown*>(name);
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(list, Qt::Key_Down);
        }
    } else if (id == u"short")
        QTest::keyClicks(page->findChild<ui::TextField*>(QStringLiteral("answerText"))->lineEdit(),
                         QStringLiteral("Bilan"));
    else if (id == u"order") {
        // One click per item on the widget named orderRemaining; correct_order is [0,1,2], so
        // taking the items in their listed order answers rightly.
        for (int i = 0; i < 3; ++i)
            click(named(QStringLiteral("orderRemaining")));
    } else if (id == u"calc")
        QTest::keyClicks(page->findChild<ui::TextField*>(QStringLiteral("answerNumber"))->lineEdit(),
                         QStringLiteral("12.5"));
}

// Fixture for a single question page. Typed input elsewhere in answer() matches
// case-insensitively: "Bilan" is typed against the accepted "bilan", and "12.5" against the
// expected 12.5.
struct QuestionApp {
    // Defaults are a 1280x820 window, light theme, text at 100% and the full fixture corpus.
    explicit QuestionApp(QSize size = {1280, 820}, ThemeMode mode = ThemeMode::light, int percent = 100,
                         const QByteArray& exercises = exercisesOfEveryType)
        : corpus({{QStringLiteral("exercises_starter.json"), exercises}})
        , app(size, corpus.folder())
    {
        // Theme and text scale go through the notifier after the app exists, before any page is
        // opened.
        app.notifier().setThemeMode(mode);
        app.notifier().setTextScalePercent(percent);
    }

    // Declared before app so it is constructed first: app's constructor reads corpus.folder().
    CorpusFixture corpus;
    TestApp app;

    // Uses session id "s1" and opens question 0, as startSession does.
    void start(const QStringList& ids, CorrectionMode correction = CorrectionMode::afterEach)
    {
        startSession(app, ids, correction);
    }
    QWidget* page() { return app.page(); }
    QAbstractButton* action() { return questionAction(page()); }
    // T defaults to QWidget; findChild yields null when the name is absent or the widget is not a
    // T.
    template <typename T = QWidget> T* named(const QString& name) { return page()->findChild<T*>(name); }
    // The sessions as the saved entry holds them.
    QList<PracticeSession> storedSessions() { return app.providers->appStateStore().load().sessions; }
    // Needs at least one saved session; the first is the one start() saved.
    PracticeSession stored() { return storedSessions().first(); }
    // Clicks the question's single action button, then settles so the next state is built before
    // checks.
    void pressAction()
    {
        click(action());
        TestApp::settle();
    }
};

} // namespace test
