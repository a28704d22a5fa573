/*
 * Checks AccountNeighbours::of on a small hand-built chart, then the account detail screen on the
 * loaded corpus with a fake document store. On the screen it checks the title and the history
 * entry written once after the first frame. It also checks the favourite star, previous and next
 * links that replace the page, and links to sub-accounts and other passages. Other tests measure
 * row layout from painted pixels and the gaps between blocks, and check the not-found view and an
 * error report saved to the store. Navigation goes through the router, and each step is followed
 * by settle so the page is built and painted before it is checked.
 */
#include "screen_fixture.h"
#include "support/fakes/fake_document_store.h"
#include "support/screenshot.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/button.h"
#include "ui/kit/list_tile_view.h"
#include "ui/kit/menu.h"
#include "ui/kit/scroll_area.h"
#include "ui/screens/reference/account_detail_screen.h"
#include "ui/screens/reference/account_neighbours.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/favorite_button.h"
#include "ui/widgets/reader_list.h"
#include "ui/widgets/reading_mode.h"
#include "ui/widgets/reference_text.h"
#include "ui/widgets/report_sheet.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The stored parent is the reference with its last character cut: "6011" gives "601". An empty
// reference stays empty because nothing is chopped.
Account account(const QString& id, const QString& reference, bool isReal = true)
{
    Account a;
    a.id = id;
    a.reference = reference;
    a.parentReference = reference.chopped(reference.isEmpty() ? 0 : 1);
    a.isReal = isReal;
    return a;
}

QStringList ids(const QList<const Account*>& accounts)
{
    QStringList out;
    for (const Account* a : accounts)
        out << a->id;
    return out;
}

TEST(AccountNeighbours, PassagesSubAccountsAndSiblingsByStoredParent)
{
    // Sorted by reference as the corpus is; 601 holds two passages, 6011's parent 601 exists,
    // 6051's parent 605 does not.
    const QList<Account> chart = {
        account("class-6", "6", false), account("a60", "60"),     account("a601", "601"),
        account("b601", "601"),         account("a6011", "6011"), account("a6012", "6012"),
        account("a602", "602"),         account("a6051", "6051"), account("a6052", "6052"),
        account("a61", "61"),
    };
    // Finds the account with this id in the chart and computes its neighbours over the whole
    // chart.
    const auto at = [&](const QString& id) {
        return AccountNeighbours::of(
            chart, *std::find_if(chart.begin(), chart.end(), [&](const Account& a) { return a.id == id; }));
    };
    // a601 and b601 share reference 601, so each is the other's other passage. Sub-accounts are
    // the accounts whose stored parent is "601". Among the real accounts with parent "60" (a601,
    // b601, a602), a601 comes first, so it has no previous.
    const AccountNeighbours first601 = at("a601");
    EXPECT_EQ(ids(first601.otherPassages), QStringList{"b601"});
    EXPECT_EQ(ids(first601.subAccounts), (QStringList{"a6011", "a6012"}));
    EXPECT_EQ(first601.previous, nullptr);
    EXPECT_EQ(first601.next->id, "b601"); // the other passage is its neighbour
    EXPECT_EQ(ids(at("b601").otherPassages), QStringList{"a601"});
    // b601's next is a602, the following sibling.
    EXPECT_EQ(at("b601").next->id, "a602");

    // Siblings are real accounts of the same stored parent; other levels never count.
    const AccountNeighbours six02 = at("a602");
    // a602 is the last of its siblings, so it has a previous but no next.
    EXPECT_EQ(six02.previous->id, "b601");
    EXPECT_EQ(six02.next, nullptr);
    // 6051 hangs under 605 by its stored parent: not a sub-account of 60.
    EXPECT_EQ(ids(at("a60").subAccounts), (QStringList{"a601", "b601", "a602"}));
    // a6051 and a6052 are siblings through their shared stored parent "605", although no account
    // 605 exists.
    EXPECT_EQ(at("a6051").next->id, "a6052");
    EXPECT_EQ(at("a6051").previous, nullptr);

    // A class header is not real: no neighbours; its sub-accounts are the groups.
    const AccountNeighbours header = at("class-6");
    EXPECT_EQ(header.previous, nullptr);
    EXPECT_EQ(header.next, nullptr);
    EXPECT_EQ(ids(header.subAccounts), (QStringList{"a60", "a61"}));
    // Alone at its level: nothing either side.
    EXPECT_EQ(at("a61").previous->id, "a60");
    EXPECT_EQ(at("a61").next, nullptr);
}

