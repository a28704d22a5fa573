/*
 * Checks the library screen: libraryItemPath turns a content type and id into a reader route, and
 * the screen is opened through the router above home, with a favourites tab and a history tab
 * chosen by the route or by the segmented control. LibraryTest writes a corpus folder and builds a
 * 1280×820 application on it; tests seed favourites or history through the notifier, before or
 * after opening, then click tiles, bins, segments and buttons and check the router location and
 * the notifier's state. After a reader is popped, the screen and its lists are fetched again from
 * the shown page.
 */
#include "core/router/route_paths.h"
#include "corpus_fixture.h"
#include "screen_fixture.h"
#include "ui/kit/button.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/list_tile_view.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/text.h"
#include "ui/screens/library/library_item_path.h"
#include "ui/screens/library/library_screen.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/empty_state.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(LibraryItemPath, EachContentTypeOpensItsReader)
{
    struct Case {
        QString type;
        QString path;
    } cases[] = {
        {u"account"_s, u"/reference/comptes/a%201"_s},
        {u"text"_s, u"/reference/textes/a%201"_s},
        {u"statement"_s, u"/reference/etats/a%201"_s},
        {u"guided"_s, u"/learn/guided/a%201"_s},
        {u"exercise"_s, u"/"_s},
        {u"Account"_s, u"/"_s},
    };
    // Matching is exact: "Account" with a capital and the unmapped exercise type both give "/",
    // and the id "a 1" is percent-encoded as a%201.
    for (const Case& c : cases)
        EXPECT_EQ(libraryItemPath(c.type, u"a 1"_s), c.path) << c.type.toStdString();
}

// Members are built in declaration order, so the corpus folder exists before app reads
// corpus.folder().
struct LibraryTest : testing::Test {
    test::CorpusFixture corpus;
    test::TestApp app{{1280, 820}, corpus.folder()};

    // A corpus that never loads stops the test before its body runs.
    void SetUp() override { ASSERT_TRUE(app.waitForCorpus()); }

    // Goes home first and pushes the library on top, so a page lies below it; returns null when
    // the shown page is not a LibraryScreen, as qobject_cast gives.
    LibraryScreen* open(const QString& location)
    {
        app.router().go(RoutePaths::home());
        app.router().push(location);
        test::TestApp::settle();
        return qobject_cast<LibraryScreen*>(app.page());
    }
    ui::ListTileView* list(LibraryScreen* screen, const char* name)
    {
        return screen->findChild<ui::ListTileView*>(QString::fromLatin1(name));
    }
    QStringList titles(ui::ListTileView* view)
    {
        QStringList out;
        for (const ui::ListTile& tile : view->tiles())
            out << tile.title;
        return out;
    }
    ui::Button* button(LibraryScreen* screen, const QString& label)
    {
        return test::findText<ui::Button>(screen, label);
    }
    ui::EmptyState* emptyState(LibraryScreen* screen)
    {
        // Hidden empty states are skipped, so only a visible one is reported; null when none is
        // visible.
        for (auto* empty : screen->findChildren<ui::EmptyState*>())
            if (empty->isVisibleTo(screen))
                return empty;
        return nullptr;
    }
    // The account carries its number 601 as the fourth value; the text passes an empty one, which
    // later shows as an empty leading field.
    void starAccountAndText()
    {
        app.notifier().toggleFavorite(u"account"_s, u"a601"_s, u"Achats de marchandises"_s, u"601"_s);
        app.notifier().toggleFavorite(u"text"_s, u"t1"_s, u"Définitions"_s, {});
    }
};

