/*
 * Checks the guided-reading feature in three layers. First, the text helpers that turn a
 * PracticeItem into its difficulty line, its explained answer and its source line. Second, a
 * fixture that writes a three-item JSON-lines corpus, starts a test app on it and waits for the
 * load. It then drives the list and detail screens by clicks and routes, and reads back their
 * widgets and the notifier's history. Last, tests that use the app's own corpus, an empty file or
 * a missing file check the scrolled layout, the empty state and the error view under each bar.
 */
#include "corpus_fixture.h"
#include "screen_fixture.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/list_tile_view.h"
#include "ui/kit/text.h"
#include "ui/kit/text_lines.h"
#include "ui/screens/home/home_views.h"
#include "ui/screens/learn/guided_reading_detail_screen.h"
#include "ui/screens/learn/guided_reading_list_screen.h"
#include "ui/screens/learn/guided_reading_texts.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/theme/theme_scope.h"
#include "ui/widgets/corpus_views.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/reader_blocks.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

TEST(GuidedReadingTexts, DifficultyAnswerAndSourceAsTheItemGivesThem)
{
    // Each row gives the item's feedback, answer and pages, with the expected explained answer and
    // source line. Feedback wins over the answer, and the answer is used only without feedback.
    // With neither, the explanation is empty. Pages are joined with ", " after the "Pages PDF : "
    // prefix, so {3, 7} gives "Pages PDF : 3, 7", and no pages gives an empty source line.
    struct Case {
        QString feedback;
        QString answer;
        QList<qint64> pages;
        QString explained;
        QString source;
    } cases[] = {
        {u"Parce que…"_s, u"Oui"_s, {3, 7}, u"Parce que…"_s, u"Pages PDF : 3, 7"_s},
        {{}, u"Oui"_s, {12}, u"Oui"_s, u"Pages PDF : 12"_s},
        {{}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        PracticeItem item;
        item.feedback = c.feedback;
        item.answer = c.answer;
        item.pdfPages = c.pages;
        EXPECT_EQ(guided::explainedAnswer(item), c.explained) << c.answer.toStdString();
        EXPECT_EQ(guided::sourceText(item), c.source) << c.answer.toStdString();
    }
    // The difficulty is printed exactly as the item holds it, here the raw "unrated", after the
    // "Difficulté : " prefix.
    PracticeItem unrated;
    unrated.difficulty = u"unrated"_s;
    EXPECT_EQ(guided::difficultyLine(unrated), u"Difficulté : unrated"_s);
}

// Long enough to wrap past one line in the list at the test window's width. It is also g1's
// question, so tests compare the heading, the tile title and the history title against it exactly.
const QString longQuestion =
    u"Lorsqu’une entité reçoit en décembre une facture de loyer couvrant décembre et janvier, quelle part "
    "rattache-t-elle à l’exercice clos le 31 décembre, comment traite-t-elle le reste au bilan, et "
    "quelle mention les notes annexes doivent-elles porter si le montant est significatif ?"_s;

// g1: everything given; g2: no context, feedback, difficulty nor pages; g3:
// neither answer nor feedback.
QByteArray guidedItems()
{
    // One JSON object per line. g1's question is spliced in from longQuestion. g2 has an empty
    // source object and g3 has no source key at all, so both shapes of missing pages are covered.
    return (u"{\"id\":\"g1\",\"question\":\""_s + longQuestion +
            u"\",\"answer\":\"Décembre seulement\",\"feedback\":\"Le loyer de janvier est une charge "
            "constatée d’avance.\",\"context\":\"Les charges sont rattachées à l’exercice qu’elles "
            "concernent.\",\"difficulty\":\"moyen\",\"review_status\":\"Validé\",\"source\":{\"pdf_pages\":["
            "3,7]}}\n"
            "{\"id\":\"g2\",\"question\":\"Sans passage ?\",\"answer\":\"La réponse seule\",\"source\":{}}\n"
            "{\"id\":\"g3\",\"question\":\"Rien à dire ?\"}\n"_s)
        .toUtf8();
}

struct GuidedReadingTest : testing::Test {
    // Declared before app so it is built first: the app's constructor receives this folder and
    // reads the corpus from it.
    test::CorpusFixture corpus{{{u"practice_items.jsonl"_s, guidedItems()}}};
    test::TestApp app{{1280, 820}, corpus.folder()};

    // Every test starts only once the corpus has loaded; the assertion stops the test early if the
    // wait reports failure.
    void SetUp() override { ASSERT_TRUE(app.waitForCorpus()); }

    // Found by object name on the current page, so this is null whenever the page is not the list.
    ui::ListTileView* list() { return app.page()->findChild<ui::ListTileView*>(u"guidedReadingList"_s); }
    // Null when the current page is another screen; tests use this as the check that routing
    // landed on the item's page.
    GuidedReadingDetailScreen* detail() { return qobject_cast<GuidedReadingDetailScreen*>(app.page()); }
    void clickRow(int row)
    {
        ASSERT_TRUE(list());
        // Clicks the middle of the row's tile rectangle in viewport coordinates, so the list must
        // already be laid out. Settling lets the resulting navigation finish before the caller
        // inspects the page.
        test::click(list()->viewport(), list()->tileRect(row).center());
        test::TestApp::settle();
    }
    void clickNamed(const QString& name)
    {
        auto* control = app.page()->findChild<QAbstractButton*>(name);
        // The control must be visible within the page, so a hidden button fails the test with its
        // name instead of being clicked unseen.
        ASSERT_TRUE(control && control->isVisibleTo(app.page())) << name.toStdString();
        test::click(control);
        test::TestApp::settle();
    }
    // Expects a ReaderHeading on the current page; call it only after detail() has been checked.
    QString heading() { return app.page()->findChild<ui::ReaderHeading*>()->titleText()->text(); }
    ui::SourceBlock* source() { return app.page()->findChild<ui::SourceBlock*>(); }
    // The explained answer's text, or null while it is hidden.
    std::optional<QString> answer()
    {
        auto* block = app.page()->findChild<ui::TeachingBlock*>();
        if (!block)
            return std::nullopt;
        // The title is checked on each call, so every reveal check also covers the block's
        // heading.
        EXPECT_EQ(block->titleText()->text(), u"Réponse expliquée"_s);
        return block->bodyText()->text();
    }
    QStringList historyIds()
    {
        QStringList ids;
        // Entries are rendered as "type:id" in the order history holds them, which the tests below
        // show is newest first.
        for (const HistoryEntry& entry : app.notifier().state().history)
            ids << entry.contentType + u':' + entry.contentId;
        return ids;
    }
};

TEST_F(GuidedReadingTest, ListToAnswerAndOnToTheNextItemWithClicks)
{
    // Going to /learn and then pushing the list gives a stack of two, so opening an item makes
    // three pages.
    app.router().go(u"/learn"_s);
    app.router().push(u"/learn/guided"_s);
    test::TestApp::settle();
    ASSERT_TRUE(qobject_cast<GuidedReadingListScreen*>(app.page()));
    QStringList subtitles;
    for (const ui::ListTile& tile : list()->tiles())
        subtitles << tile.subtitle;
    // g2 and g3 carry no difficulty in the JSON, yet their rows show "unrated".
    EXPECT_EQ(subtitles,
              (QStringList{u"Difficulté : moyen"_s, u"Difficulté : unrated"_s, u"Difficulté : unrated"_s}));

    clickRow(0);
    EXPECT_EQ(app.router().currentLocation(), u"/learn/guided/g1"_s);
    EXPECT_EQ(app.router().pages().size(), 3) << "the list pushes the item";
    ASSERT_TRUE(detail());
    EXPECT_EQ(heading(), longQuestion) << "the whole question on the page";
    EXPECT_EQ(app.page()->findChild<ui::ReaderHeading*>()->kickerLine()->text(), u"Lecture guidée"_s);
    EXPECT_TRUE(test::findText(app.page(), u"Texte de référence"_s));
    EXPECT_EQ(source()->sourceText()->text(), u"Pages PDF : 3, 7"_s);
    // The answer starts hidden on arrival.
    EXPECT_FALSE(answer());

    clickNamed(u"guidedReveal"_s);
    EXPECT_EQ(answer(), u"Le loyer de janvier est une charge constatée d’avance."_s);
    // Once the answer shows, the reveal label is gone from the page.
    EXPECT_FALSE(test::findText(app.page(), u"Voir la réponse"_s));

    // Back pops to the list, and the next row click pushes g2 onto it.
    clickNamed(u"readerBack"_s);
    EXPECT_EQ(app.router().currentLocation(), u"/learn/guided"_s);
    clickRow(1);
    EXPECT_EQ(app.router().currentLocation(), u"/learn/guided/g2"_s);
    EXPECT_FALSE(answer()) << "a new visit starts with the answer hidden";
    // No context: no reference block, the reveal button follows the heading.
    EXPECT_FALSE(test::findText(app.page(), u"Texte de référence"_s));
    // g2's source object is empty, so the block shows the fallback text and offers no link.
    EXPECT_EQ(source()->sourceText()->text(), u"Référence indisponible"_s);
    EXPECT_FALSE(source()->sourceLink());
    clickNamed(u"guidedReveal"_s);
    EXPECT_EQ(answer(), u"La réponse seule"_s) << "no feedback: the answer";

    // Replacing swaps the top page for g3 without growing the stack; the history still gains g3 in
    // front.
    app.router().replace(u"/learn/guided/g3"_s);
    test::TestApp::settle();
    clickNamed(u"guidedReveal"_s);
    EXPECT_EQ(answer(), QString()) << "neither: an empty explanation";
    // Each item visited once is recorded once, newest first.
    EXPECT_EQ(historyIds(), (QStringList{u"guided:g3"_s, u"guided:g2"_s, u"guided:g1"_s}));
}

TEST_F(GuidedReadingTest, LongQuestionTakesTwoLinesInTheList)
{
    app.router().go(u"/learn/guided"_s);
    test::TestApp::settle();
    ASSERT_TRUE(list());
    const AppTheme& theme = ui::currentTheme(list());
    const QFont titleFont = theme.font(TextStyle::BodyLarge);
    // Wide enough for the short ones on one line, far too narrow for the long one.
    ASSERT_GT(ui::wrapLines(longQuestion, titleFont, list()->viewport()->width() - 100).size(), 2);
    // Expected tile height: title lines times the BodyLarge line height, plus one BodyMedium line
    // for the subtitle, plus 24, rounded up to whole pixels.
    const auto rowHeight = [&](int titleLines) {
        return int(std::ceil(titleLines * theme.lineHeight(TextStyle::BodyLarge) +
                             theme.lineHeight(TextStyle::BodyMedium) + 24));
    };
    EXPECT_EQ(list()->tileRect(0).height(), rowHeight(2));
    EXPECT_EQ(list()->tileRect(1).height(), rowHeight(1));
    // The cap applies only to the drawn row; the tile's data keeps the full question.
    EXPECT_EQ(list()->tiles().first().title, longQuestion) << "the row keeps the whole question for readers";
}

TEST_F(GuidedReadingTest, RecordsOnceAfterTheFirstFrameNotOnRevealNorReload)
{
    app.router().go(u"/learn/guided/g1"_s);
    // Going alone records nothing; the entry appears only after settling lets the page show its
    // first frame.
    EXPECT_TRUE(app.notifier().state().history.isEmpty()) << "recorded before the first frame";
    test::TestApp::settle();
    ASSERT_EQ(app.notifier().state().history.size(), 1);
    const HistoryEntry entry = app.notifier().state().history.first();
    EXPECT_EQ(entry.contentType, u"guided"_s);
    EXPECT_EQ(entry.contentId, u"g1"_s);
    EXPECT_EQ(entry.title, longQuestion);
    // Guided entries carry no number.
    EXPECT_TRUE(entry.number.isEmpty());

    // Another reading comes first: recording again would move the item back in front.
    app.notifier().addHistory(u"account"_s, u"a1"_s, u"Autre"_s);
    // Revealing, switching to sepia and invalidating and reloading the content graph all leave the
    // same page alive, and none of them records again, so the account entry stays in front.
    clickNamed(u"guidedReveal"_s);
    app.notifier().setReadingSepia(true);
    app.providers->contentGraph().invalidate();
    ASSERT_TRUE(app.waitForCorpus());
    test::TestApp::settle();
    // The reveal survives the reload because the page is not rebuilt.
    EXPECT_TRUE(answer()) << "the revealed answer stays while the page lives";
    EXPECT_EQ(historyIds(), (QStringList{u"account:a1"_s, u"guided:g1"_s}));

    // Opening the page anew records it again, in front.
    app.router().go(u"/learn/guided"_s);
    // Pushing the item afresh builds a new page: its answer is hidden again and it records once
    // more, moving g1 ahead of the account entry.
    app.router().push(u"/learn/guided/g1"_s);
    test::TestApp::settle();
    EXPECT_FALSE(answer());
    EXPECT_EQ(historyIds(), (QStringList{u"guided:g1"_s, u"account:a1"_s}));
}

TEST_F(GuidedReadingTest, UnknownItemKeepsTheBarAndRecordsNothing)
{
    app.router().go(u"/learn/guided/absent"_s);
    test::TestApp::settle();
    auto* missing = test::findText<ui::Text>(app.page(), u"Contenu introuvable"_s);
    ASSERT_TRUE(missing);
    // The not-found message is centred horizontally.
    EXPECT_TRUE(missing->alignment() & Qt::AlignHCenter);
    // The bar is looked up inside the notFound widget, so the test assumes that widget exists on
    // the page.
    auto* bar = app.page()->findChild<QWidget*>(u"notFound"_s)->findChild<ReaderAppBar*>();
    ASSERT_TRUE(bar && bar->isVisibleTo(app.page()));
    EXPECT_EQ(bar->title(), u"Lecture guidée"_s);
    EXPECT_TRUE(app.notifier().state().history.isEmpty());
    // Reached with go: nothing below, the arrow goes to the list.
    test::click(bar->backButton());
    test::TestApp::settle();
    EXPECT_EQ(app.router().currentLocation(), u"/learn/guided"_s);
    EXPECT_EQ(app.router().pages().size(), 1);
}

TEST_F(GuidedReadingTest, ResumeCardAndLibraryOpenTheRealPage)
{
    // Seeds the history so that the home resume card points at g2.
    app.notifier().addHistory(u"guided"_s, u"g2"_s, u"Sans passage ?"_s);
    app.router().go(u"/"_s);
    test::TestApp::settle();
    auto* resume = app.page()->findChild<home::TileCard*>(u"homeResumeCard"_s);
    ASSERT_TRUE(resume);
    test::click(resume);
    test::TestApp::settle();
    ASSERT_TRUE(detail());
    EXPECT_EQ(heading(), u"Sans passage ?"_s);
    // The card goes: the list page's own bar then shows no back arrow.
    clickNamed(u"readerBack"_s);
    ASSERT_EQ(app.router().currentLocation(), u"/learn/guided"_s);
    EXPECT_FALSE(app.page()->findChild<ReaderAppBar*>()->backButton()->isVisibleTo(app.page()));

    app.router().go(u"/"_s);
    // The library history tab is pushed above home; its first row is the newest entry, g2.
    app.router().push(u"/library?tab=history"_s);
    test::TestApp::settle();
    auto* history = app.page()->findChild<ui::ListTileView*>(u"libraryHistory"_s);
    ASSERT_TRUE(history);
    test::click(history->viewport(), history->tileRect(0).center());
    test::TestApp::settle();
    ASSERT_TRUE(detail());
    clickNamed(u"readerBack"_s);
    // The item was pushed from the library, so back pops to it with its query intact.
    EXPECT_EQ(app.router().currentLocation(), u"/library?tab=history"_s) << "pushed: the arrow pops";
}

TEST(GuidedReadingContent, RowsStackWithoutOverlapOnceTheScrollBarShows)
{
    // The shipped list is taller than the window: its scroll bar narrows the
    // rows, so some questions take one more line than at the first layout.
    test::TestApp app({1280, 820});
    ASSERT_TRUE(app.waitForCorpus());
    app.router().go(u"/learn/guided"_s);
    test::TestApp::settle();
    auto* list = app.page()->findChild<ui::ListTileView*>(u"guidedReadingList"_s);
    // Precondition: the list must overflow the window, otherwise the narrower-row case never
    // occurs.
    ASSERT_TRUE(list && list->verticalScrollBar()->isVisible());
    for (int row = 1; row < list->tiles().size(); ++row)
        EXPECT_EQ(list->tileRect(row).top(), list->tileRect(row - 1).bottom() + 1) << "row " << row;
}

TEST(GuidedReadingContent, EmptyContentShowsTheEmptyList)
{
    // The practice file exists but is empty, so the load succeeds with no items.
    test::CorpusFixture corpus({{u"practice_items.jsonl"_s, {}}});
    test::TestApp app({1280, 820}, corpus.folder());
    ASSERT_TRUE(app.waitForCorpus());
    app.router().go(u"/learn/guided"_s);
    test::TestApp::settle();
    auto* empty = app.page()->findChild<ui::EmptyState*>();
    ASSERT_TRUE(empty && empty->isVisibleTo(app.page()));
    EXPECT_EQ(empty->titleText()->text(), u"Aucun contenu de lecture guidée pour le moment"_s);
    // The empty state shows only its title, with no message and no action.
    EXPECT_FALSE(empty->messageText());
    EXPECT_FALSE(empty->action());
}

TEST(GuidedReadingContent, FailedLoadShowsTheErrorUnderEachBar)
{
    test::CorpusFixture corpus;
    // Removing the file makes the practice load fail. waitForCorpus still returns true, since the
    // next checks expect an error view.
    corpus.remove(u"practice_items.jsonl"_s);
    test::TestApp app({1280, 820}, corpus.folder());
    ASSERT_TRUE(app.waitForCorpus());
    // Both the list and an item page show the error under their bar; the item id is never looked
    // up.
    for (const QString& location : {u"/learn/guided"_s, u"/learn/guided/p1"_s}) {
        app.router().go(location);
        test::TestApp::settle();
        auto* error = app.page()->findChild<ui::CorpusErrorView*>();
        ASSERT_TRUE(error && error->isVisibleTo(app.page())) << location.toStdString();
        EXPECT_TRUE(error->text().startsWith(u"Erreur : "_s)) << error->text().toStdString();
        // "Erreur : " is 9 characters, so a longer text means a message follows the prefix.
        EXPECT_GT(error->text().size(), 9) << "the error's text follows";
        EXPECT_EQ(app.page()->findChild<ReaderAppBar*>()->title(), u"Lecture guidée"_s);
        EXPECT_FALSE(test::findText(app.page(), u"Réessayer"_s));
    }
    // A failed item page records no history.
    EXPECT_TRUE(app.notifier().state().history.isEmpty());
}

} // namespace
