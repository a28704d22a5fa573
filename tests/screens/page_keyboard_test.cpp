// Every built page from the keyboard alone: opened through the router, its
// focus starts on what it is about, Tab reaches every control in reading
// order with no invisible stop, and keys reach and press its main action.

#include "page_fit.h"
#include "page_keyboard.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/chip.h"
#include "ui/kit/focus_ring.h"
#include "ui/kit/snack_bar.h"
#include "ui/screens/reference/reference_screen.h"
#include "ui/screens/search/search_screen.h"
#include "ui/screens/search/tappable_row.h"

#include "ui/kit/scroll_area.h"
#include "ui/screens/reference/statement_readable_view.h"
#include "ui/screens/reference/statement_table.h"
#include "ui/widgets/reader_list.h"
#include "ui/widgets/reference_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using PageKeyboard = test::KeyboardPageTest;

TEST_F(PageKeyboard, HomeStartsAtTheSearchAndOpensAShortcutWithEnter)
{
    // The history entry is added before open() so it is already there when the home page is built.
    app.notifier().addHistory(QStringLiteral("account"), QStringLiteral("acc-101"),
                              QStringLiteral("Capital social"), QStringLiteral("101"));
    open("/");
    // Focus starts on the search field and is reported by its stop name.
    EXPECT_EQ(focusName(), "Compte, article, mot…");
    // pageStops() keeps only stops inside app.page(), so the rail's stops are absent from this
    // list.
    EXPECT_EQ(pageStops(),
              "Plan comptable | États financiers | Textes | S'entraîner | Reprendre la lecture | "
              "Continuer | Profil");
    // tabToName returns the widget reached, or null. ASSERT_TRUE ends the test if the stop is
    // never reached.
    ASSERT_TRUE(tabToName("États financiers"));
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/reference?tab=etats");
}

TEST_F(PageKeyboard, HubChangesTabsWithArrowsAndOpensARowWithEnter)
{
    open("/reference");
    EXPECT_EQ(focusName(), "Comptes");
    // qobject_cast yields null if the page is not a ReferenceScreen. It is used here unchecked.
    auto* hub = qobject_cast<ReferenceScreen*>(app.page());
    // The arrows act on the focused tabs: Right goes from tab 0 to 1, and Left goes back to 0.
    press(Qt::Key_Right);
    EXPECT_EQ(hub->currentTab(), 1);
    press(Qt::Key_Left);
    EXPECT_EQ(hub->currentTab(), 0);
    // Into the list of the ways into the chart, second row.
    press(Qt::Key_Tab);
    // Tab enters the list on its first row. Down moves to the second row, and Return opens it at
    // view=class.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/reference/accounts?view=class");
}

TEST_F(PageKeyboard, TreeMovesOpensAndReadsWithKeys)
{
    open("/reference/accounts");
    EXPECT_EQ(focusName(), "Complet");
    ASSERT_TRUE(test::tabTo(root(), [](QWidget* w) { return w->objectName() == "accountsList"; }));
    // On the first row, class 1 (open); its first child is 10.
    press(Qt::Key_Down);
    press(Qt::Key_Right); // opens 10
    press(Qt::Key_Down);  // 101
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/reference/comptes/acc-101");
    // Alt+Left goes back like the back arrow, to the tree as it was.
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(app.router().currentLocation(), "/reference/accounts");
    EXPECT_EQ(focusName(), "Plan comptable");
}

TEST_F(PageKeyboard, AccountOpensTheSourceSheetAndASubAccountWithKeys)
{
    open("/reference/comptes/acc-101");
    // The opener is kept so the test can check that focus returns to it after Escape closes the
    // sheet.
    QWidget* source = tabToName("Voir la source");
    ASSERT_TRUE(source);
    press(Qt::Key_Return);
    // The sheet is looked for under the window root, not under the page.
    ASSERT_TRUE(root()->findChild<ui::BottomSheet*>());
    press(Qt::Key_Escape);
    EXPECT_FALSE(root()->findChild<ui::BottomSheet*>());
    EXPECT_EQ(QApplication::focusWidget(), source) << "focus goes back to the opener";

    // Return on the sub-accounts list opens acc-1011.
    ASSERT_TRUE(test::tabTo(root(), [](QWidget* w) { return w->objectName() == "accountSubAccounts"; }));
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/reference/comptes/acc-1011");
}