TEST_F(LibraryTest, TabComesFromTheRouteAndTheSegmentsSwitchIt)
{
    struct Case {
        QString location;
        int segment;
        bool showsFavorites;
    } cases[] = {
        {u"/library"_s, 0, true},
        {u"/library?tab=favorites"_s, 0, true},
        {u"/library?tab=history"_s, 1, false},
        {u"/library?tab=autre"_s, -1, false},
    };
    // An unknown tab value selects no segment (-1) yet shows the history empty text; no tab, or
    // the favorites tab, selects segment 0.
    for (const Case& c : cases) {
        LibraryScreen* screen = open(c.location);
        ASSERT_NE(screen, nullptr) << c.location.toStdString();
        auto* tabs = screen->findChild<ui::SegmentedControl*>();
        EXPECT_EQ(tabs->selectedIndex(), c.segment) << c.location.toStdString();
        EXPECT_EQ(emptyState(screen)->titleText()->text(),
                  c.showsFavorites ? u"Aucun favori pour le moment"_s : u"Aucun historique pour le moment"_s)
            << c.location.toStdString();
    }
    LibraryScreen* screen = open(u"/library"_s);
    auto* tabs = screen->findChild<ui::SegmentedControl*>();
    // Clicking the centre of segment 1 switches the screen's tab to history.
    test::click(tabs, tabs->segmentRect(1).center());
    EXPECT_EQ(screen->currentTab(), "history");
    EXPECT_EQ(emptyState(screen)->titleText()->text(), "Aucun historique pour le moment");
    // The clear control waits for a first entry.
    EXPECT_EQ(button(screen, u"Effacer l'historique"_s), nullptr);
}

TEST_F(LibraryTest, FavouritesShowNumbersReopenAndRemove)
{
    starAccountAndText();
    LibraryScreen* screen = open(u"/library"_s);
    ui::ListTileView* favorites = list(screen, "libraryFavorites");
    ASSERT_TRUE(favorites->isVisibleTo(screen));
    // Favourites are listed in the order they were starred, with the account's number as leading
    // text.
    EXPECT_EQ(titles(favorites), (QStringList{u"Achats de marchandises"_s, u"Définitions"_s}));
    EXPECT_EQ(favorites->tiles()[0].leading, "601");
    EXPECT_EQ(favorites->tiles()[1].leading, "");

    test::click(favorites->viewport(), favorites->tileRect(1).center());
    EXPECT_EQ(app.router().currentLocation(), "/reference/textes/t1");
    app.router().pop();
    test::TestApp::settle();
    // The screen and its list are looked up again after each pop rather than reused.
    screen = qobject_cast<LibraryScreen*>(app.page());
    favorites = list(screen, "libraryFavorites");
    test::click(favorites->viewport(), favorites->tileRect(0).center());
    EXPECT_EQ(app.router().currentLocation(), "/reference/comptes/a601");
    app.router().pop();
    test::TestApp::settle();
    screen = qobject_cast<LibraryScreen*>(app.page());
    favorites = list(screen, "libraryFavorites");

    // The bin removes that favourite alone, without opening it.
    test::click(favorites->viewport(), favorites->trailingActionRect(0).center());
    ASSERT_EQ(app.router().currentLocation(), "/library");
    EXPECT_EQ(titles(favorites), QStringList{u"Définitions"_s});
    EXPECT_FALSE(app.notifier().isFavorite(u"account"_s, u"a601"_s));
    // From the keyboard: Delete on the current row.
    favorites->setFocus();
    favorites->setCurrentIndex(favorites->model()->index(0, 0));
    // Delete acts on the current row, set just above to row 0, the only one left.
    QTest::keyClick(favorites, Qt::Key_Delete);
    EXPECT_FALSE(app.notifier().isFavorite(u"text"_s, u"t1"_s));
    EXPECT_TRUE(app.notifier().state().favorites.isEmpty());
    ASSERT_NE(emptyState(screen), nullptr);
    EXPECT_EQ(emptyState(screen)->titleText()->text(), "Aucun favori pour le moment");
}

TEST_F(LibraryTest, ALongListOfFavouritesReachesItsLastRow)
{
    // Three hundred favourites make the list far taller than the window.
    for (int i = 0; i < 300; ++i)
        app.notifier().toggleFavorite(u"account"_s, u"a%1"_s.arg(i), u"Compte %1"_s.arg(i), {});
    LibraryScreen* screen = open(u"/library"_s);
    ui::ListTileView* favorites = list(screen, "libraryFavorites");
    // Rows are measured in batches after the first frame, until all of them are there.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        favorites->scrollToBottom();
        // Scrolls again on every try, since the list keeps growing while batches are measured,
        // until row 299 lies inside the viewport.
        return favorites->viewport()->rect().contains(favorites->tileRect(299));
    }));
    const QRect last = favorites->tileRect(299);
    test::click(favorites->viewport(), last.center());
    EXPECT_EQ(app.router().currentLocation(), "/reference/comptes/a299");
}

