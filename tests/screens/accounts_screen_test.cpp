/*
 * UI tests of AccountsScreen, driven through the test app's router. Each test waits for the
 * corpus, opens the accounts route, taps rows or view buttons with simulated clicks, then checks
 * the model rows, the screen's expanded set and current view, and the router location. The fixture
 * helpers turn a reference into a row through model()->rowOf. They then click either the row body
 * or the document button, whose rectangle comes from AccountRowPaint::geometry. One test checks
 * that rows spliced in and out by taps always equal a full _buildTree rebuild, with no model
 * reset.
 */
#include "screen_fixture.h"
#include "ui/screens/reference/account_tree_model.h"
#include "ui/screens/reference/accounts_screen.h"
#include "ui/widgets/account_row.h"

#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct AccountsTest : testing::Test {
    test::TestApp app;

    // Waits for the corpus before navigating, so the screen builds from loaded accounts, and
    // settles so routing completes. It returns null when the page is not an AccountsScreen, which
    // callers assert against.
    AccountsScreen* open(const QString& location)
    {
        EXPECT_TRUE(app.waitForCorpus());
        app.router().go(location);
        test::TestApp::settle();
        return qobject_cast<AccountsScreen*>(app.page());
    }

    // References in display order, one per model row.
    static QStringList references(AccountsScreen* screen)
    {
        QStringList out;
        for (const AccountTreeRow& row : screen->model()->rows())
            out << row.account->reference;
        return out;
    }

    // Taps the row showing a number, as the user would.
    static void tapRow(AccountsScreen* screen, const QString& reference)
    {
        // ASSERT in a void helper only returns from the helper; the calling test carries on.
        const int row = screen->model()->rowOf(reference);
        ASSERT_GE(row, 0) << reference.toStdString();
        // Scrolls first so the row's visual rectangle lies inside the viewport before the click.
        // The click lands 30 px in from the row's left edge, at its vertical centre.
        screen->list()->scrollTo(screen->model()->index(row));
        const QRect rect = screen->list()->visualRect(screen->model()->index(row));
        test::click(screen->list()->viewport(), QPoint(rect.left() + 30, rect.center().y()));
    }

    // Unlike tapRow, this finds the document button with the same paint geometry as the row,
    // computed from the row's expanded, expandable and canOpen state, and clicks the button's
    // centre. It does not scroll, so it is used on rows already in view.
    static void tapDocument(AccountsScreen* screen, const QString& reference)
    {
        const int row = screen->model()->rowOf(reference);
        ASSERT_GE(row, 0);
        const AccountTreeRow& data = screen->model()->rows()[row];
        const QRect rect = screen->list()->visualRect(screen->model()->index(row));
        const auto geometry =
            ui::AccountRowPaint::geometry(ui::currentTheme(screen->list()), *data.account, data.expanded,
                                          data.expandable, data.canOpen, rect);
        ASSERT_FALSE(geometry.openButton.isEmpty());
        test::click(screen->list()->viewport(), geometry.openButton.center().toPoint());
    }

    // Clicks the view button labelled "Classes", "Complet" or "Groupes".
    static void chooseView(AccountsScreen* screen, const QString& label)
    {
        test::click(test::findText<QAbstractButton>(screen, label));
    }
};

// The default view is "full". Class 1 comes first with its two-digit children, then class 2.
// Classes 3 to 9 are the last seven rows, with nothing between them.
TEST_F(AccountsTest, FirstOpeningShowsClassesOneAndTwoOpen)
{
    AccountsScreen* screen = open("/reference/accounts");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentView(), "full");
    const QStringList rows = references(screen);
    // Classes in order, with the direct children of 1 and 2 between them, collapsed.
    EXPECT_EQ(rows.first(), "1");
    const qsizetype two = rows.indexOf("2");
    const qsizetype three = rows.indexOf("3");
    ASSERT_GT(two, 1);
    // The "3" row at size minus seven means only class rows 3 to 9 follow it.
    ASSERT_EQ(three, rows.size() - 7);
    for (qsizetype i = 1; i < two; ++i)
        EXPECT_TRUE(rows[i].startsWith('1') && rows[i].size() == 2) << rows[i].toStdString();
    EXPECT_EQ(rows.mid(three), (QStringList{"3", "4", "5", "6", "7", "8", "9"}));
    // Only the "1" and "2" rows are open, and opening the screen pushes just one page.
    for (const AccountTreeRow& row : screen->model()->rows())
        EXPECT_EQ(row.expanded, row.account->reference == "1" || row.account->reference == "2");
    EXPECT_EQ(app.router().pages().size(), 1);
}