TEST_F(PageKeyboard, SearchTypesChoosesAChipAndOpensAResult)
{
    open("/search");
    EXPECT_EQ(focusName(), "Rechercher");
    // The keys go to the focused widget, which the previous check has shown to be the search
    // field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("capital"));
    auto* search = qobject_cast<SearchScreen*>(app.page());
    EXPECT_EQ(search->query(), "capital");
    // The chips are one stop, the selected one; arrows move along them.
    ASSERT_TRUE(tabToName("Tous"));
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(search->filter(), "Comptes");
    // The first TappableRow in Tab order is taken. Its accessible name is kept only to explain a
    // failure.
    ASSERT_TRUE(test::tabTo(root(), [](QWidget* w) { return qobject_cast<TappableRow*>(w); }));
    const QString opened = QApplication::focusWidget()->accessibleName();
    press(Qt::Key_Return);
    EXPECT_TRUE(app.router().currentLocation().startsWith("/reference/comptes/")) << opened.toStdString();
    // Going back with Alt+Left returns to /search with the query still "capital".
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(app.router().currentLocation(), "/search");
    EXPECT_EQ(search->query(), "capital");
}

TEST_F(PageKeyboard, LibraryRemovesAFavouriteAndClearsTheHistoryWithKeys)
{
    app.notifier().toggleFavorite(QStringLiteral("account"), QStringLiteral("acc-101"),
                                  QStringLiteral("Capital social"), QStringLiteral("101"));
    app.notifier().addHistory(QStringLiteral("account"), QStringLiteral("acc-101"),
                              QStringLiteral("Capital social"), QStringLiteral("101"));
    // Here the library is pushed over the home page rather than opened with open(), so settle() is
    // called directly.
    app.router().go("/");
    app.router().push("/library");
    test::TestApp::settle();
    ASSERT_TRUE(test::tabTo(root(), [](QWidget* w) { return w->objectName() == "libraryFavorites"; }));
    // Delete on the favourites list removes its only favourite.
    press(Qt::Key_Delete);
    EXPECT_TRUE(app.notifier().state().favorites.isEmpty());
    ASSERT_TRUE(test::tabTo(root(), [](QWidget* w) { return w->objectName() == "libraryTabs"; }));
    // Right on the library tabs moves to the history tab, where the clear button is.
    press(Qt::Key_Right);
    ASSERT_TRUE(tabToName("Effacer l'historique"));
    // Clearing asks first. The history empties only after "Confirmer" is pressed.
    press(Qt::Key_Return);
    ASSERT_TRUE(tabToName("Confirmer"));
    press(Qt::Key_Return);
    EXPECT_TRUE(app.notifier().state().history.isEmpty());
}

TEST_F(PageKeyboard, StatementSwitchesViewsAndClosesASectionWithKeys)
{
    open("/reference/etats/etat-bilan");
    ASSERT_TRUE(test::tabTo(root(), [](QWidget* w) { return w->objectName() == "statementViewSelector"; }));
    // Right on the view selector shows the table, and Left goes back to the readable view that the
    // rest of the test uses.
    press(Qt::Key_Right);
    EXPECT_TRUE(app.page()->findChild<StatementTable*>()->isVisibleTo(app.page()));
    press(Qt::Key_Left);
    // The list stands on its first row, the first section's header.
    auto* readable = app.page()->findChild<StatementReadableView*>();
    ASSERT_TRUE(test::tabTo(root(), [&](QWidget* w) { return w == readable; }));
    // Section 0 starts open, so Space on its header closes it.
    press(Qt::Key_Space);
    EXPECT_FALSE(readable->isSectionOpen(0));
}

TEST_F(PageKeyboard, TextGoesToTheNextTextWithKeys)
{
    open("/reference/textes/avant-propos");
    ASSERT_TRUE(tabToName("Suivant"));
    // Return follows "Suivant". Space on "Précédent" is checked to activate a button as well.
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/reference/textes/titre-1");
    ASSERT_TRUE(tabToName("Précédent"));
    press(Qt::Key_Space);
    EXPECT_EQ(app.router().currentLocation(), "/reference/textes/avant-propos");
}

