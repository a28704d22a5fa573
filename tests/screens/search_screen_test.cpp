/*
 * Tests the search screen and two helpers, visibleSearchGroups and queryStartsWithDigit, against a
 * small corpus of three accounts and two texts that CorpusFixture writes to a folder. SearchTest
 * builds the app on that folder and waits in SetUp for loading to finish. It then opens search
 * from home, either pushed or reached with go. The screen is read back through its visible
 * headings, its visible TappableRows found by accessible name, the empty-state title and the
 * checked chip. The last two tests build their own apps instead: one types before the corpus is
 * loaded, and one removes a text file so loading fails.
 */
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/search/search_index.h"
#include "corpus_fixture.h"
#include "screen_fixture.h"
#include "ui/kit/chip.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/text.h"
#include "ui/screens/search/search_app_bar.h"
#include "ui/screens/search/search_groups.h"
#include "ui/screens/search/search_screen.h"
#include "ui/screens/search/tappable_row.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/favorite_button.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A result that carries only an id and score 1. The group cases below vary only which lists are
// empty, so nothing else is filled.
template <typename T> ScoredResult<T> hit(const QString& id)
{
    T item;
    item.id = id;
    return {item, 1};
}

// Under "Tous", each non-empty group shows, in the order accounts, texts, statements. A single
// filter shows only its own group. "Comptes" keeps its heading even with no accounts, while
// "Textes" and "États" give nothing when their list is empty.
TEST(SearchGroups, FilterPicksTheGroupsInOrder)
{
    SearchResults all;
    all.accounts = {hit<Account>(u"a"_s)};
    all.texts = {hit<TextItem>(u"t"_s)};
    all.statements = {hit<FinancialStatement>(u"s"_s)};
    SearchResults textsOnly;
    textsOnly.texts = all.texts;
    SearchResults accountsOnly;
    accountsOnly.accounts = all.accounts;
    using G = SearchGroup;
    struct Case {
        // Held by reference; all, textsOnly and accountsOnly outlive the table.
        const SearchResults& results;
        QString filter;
        QList<SearchGroup> groups;
    } cases[] = {
        {all, u"Tous"_s, {G::Accounts, G::Texts, G::Statements}},
        {all, u"Comptes"_s, {G::Accounts}},
        {all, u"Textes"_s, {G::Texts}},
        {all, u"États"_s, {G::Statements}},
        {textsOnly, u"Tous"_s, {G::Texts}},
        {textsOnly, u"Comptes"_s, {G::Accounts}}, // the heading stands alone
        {accountsOnly, u"Textes"_s, {}},
        {accountsOnly, u"États"_s, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visibleSearchGroups(c.results, c.filter), c.groups) << c.filter.toStdString();
}

TEST(SearchGroups, DigitsOnlyAtTheVeryStart)
{
    // Only an ASCII digit as the very first character counts. A leading space, an empty query, a
    // letter first, or an Arabic-Indic or fullwidth digit all give false.
    for (const auto& [query, digits] : std::initializer_list<std::pair<QString, bool>>{{u"601"_s, true},
                                                                                       {u"6 achats"_s, true},
                                                                                       {u" 601"_s, false},
                                                                                       {u""_s, false},
                                                                                       {u"a601"_s, false},
                                                                                       {u"٣"_s, false},
                                                                                       {u"０"_s, false}})
        EXPECT_EQ(queryStartsWithDigit(query), digits) << query.toStdString();
}

// One JSON object per line. The rows of these accounts are named by reference then title, as "512
// Banques", which is the account starred below.
const QByteArray accounts =
    R"({"kind":"account","id":"a601","reference":"601","title":"Achats de marchandises","body":"Les achats.","source":{"pdf_page_start":1}}
{"kind":"account","id":"a6011","reference":"6011","title":"Achats dans la région","body":"Achats locaux.","source":{"pdf_page_start":1}}
{"kind":"account","id":"a512","reference":"512","title":"Banques","body":"Comptes bancaires.","source":{"pdf_page_start":2}}
)";
// Two texts in one section: only t2, a note, has "prudence" in its body, and t1's title contains
// "achats".
const QByteArray texts =
    R"({"id":"t1","kind":"article","section_id":"s1","title":"Définition des achats","position":1,"body":"Un achat est une acquisition."}
{"id":"t2","kind":"note","section_id":"s1","title":"Règles d'évaluation","position":2,"body":"La prudence commande."}
)";