// The fake store is placed in the registry before the corpus loads, so documents the page writes
// land in store->documents for the report test.
struct DetailTest : testing::Test {
    test::TestApp app;
    std::shared_ptr<fakes::FakeDocumentStore> store = std::make_shared<fakes::FakeDocumentStore>();

    void SetUp() override
    {
        app.registry.firestore = store;
        ASSERT_TRUE(app.waitForCorpus());
    }

    // Empty when the page has no ReaderAppBar.
    QString title()
    {
        auto* bar = app.page()->findChild<ReaderAppBar*>();
        return bar ? bar->title() : QString();
    }
    // Returns the first real account with this reference in the loaded graph; callers need the
    // corpus loaded and the reference present.
    const Account& byReference(const QString& reference)
    {
        const auto& accounts = app.providers->contentGraph().graph()->accounts;
        return *std::find_if(accounts.begin(), accounts.end(),
                             [&](const Account& a) { return a.reference == reference && a.isReal; });
    }
    // On a missing button, ASSERT_NE ends only this helper. The settle lets the page the click
    // leads to be built before the caller checks it.
    void clickNamed(const QString& name)
    {
        auto* button = app.page()->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        test::click(button);
        test::TestApp::settle();
    }
};

TEST_F(DetailTest, OpenFromTheTreeWalkSiblingsAndGoBack)
{
    app.router().go("/reference/accounts");
    test::TestApp::settle();
    // The spy counts only state changes from the detail page on.
    QSignalSpy changes(&app.notifier(), &AppStateNotifier::stateChanged);
    app.router().push("/reference/comptes/" + byReference("12").id);
    test::TestApp::settle();
    EXPECT_EQ(title(), "Compte 12");
    EXPECT_TRUE(test::findText(app.page(), byReference("12").title));
    // Recorded once, after the first frame.
    ASSERT_EQ(app.notifier().state().history.size(), 1);
    const HistoryEntry entry = app.notifier().state().history.first();
    EXPECT_EQ(entry.contentType, "account");
    EXPECT_EQ(entry.contentId, byReference("12").id);
    EXPECT_EQ(entry.number, "12");
    EXPECT_EQ(changes.size(), 1);

    // Starring rebuilds nothing that records again.
    clickNamed("accountFavorite");
    EXPECT_TRUE(app.notifier().isFavorite("account", byReference("12").id));
    EXPECT_TRUE(app.page()->findChild<ui::FavoriteButton*>()->isStarred());
    // Two changes in all: the star added one and nothing recorded the visit again.
    EXPECT_EQ(changes.size(), 2);

    // Next and previous replace the page: the tree stays below.
    clickNamed("accountNext");
    EXPECT_EQ(title(), "Compte 13");
    // Next replaced the detail page, so the stack stays the tree plus one detail page, and the
    // history now starts with 13.
    EXPECT_EQ(app.router().pages().size(), 2);
    EXPECT_EQ(app.notifier().state().history.first().number, "13");
    clickNamed("accountPrevious");
    // From 13, two steps back reach 11.
    clickNamed("accountPrevious");
    EXPECT_EQ(title(), "Compte 11");
    EXPECT_EQ(app.router().pages().size(), 2);

    // The back arrow pops to the tree, leaving one page.
    clickNamed("readerBack");
    EXPECT_EQ(app.router().currentLocation(), "/reference/accounts");
    EXPECT_EQ(app.router().pages().size(), 1);
}

