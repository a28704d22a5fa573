#pragma once

#include "ui/scaffold/page.h"

#include <QWidget>

#include <optional>

struct AppState;
class Providers;
class QStackedWidget;

namespace ui {
class ListTileView;
class SegmentedControl;
} // namespace ui

// The user's favourites and reading history at "/library", in two tabs;
// every item reopens its page, a favourite can be removed and the history
// cleared after a confirmation. Follows the user state live.
class LibraryScreen : public ui::Page {
    Q_OBJECT
public:
    LibraryScreen(Providers& providers, const std::optional<QString>& tab, QWidget* parent = nullptr);

    QString currentTab() const { return _tab; }
    // The segment the tab marks: 0 for "favorites", 1 for "history", else -1.
    static int segmentOf(const QString& tab);

private:
    void setTab(const QString& tab);
    bool showsFavorites() const;
    void showFavorites(const AppState& state);
    void showHistory(const AppState& state);
    void showClearControl();
    QWidget* buildFavorites();
    QWidget* buildHistory();

    QString _tab;
    bool _confirmingClear = false;
    ui::SegmentedControl* _tabs;
    QStackedWidget* _panes;
    QStackedWidget* _favoritesPane;
    ui::ListTileView* _favoritesList;
    QStackedWidget* _historyPane;
    QStackedWidget* _clearControl;
    ui::ListTileView* _historyList;
};
