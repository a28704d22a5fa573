/*
 * Tests the reference hub. The static _index and filterTexts are checked directly. Through a
 * TestApp on a small corpus, the tests check the tab chosen by the route, row navigation, live
 * filtering of texts, and a failed load with retry. HubTest keeps one app across its open calls,
 * so a repeated route can be shown to return the same screen and keep its tab and filter.
 */
#include "corpus_fixture.h"
#include "screen_fixture.h"
#include "support/screenshot.h"
#include "ui/kit/list_tile_view.h"
#include "ui/kit/tab_bar.h"
#include "ui/kit/text_field.h"
#include "ui/screens/reference/reference_screen.h"
#include "ui/widgets/empty_state.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Two sections as JSON lines, one object per line.
const QByteArray sections = R"({"id":"s1","slug":"cadre","title":"Cadre conceptuel"}
{"id":"s2","slug":"plan","title":"Plan des comptes"}
)";

// t2 has no section_id, so its tile shows its kind; t1's title uses a typographic apostrophe.
const QByteArray texts =
    R"({"id":"t1","kind":"article","section_id":"s1","title":"Définition de l’actif","reference":"Art. 212-1","position":1}
{"id":"t2","kind":"note","title":"Les capitaux propres","reference":"Art. 213-1","position":2}
{"id":"t3","kind":"article","section_id":"s2","title":"Regles d'evaluation","reference":"Art. 214-2","position":3}
)";

// A TextItem with only title, reference and section title set, the fields the filter reads.
TextItem text(const QString& title, const QString& reference, const QString& section)
{
    TextItem item;
    item.title = title;
    item.reference = reference;
    item.sectionTitle = section;
    return item;
}

TEST(ReferenceScreen, TabIndexIsExact)
{
    // Only the exact lower-case "etats" and "textes" choose tabs 1 and 2; absent, empty, other
    // cases and unknown names give 0.
    EXPECT_EQ(ReferenceScreen::_index(std::nullopt), 0);
    EXPECT_EQ(ReferenceScreen::_index(QString()), 0);
    EXPECT_EQ(ReferenceScreen::_index(QStringLiteral("etats")), 1);
    EXPECT_EQ(ReferenceScreen::_index(QStringLiteral("textes")), 2);
    EXPECT_EQ(ReferenceScreen::_index(QStringLiteral("Etats")), 0);
    EXPECT_EQ(ReferenceScreen::_index(QStringLiteral("TEXTES")), 0);
    EXPECT_EQ(ReferenceScreen::_index(QStringLiteral("comptes")), 0);
}

TEST(ReferenceScreen, TextsFilterFoldsAndJoinsTheFields)
{
    // The second title has no accents and the third has an empty reference and section, to test
    // folding and the join.
    const QList<TextItem> items = {
        text("Définition de l'actif", "Art. 212-1", "Cadre conceptuel"),
        text("regles d'evaluation", "Art. 214-2", "Plan des comptes"),
        text("Les capitaux propres", "", ""),
    };
    // passing holds the indices of the kept items, in item order.
    struct Case {
        QString filter;
        QList<qsizetype> passing;
    } cases[] = {
        {"", {0, 1, 2}},
        {"   ", {0, 1, 2}},
        {"RÈGLES D’ÉVALUATION", {1}}, // capitals, accents and a typographic apostrophe
        {"l’actif", {0}},
        {"212-1 cadre", {0}}, // across the join of reference and section
        {"actif art", {0}},   // across the join of title and reference
        {"propres  ", {2}},
        {"propres art", {}}, // an empty reference still leaves its space
        {"introuvable", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReferenceScreen::filterTexts(items, c.filter), c.passing) << c.filter.toStdString();
}

struct HubTest : testing::Test {
    // Only section and text files are written into this corpus folder.
    test::CorpusFixture corpus{{{"sections.jsonl", sections}, {"text_items.jsonl", texts}}};
    std::unique_ptr<test::TestApp> app;

    ReferenceScreen* open(const QString& location, QSize size = {1280, 820})
    {
        // The app is built on the first open only, at that call's size; later sizes are ignored.
        if (!app) {
            app = std::make_unique<test::TestApp>(size, corpus.folder());
            EXPECT_TRUE(app->waitForCorpus());
        }
        app->router().go(location);
        test::TestApp::settle();
        // qobject_cast yields null when the routed page is not a ReferenceScreen.
        return qobject_cast<ReferenceScreen*>(app->page());
    }
};

TEST_F(HubTest, OpensOnTheTabOfTheRoute)
{
    struct Case {
        QString location;
        int tab;
    } cases[] = {
        {"/reference", 0},      {"/reference?tab=etats", 1}, {"/reference?tab=textes", 2},
        {"/reference?tab=", 0}, {"/reference?tab=Etats", 0}, {"/reference?tab=rien", 0},
    };
    // All cases share one app, so each route must set its tab on a screen that already exists.
    for (const Case& c : cases) {
        ReferenceScreen* hub = open(c.location);
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->currentTab(), c.tab) << c.location.toStdString();
        auto* pages = hub->findChild<ui::TabBar*>();
        // The tab bar's index agrees with currentTab.
        EXPECT_EQ(pages->currentIndex(), c.tab);
    }
}

