/*
 * Drives the statement reader screen through a TestApp over a small corpus fixture. Tests navigate
 * with the router, settle the event loop, then look up the selector, readable view or table by
 * type in the current page. They cover the readable view's sections and collapsing, the table
 * switched in by the segmented selector, history recording and back navigation, sepia on the
 * reading matter only, and the not-found view. The last test uses the app's own corpus and checks
 * where label text is painted at several text scales.
 */
#include "corpus_fixture.h"
#include "screen_fixture.h"
#include "support/screenshot.h"
#include "support/text_fit.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/text.h"
#include "ui/screens/reference/statement_readable_view.h"
#include "ui/screens/reference/statement_table.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/theme/theme_scope.h"

#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// The small corpus: "bilan" has a contra line, a subtotal, an untitled section
// without lines and a source; "resultat" has no sections and no source.
struct StatementTest : testing::Test {
    // Declared before app: members are built in declaration order, and app is given
    // corpus.folder().
    test::CorpusFixture corpus;
    test::TestApp app{{1280, 820}, corpus.folder()};

    // Every test here assumes the corpus has loaded before it starts.
    void SetUp() override { ASSERT_TRUE(app.waitForCorpus()); }

    void open(const QString& id)
    {
        app.router().go("/reference/etats/" + id);
        // Lets the page be built before anything is inspected.
        test::TestApp::settle();
    }
    ui::SegmentedControl* selector() { return app.page()->findChild<ui::SegmentedControl*>(); }
    void choose(int segment)
    {
        // Clicks the segment's centre, so the change goes through the control's mouse handling.
        test::click(selector(), selector()->segmentRect(segment).center());
        test::TestApp::settle();
    }
    StatementReadableView* readable() { return app.page()->findChild<StatementReadableView*>(); }
    bool showsTable()
    {
        auto* table = app.page()->findChild<StatementTable*>();
        // The table can exist while hidden, so its visibility within the page decides which view
        // is shown.
        return table && table->isVisibleTo(app.page());
    }
};

TEST_F(StatementTest, ReadableViewShowsSectionsContraChipSubtotalAndSource)
{
    open("bilan");
    EXPECT_EQ(app.page()->findChild<ReaderAppBar*>()->title(), "Bilan");
    EXPECT_EQ(selector()->selectedIndex(), 0);
    EXPECT_FALSE(showsTable());
    // In order: the "Actif" header and its lines, "déductif" as the contra chip, the italic
    // subtotal, "" for the untitled empty section's header, then the source card.
    const QStringList rows = {"Actif",       "AA", "Immobilisations", "AB",   "Amortissements", "déductif",
                              "Total actif", "",   "Source",          "p. 80"};
    EXPECT_EQ(readable()->shownTexts(), rows);

    // A section closes and opens again from its header; the others stay as they are.
    test::click(readable()->viewport(), readable()->headerRect(0).center());
    EXPECT_FALSE(readable()->isSectionOpen(0));
    EXPECT_TRUE(readable()->isSectionOpen(1));
    // Only the closed section's rows go; the untitled section and the source card still show.
    EXPECT_EQ(readable()->shownTexts(), (QStringList{"Actif", "", "Source", "p. 80"}));
    test::click(readable()->viewport(), readable()->headerRect(0).center());
    EXPECT_TRUE(readable()->isSectionOpen(0));
    EXPECT_EQ(readable()->shownTexts(), rows);
}

TEST_F(StatementTest, TableShowsCodesAndLabelsAndSwitchingKeepsPageAndHistory)
{
    app.router().go("/reference?tab=etats");
    // Pushing over the hub tab gives two pages, so back can pop to the tab.
    app.router().push("/reference/etats/bilan");
    test::TestApp::settle();
    // Only the statement page is recorded, not the hub.
    ASSERT_EQ(app.notifier().state().history.size(), 1);
    const HistoryEntry entry = app.notifier().state().history.first();
    EXPECT_EQ(entry.contentType, "statement");
    EXPECT_EQ(entry.contentId, "bilan");
    EXPECT_EQ(entry.title, "Bilan");
    EXPECT_TRUE(entry.number.isEmpty());

    choose(1);
    EXPECT_TRUE(showsTable());
    EXPECT_EQ(selector()->selectedIndex(), 1);
    // Sections show with an empty code, and the contra line puts "déductif" in parentheses in its
    // label. The untitled section is an empty row.
    const QList<QStringList> expected = {
        {"Code", "Libellé"}, {"", "Actif"}, {"AA", "Immobilisations"}, {"AB", "Amortissements (déductif)"},
        {"", "Total actif"}, {"", ""},
    };
    EXPECT_EQ(app.page()->findChild<StatementTable*>()->rows(), expected);
    EXPECT_FALSE(test::findText(app.page(), "Source")) << "the table has no source card";
    // The subtotal in italics, as in the readable view.
    EXPECT_TRUE(test::findText<QLabel>(app.page(), "Total actif")->font().italic());
    EXPECT_FALSE(test::findText<QLabel>(app.page(), "Actif")->font().italic());

    // Back to the readable view: same page, no new history entry, back still pops.
    app.notifier().addHistory("text", "t1", "Autre");
    choose(0);
    EXPECT_FALSE(showsTable());
    EXPECT_EQ(selector()->selectedIndex(), 0);
    EXPECT_EQ(app.notifier().state().history.first().contentId, "t1");
    test::click(app.page()->findChild<QAbstractButton*>("readerBack"));
    test::TestApp::settle();
    EXPECT_EQ(app.router().currentLocation(), "/reference?tab=etats");
    // Back popped the pushed page rather than navigating anew.
    EXPECT_EQ(app.router().pages().size(), 1);
}