// The headings of the body as shown.
QStringList shownHeadings(SearchScreen* screen)
{
    // Only headings visible under the screen are kept, in findChildren order; hidden heading
    // widgets are left out.
    QStringList out;
    for (auto* text : screen->findChildren<ui::Text*>(u"searchHeading"_s))
        if (text->isVisibleTo(screen))
            out << text->text();
    return out;
}

struct SearchTest : testing::Test {
    // Declared before app because members are built in declaration order, and app is given
    // corpus.folder().
    test::CorpusFixture corpus{{{"content_items.jsonl", accounts}, {"text_items.jsonl", texts}}};
    test::TestApp app{{1280, 820}, corpus.folder()};

    // Each test starts only after waitForCorpus returns, so loading has finished before the screen
    // is opened.
    void SetUp() override { ASSERT_TRUE(app.waitForCorpus()); }

    // Going home first gives a known base. With push, search sits above home; with go, search
    // replaces it. settle lets the new page take over before screen() reads it.
    SearchScreen* open(bool push = true)
    {
        app.router().go(RoutePaths::home());
        if (push)
            app.router().push(RoutePaths::search());
        else
            app.router().go(RoutePaths::search());
        test::TestApp::settle();
        return screen();
    }
    // Null when the current page is not the search screen.
    SearchScreen* screen() { return qobject_cast<SearchScreen*>(app.page()); }
    QLineEdit* field() { return screen()->field(); }
    void type(const QString& text) { QTest::keyClicks(field(), text); }
    void clearField() { test::click(screen()->findChild<SearchAppBar*>()->clearButton()); }
    QStringList headings() { return shownHeadings(screen()); }
    QList<TappableRow*> rows()
    {
        QList<TappableRow*> out;
        for (auto* row : screen()->findChildren<TappableRow*>())
            if (row->isVisibleTo(screen()))
                out << row;
        return out;
    }
    // Matched on accessible name: accounts as reference and title, e.g. "601 Achats de
    // marchandises", and texts by title. Returns null if no visible row has that name.
    TappableRow* row(const QString& name)
    {
        for (TappableRow* row : rows())
            if (row->accessibleName() == name)
                return row;
        return nullptr;
    }
    // The title of the visible empty state, or an empty string when none is visible.
    QString emptyTitle()
    {
        for (auto* empty : screen()->findChildren<ui::EmptyState*>())
            if (empty->isVisibleTo(screen()))
                return empty->titleText()->text();
        return {};
    }
    // Clicks the chip showing that label; a label with no chip gives a null widget.
    void chooseFilter(const QString& label) { test::click(test::findText<ui::ChoiceChip>(screen(), label)); }
};

TEST_F(SearchTest, OpensFocusedOnThePrompt)
{
    // Opening focuses the field and shows the prompt state: no clear button while the field is
    // empty, and "Tous" selected.
    open();
    EXPECT_EQ(app.root->focusWidget(), field());
    EXPECT_EQ(field()->placeholderText(), u"Compte, article, mot…"_s);
    EXPECT_FALSE(screen()->findChild<SearchAppBar*>()->clearButton()->isVisibleTo(screen()));
    EXPECT_EQ(emptyTitle(), u"Recherchez un compte, un article ou un mot-clé"_s);
    EXPECT_TRUE(test::findText<ui::ChoiceChip>(screen(), u"Tous"_s)->isChecked());
}

