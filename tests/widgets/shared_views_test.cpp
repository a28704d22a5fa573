// The small shared views used as a user would: clicks, tooltips, texts.

#include "data/local_store/app_state_store.h"
#include "looks.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "support/fakes/fake_preference_store.h"
#include "ui/kit/button.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/icon_circle.h"
#include "ui/kit/text.h"
#include "ui/widgets/account_row.h"
#include "ui/widgets/corpus_views.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/favorite_button.h"

#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Fixture shared by the widget tests. Providers is built over an AppStateStore fed by a fake
// preference store, and notifier is taken from it. The member order is required: each initializer
// reads a member declared above it, so registry, providers and notifier must stay in this order.
struct SharedViews : testing::Test {
    platform::PluginRegistry registry;
    Providers providers{registry,
                        std::make_shared<AppStateStore>(std::make_shared<fakes::FakePreferenceStore>())};
    // Reference into providers, so it stays valid only as long as the fixture does.
    AppStateNotifier& notifier = providers.appStateNotifier();
    QWidget window;
    // The layout is installed on window at construction, so every widget added to it is reparented
    // into window and deleted with it; tests can create widgets with plain new.
    QVBoxLayout* layout = new QVBoxLayout(&window);

    // Every test starts from the light theme, so the colour and size checks below compare against
    // one known theme.
    void SetUp() override { ui::ThemeController::instance().setTheme(AppTheme::light(), false); }
    // Height is fixed at 400 and width defaults to 480. processEvents lets show and layout events
    // run, so geometry read afterwards is final.
    void showWindow(int width = 480)
    {
        window.resize(width, 400);
        window.show();
        QApplication::processEvents();
    }
};

// Builds an Account whose id and reference are the same string; account("601", "Achats", 2, true)
// gives id "601", reference "601", depth 2, a real account.
Account account(const QString& reference, const QString& title, int depth, bool isReal)
{
    Account a;
    a.id = reference;
    a.reference = reference;
    a.title = title;
    a.depth = depth;
    a.isReal = isReal;
    return a;
}

// A bare EmptyState with only icon and title must create no message, action or button. A full one
// stacks circle, title, message and action with fixed gaps.
TEST_F(SharedViews, EmptyStateShowsOnlyWhatItIsGiven)
{
    auto* bare = new ui::EmptyState(QStringLiteral("star"), QStringLiteral("Aucun favori"));
    layout->addWidget(bare);
    auto* full = new ui::EmptyState(QStringLiteral("menu_book"), QStringLiteral("Chargement impossible"),
                                    QStringLiteral("Le référentiel ne peut pas être chargé."),
                                    new ui::Button(QStringLiteral("Réessayer")));
    layout->addWidget(full);
    layout->addStretch();
    // The window is taller than showWindow's 400 so that both stacked states get room.
    window.resize(480, 900);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(bare->messageText(), nullptr);
    EXPECT_EQ(bare->action(), nullptr);
    EXPECT_EQ(bare->findChildren<ui::Text*>().size(), 1) << "only the circle and the title";
    EXPECT_EQ(bare->findChildren<ui::IconCircle*>().size(), 1);
    EXPECT_TRUE(bare->findChildren<QAbstractButton*>().isEmpty());

    ASSERT_NE(full->messageText(), nullptr);
    EXPECT_EQ(full->messageText()->text(), QStringLiteral("Le référentiel ne peut pas être chargé."));
    auto* circle = full->findChild<ui::IconCircle*>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->size(), QSize(56, 56));
    EXPECT_EQ(circle->y(), 48);
    // circle, 16, title, 8, message, 16, action: top to bottom in that order.
    EXPECT_EQ(full->titleText()->y(), circle->geometry().bottom() + 1 + 16);
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first row below a widget. With
    // the circle at y 48 and 56 high, its bottom is 103, so the title must start at 104 + 16 =
    // 120.
    EXPECT_EQ(full->messageText()->y(), full->titleText()->geometry().bottom() + 1 + 8);
    EXPECT_EQ(full->action()->y(), full->messageText()->geometry().bottom() + 1 + 16);
    // At least 48 pixels must remain below the action, the same margin as above the circle.
    EXPECT_GE(full->height(), full->action()->geometry().bottom() + 1 + 48);
    looks::grabAll(*full, QStringLiteral("empty_state"));
}

