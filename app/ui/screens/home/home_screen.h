#pragma once

#include "data/models/app_state.h"
#include "home_layout.h"
#include "ui/scaffold/page.h"

#include <QWidget>

#include <optional>

class KestralonAppBar;
class Providers;
class QBoxLayout;
class QVBoxLayout;

namespace ui {
class ScrollArea;
}

namespace home {
class SearchBarButton;
class Shortcuts;
class TileCard;
} // namespace home

// The page at "/": the greeting, a search button, four shortcuts, a card that
// reopens the last item read and a card that starts a practice session. It
// only reads the user state, and every move replaces the page stack (go).
class HomeScreen : public ui::Page {
    Q_OBJECT
public:
    explicit HomeScreen(Providers& providers, QWidget* parent = nullptr);

    // "Bonjour", or "Bonjour, " and the first piece of the name split at spaces.
    static QString greeting(const std::optional<UserProfile>& profile);

    const HomeLayout& currentLayout() const { return _layout; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void themeChanged() override { relayout(); }

private:
    void showProfile(const std::optional<UserProfile>& profile);
    void showHistory(const QList<HistoryEntry>& history);
    void relayout();

    KestralonAppBar* _appBar;
    ui::ScrollArea* _scroll;
    QVBoxLayout* _list;
    home::SearchBarButton* _search;
    QBoxLayout* _arrangement;
    home::Shortcuts* _shortcuts;
    QWidget* _cards;
    home::TileCard* _resume;
    home::TileCard* _practice;
    QString _resumePath;
    HomeLayout _layout;
    QWidget* _watchedWindow = nullptr;
};