// With the focus in the text itself, the keys a browser pages with scroll the
// reader, and the focus stays in the text.
TEST_F(PageKeyboard, TextWithTheFocusPagesThroughTheReaderWithKeys)
{
    // An 820x600 window and text at 200% make the text long enough to scroll. The ASSERT_GT below
    // checks that it is.
    app.root->resize(820, 600);
    app.notifier().setTextScalePercent(200);
    open("/reference/textes/chap-1-2");
    auto* text = app.page()->findChild<ui::ReferenceText*>();
    // The layout is waited for, and then one frame more, before Tab reaches the text.
    ASSERT_TRUE(text && test::waitUntil([&] { return text->isLaidOut(); }));
    test::nextFrame();
    ASSERT_TRUE(test::tabTo(root(), [&](QWidget* w) { return w == text; }));
    // The text scrolled into view as the focus reached it.
    test::TestApp::settle();
    QScrollBar* bar = app.page()->findChild<ui::ReaderList*>()->scrollArea()->verticalScrollBar();
    // The scroll range must exceed three pages so that no step below is clamped at the end. The
    // largest step value, 2 × page, has to stay below maximum().
    ASSERT_GT(bar->maximum(), 3 * bar->pageStep());
    // Each step expects the bar value after its key. Home gives 0, PageDown gives page, Space
    // gives 2 × page, Shift+Space goes back to page, PageUp gives 0, End gives maximum() and Home
    // gives 0 again. Every step also checks that the focus stays on the text.
    const int page = bar->pageStep();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int value;
    } steps[] = {
        {Qt::Key_Home, Qt::NoModifier, 0},         {Qt::Key_PageDown, Qt::NoModifier, page},
        {Qt::Key_Space, Qt::NoModifier, 2 * page}, {Qt::Key_Space, Qt::ShiftModifier, page},
        {Qt::Key_PageUp, Qt::NoModifier, 0},       {Qt::Key_End, Qt::NoModifier, bar->maximum()},
        {Qt::Key_Home, Qt::NoModifier, 0},
    };
    for (const auto& step : steps) {
        // The trace names the key combination in any failure inside the loop.
        SCOPED_TRACE(QKeySequence(step.key | step.modifiers).toString().toStdString());
        press(step.key, step.modifiers);
        EXPECT_EQ(bar->value(), step.value);
        EXPECT_EQ(QApplication::focusWidget(), text);
    }
}

TEST_F(PageKeyboard, RailTabsThroughEveryDestinationAndArrowsMoveWithoutGoing)
{
    open("/reference/accounts");
    // These stops are taken from the whole window, so unlike pageStops() they include the rail.
    const QStringList stops = test::stopNames(test::tabStops(root()));
    for (const char* destination : {"Accueil", "Référentiel", "S'entraîner", "Profil et réglages"})
        EXPECT_TRUE(stops.contains(QString::fromUtf8(destination)))
            << destination << " in " << stops.join(u" | ").toStdString();

    ASSERT_TRUE(tabToName("Accueil"));
    // Down moves the focus along the rail without navigating. Only the Return that follows goes to
    // /reference.
    press(Qt::Key_Down);
    EXPECT_EQ(focusName(), "Référentiel");
    EXPECT_EQ(app.router().currentLocation(), "/reference/accounts") << "the open tree stays";
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/reference");
}

TEST_F(PageKeyboard, FocusRingShowsAfterKeysOnlyAroundTheFocus)
{
    open("/");
    auto* ring = root()->findChild<ui::FocusRing*>();
    ASSERT_TRUE(ring);
    // Not shown before there is a ring to draw: showing it would ask where the pointer is.
    EXPECT_TRUE(ring->isHidden());
    QWidget* card = tabToName("Textes");
    ASSERT_TRUE(card);
    test::TestApp::settle();
    // The card's rectangle is mapped into root coordinates so it can be compared with ringRect().
    // The ring must contain the card and be less than 10 px wider.
    const QRect cardArea(card->mapTo(root(), QPoint()), card->size());
    EXPECT_TRUE(ring->ringRect().contains(cardArea));
    EXPECT_LT(ring->ringRect().width(), cardArea.width() + 10);

    // A mouse click empties the ring's rectangle.
    test::click(card);
    test::TestApp::settle();
    EXPECT_TRUE(ring->ringRect().isEmpty()) << "a click hides the ring";
}

TEST_F(PageKeyboard, LearnHubOpensAPracticeRowWithEnter)
{
    open("/learn");
    ASSERT_TRUE(tabToName("Tests blancs"));
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/learn/session/new?mode=test");
}