TEST_F(SharedViews, CorpusViews)
{
    ui::CorpusErrorView error(QStringLiteral("fichier absent : sections.jsonl"));
    // The error view prefixes the given message with "Erreur : " and offers no button to press.
    EXPECT_EQ(error.text(), QStringLiteral("Erreur : fichier absent : sections.jsonl"));
    EXPECT_EQ(error.findChildren<QAbstractButton*>().size(), 0);
    error.resize(480, 240);
    looks::grabAll(error, QStringLiteral("corpus_error"));
    ui::CorpusLoadingView loading;
    loading.resize(480, 240);
    test::grabToPng(loading, QStringLiteral("corpus_loading_light_100"));
}

// Stars are keyed by type and id together. Two buttons for the same account share one favourite,
// and a text with the same id is a separate one.
TEST_F(SharedViews, FavoriteStarsFollowTheFavouritesByTypeAndId)
{
    auto* accountStar = new ui::FavoriteButton(notifier, QStringLiteral("account"), QStringLiteral("601"),
                                               QStringLiteral("Achats"), QStringLiteral("601"));
    auto* sameItem = new ui::FavoriteButton(notifier, QStringLiteral("account"), QStringLiteral("601"),
                                            QStringLiteral("Achats"), QStringLiteral("601"));
    auto* textStar = new ui::FavoriteButton(notifier, QStringLiteral("text"), QStringLiteral("601"),
                                            QStringLiteral("Un texte"), QString());
    for (QWidget* w : {static_cast<QWidget*>(accountStar), static_cast<QWidget*>(sameItem),
                       static_cast<QWidget*>(textStar)})
        layout->addWidget(w);
    // Seeds an unrelated favourite, account 401, so the list is not empty and the 601 stars still
    // start unstarred.
    notifier.toggleFavorite(QStringLiteral("account"), QStringLiteral("401"), QStringLiteral("Fournisseurs"),
                            QStringLiteral("401"));
    showWindow();

    EXPECT_FALSE(accountStar->isStarred());
    EXPECT_EQ(accountStar->toolTip(), QStringLiteral("Ajouter le compte 601 aux favoris"));
    // The text star got an empty QString as its last argument, and its tooltip is blank where the
    // account star shows 601. The number therefore comes from that argument, not from the id, and
    // the wording says compte whatever the type.
    EXPECT_EQ(textStar->toolTip(), QStringLiteral("Ajouter le compte  aux favoris")) << "blanks side by side";

    // The click toggles the favourite through the shared notifier, and sameItem updates without
    // being clicked.
    QTest::mouseClick(accountStar, Qt::LeftButton);
    EXPECT_TRUE(accountStar->isStarred());
    EXPECT_TRUE(sameItem->isStarred()) << "every star of the item changes together";
    EXPECT_FALSE(textStar->isStarred()) << "a text sharing the id is another favourite";
    EXPECT_EQ(sameItem->toolTip(), QStringLiteral("Retirer le compte 601 des favoris"));
    const QImage starred = sameItem->grab().toImage();
    // Scans pixels until the first exact match with the star colour; both loops stop as soon as
    // amber is true.
    bool amber = false;
    for (int y = 0; y < starred.height() && !amber; ++y)
        for (int x = 0; x < starred.width() && !amber; ++x)
            amber = starred.pixelColor(x, y) == ui::FavoriteButton::starColor();
    EXPECT_TRUE(amber);
    test::grabToPng(window, QStringLiteral("favorite_buttons"));

    // Removing then adding again moves the item to the end of the list.
    notifier.toggleFavorite(QStringLiteral("account"), QStringLiteral("512"), QStringLiteral("Banque"),
                            QStringLiteral("512"));
    QTest::mouseClick(sameItem, Qt::LeftButton);
    EXPECT_FALSE(accountStar->isStarred());
    QTest::mouseClick(accountStar, Qt::LeftButton);
    const QList<Favorite>& favorites = notifier.state().favorites;
    // Worked count: 401, 512, then 601 re-added gives 3 entries, with 601 last.
    ASSERT_EQ(favorites.size(), 3);
    EXPECT_EQ(favorites.last().contentId, QStringLiteral("601"));
    EXPECT_EQ(favorites.last().contentTitle, QStringLiteral("Achats"));
}