TEST_F(DetailTest, RecordsTheAccountOnceAfterItsFirstFrameWhateverRebuildsIt)
{
    const QString id = byReference("12").id;
    app.router().go("/reference/comptes/" + id);
    EXPECT_EQ(title(), "Compte 12");
    // The title is there right after go, yet the history stays empty until the first frame is
    // settled.
    EXPECT_TRUE(app.notifier().state().history.isEmpty()) << "recorded before the first frame";
    test::TestApp::settle();
    ASSERT_EQ(app.notifier().state().history.size(), 1);
    EXPECT_EQ(app.notifier().state().history.first().contentId, id);

    // Something else read since: a rebuild that recorded again would put the account back on top.
    app.notifier().addHistory("text", "t1", "Préambule");
    clickNamed("accountFavorite");
    // Invalidating the graph and waiting for the corpus rebuilds the page; the history must still
    // hold two entries with t1 first.
    app.providers->contentGraph().invalidate();
    ASSERT_TRUE(app.waitForCorpus());
    test::TestApp::settle();
    EXPECT_EQ(title(), "Compte 12");
    ASSERT_EQ(app.notifier().state().history.size(), 2);
    EXPECT_EQ(app.notifier().state().history.first().contentId, "t1");

    // A new visit is a new page: it records again.
    app.router().go("/reference/accounts");
    // The push makes a new page, which records again and moves the account back to the top.
    app.router().push("/reference/comptes/" + id);
    test::TestApp::settle();
    EXPECT_EQ(app.notifier().state().history.first().contentId, id);
}

TEST_F(DetailTest, FirstSiblingHasOnlyNextAndSubAccountLinksReplace)
{
    app.router().go("/reference/comptes/" + byReference("10").id);
    test::TestApp::settle();
    // Account 10 is the first of its siblings: it has a next button but no previous one.
    EXPECT_FALSE(app.page()->findChild<QAbstractButton*>("accountPrevious"));
    EXPECT_TRUE(app.page()->findChild<QAbstractButton*>("accountNext"));
    auto* subs = app.page()->findChild<ui::ListTileView*>("accountSubAccounts");
    ASSERT_NE(subs, nullptr);
    EXPECT_EQ(subs->tiles().first().leading, "101");
    // Clicking the first sub-account tile, 101, opens that account in place of the page.
    test::click(subs->viewport(), subs->tileRect(0).center());
    test::TestApp::settle();
    EXPECT_EQ(title(), "Compte 101");
    // Nothing lay below: the back arrow goes to the tree.
    clickNamed("readerBack");
    EXPECT_EQ(app.router().currentLocation(), "/reference/accounts");
}

// The box of what is painted in `area` of `image`: the pixels that differ
// from the area's top-left one, which the row's top padding leaves blank.
QRect inkBox(const QImage& image, const QRect& area)
{
    // The colour of the area's top-left pixel is taken as the background.
    const QColor blank = image.pixelColor(area.topLeft());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as ink when its red, green and blue differences add up to more than
            // 60: a grey 21 lighter on each channel gives 63 and counts, one 20 lighter gives 60
            // and does not.
            if (std::abs(c.red() - blank.red()) + std::abs(c.green() - blank.green()) +
                    std::abs(c.blue() - blank.blue()) >
                60)
                ink |= QRect(x, y, 1, 1);
        }
    // Returns the bounding box of the ink pixels, or an empty rect when there are none.
    return ink;
}