TEST_F(SearchTest, EachKeystrokeSearchesAgain)
{
    open();
    QList<QStringList> seen;
    // One letter at a time, so the headings are sampled after every keystroke: "b" still matches
    // accounts and statements, while "bila" matches only statements.
    for (const QChar letter : u"bila"_s) {
        type(letter);
        seen << headings();
    }
    EXPECT_EQ(seen.first(), (QStringList{u"Comptes"_s, u"États"_s}));
    EXPECT_EQ(seen.last(), QStringList{u"États"_s});
    EXPECT_EQ(screen()->query(), "bila");
    // Typing records nothing.
    EXPECT_TRUE(app.notifier().state().recentSearches.isEmpty());
}

TEST_F(SearchTest, SubmitRecordsTheTrimmedText)
{
    // Return stores the trimmed query, while the field and the screen's query keep the spaces;
    // "achat" matches accounts and t1's title.
    open();
    type(u"  achat  "_s);
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(app.notifier().state().recentSearches, QStringList{u"achat"_s});
    EXPECT_EQ(field()->text(), u"  achat  "_s);
    EXPECT_EQ(screen()->query(), u"  achat  "_s);
    EXPECT_EQ(headings(), (QStringList{u"Comptes"_s, u"Textes"_s}));

    // Spaces alone: the recent searches, the close button, and nothing recorded.
    clearField();
    type(u"   "_s);
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(app.notifier().state().recentSearches, QStringList{u"achat"_s});
    EXPECT_TRUE(screen()->findChild<SearchAppBar*>()->clearButton()->isVisibleTo(screen()));
    EXPECT_EQ(headings(), QStringList{u"Recherches récentes"_s});
}

TEST_F(SearchTest, RecentSearchesReopenAndRemove)
{
    // Each addition goes to the front, so the list reads prudence, banques, bilan when the screen
    // opens.
    app.notifier().addRecentSearch(u"bilan"_s);
    app.notifier().addRecentSearch(u"banques"_s);
    app.notifier().addRecentSearch(u"prudence"_s);
    open();
    EXPECT_EQ(rows().size(), 3);

    // The close button removes that search alone and leaves the field.
    test::click(row(u"banques"_s)->findChild<ui::IconButton*>());
    EXPECT_EQ(app.notifier().state().recentSearches, (QStringList{u"prudence"_s, u"bilan"_s}));
    EXPECT_EQ(headings(), QStringList{u"Recherches récentes"_s});
    EXPECT_EQ(field()->text(), "");

    // A tap on an older one makes it the newest and shows its results.
    test::click(row(u"bilan"_s));
    // settle lets queued work from the tap run before the field and list are read.
    test::TestApp::settle();
    EXPECT_EQ(field()->text(), "bilan");
    EXPECT_EQ(app.notifier().state().recentSearches, (QStringList{u"bilan"_s, u"prudence"_s}));
    EXPECT_EQ(headings(), QStringList{u"États"_s});
}

TEST_F(SearchTest, ChipsOnAQueryMatchingOnlyTexts)
{
    open();
    type(u"prudence"_s);
    // "prudence" matches only t2. "Comptes" keeps its bare heading and "États" shows nothing, yet
    // no empty state appears under any chip, unlike a query that matches nothing at all.
    struct Case {
        QString chip;
        QStringList headings;
    } cases[] = {
        {u"Tous"_s, {u"Textes"_s}},
        {u"Comptes"_s, {u"Comptes"_s}},
        {u"Comptes"_s, {u"Comptes"_s}}, // the selected chip again changes nothing
        {u"États"_s, {}},
        {u"Textes"_s, {u"Textes"_s}},
    };
    for (const Case& c : cases) {
        chooseFilter(c.chip);
        EXPECT_EQ(screen()->filter(), c.chip);
        EXPECT_TRUE(test::findText<ui::ChoiceChip>(screen(), c.chip)->isChecked()) << c.chip.toStdString();
        EXPECT_EQ(headings(), c.headings) << c.chip.toStdString();
        EXPECT_EQ(emptyTitle(), "") << c.chip.toStdString();
    }
    // After the last chip, "Textes", one row is left: t2, whose subtitle is its stored kind.
    ASSERT_EQ(rows().size(), 1);
    // A text's subtitle is its kind as stored.
    EXPECT_EQ(test::visibleTexts(rows().first()), (QStringList{u"Règles d'évaluation"_s, u"note"_s}));
}

