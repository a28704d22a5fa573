#pragma once

#include "core/content/content_graph.h"
#include "core/search/search_results.h"
#include "ui/scaffold/page.h"

#include <QWidget>

#include <memory>

class Providers;
class QButtonGroup;
class QLineEdit;
class QVBoxLayout;
class SearchAppBar;

// The search page at "/search": the query searches the corpus again at each
// keystroke and lists the accounts, texts and statements it matches in
// groups, narrowed by four chips; while the query is blank the page lists the
// recent searches. Only a submit or a tap on a recent search records one.
class SearchScreen : public ui::Page {
    Q_OBJECT
public:
    explicit SearchScreen(Providers& providers, QWidget* parent = nullptr);

    QString query() const { return _query; }
    QString filter() const { return _filter; }
    QLineEdit* field() const;

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;
    // "Erreur de chargement : " and the error, without a retry.
    QWidget* corpusErrorView(const QString& error) override;
    // Down in the field goes to the first row listed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilterBar();
    void setQuery(const QString& query);
    void runSearch(const QString& text);
    void showBody();
    QWidget* buildRecentSearches(const QStringList& searches);
    QWidget* buildNoResult();
    QWidget* buildResults(const SearchResults& results);

    QString _query;
    QString _filter;
    std::shared_ptr<const ContentGraph> _graph;
    SearchAppBar* _appBar;
    QButtonGroup* _chips;
    QVBoxLayout* _bodyLayout;
    QWidget* _shownBody = nullptr;
    // The query shown has not been searched: the index was not there yet.
    bool _awaitingIndex = false;
};