// Sub-account rows have no inner margin: the number starts at the row's edge,
// in line with the "Sous-comptes" heading, and no chevron ends the row. The
// other passages' rows, inset with a chevron, show the check sees both.
TEST_F(DetailTest, SubAccountRowsRunFlushWithTheHeadingAndOpenTheirAccount)
{
    app.router().go("/reference/comptes/acc-401");
    test::TestApp::settle();
    auto* subs = app.page()->findChild<ui::ListTileView*>("accountSubAccounts");
    auto* others = app.page()->findChild<ui::ListTileView*>("accountOtherPassages");
    ASSERT_TRUE(subs && others);
    QWidget* heading = test::findText(app.page(), "Sous-comptes");
    ASSERT_TRUE(heading);
    // Both positions are mapped to root coordinates, so equal x means the list and the heading
    // start at the same left edge.
    EXPECT_EQ(subs->mapTo(app.root.get(), QPoint()).x(), heading->mapTo(app.root.get(), QPoint()).x());
    ASSERT_EQ(subs->tiles().size(), 2);
    EXPECT_EQ(subs->tiles()[0].leading, "4011");
    EXPECT_EQ(subs->tiles()[1].title, "Fournisseurs, retenues de garantie");

    // Where a row's chevron stands: 20 square, 16 from the end, centred.
    const auto chevronBox = [](const QRect& row) {
        return QRect(row.right() + 1 - 16 - 20, row.center().y() - 10, 20, 20);
    };
    const auto expectRow = [&](ui::ListTileView* list, int row, bool flush) {
        SCOPED_TRACE(list->objectName().toStdString() + " row " + std::to_string(row));
        // Each check grabs the viewport as painted and looks only inside the row's rect, which
        // must span the viewport's full width.
        const QImage image = list->viewport()->grab().toImage();
        const QRect box = list->tileRect(row);
        EXPECT_EQ(box.width(), list->viewport()->width());
        const QRect ink = inkBox(image, box);
        ASSERT_FALSE(ink.isEmpty());
        // Flush rows must start their ink within 2 pixels of the row's left edge, and inset rows
        // at least 16 pixels in.
        if (flush)
            EXPECT_LE(ink.left() - box.left(), 2);
        else
            EXPECT_GE(ink.left() - box.left(), 16);
        // The chevron box holds ink exactly when the row is not flush.
        EXPECT_EQ(inkBox(image, chevronBox(box)).isEmpty(), flush);
    };
    // The other-passage row is checked as inset, which shows the scan tells the two kinds of row
    // apart.
    expectRow(others, 0, false);
    for (int row = 0; row < 2; ++row)
        expectRow(subs, row, true);
    // At the foot of the page once its text is laid out.
    QTest::qWait(50);
    QScrollBar* scroll = app.page()->findChild<ui::ReaderList*>()->scrollArea()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    test::grabLooks(app, QStringLiteral("account_sub_accounts_1280"));

    // Still a link: Enter on the second row opens its account in place of the page.
    subs->setFocus();
    subs->setCurrentIndex(subs->model()->index(1, 0));
    // Enter on row 1 opens acc-4017. The page count stays 1 because the detail page, the only one
    // after go, is replaced.
    QTest::keyClick(subs, Qt::Key_Return);
    test::TestApp::settle();
    EXPECT_EQ(app.router().currentLocation(), "/reference/comptes/acc-4017");
    EXPECT_EQ(app.router().pages().size(), 1);
}

TEST_F(DetailTest, ClassHeaderShowsTheGroupingSentenceAndNoNeighbours)
{
    app.router().go("/reference/comptes/class-6");
    test::TestApp::settle();
    EXPECT_EQ(title(), "Compte 6");
    // A class header shows no navigation block at all.
    EXPECT_FALSE(app.page()->findChild<QWidget*>("accountNavigation"));
    auto* body = app.page()->findChild<ui::ReferenceText*>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->toPlainText(), "Compte de regroupement — voir les sous-comptes.");
    auto* subs = app.page()->findChild<ui::ListTileView*>("accountSubAccounts");
    ASSERT_NE(subs, nullptr);
    // Each sub-account of class 6 has a two-character reference beginning with 6.
    for (const ui::ListTile& tile : subs->tiles())
        EXPECT_TRUE(tile.leading.startsWith('6') && tile.leading.size() == 2) << tile.leading.toStdString();
}

TEST_F(DetailTest, OtherPassagesOfTheSameNumberLinkBothWays)
{
    // The shipped chart holds two passages for 401.
    app.router().go("/reference/comptes/acc-401");
    test::TestApp::settle();
    EXPECT_TRUE(test::findText(app.page(), "Autres passages pour ce compte"));
    auto* others = app.page()->findChild<ui::ListTileView*>("accountOtherPassages");
    ASSERT_NE(others, nullptr);
    ASSERT_EQ(others->tiles().size(), 1);
    // The other passage's subtitle is the source label of acc-401-b as held in the graph.
    EXPECT_EQ(others->tiles()[0].subtitle,
              app.providers->contentGraph().graph()->accountById("acc-401-b")->sourceLabel);
    test::click(others->viewport(), others->tileRect(0).center());
    test::TestApp::settle();
    EXPECT_EQ(app.router().currentLocation(), "/reference/comptes/acc-401-b");
    // As siblings they are neighbours.
    auto* previous = app.page()->findChild<QAbstractButton*>("accountPrevious");
    ASSERT_NE(previous, nullptr);
    // On acc-401-b the previous button reads "401" and leads back to the first passage.
    EXPECT_EQ(previous->text(), "401");
    test::click(previous);
    test::TestApp::settle();
    EXPECT_EQ(app.router().currentLocation(), "/reference/comptes/acc-401");
}