TEST_F(HubTest, ChosenTabStaysUntilTheRouteTabChanges)
{
    ReferenceScreen* hub = open("/reference?tab=etats");
    auto* tabs = hub->findChild<ui::TabBar*>();
    // Clicks the third tab, Textes.
    test::click(tabs, tabs->tabRect(2).center());
    EXPECT_EQ(hub->currentTab(), 2);
    // The same location again keeps the page and the user's tab.
    EXPECT_EQ(open("/reference?tab=etats"), hub);
    EXPECT_EQ(hub->currentTab(), 2);
    // Setting the tab the route already named changes nothing; the user's choice stays.
    hub->setTab(QStringLiteral("etats"));
    EXPECT_EQ(hub->currentTab(), 2);
    // A new value moves to its tab: going to the shell's entry (no tab) keeps
    // this hub, its filter included, and shows "Comptes".
    auto* filter = hub->findChild<ui::TextField*>(QStringLiteral("referenceFilter"));
    // The filter is typed while Textes is shown, then must survive the route change.
    QTest::keyClicks(filter->lineEdit(), QStringLiteral("cadre"));
    EXPECT_EQ(open("/reference"), hub);
    EXPECT_EQ(hub->currentTab(), 0);
    EXPECT_EQ(filter->text(), "cadre");
    EXPECT_EQ(open("/reference?tab=textes"), hub);
    EXPECT_EQ(hub->currentTab(), 2);
}

TEST_F(HubTest, RowsPushTheirPages)
{
    ReferenceScreen* hub = open("/reference");
    auto* views = hub->findChild<ui::ListTileView*>(QStringLiteral("referenceAccountViews"));
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(views->tiles()[2].title, "Par groupe");
    EXPECT_EQ(views->tiles()[2].subtitle, "Accéder directement aux groupes de comptes");
    // Clicks the middle of the third tile, "Par groupe".
    test::click(views->viewport(), views->tileRect(2).center());
    EXPECT_EQ(app->router().currentLocation(), "/reference/accounts?view=group");
    // The hub plus the pushed page.
    EXPECT_EQ(app->router().pages().size(), 2);

    hub = open("/reference?tab=etats");
    auto* statements = hub->findChild<ui::ListTileView*>(QStringLiteral("referenceStatements"));
    ASSERT_EQ(statements->tiles().size(), 2);
    EXPECT_EQ(statements->tiles()[0].title, "Bilan");
    EXPECT_EQ(statements->tiles()[0].subtitle, "2 rubriques");
    EXPECT_EQ(statements->tiles()[1].subtitle, "0 rubriques");
    // The second statement's tile opens its reader.
    test::click(statements->viewport(), statements->tileRect(1).center());
    EXPECT_EQ(app->router().currentLocation(), "/reference/etats/resultat");

    hub = open("/reference?tab=textes");
    auto* list = hub->findChild<ui::ListTileView*>(QStringLiteral("referenceTexts"));
    test::click(list->viewport(), list->tileRect(0).center());
    EXPECT_EQ(app->router().currentLocation(), "/reference/textes/t1");

    hub = open("/reference");
    test::click(hub->findChild<QAbstractButton*>(QStringLiteral("referenceSearch")));
    EXPECT_EQ(app->router().currentLocation(), "/search");
}