TEST_F(SharedViews, AccountRowIndentTrailingIconAndTaps)
{
    // Counters captured by reference by the row callbacks; the header and the leaf both increment
    // opens.
    int toggles = 0;
    int opens = 0;
    auto* header = new ui::AccountRow(
        account(QStringLiteral("6"), QStringLiteral("Comptes de charges"), 0, false), false,
        [&] { ++toggles; }, [&] { ++opens; }, true);
    auto* deep =
        new ui::AccountRow(account(QStringLiteral("6011"), QStringLiteral("Achats de marchandises"), 3, true),
                           false, {}, {}, false);
    auto* leaf = new ui::AccountRow(
        account(QStringLiteral("601"), QStringLiteral("Achats"), 2, true), false, {}, [&] { ++opens; },
        false);
    for (QWidget* w :
         {static_cast<QWidget*>(header), static_cast<QWidget*>(deep), static_cast<QWidget*>(leaf)})
        layout->addWidget(w);
    layout->addStretch();
    showWindow();

    // A depth-3 row puts its number at 64 and a depth-0 row at 16. Both values fit 16 + 16 ×
    // depth.
    EXPECT_EQ(deep->geometry().number.left(), 64);
    EXPECT_EQ(header->geometry().number.left(), 16);
    // The non-real depth-0 header shows its title upper-cased and bold, while the real deep
    // account keeps normal weight.
    EXPECT_EQ(header->geometry().titleLines, QStringList{QStringLiteral("COMPTES DE CHARGES")});
    EXPECT_EQ(ui::AccountRowPaint::titleFont(ui::currentTheme(header), header->account()).weight(),
              QFont::Bold);
    EXPECT_EQ(ui::AccountRowPaint::titleFont(ui::currentTheme(deep), deep->account()).weight(),
              QFont::Normal);
    // A corner pixel of the header shows the SurfaceContainerHighest role colour as its
    // background.
    EXPECT_EQ(header->grab().toImage().pixelColor(2, 2),
              ui::currentTheme(header).color(ColorRole::SurfaceContainerHighest));

    // Expandable with an open action: the document button opens, the row toggles.
    ASSERT_NE(header->openButton(), nullptr);
    EXPECT_EQ(header->openButton()->toolTip(), QStringLiteral("Lire le compte 6"));
    EXPECT_EQ(header->trailingIcon(), QStringLiteral("chevron_right"));
    // A click at x 100 on the header's body toggles, while a click on the document button only
    // opens; each counter ends at 1.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(100, header->height() / 2));
    QTest::mouseClick(header->openButton(), Qt::LeftButton);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(opens, 1);
    // Expanding switches the trailing icon from chevron_right to keyboard_arrow_down.
    header->setExpanded(true);
    EXPECT_EQ(header->trailingIcon(), QStringLiteral("keyboard_arrow_down"));

    // Not expandable, no action: no button, no reaction; a real account still
    // shows its chevron.
    EXPECT_EQ(deep->openButton(), nullptr);
    EXPECT_EQ(deep->trailingIcon(), QStringLiteral("chevron_right"));
    // deep was given empty callbacks, so a click on it must change nothing and the sum stays 2.
    QTest::mouseClick(deep, Qt::LeftButton, {}, QPoint(100, deep->height() / 2));
    EXPECT_EQ(toggles + opens, 2);
    // The leaf is not expandable but has an open callback, so a click on its body opens; opens
    // goes to 2.
    QTest::mouseClick(leaf, Qt::LeftButton, {}, QPoint(100, leaf->height() / 2));
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(leaf->openButton(), nullptr) << "the document button needs an expandable row";
    // With a non-real account and both flags false, chevronIcon returns no icon at all.
    EXPECT_TRUE(ui::AccountRowPaint::chevronIcon(account(QStringLiteral("7"), QStringLiteral("x"), 0, false),
                                                 false, false)
                    .isEmpty());
    looks::grabAll(window, QStringLiteral("account_rows"));
}

