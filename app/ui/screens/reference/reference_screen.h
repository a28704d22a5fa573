#pragma once

#include "core/content/content_graph.h"
#include "ui/scaffold/page.h"
#include "ui/shell/routed_page.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class Providers;
class QStackedWidget;

namespace ui {
class EmptyState;
class ListTileView;
class TabBar;
class Text;
class TextField;
} // namespace ui

// The entry page of the reference corpus, at "/reference": the ways into the
// chart of accounts, the financial statements, and the texts with a live
// filter, in three tabs. Every entry pushes the page it opens.
class ReferenceScreen : public ui::Page, public RoutedPage {
    Q_OBJECT
public:
    ReferenceScreen(Providers& providers, std::optional<QString> tab, QWidget* parent = nullptr);

    // 1 for "etats", 2 for "textes", else 0 (exact, case-sensitive).
    static int _index(const std::optional<QString>& tab);
    // The positions of the texts that pass a filter, in the corpus order:
    // normalised title, reference and section title, joined by spaces, hold
    // the normalised filter; an empty one passes every text.
    static QList<qsizetype> filterTexts(const QList<TextItem>& texts, const QString& filter);

    // The route's tab again: a different value moves to its tab, the same
    // one leaves the tab the user chose.
    void setTab(const std::optional<QString>& tab);
    int currentTab() const;
    // Going to "/reference" while the hub shows keeps it and sets the route's tab.
    void followRoute(const RouteMatch& match) override;

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;
    // "Chargement impossible" with "Réessayer", which loads the corpus again.
    QWidget* corpusErrorView(const QString& error) override;

private:
    QWidget* buildAccountsTab();
    QWidget* buildStatementsTab();
    QWidget* buildTextsTab();
    void showStatements();
    void showTexts();

    std::optional<QString> _tab;
    std::shared_ptr<const ContentGraph> _graph;
    ui::TabBar* _tabs;
    QStackedWidget* _pages;

    QStackedWidget* _statementsStack;
    ui::ListTileView* _statements;
    ui::EmptyState* _noStatements;

    ui::TextField* _filter;
    QString _filterText;
    ui::Text* _count;
    QStackedWidget* _textsStack;
    ui::ListTileView* _texts;
    ui::EmptyState* _noTexts;
    QList<qsizetype> _passing;
};