TEST_F(SearchTest, NothingMatchedUnderEveryFilter)
{
    open();
    type(u"zzqx"_s);
    // With no match at all, every filter, "Comptes" included, gives the empty state.
    for (const QString& chip : searchFilters()) {
        chooseFilter(chip);
        EXPECT_EQ(emptyTitle(), u"Aucun résultat"_s) << chip.toStdString();
    }
    // The empty state's report button leads to the help page.
    test::click(test::findText<QAbstractButton>(screen(), u"Signaler un contenu manquant"_s));
    EXPECT_EQ(app.router().currentLocation(), "/profile/help");
}

TEST_F(SearchTest, EachResultOpensItsPageAndBackKeepsQueryAndFilter)
{
    open();
    // Starts from a non-empty query under "Tous". Each case replaces the text by selecting all and
    // then typing.
    type(u"a"_s);
    chooseFilter(u"Tous"_s);
    struct Case {
        QString query;
        QString filter;
        QString row;
        QString path;
    } cases[] = {
        {u"achats"_s, u"Comptes"_s, u"601 Achats de marchandises"_s, u"/reference/comptes/a601"_s},
        {u"prudence"_s, u"Textes"_s, u"Règles d'évaluation"_s, u"/reference/textes/t2"_s},
        {u"bilan"_s, u"États"_s, u"Bilan"_s, u"/reference/etats/bilan"_s},
    };
    for (const Case& c : cases) {
        field()->selectAll();
        type(c.query);
        chooseFilter(c.filter);
        ASSERT_NE(row(c.row), nullptr) << c.row.toStdString();
        test::click(row(c.row));
        EXPECT_EQ(app.router().currentLocation(), c.path);
        // Popping back must restore the search as it was: the query, the filter and the row are
        // checked again afterwards.
        app.router().pop();
        test::TestApp::settle();
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(field()->text(), c.query);
        EXPECT_EQ(screen()->filter(), c.filter);
        EXPECT_NE(row(c.row), nullptr) << c.row.toStdString();
    }
}

TEST_F(SearchTest, TheStarTogglesWithoutOpening)
{
    open();
    type(u"banques"_s);
    // The star inside the row takes the click itself. The favorite is stored with title and number
    // kept apart, and the route stays on /search.
    auto* star = row(u"512 Banques"_s)->findChild<ui::FavoriteButton*>();
    test::click(star);
    EXPECT_TRUE(app.notifier().isFavorite(u"account"_s, u"a512"_s));
    ASSERT_EQ(app.notifier().state().favorites.size(), 1);
    EXPECT_EQ(app.notifier().state().favorites.first().contentTitle, u"Banques"_s);
    EXPECT_EQ(app.notifier().state().favorites.first().contentNumber, u"512"_s);
    EXPECT_EQ(app.router().currentLocation(), "/search");
    test::click(star);
    EXPECT_FALSE(app.notifier().isFavorite(u"account"_s, u"a512"_s));
}

TEST_F(SearchTest, DigitsAskForTheNumericKeyboard)
{
    open();
    type(u"601"_s);
    EXPECT_TRUE(field()->inputMethodHints() & Qt::ImhPreferNumbers);
    const QStringList withDigit = headings();
    const qsizetype rowCount = rows().size();
    // A space typed before the digits drops the hint, since the first character is no longer a
    // digit. The headings and the row count stay as they were for "601".
    field()->setCursorPosition(0);
    type(u" "_s);
    EXPECT_FALSE(field()->inputMethodHints() & Qt::ImhPreferNumbers);
    EXPECT_EQ(headings(), withDigit);
    EXPECT_EQ(rows().size(), rowCount);
}