TEST_F(SharedViews, AccountRowDelegateInALongList)
{
    QStandardItemModel model;
    // Each item carries the Account and two flags under the delegate's own roles, which the
    // delegate reads back.
    auto addRow = [&](const Account& a, bool expandable, bool hasOpen) {
        auto* item = new QStandardItem;
        item->setData(QVariant::fromValue(a), ui::AccountRowDelegate::AccountRole);
        item->setData(expandable, ui::AccountRowDelegate::ExpandableRole);
        item->setData(hasOpen, ui::AccountRowDelegate::HasOpenRole);
        model.appendRow(item);
    };
    addRow(account(QStringLiteral("4"), QStringLiteral("Comptes de tiers"), 0, false), true, true);
    addRow(account(QStringLiteral("401"),
                   QStringLiteral("Fournisseurs et comptes rattachés, avec un titre assez long "
                                  "pour tenir sur deux lignes au moins dans la liste"),
                   1, true),
           false, true);
    // 300 further rows numbered 4100 to 4399 make the list long enough to scroll.
    for (int i = 0; i < 300; ++i)
        addRow(account(QStringLiteral("4%1").arg(100 + i), QStringLiteral("Compte %1").arg(i), 2, true),
               false, true);
    auto* view = new QListView;
    auto* delegate = new ui::AccountRowDelegate(view);
    view->setItemDelegate(delegate);
    view->setModel(&model);
    // Mouse tracking makes the viewport receive move events even when no button is held.
    view->setMouseTracking(true);
    layout->addWidget(view);
    showWindow(420);

    // The spies are attached after the window is shown, so only the clicks below are counted.
    QSignalSpy toggles(delegate, &ui::AccountRowDelegate::toggleRequested);
    QSignalSpy opens(delegate, &ui::AccountRowDelegate::openRequested);
    const QRect first = view->visualRect(model.index(0, 0));
    const QRect second = view->visualRect(model.index(1, 0));
    // Computes row 1's geometry with the delegate's paint helper. Its height must equal the row's
    // visual rect, so measured size and layout agree.
    const auto longTitle = ui::AccountRowPaint::geometry(
        ui::currentTheme(view), model.index(1, 0).data(ui::AccountRowDelegate::AccountRole).value<Account>(),
        false, false, true, second);
    EXPECT_EQ(longTitle.titleLines.size(), 2) << "the long title wraps onto two lines";
    EXPECT_EQ(second.height(), longTitle.height);
    // The row must fit two BodyMedium lines plus 24 pixels.
    EXPECT_GE(second.height(), 2 * ui::currentTheme(view).lineHeight(TextStyle::BodyMedium) + 24);
    // A click at x 100 on the expandable header row toggles it; no open is emitted.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(100, first.center().y()));
    EXPECT_EQ(toggles.count(), 1);
    // The document button of the expandable header opens it.
    const auto g = ui::AccountRowPaint::geometry(
        ui::currentTheme(view), model.index(0, 0).data(ui::AccountRowDelegate::AccountRole).value<Account>(),
        false, true, true, first);
    // Clicks the centre of the open button that geometry places for row 0.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, g.openButton.center().toPoint());
    ASSERT_EQ(opens.count(), 1);
    // openRequested carries the model index as its first argument; here it points at row 0.
    EXPECT_EQ(opens.at(0).at(0).value<QModelIndex>().row(), 0);
    // Row 1 is not expandable but has an open action, so a click on its body emits open, and
    // toggles stays 1.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(100, second.center().y()));
    ASSERT_EQ(opens.count(), 2);
    EXPECT_EQ(opens.at(1).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(toggles.count(), 1);
    test::grabToPng(window, QStringLiteral("account_row_delegate"));
}

} // namespace