TEST_F(AccountsTest, OpenCloseSwitchViewsAndOpenAnAccount)
{
    AccountsScreen* screen = open("/reference/accounts");
    ASSERT_NE(screen, nullptr);
    const qsizetype before = screen->model()->rows().size();

    // Tapping header 6 opens it in place and adds its children.
    tapRow(screen, "6");
    EXPECT_TRUE(screen->expanded().contains("6"));
    EXPECT_GT(screen->model()->rows().size(), before);
    EXPECT_GE(screen->model()->rowOf("60"), 0);
    tapRow(screen, "60");
    const qsizetype withSixty = screen->model()->rows().size();
    // Closing 6 hides 60's rows; opening it again shows 60 still open.
    tapRow(screen, "6");
    EXPECT_EQ(screen->model()->rows().size(), before);
    tapRow(screen, "6");
    EXPECT_EQ(screen->model()->rows().size(), withSixty);

    // The class view shows just the nine classes but keeps the expanded set, so switching back to
    // "Complet" restores the withSixty rows.
    chooseView(screen, "Classes");
    EXPECT_EQ(screen->currentView(), "class");
    EXPECT_EQ(references(screen), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    chooseView(screen, "Complet");
    EXPECT_EQ(screen->model()->rows().size(), withSixty);

    chooseView(screen, "Classes");
    // Tapping a class in the class view switches to the full view and replaces the expanded set
    // with that class alone.
    tapRow(screen, "4");
    EXPECT_EQ(screen->currentView(), "full");
    EXPECT_EQ(screen->expanded(), QSet<QString>{"4"});
    const QStringList rows = references(screen);
    // The rows strictly between 4 and 5 are exactly the two-digit references starting with 4.
    EXPECT_EQ(rows.indexOf("5") - rows.indexOf("4") - 1, rows.filter(QRegularExpression("^4\\d$")).size());

    // The group view holds only two-character references, already in sorted order.
    chooseView(screen, "Groupes");
    const QStringList groups = references(screen);
    ASSERT_FALSE(groups.isEmpty());
    for (const QString& reference : groups)
        EXPECT_EQ(reference.size(), 2);
    QStringList sorted = groups;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(groups, sorted);
    // The id is read before the tap, since the tap navigates away.
    const QString id = screen->model()->rows()[screen->model()->rowOf("40")].account->id;
    // In the group view a row tap opens the account page instead of toggling it, pushing a second
    // page.
    tapRow(screen, "40");
    EXPECT_EQ(app.router().currentLocation(), "/reference/comptes/" + id);
    EXPECT_EQ(app.router().pages().size(), 2);

    // Back on the tree, its view and open nodes are as they were.
    app.router().pop();
    test::TestApp::settle();
    // Popping returns to the same screen instance, which keeps the group view.
    EXPECT_EQ(app.page(), screen);
    EXPECT_EQ(screen->currentView(), "group");
}

// Opening and closing splice rows into the list; after any mix of taps and
// view changes the rows are exactly those a rebuild from the corpus gives.
TEST_F(AccountsTest, SplicedRowsMatchAFullRebuild)
{
    AccountsScreen* screen = open("/reference/accounts");
    ASSERT_NE(screen, nullptr);
    const auto graph = app.providers->contentGraph().graph();
    // Compares the screen's rows with a rebuild from its current view and expanded set. It also
    // checks that the QListView's row count agrees, which shows the insert and remove signals kept
    // the view in step.
    const auto expectRebuilt = [&](const char* step) {
        EXPECT_EQ(screen->model()->rows(),
                  AccountTree::_buildTree(graph->accounts, screen->currentView(), screen->expanded()))
            << step;
        EXPECT_EQ(screen->list()->model()->rowCount(), screen->model()->rows().size()) << step;
    };
    // The first closed node with children below an open one, walking down.
    const auto closedChildOf = [&](const QString& reference) {
        const int row = screen->model()->rowOf(reference);
        // Stops at the first row outside the subtree, meaning one not prefixed by the reference,
        // and returns an empty string when no closed expandable child exists.
        for (qsizetype i = row + 1; i < screen->model()->rows().size(); ++i) {
            const AccountTreeRow& child = screen->model()->rows()[i];
            if (!child.account->reference.startsWith(reference))
                break;
            if (child.expandable && !child.expanded)
                return child.account->reference;
        }
        return QString();
    };

    // A modelReset would mean the rows were replaced wholesale instead of spliced.
    QSignalSpy inserted(screen->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(screen->model(), &QAbstractItemModel::modelReset);
    const int six = screen->model()->rowOf("6");
    tapRow(screen, "6");
    ASSERT_EQ(inserted.size(), 1);
    // rowsInserted carries the parent, first and last rows. Opening 6 inserts one block, from just
    // below 6 to just above 7.
    EXPECT_EQ(inserted[0][1].toInt(), six + 1);
    EXPECT_EQ(inserted[0][2].toInt(), screen->model()->rowOf("7") - 1);
    expectRebuilt("open 6");

    QString path = "6";
    // Opens up to three levels, each time the first closed child of the node opened last, and
    // stops early when none is left.
    for (int depth = 0; depth < 3; ++depth) {
        const QString child = closedChildOf(path);
        if (child.isEmpty())
            break;
        tapRow(screen, child);
        path = child;
        expectRebuilt("open a descendant");
    }
    tapRow(screen, "1");
    expectRebuilt("close 1");
    tapRow(screen, "6");
    expectRebuilt("close 6 with open descendants");
    tapRow(screen, "6");
    expectRebuilt("reopen 6");
    chooseView(screen, "Classes");
    expectRebuilt("class view");
    tapRow(screen, "4");
    expectRebuilt("class 4 in the full tree");
    // Opening class 4 leaves its children closed. If none could expand, tapRow would fail on the
    // empty reference.
    tapRow(screen, closedChildOf("4"));
    expectRebuilt("open a child of 4");
    chooseView(screen, "Groupes");
    expectRebuilt("group view");
    chooseView(screen, "Complet");
    expectRebuilt("back to the full tree");
    tapRow(screen, "4");
    expectRebuilt("close 4");
    // No step in the sequence reset the model.
    EXPECT_EQ(resets.size(), 0);
}

// The document button on an expandable row opens the account page without toggling the row, so
// "10" never enters the expanded set.
TEST_F(AccountsTest, DocumentButtonOpensAnExpandableAccount)
{
    AccountsScreen* screen = open("/reference/accounts");
    ASSERT_NE(screen, nullptr);
    const AccountTreeRow& ten = screen->model()->rows()[screen->model()->rowOf("10")];
    ASSERT_TRUE(ten.expandable);
    const QString id = ten.account->id;
    tapDocument(screen, "10");
    EXPECT_EQ(app.router().currentLocation(), "/reference/comptes/" + id);
    EXPECT_FALSE(screen->expanded().contains("10"));
}

TEST_F(AccountsTest, ViewFromTheRouteAndAKeptScrollPosition)
{
    // The view query key follows viewFromKey: "Group" does not match and gives "full".
    EXPECT_EQ(open("/reference/accounts?view=group")->currentView(), "group");
    EXPECT_EQ(open("/reference/accounts?view=class")->currentView(), "class");
    EXPECT_EQ(open("/reference/accounts?view=Group")->currentView(), "full");

    // A 600 px tall window with 6 and 4 open makes the list long enough to scroll.
    app.root->resize(1280, 600);
    AccountsScreen* screen = open("/reference/accounts");
    tapRow(screen, "6");
    tapRow(screen, "4");
    QScrollBar* bar = screen->list()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int value = bar->value();
    ASSERT_GT(value, 0);
    // Opening a node in view inserts its rows below it without moving the list.
    const QModelIndex top = screen->list()->indexAt(QPoint(10, 10));
    int node = top.row() + 1;
    while (!screen->model()->rows()[node].expandable || screen->model()->rows()[node].expanded)
        ++node;
    const QString reference = screen->model()->rows()[node].account->reference;
    const qsizetype before = screen->model()->rows().size();
    const QRect rect = screen->list()->visualRect(screen->model()->index(node));
    // The node must be visible so the click lands on it.
    ASSERT_TRUE(screen->list()->viewport()->rect().contains(rect.center()));
    test::click(screen->list()->viewport(), QPoint(rect.left() + 30, rect.center().y()));
    EXPECT_TRUE(screen->expanded().contains(reference));
    EXPECT_GT(screen->model()->rows().size(), before);
    // The scroll value and the top row are unchanged, so the new rows went in below the tapped
    // node.
    EXPECT_EQ(bar->value(), value);
    EXPECT_EQ(screen->list()->indexAt(QPoint(10, 10)), top);
}

TEST_F(AccountsTest, BackArrowAndSearch)
{
    // Going to /reference and pushing the accounts route gives the back arrow a page to return to.
    app.router().go("/reference");
    app.router().push("/reference/accounts");
    ASSERT_TRUE(app.waitForCorpus());
    test::TestApp::settle();
    // The search button goes to /search. After popping back, the back arrow returns to /reference.
    test::click(app.page()->findChild<QAbstractButton*>(QStringLiteral("accountsSearch")));
    EXPECT_EQ(app.router().currentLocation(), "/search");
    app.router().pop();
    test::TestApp::settle();
    test::click(app.page()->findChild<QAbstractButton*>(QStringLiteral("appBarBack")));
    EXPECT_EQ(app.router().currentLocation(), "/reference");
}

} // namespace