TEST_F(PageKeyboard, SessionSetupChoosesAndStartsWithKeysAndEscapeCloses)
{
    open("/learn/session/new");
    // A line of chips is one stop, on the chip chosen; arrows move along it and choose.
    ASSERT_TRUE(tabToName("10")) << pageStops();
    // Right moves from "10" to "20" and chooses it. Starting then stores one session with min(20,
    // exercise count) exercises, for example 12 if the corpus holds only 12.
    press(Qt::Key_Right);
    EXPECT_EQ(focusName(), "20");
    ASSERT_TRUE(tabToName("Commencer la séance"));
    press(Qt::Key_Return);
    ASSERT_EQ(app.notifier().state().sessions.size(), 1);
    EXPECT_EQ(app.notifier().state().sessions.first().exerciseIds.size(),
              std::min<qsizetype>(20, app.providers->contentGraph().graph()->exercises.size()));
    EXPECT_TRUE(app.router().currentLocation().endsWith("/question/0"));

    // The second part opens test mode, where Escape leaves the setup for /learn.
    open("/learn/session/new?mode=test");
    ASSERT_TRUE(tabToName("Commencer la séance"));
    press(Qt::Key_Escape);
    EXPECT_EQ(app.router().currentLocation(), "/learn");
}

TEST_F(PageKeyboard, SearchTakesTheKeyboardBackWithCtrlFAndGoesDownIntoTheResults)
{
    open("/search");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("capital"));
    // Down goes from the field to the first result row. Ctrl+F then takes the focus back to the
    // field.
    press(Qt::Key_Down);
    EXPECT_TRUE(qobject_cast<TappableRow*>(QApplication::focusWidget())) << focusName();
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(focusName(), "Rechercher");

    // A chip chosen with the mouse is where Tab stops in the row of chips.
    test::click(test::findText<QAbstractButton>(app.page(), QStringLiteral("Textes")));
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(test::tabTo(root(), [](QWidget* w) { return qobject_cast<ui::ChoiceChip*>(w); }));
    EXPECT_EQ(focusName(), "Textes");
}

TEST_F(PageKeyboard, LibraryKeepsARowCurrentAfterDelete)
{
    // Three account favourites are added, each using its id for every field.
    for (const char* id : {"acc-101", "acc-1011", "acc-1012"})
        app.notifier().toggleFavorite(QStringLiteral("account"), QString::fromLatin1(id),
                                      QString::fromLatin1(id), QString::fromLatin1(id));
    open("/library");
    auto* list = app.page()->findChild<QAbstractItemView*>(QStringLiteral("libraryFavorites"));
    ASSERT_TRUE(test::tabTo(root(), [&](QWidget* w) { return w == list; }));
    // Down moves from row 0 to row 1. The text of row 2 is read before the delete, because that
    // row moves up into index 1.
    press(Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().row(), 1);
    const QString next = list->model()->index(2, 0).data().toString();
    press(Qt::Key_Delete);
    ASSERT_EQ(app.notifier().state().favorites.size(), 2);
    // The row that took the deleted one's place is current, and the ring is around it alone.
    EXPECT_EQ(list->currentIndex().data().toString(), next);
    auto* ring = root()->findChild<ui::FocusRing*>();
    // A ring shorter than the list surrounds a single row, not the whole list.
    EXPECT_LT(ring->ringRect().height(), list->height());
    press(Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 0);
}

TEST_F(PageKeyboard, TheMessageOfAnEmptyReviewLeavesTheStartButtonInSight)
{
    // With fresh state there is nothing to review in errors mode, so starting shows the snack bar
    // message instead of a session.
    open("/learn/session/new?mode=errors");
    QWidget* start = tabToName("Commencer la séance");
    ASSERT_TRUE(start);
    press(Qt::Key_Return);
    auto* bar = ui::SnackBar::current(root());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->text(), "Aucun exercice disponible pour ces critères.");
    test::TestApp::settle();
    // The button's rectangle is taken after the bar has settled, and the bar must not cover it.
    const QRect button(start->mapTo(root(), QPoint()), start->size());
    EXPECT_FALSE(bar->geometry().intersects(button));
    // The focus ring stays under the bar.
    auto* ring = root()->findChild<ui::FocusRing*>();
    // The ring must come before the bar in the root's children order, so that the bar stacks above
    // it.
    EXPECT_LT(root()->children().indexOf(ring), root()->children().indexOf(bar));
    const int barHeight = bar->height();
    bar->dismiss();
    test::TestApp::settle();
    // Once the bar is dismissed, the button's bottom moves down by the bar's height. The page had
    // shrunk by that much to keep the button in sight.
    EXPECT_EQ(QRect(start->mapTo(root(), QPoint()), start->size()).bottom(), button.bottom() + barHeight)
        << "the page takes its room back";
}

} // namespace
