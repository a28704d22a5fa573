#pragma once

#include "core/content/content_graph.h"
#include "ui/kit/themed.h"
#include "ui/shell/not_found_view.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

struct AppState;
class Providers;
class QStackedWidget;
class Router;
class QVBoxLayout;

namespace ui {

// The frame every page is built in, so that a page is its content and
// nothing else:
// - an app-bar slot at the top (with what stays under the bar, such as a
//   tab bar), shown in every state of the page;
// - the body: the page's content; for a page that shows the corpus
//   (followCorpus()), CorpusLoadingView while it loads, the error view after
//   a failed load (CorpusErrorView, or the page's own: corpusErrorView()) and
//   the content once loaded, each new corpus handed to corpusLoaded();
// - for a page whose route names a record that does not exist, the
//   not-found view in place of the bar and the body (showNotFound()).
// A refresh that throws (corpusLoaded(), a slot given to onStateChanged())
// does not leave the page: the page shows the build error view in place of
// its bar and body and refreshes no more; the rest of the window works on.
//
//   class LibraryScreen : public ui::Page {
//   public:
//       explicit LibraryScreen(Providers& providers) : Page(providers)
//       {
//           setAppBar(new KestralonAppBar(providers, ...));
//           setContent(buildList());
//           onStateChanged([this](const AppState& state, const AppState& old) { ... });
//           followCorpus();
//       }
//   protected:
//       void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override { ... }
//   };
class Page : public Themed<QWidget> {
    Q_OBJECT
public:
    // True once a refresh failed and the error view stands in its place.
    bool hasFailed() const { return _failed; }

protected:
    explicit Page(Providers& providers, QWidget* parent = nullptr);

    Providers& providers() const { return _providers; }
    Router& router() const;

    // The bar at the top and the widgets kept under it, in every state.
    void setAppBar(QWidget* appBar, const QList<QWidget*>& under = {});
    // The page's content; a new one replaces the old, which is deleted.
    void setContent(QWidget* content);

    // The record the route names does not exist: the bar and the body give
    // way to the not-found view, until the next setContent().
    void showNotFound(const NotFound& notFound);

    // Follows the corpus load from now on (see above).
    void followCorpus();
    // Each newly loaded corpus, before the content shows; may call setContent().
    virtual void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph);
    // The view after a failed load; made anew for each failure.
    virtual QWidget* corpusErrorView(const QString& error);
    // Discards the failed corpus and loads it again: the retry of an error view.
    void retryCorpus();

    // The back arrow: pops the page when one lies below it, else goes to `fallback`.
    void goBack(const QString& fallback);

    // Calls `refresh` after every change of the user state, while the page lives.
    void onStateChanged(std::function<void(const AppState& state, const AppState& previous)> refresh);
    // Runs one refresh of the page; a throw shows the error view instead.
    void contain(const std::function<void()>& refresh);

private:
    void showCorpus();
    void leaveNotFound();
    void fail(const QString& description);

    Providers& _providers;
    QWidget* _frame;
    QVBoxLayout* _header;
    QStackedWidget* _body;
    QWidget* _content = nullptr;
    QWidget* _loading = nullptr;
    QWidget* _error = nullptr;
    QWidget* _notFound = nullptr;
    std::shared_ptr<const ContentGraph> _shownGraph;
    bool _failed = false;
};

} // namespace ui
