/*
 * Shows the library's two lists, favourites and history, in a stack switched by a segmented
 * control. _tab holds the current tab name, and setTab keeps the control, the list rows and the
 * visible pane in step. Each list sits in its own two-page stack that shows an empty state while
 * the list has no row. Rows are rebuilt from the app state on every tab switch and, through the
 * state listener, when the list of the visible tab changes. History is cleared through an
 * ask-then-confirm pair of button rows, whose visible page follows _confirmingClear.
 */
#include "library_screen.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "data/models/app_state.h"
#include "library_item_path.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/list_tile_view.h"
#include "ui/kit/segmented_control.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/empty_state.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString favoritesTab = u"favorites"_s;
const QString historyTab = u"history"_s;

// A pane that shows its list, or the empty state while the list has no row.
QStackedWidget* emptyOr(ui::EmptyState* empty, QWidget* list)
{
    // Page 0 is the empty state and page 1 the list; the show methods switch between them by these
    // indexes.
    auto* pane = new QStackedWidget;
    pane->addWidget(empty);
    pane->addWidget(list);
    return pane;
}

ui::Button* textButton(const QString& label, const QString& name)
{
    auto* button = new ui::Button(label, ui::Button::Variant::Text);
    button->setObjectName(name);
    return button;
}

} // namespace

LibraryScreen::LibraryScreen(Providers& providers, const std::optional<QString>& tab, QWidget* parent)
    : Page(providers, parent)
    , _tab(tab.value_or(favoritesTab))
    , _tabs(new ui::SegmentedControl({u"Favoris"_s, u"Historique"_s}))
    , _panes(new QStackedWidget)
{
    setObjectName(u"libraryScreen"_s);
    auto* appBar = new ReaderAppBar(u"Bibliothèque"_s, {});
    connect(appBar, &ReaderAppBar::backRequested, this, [this] { goBack(RoutePaths::home()); });

    _tabs->setObjectName(u"libraryTabs"_s);
    auto* tabRow = new QWidget;
    auto* tabLayout = new QHBoxLayout(tabRow);
    tabLayout->setContentsMargins(Spacing::sm, Spacing::sm, Spacing::sm, Spacing::sm);
    tabLayout->addWidget(_tabs);
    connect(_tabs, &ui::SegmentedControl::segmentChosen, this,
            [this](int index) { setTab(index == 0 ? favoritesTab : historyTab); });
    setAppBar(appBar, {tabRow});

    // Insertion order fixes the indexes setTab uses: 0 for favourites, 1 for history.
    _panes->addWidget(buildFavorites());
    _panes->addWidget(buildHistory());
    setContent(_panes);

    // The first setTab fills the shown list before the listener exists.
    setTab(_tab);
    // Only the shown list follows the state; the other is filled when its tab shows.
    onStateChanged([this](const AppState& state, const AppState& previous) {
        if (showsFavorites() && state.favorites != previous.favorites)
            showFavorites(state);
        if (!showsFavorites() && state.history != previous.history)
            showHistory(state);
    });
}

bool LibraryScreen::showsFavorites() const
{
    return _tab == favoritesTab;
}

int LibraryScreen::segmentOf(const QString& tab)
{
    if (tab == favoritesTab)
        return 0;
    // Any name other than the two tabs gives -1.
    return tab == historyTab ? 1 : -1;
}

void LibraryScreen::setTab(const QString& tab)
{
    _tab = tab;
    // An unknown tab name selects segment -1 yet still shows the history, as the check below
    // treats any value but "favorites" as history.
    _tabs->setSelectedIndex(segmentOf(tab));
    // Any value but "favorites" shows the history.
    const AppState& state = providers().appStateNotifier().state();
    if (showsFavorites())
        showFavorites(state);
    else
        showHistory(state);
    _panes->setCurrentIndex(showsFavorites() ? 0 : 1);
}