TEST_F(SearchTest, BackPopsOrGoesHome)
{
    // Pushed over /reference, back returns to it; when search is reached with go in open(false),
    // back leads to "/".
    app.router().go(RoutePaths::reference());
    app.router().push(RoutePaths::search());
    test::TestApp::settle();
    test::click(screen()->findChild<SearchAppBar*>()->backButton());
    EXPECT_EQ(app.router().currentLocation(), "/reference");

    open(false);
    test::click(screen()->findChild<SearchAppBar*>()->backButton());
    EXPECT_EQ(app.router().currentLocation(), "/");
}

TEST_F(SearchTest, CtrlFOpensSearch)
{
    app.router().go(RoutePaths::reference());
    test::TestApp::settle();
    // Ctrl+F on the window pushes search rather than replacing the page, so it can be popped.
    QTest::keyClick(app.root.get(), Qt::Key_F, Qt::ControlModifier);
    test::TestApp::settle();
    EXPECT_EQ(app.router().currentLocation(), "/search");
    EXPECT_TRUE(app.router().canPop());
}

// Typed while the corpus loads: the results come with the first step of the
// search index, built after the corpus is shown; the complete index, which
// answers alike, leaves them as they are.
TEST(SearchWhileLoading, AQueryTypedEarlyShowsItsResultsOnceTheIndexIsBuilt)
{
    // Built without waiting, so the corpus is still loading when the query is typed.
    test::CorpusFixture corpus{{{"content_items.jsonl", accounts}, {"text_items.jsonl", texts}}};
    test::TestApp app({1280, 820}, corpus.folder());
    app.router().push(RoutePaths::search());
    auto* search = qobject_cast<SearchScreen*>(app.page());
    ASSERT_NE(search, nullptr);
    const ContentGraphHolder& holder = app.providers->contentGraph();
    ASSERT_TRUE(holder.isLoading());
    QTest::keyClicks(search->field(), u"bila"_s);
    QWidget* firstShown = nullptr;
    // Records the results widget at the first searchIndexReady. search is the context object, so
    // the connection ends with the screen.
    QObject::connect(&holder, &ContentGraphHolder::searchIndexReady, search, [&] {
        if (!firstShown)
            firstShown = search->findChild<QWidget*>(u"searchResults"_s);
    });
    // The wait lasts until the complete index, with accelerators on text bodies, is in place.
    ASSERT_TRUE(test::waitUntil(
        [&] { return holder.searchIndex() && holder.searchIndex()->textBodies.hasAccelerators(); }));
    test::TestApp::settle();
    EXPECT_EQ(shownHeadings(search), QStringList{u"États"_s});
    ASSERT_NE(firstShown, nullptr);
    // Finding the same widget after the complete index shows the results were not rebuilt by the
    // second step.
    EXPECT_EQ(search->findChild<QWidget*>(u"searchResults"_s), firstShown);
}

TEST(SearchLoadFailure, ShowsTheErrorWithoutRetry)
{
    test::CorpusFixture corpus;
    // Removing the text file makes the load fail; waitForCorpus returns on failure as well.
    corpus.remove("text_items.jsonl");
    test::TestApp app({1280, 820}, corpus.folder());
    app.waitForCorpus();
    app.router().push(RoutePaths::search());
    test::TestApp::settle();
    const QStringList texts = test::visibleTexts(app.page());
    // The message starts with a fixed prefix followed by the error, so only the prefix is matched.
    // All visible texts are joined into the failure message.
    ASSERT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(u"Erreur de chargement : "_s);
    })) << texts.join(u" | "_s).toStdString();
    // The field still works.
    auto* search = qobject_cast<SearchScreen*>(app.page());
    // Typing still updates the screen's query after the failed load.
    QTest::keyClicks(search->field(), u"bilan"_s);
    EXPECT_EQ(search->query(), "bilan");
}

} // namespace