TEST_F(LibraryTest, FollowsFavouritesChangedElsewhere)
{
    LibraryScreen* screen = open(u"/library"_s);
    // Starring after the screen is open: the list and its visibility must follow without
    // reopening.
    starAccountAndText();
    EXPECT_EQ(titles(list(screen, "libraryFavorites")),
              (QStringList{u"Achats de marchandises"_s, u"Définitions"_s}));
    EXPECT_TRUE(list(screen, "libraryFavorites")->isVisibleTo(screen));
}

TEST_F(LibraryTest, HistoryReopensItsItemWhichComesBackOnTop)
{
    app.notifier().addHistory(u"account"_s, u"a601"_s, u"Achats de marchandises"_s, u"601"_s);
    app.notifier().addHistory(u"statement"_s, u"e1"_s, u"Bilan"_s, {});
    LibraryScreen* screen = open(u"/library?tab=history"_s);
    ui::ListTileView* history = list(screen, "libraryHistory");
    // Newest first: Bilan was added last and shows on top; the account's number is the subtitle
    // here.
    EXPECT_EQ(titles(history), (QStringList{u"Bilan"_s, u"Achats de marchandises"_s}));
    EXPECT_EQ(history->tiles()[1].subtitle, "601");

    test::click(history->viewport(), history->tileRect(1).center());
    EXPECT_EQ(app.router().currentLocation(), "/reference/comptes/a601");
    QTest::qWait(20); // the reader records its visit after its first frame
    app.router().pop();
    test::TestApp::settle();
    screen = qobject_cast<LibraryScreen*>(app.page());
    EXPECT_EQ(screen->currentTab(), "history");
    const QList<HistoryEntry>& entries = app.notifier().state().history;
    // Reopening the account moves it back on top without adding a third entry.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].contentId, "a601");
    // Tile titles follow the stored order.
    EXPECT_EQ(list(screen, "libraryHistory")->tiles()[0].title, entries[0].title);
    EXPECT_EQ(list(screen, "libraryHistory")->tiles()[1].title, "Bilan");
}

TEST_F(LibraryTest, ClearingTheHistoryAsksFirst)
{
    app.notifier().addHistory(u"account"_s, u"a601"_s, u"Achats de marchandises"_s, u"601"_s);
    LibraryScreen* screen = open(u"/library?tab=history"_s);
    test::click(button(screen, u"Effacer l'historique"_s));
    // Once asked, the clear button gives way to the question.
    EXPECT_EQ(button(screen, u"Effacer l'historique"_s), nullptr);

    // Cancelling leaves the history as it was.
    test::click(button(screen, u"Annuler"_s));
    EXPECT_EQ(app.notifier().state().history.size(), 1);
    ASSERT_NE(button(screen, u"Effacer l'historique"_s), nullptr);

    // The question outlives a look at the other tab.
    test::click(button(screen, u"Effacer l'historique"_s));
    auto* tabs = screen->findChild<ui::SegmentedControl*>();
    test::click(tabs, tabs->segmentRect(0).center());
    test::click(tabs, tabs->segmentRect(1).center());
    ASSERT_NE(button(screen, u"Confirmer"_s), nullptr);
    test::click(button(screen, u"Confirmer"_s));
    EXPECT_TRUE(app.notifier().state().history.isEmpty());
    // Confirming empties the history and shows its empty state.
    EXPECT_EQ(emptyState(screen)->titleText()->text(), "Aucun historique pour le moment");

    // A new entry shows the clear control again, not the question.
    app.notifier().addHistory(u"account"_s, u"a601"_s, u"Achats de marchandises"_s, u"601"_s);
    EXPECT_NE(button(screen, u"Effacer l'historique"_s), nullptr);
}

TEST_F(LibraryTest, BackArrowPops)
{
    LibraryScreen* screen = open(u"/library"_s);
    // open pushed the library over home, so the back arrow pops to "/".
    test::click(screen->findChild<ReaderAppBar*>()->backButton());
    EXPECT_EQ(app.router().currentLocation(), "/");
}

} // namespace
