// The guided-reading pages at every window and text size, and from the
// keyboard alone.

#include "corpus_fixture.h"
#include "page_fit.h"
#include "page_keyboard.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/scroll_area.h"
#include "ui/screens/learn/guided_reading_detail_screen.h"
#include "ui/widgets/reference_text.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Step for the fit checks: presses the reveal button, found by object name, then waits a frame so
// the answer is laid out before the page is measured.
void reveal(test::TestApp& app)
{
    auto* button = app.page()->findChild<QAbstractButton*>(u"guidedReveal"_s);
    ASSERT_TRUE(button);
    test::click(button);
    test::nextFrame();
}

// No corpus folder is given for these pages, and the unknown id nulle produces the not-found
// state.
TEST(GuidedReadingFit, ListAndItemsShowEveryTextWhole)
{
    test::expectPagesFit({}, {
                                 {"guided list", u"/learn/guided"_s, {}},
                                 {"guided item", u"/learn/guided/lg-16"_s, {}},
                                 {"guided answer, long passage", u"/learn/guided/lg-10"_s, reveal},
                                 {"guided item not found", u"/learn/guided/nulle"_s, {}},
                             });
}

// One fixture folder is reused in sequence, and each check depends on the write or removal just
// before it. The practice items are first the valid fixture's, then a single item with a long
// question, then an empty file, and finally no file at all, which gives the error states.
TEST(GuidedReadingFit, SmallContentAndFailedLoadShowEveryTextWhole)
{
    test::CorpusFixture corpus;
    test::expectPagesFit(corpus.folder(), {
                                              {"guided list, unrated", u"/learn/guided"_s, {}},
                                              {"guided answer, no passage", u"/learn/guided/p1"_s, reveal},
                                          });
    corpus.write(
        u"practice_items.jsonl"_s,
        u"{\"id\":\"long\",\"question\":\"Lorsqu’une entité reçoit en décembre une facture de loyer "
        "couvrant décembre et janvier, quelle part rattache-t-elle à l’exercice clos le 31 décembre, "
        "comment traite-t-elle le reste au bilan et quelle mention les notes annexes portent-elles "
        "?\",\"feedback\":\"Décembre seulement.\"}\n"_s.toUtf8());
    test::expectPagesFit(corpus.folder(),
                         {
                             {"guided list, long question", u"/learn/guided"_s, {}},
                             {"guided answer, long question", u"/learn/guided/long"_s, reveal},
                         });
    corpus.write(u"practice_items.jsonl"_s, {});
    test::expectPagesFit(corpus.folder(), {{"guided list, empty", u"/learn/guided"_s, {}}});
    corpus.remove(u"practice_items.jsonl"_s);
    test::expectPagesFit(corpus.folder(), {{"guided list error", u"/learn/guided"_s, {}},
                                           {"guided item error", u"/learn/guided/p1"_s, {}}});
}

using GuidedReadingKeyboard = test::KeyboardPageTest;

// From /learn, Tab reaches the Lecture guidée entry and Return opens it. On the list page the only
// other Tab stop is Retour, and one Down before Return opens lg-02.
TEST_F(GuidedReadingKeyboard, ListMovesWithArrowsAndOpensWithEnter)
{
    open(u"/learn"_s);
    ASSERT_TRUE(tabToName(u"Lecture guidée"_s));
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), u"/learn/guided"_s);
    // The focus starts on the list; Tab leaves it for the back arrow.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"guidedReadingList"_s) << focusName();
    EXPECT_EQ(pageStops(), "Retour");
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), u"/learn/guided/lg-02"_s);
}

TEST_F(GuidedReadingKeyboard, ItemRevealsWithSpaceAndLeavesWithEscapeOrTheArrow)
{
    // The list is visited before the item is pushed, so there is a page that Escape and Retour can
    // return to; settle lets the item page take its initial focus.
    app.router().go(u"/learn/guided"_s);
    app.router().push(u"/learn/guided/lg-01"_s);
    test::TestApp::settle();
    // The focus starts on the passage, and Tab goes on in reading order.
    EXPECT_TRUE(qobject_cast<ui::ReferenceText*>(QApplication::focusWidget())) << focusName();
    EXPECT_EQ(pageStops(), "Voir la réponse | Voir la source | Retour | Confort de lecture");
    ASSERT_TRUE(tabToName(u"Voir la réponse"_s));
    press(Qt::Key_Space);
    auto* page = qobject_cast<GuidedReadingDetailScreen*>(app.page());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isAnswerRevealed());
    // The keyboard stays where the user reads: on the answer, in view.
    QWidget* answer = QApplication::focusWidget();
    ASSERT_TRUE(answer);
    EXPECT_EQ(focusName(), "Réponse expliquée");
    const auto* reader = page->findChild<ui::ScrollArea*>();
    const QRect shown(answer->mapTo(reader->viewport(), QPoint()), answer->size());
    EXPECT_TRUE(reader->viewport()->rect().intersects(shown));

    // Escape closes an open sheet first, then leaves the page.
    ASSERT_TRUE(tabToName(u"Voir la source"_s));
    press(Qt::Key_Return);
    ASSERT_TRUE(root()->findChild<ui::BottomSheet*>());
    // The first Escape only closes the source sheet and leaves the location unchanged; the second
    // Escape leaves the item page.
    press(Qt::Key_Escape);
    EXPECT_FALSE(root()->findChild<ui::BottomSheet*>());
    EXPECT_EQ(app.router().currentLocation(), u"/learn/guided/lg-01"_s);
    press(Qt::Key_Escape);
    EXPECT_EQ(app.router().currentLocation(), u"/learn/guided"_s);

    // The item is pushed again so the Retour button is checked separately from Escape.
    app.router().push(u"/learn/guided/lg-01"_s);
    test::TestApp::settle();
    ASSERT_TRUE(tabToName(u"Retour"_s));
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), u"/learn/guided"_s);
}

} // namespace
