// Every built page, at the window sizes and text sizes a learner may use:
// no text is clipped or cut where it should show whole.

#include "corpus_fixture.h"
#include "page_fit.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/text_field.h"
#include "ui/widgets/account_row.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Clicks the row of the accounts list that shows `number`.
void clickAccountRow(QWidget* page, const QString& number)
{
    // The list is found by its object name. ASSERT_NE in a void helper returns only from this
    // helper, so the lambda that called it carries on after the failure is recorded.
    auto* list = page->findChild<QAbstractItemView*>(QStringLiteral("accountsList"));
    ASSERT_NE(list, nullptr);
    // Only the model's top-level rows in column 0 are searched. A row matches on the reference of
    // the Account stored under AccountRole, not on the text it shows.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data(ui::AccountRowDelegate::AccountRole).value<Account>().reference != number)
            continue;
        // The row is scrolled into view first, so that the centre of its visualRect falls inside
        // the viewport when it is clicked.
        list->scrollTo(index);
        test::click(list->viewport(), list->visualRect(index).center());
        return;
    }
    // This is reached only when no row carried the reference. The failure names the reference that
    // was missing.
    FAIL() << "no row " << number.toStdString();
}

// Each entry gives a case name, a route and an optional setup callable that takes the TestApp. An
// empty `{}` means the route is measured as it opens.
TEST(PageFit, BuiltPagesShowEveryTextWhole)
{
    const std::vector<test::FitPage> pages = {
        {"home", "/", {}},
        {"home, unbroken name", "/",
         [](test::TestApp& app) {
             // A long name with underscores and no spaces leaves no break point, so the home page
             // must wrap or elide it without cutting it.
             app.notifier().setProfile(
                 UserProfile{QStringLiteral("Jean_Baptiste_Emmanuel_Kouadio_Ndiaye_Yapo_Traoré_Koné_Diallo"),
                             QStringLiteral("jb@exemple.fr")});
         }},
        {"hub", "/reference", {}},
        {"hub statements", "/reference?tab=etats", {}},
        {"hub texts, no match", "/reference?tab=textes",
         [](test::TestApp& app) {
             // Typing "zzz" into the reference filter empties the texts tab, which gives the "no
             // match" state.
             auto* field = app.page()->findChild<ui::TextField*>(QStringLiteral("referenceFilter"));
             QTest::keyClicks(field->lineEdit(), QStringLiteral("zzz"));
         }},
        {"tree, four-digit accounts", "/reference/accounts",
         [](test::TestApp& app) {
             // The order matters. Row 101 is looked for only after clicking 10, and clicking 10 is
             // what brings its child row into the list. If the order were swapped, the helper
             // would fail with "no row 101".
             clickAccountRow(app.page(), QStringLiteral("10"));
             clickAccountRow(app.page(), QStringLiteral("101"));
         }},
        {"account with sub-accounts", "/reference/comptes/acc-101", {}},
        {"learn hub", "/learn", {}},
        {"session setup", "/learn/session/new", {}},
        {"mock test setup", "/learn/session/new?mode=test", {}},
        {"preview setup", "/learn/session/new?mode=preview", {}},
        {"results", "/learn/results/s_1",
         [](test::TestApp& app) {
             // The id "s_1" must match the route's last segment for the results page to find this
             // session.
             PracticeSession session;
             session.id = QStringLiteral("s_1");
             session.answers = {Answer{QStringLiteral("e1"), 0, false, QStringLiteral("A")}};
             session.completedAt = session.startedAt;
             app.notifier().saveSession(session);
             // This lets the events queued by the save run before the page is measured.
             test::TestApp::settle();
         }},
        {"library favourites", "/library",
         [](test::TestApp& app) {
             // There are two favourites: an account with its number, and a text whose long spaced
             // title should wrap at narrow widths. The text's empty fourth argument takes the
             // place of the account's number.
             app.notifier().toggleFavorite(QStringLiteral("account"), QStringLiteral("acc-1011"),
                                           QStringLiteral("Capital souscrit - non appelé"),
                                           QStringLiteral("1011"));
             app.notifier().toggleFavorite(
                 QStringLiteral("text"), QStringLiteral("t"),
                 QStringLiteral("Un texte au titre assez long pour passer à la ligne "
                                "quand la fenêtre est étroite"),
                 {});
         }},
        {"library, unbroken title", "/library",
         [](test::TestApp& app) {
             app.notifier().toggleFavorite(
                 QStringLiteral("text"), QStringLiteral("t"),
                 QStringLiteral("Dispositions_transitoires_relatives_aux_immobilisations_incorporelles"), {});
         }},
        {"library history, asking", "/library?tab=history",
         [](test::TestApp& app) {
             // Clicking the clear button leaves the history tab asking for confirmation. That
             // asking state is the one measured.
             test::click(test::findText<QAbstractButton>(app.page(), QStringLiteral("Effacer l'historique")));
         }},
        {"library, empty favourites", "/library", {}},
        {"search, recent", "/search",
         [](test::TestApp& app) { app.notifier().addRecentSearch(QStringLiteral("capital souscrit")); }},
        {"search, recent unbroken", "/search",
         [](test::TestApp& app) {
             app.notifier().addRecentSearch(
                 QStringLiteral("immobilisationsincorporellesetcorporellesencoursdeproduction"));
         }},
        {"search, empty", "/search", {}},
        {"search, results", "/search",
         [](test::TestApp& app) {
             // The field is found by object name with no null check. The typed query "capital"
             // gives a list of results.
             QTest::keyClicks(app.page()->findChild<QLineEdit*>(QStringLiteral("searchField")),
                              QStringLiteral("capital"));
         }},
        {"search, no result", "/search",
         [](test::TestApp& app) {
             QTest::keyClicks(app.page()->findChild<QLineEdit*>(QStringLiteral("searchField")),
                              QStringLiteral("zzqx"));
         }},
        {"statement, readable", "/reference/etats/etat-flux-tresorerie", {}},
        {"statement, table", "/reference/etats/etat-bilan",
         [](test::TestApp& app) {
             // This takes the first SegmentedControl in the page and clicks the centre of segment
             // 1, its second segment, which is the table view.
             auto* selector = app.page()->findChild<ui::SegmentedControl*>();
             test::click(selector, selector->segmentRect(1).center());
         }},
        {"text with next and previous", "/reference/textes/titre-1", {}},
        {"accessibility settings", "/profile/accessibility", {}},
    };
    // The empty first argument is set against `corpus.folder()`, which the next test passes.
    test::expectPagesFit({}, pages);
}

TEST(PageFit, CorpusErrorsShowEveryTextWhole)
{
    // With text_items.jsonl removed from the fixture's folder, each listed route opens on its
    // corpus error state. The case names say so.
    test::CorpusFixture corpus;
    corpus.remove("text_items.jsonl");
    test::expectPagesFit(corpus.folder(), {{"hub error", "/reference", {}},
                                           {"tree error", "/reference/accounts", {}},
                                           {"account error", "/reference/comptes/acc-101", {}},
                                           {"search error", "/search", {}},

                                           {"statement error", "/reference/etats/bilan", {}},
                                           {"text error", "/reference/textes/t1", {}}});
}

} // namespace