QWidget* LibraryScreen::buildFavorites()
{
    _favoritesList = new ui::ListTileView;
    _favoritesList->setObjectName(u"libraryFavorites"_s);
    _favoritesList->setAccessibleName(u"Favoris"_s);
    connect(_favoritesList, &ui::ListTileView::tileActivated, this, [this](int row) {
        // Rows follow the state's favourites order, since showFavorites builds tiles in that
        // order. QList::value returns a default-constructed entry for an out-of-range row instead
        // of failing.
        const Favorite favorite = providers().appStateNotifier().state().favorites.value(row);
        router().push(libraryItemPath(favorite.contentType, favorite.contentId));
    });
    connect(_favoritesList, &ui::ListTileView::trailingActionActivated, this, [this](int row) {
        AppStateNotifier& notifier = providers().appStateNotifier();
        const Favorite favorite = notifier.state().favorites.value(row);
        // Removing changes the favourites, so the listener rebuilds the visible list.
        notifier.removeFavorite(favorite.contentType, favorite.contentId);
    });
    _favoritesPane = emptyOr(new ui::EmptyState(u"star"_s, u"Aucun favori pour le moment"_s), _favoritesList);
    return _favoritesPane;
}

QWidget* LibraryScreen::buildHistory()
{
    auto* ask = textButton(u"Effacer l'historique"_s, u"libraryClearHistory"_s);
    connect(ask, &QAbstractButton::clicked, this, [this] {
        // Asking swaps the clear control to its confirm row; nothing is cleared yet.
        _confirmingClear = true;
        showClearControl();
    });
    auto* cancel = textButton(u"Annuler"_s, u"libraryCancelClear"_s);
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        _confirmingClear = false;
        showClearControl();
    });
    auto* confirm = textButton(u"Confirmer"_s, u"libraryConfirmClear"_s);
    connect(confirm, &QAbstractButton::clicked, this, [this] {
        // Clearing changes the history, so the listener rebuilds it and the pane falls back to its
        // empty state.
        providers().appStateNotifier().clearHistory();
        _confirmingClear = false;
        showClearControl();
    });
    auto* confirmRow = new QWidget;
    auto* confirmLayout = new QHBoxLayout(confirmRow);
    confirmLayout->setContentsMargins(0, 0, 0, 0);
    confirmLayout->addWidget(cancel);
    confirmLayout->addWidget(confirm);
    confirmLayout->addStretch(1);
    auto* askRow = new QWidget;
    auto* askLayout = new QHBoxLayout(askRow);
    askLayout->setContentsMargins(0, 0, 0, 0);
    askLayout->addWidget(ask);
    askLayout->addStretch(1);
    _clearControl = new QStackedWidget;
    _clearControl->addWidget(askRow);
    _clearControl->addWidget(confirmRow);
    // The fixed vertical policy keeps the control row at its own height above the list.
    _clearControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    _historyList = new ui::ListTileView;
    _historyList->setObjectName(u"libraryHistory"_s);
    _historyList->setAccessibleName(u"Historique"_s);
    connect(_historyList, &ui::ListTileView::tileActivated, this, [this](int row) {
        const HistoryEntry entry = providers().appStateNotifier().state().history.value(row);
        router().push(libraryItemPath(entry.contentType, entry.contentId));
    });

    auto* filled = new QWidget;
    auto* column = new QVBoxLayout(filled);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* controlRow = new QHBoxLayout;
    controlRow->setContentsMargins(Spacing::xs, 0, Spacing::xs, 0);
    controlRow->addWidget(_clearControl);
    column->addLayout(controlRow);
    column->addWidget(_historyList, 1);
    _historyPane = emptyOr(new ui::EmptyState(u"history"_s, u"Aucun historique pour le moment"_s), filled);
    // The control starts on the ask row, since _confirmingClear begins unset.
    showClearControl();
    return _historyPane;
}

void LibraryScreen::showFavorites(const AppState& state)
{
    QList<ui::ListTile> tiles;
    for (const Favorite& favorite : state.favorites)
        tiles.append(
            {favorite.contentTitle, {}, favorite.contentNumber, u"delete"_s, u"Retirer des favoris"_s});
    _favoritesList->setTiles(std::move(tiles));
    // An empty list shows page 0, the empty state; otherwise page 1, the list.
    _favoritesPane->setCurrentIndex(state.favorites.isEmpty() ? 0 : 1);
}

void LibraryScreen::showHistory(const AppState& state)
{
    QList<ui::ListTile> tiles;
    for (const HistoryEntry& entry : state.history)
        tiles.append({entry.title, entry.number, {}});
    _historyList->setTiles(std::move(tiles));
    _historyPane->setCurrentIndex(state.history.isEmpty() ? 0 : 1);
}

void LibraryScreen::showClearControl()
{
    // Page 0 is the ask row and page 1 the cancel-and-confirm row.
    _clearControl->setCurrentIndex(_confirmingClear ? 1 : 0);
}