// Sepia is for the reading matter: the view selector keeps the page's theme.
TEST_F(StatementTest, SepiaTakesTheStatementButNotTheViewSelector)
{
    app.notifier().setReadingSepia(true);
    open("bilan");
    const QColor sepiaPrimary = AppTheme::sepia().colorScheme.primary;
    EXPECT_EQ(ui::currentTheme(readable()).colorScheme.primary, sepiaPrimary);
    // The selector keeps the page theme while the readable view takes sepia.
    EXPECT_NE(ui::currentTheme(selector()).colorScheme.primary, sepiaPrimary);
    choose(1);
    EXPECT_EQ(ui::currentTheme(app.page()->findChild<StatementTable*>()).colorScheme.primary, sepiaPrimary);
}

TEST_F(StatementTest, WithoutSectionsOrSourceOnlyHeadersAndBackGoesToTheStatementsTab)
{
    open("resultat");
    EXPECT_TRUE(readable()->shownTexts().isEmpty()) << "no sections and no source card";
    choose(1);
    // Only the header row remains.
    EXPECT_EQ(app.page()->findChild<StatementTable*>()->rows(), (QList<QStringList>{{"Code", "Libellé"}}));
    test::click(app.page()->findChild<QAbstractButton*>("readerBack"));
    test::TestApp::settle();
    EXPECT_EQ(app.router().currentLocation(), "/reference?tab=etats");
}

TEST_F(StatementTest, UnknownStatementShowsTheNotFoundViewAndRecordsNothing)
{
    open("nulle-part");
    EXPECT_TRUE(test::findText(app.page(), "État introuvable"));
    // Only the not-found view's bar, without the reader's title and actions.
    auto* bar = app.page()->findChild<QWidget*>("notFound")->findChild<ReaderAppBar*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->title(), "");
    // The unknown id adds nothing to history.
    EXPECT_TRUE(app.notifier().state().history.isEmpty());
}

// The line labels of the readable view share one left edge at every text
// size, whatever the width of the code in front of each ("AA", "DF").
TEST(StatementReadableView, LineLabelsShareOneLeftEdgeAtLargeText)
{
    test::TestApp app({820, 600});
    ASSERT_TRUE(app.waitForCorpus());
    // The app's default corpus is used here, where the bilan's id is "etat-bilan".
    const FinancialStatement* bilan = app.providers->contentGraph().graph()->statementById("etat-bilan");
    ASSERT_TRUE(bilan);
    QStringList labels;
    for (const StatementSection& section : bilan->sections)
        for (const StatementLine& line : section.lines)
            labels << line.label;
    app.router().go("/reference/etats/etat-bilan");
    // The left edge is checked at 100, 150 and 200 percent text size.
    for (const int percent : {100, 150, 200}) {
        app.notifier().setTextScalePercent(percent);
        test::TestApp::settle();
        QTest::qWait(20);
        QWidget* rows = app.page()->findChild<StatementReadableView*>()->viewport();
        QMap<double, QString> edges;
        for (const test::PaintedText& painted : test::paintedTexts(rows))
            if (painted.text.size() > 2 &&
                std::any_of(labels.begin(), labels.end(),
                            [&](const QString& label) { return label.startsWith(painted.text.trimmed()); }))
                edges.insert(painted.origin.x(), painted.text);
        ASSERT_FALSE(edges.isEmpty());
        test::grabToPng(*app.root, QStringLiteral("statement_labels_820x600_%1").arg(percent));
        // On failure, the rightmost edge and its text are reported.
        EXPECT_EQ(edges.size(), 1) << percent << " %: labels start at " << edges.size() << " edges, \""
                                   << edges.last().toStdString() << "\" at " << edges.lastKey();
    }
}

} // namespace