// The page sets each gap between its blocks: 24 after the heading, the body
// and the source, 16 before the sub-accounts, none under a section title.
TEST_F(DetailTest, BlocksStandAtThePageGaps)
{
    app.router().go("/reference/comptes/acc-401");
    test::TestApp::settle();
    QWidget* column = app.page()->findChild<QWidget*>("readerColumn");
    // Gives the rect of a named child in column coordinates, or an empty rect when the name is
    // missing.
    const auto box = [&](const char* name) {
        QWidget* w = column->findChild<QWidget*>(QString::fromLatin1(name));
        return w ? QRect(w->mapTo(column, QPoint()), w->size()) : QRect();
    };
    const auto titleBox = [&](const QString& text) {
        QWidget* w = test::findText(column, text);
        return w ? QRect(w->mapTo(column, QPoint()), w->size()) : QRect();
    };
    // QRect::bottom is top + height - 1, so the gap is top minus bottom minus 1. A heading from y
    // 0 of height 40 ends at 39, and a body at y 64 gives 64 - 39 - 1 = 24.
    EXPECT_EQ(box("ReaderBody").top() - box("ReaderHeading").bottom() - 1, 24);
    EXPECT_EQ(box("SourceBlock").top() - box("ReaderBody").bottom() - 1, 24);
    const QRect others = titleBox("Autres passages pour ce compte");
    EXPECT_EQ(others.top() - box("SourceBlock").bottom() - 1, 24);
    // Zero: the list starts right under its section title.
    EXPECT_EQ(box("accountOtherPassages").top() - others.bottom() - 1, 0);
    const QRect subAccounts = titleBox("Sous-comptes");
    EXPECT_EQ(subAccounts.top() - box("accountOtherPassages").bottom() - 1, 16);
    EXPECT_EQ(box("accountSubAccounts").top() - subAccounts.bottom() - 1, 0);
}

TEST_F(DetailTest, UnknownIdShowsTheNotFoundViewAndRecordsNothing)
{
    app.router().go("/reference/comptes/inconnu");
    test::TestApp::settle();
    EXPECT_TRUE(test::findText(app.page(), "Compte introuvable"));
    // Only the not-found view's bar, without the reader's title and actions.
    auto* bar = app.page()->findChild<QWidget*>("notFound")->findChild<ReaderAppBar*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->title(), "");
    // An unknown id writes no history entry.
    EXPECT_TRUE(app.notifier().state().history.isEmpty());
}

TEST_F(DetailTest, ReportFromTheMenuSendsThroughTheStore)
{
    const Account& target = byReference("401");
    app.router().go("/reference/comptes/" + target.id);
    test::TestApp::settle();
    clickNamed("accountMenu");
    auto* menu = app.page()->findChild<ui::Menu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Signaler une erreur");
    // The only action is triggered directly and the menu then closed, before the sheet is looked
    // for.
    menu->actions()[0]->trigger();
    menu->close();
    test::TestApp::settle();

    // The sheet is searched for from the root window rather than from the page.
    auto* sheet = app.root->findChild<ui::ReportSheetContent*>();
    ASSERT_NE(sheet, nullptr);
    QTest::qWait(50);
    test::grabToPng(*app.root, "account_report_form_1280");
    test::click(sheet->findChild<QAbstractButton*>("reference_incorrect"));
    test::click(sheet->sendButton());
    // waitUntil polls until the sheet reports that sending has finished.
    ASSERT_TRUE(test::waitUntil([&] { return sheet->isSent(); }));
    ASSERT_EQ(store->documents.size(), 1);
    const auto document = store->documents.cbegin();
    // The single document sits under "content_reports/" and carries the content type, the account
    // id and the chosen report type.
    EXPECT_TRUE(document.key().startsWith("content_reports/"));
    EXPECT_EQ(document.value().value("content_type"), platform::FieldValue("account"));
    EXPECT_EQ(document.value().value("content_id"), platform::FieldValue(target.id));
    EXPECT_EQ(document.value().value("report_type"), platform::FieldValue("reference_incorrect"));
    QTest::qWait(50);
    test::grabToPng(*app.root, "account_report_sheet_1280");
}

} // namespace