TEST_F(HubTest, TypingFiltersTheTexts)
{
    ReferenceScreen* hub = open("/reference?tab=textes");
    auto* field = hub->findChild<ui::TextField*>(QStringLiteral("referenceFilter"));
    auto* list = hub->findChild<ui::ListTileView*>(QStringLiteral("referenceTexts"));
    auto* count = hub->findChild<QLabel*>(QStringLiteral("referenceTextCount"));
    // Three texts from the corpus, counted as "N texte(s)".
    EXPECT_EQ(count->text(), "3 texte(s)");
    // The section title, else the raw kind.
    EXPECT_EQ(list->tiles()[0].subtitle, "Cadre conceptuel");
    EXPECT_EQ(list->tiles()[1].subtitle, "note");

    // Upper case with a grave accent still matches "Regles d'evaluation".
    QTest::keyClicks(field->lineEdit(), QStringLiteral("RÈGLES"));
    EXPECT_EQ(count->text(), "1 texte(s)");
    EXPECT_EQ(list->tiles()[0].title, "Regles d'evaluation");

    // Appending gives "RÈGLES zzz", which matches nothing, so the empty state shows.
    QTest::keyClicks(field->lineEdit(), QStringLiteral(" zzz"));
    EXPECT_EQ(count->text(), "0 texte(s)");
    EXPECT_TRUE(test::findText(hub, "Aucun texte trouvé"));
    EXPECT_TRUE(test::findText(hub, "Essayez un autre titre ou une autre référence."));
    test::grabToPng(*app->root, "reference_texts_empty_1280");

    field->lineEdit()->clear();
    // Clearing the field brings back all three.
    EXPECT_EQ(count->text(), "3 texte(s)");
    // Moving to another tab and back keeps the filter of this hub.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("212-1 cadre"));
    auto* tabs = hub->findChild<ui::TabBar*>();
    // Leaving for tab 0 and coming back keeps the filter and its result.
    test::click(tabs, tabs->tabRect(0).center());
    test::click(tabs, tabs->tabRect(2).center());
    EXPECT_EQ(count->text(), "1 texte(s)");
    EXPECT_EQ(field->text(), "212-1 cadre");
}

TEST(ReferenceScreenCorpus, EmptyStatementsAndARetriedFailure)
{
    // An empty statements list and a missing texts file make the load fail.
    test::CorpusFixture corpus{{{"financial_statements_starter.json", "[]"}}};
    corpus.remove("text_items.jsonl");
    test::TestApp app({1280, 820}, corpus.folder());
    app.router().go("/reference?tab=etats");
    ASSERT_TRUE(app.waitForCorpus());
    QWidget* hub = app.page();
    EXPECT_TRUE(test::findText(hub, "Chargement impossible"));
    EXPECT_TRUE(test::findText(hub, "Le référentiel ne peut pas être chargé."));
    // The tab bar stays above the error.
    EXPECT_TRUE(hub->findChild<ui::TabBar*>()->isVisible());
    test::grabToPng(*app.root, "reference_failed_1280");

    // Retry while still broken: the error again.
    test::click(test::findText<QAbstractButton>(hub, "Réessayer"));
    // Retrying with the file still missing fails again.
    ASSERT_TRUE(app.waitForCorpus());
    EXPECT_TRUE(test::findText(hub, "Chargement impossible"));

    // With the texts file back, the retry starts a new load, seen as loading just after the click.
    corpus.write("text_items.jsonl", texts);
    test::click(test::findText<QAbstractButton>(hub, "Réessayer"));
    EXPECT_TRUE(app.providers->contentGraph().isLoading());
    ASSERT_TRUE(app.waitForCorpus());
    EXPECT_FALSE(test::findText(hub, "Chargement impossible"));
    // The load now succeeds, but the statements tab shows its empty state because the list is
    // empty.
    EXPECT_TRUE(test::findText(hub, "Aucun état disponible"));
    EXPECT_TRUE(test::findText(hub, "Aucun état financier n’est présent dans le catalogue chargé."));
    // The other tabs work.
    auto* tabs = hub->findChild<ui::TabBar*>();
    test::click(tabs, tabs->tabRect(2).center());
    EXPECT_EQ(hub->findChild<QLabel*>(QStringLiteral("referenceTextCount"))->text(), "3 texte(s)");
}

} // namespace
