/*
 * Frames a routed page: its column holds a frame whose header stacks an app bar and the widgets
 * under it above a stacked body. In that body, content, a loading view and an error view take
 * turns. A not-found view or a build error view is added beside the frame in the same column while
 * the frame is hidden. Refreshes run through contain, which turns a thrown exception into a
 * lasting failure view, after which refreshes and not-found requests are ignored.
 */
#include "page.h"

#include "state/app_state_notifier.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "ui/widgets/build_error_view.h"
#include "ui/widgets/corpus_views.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

QVBoxLayout* flatColumn(QWidget* owner)
{
    // Constructing the layout with owner installs it on the owner; Page later reaches its own
    // column through layout().
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// Swaps `slot`'s widget in the stack for `next`; the old one goes once
// control is back in the event loop (it may be the sender of this call).
void replaceIn(QStackedWidget* stack, QWidget*& slot, QWidget* next)
{
    if (slot) {
        // removeWidget only takes the widget out of the stack; hiding it keeps it off screen until
        // the deletion.
        stack->removeWidget(slot);
        slot->hide();
        slot->deleteLater();
    }
    slot = next;
    if (slot)
        stack->addWidget(slot);
}

} // namespace

Page::Page(Providers& providers, QWidget* parent)
    : Themed<QWidget>(parent)
    , _providers(providers)
    , _frame(new QWidget)
    , _body(new QStackedWidget)
{
    flatColumn(this)->addWidget(_frame);
    QVBoxLayout* frame = flatColumn(_frame);
    _header = new QVBoxLayout;
    _header->setSpacing(0);
    frame->addLayout(_header);
    frame->addWidget(_body, 1);
}

Router& Page::router() const
{
    return _providers.router();
}

void Page::setAppBar(QWidget* appBar, const QList<QWidget*>& under)
{
    _header->addWidget(appBar);
    for (QWidget* widget : under)
        _header->addWidget(widget);
}

void Page::setContent(QWidget* content)
{
    leaveNotFound();
    // Checked before the swap: the new content becomes current only if the body showed nothing or
    // the old content, so a loading or error view stays in front.
    const bool shown = !_body->currentWidget() || _body->currentWidget() == _content;
    replaceIn(_body, _content, content);
    if (shown && _content)
        _body->setCurrentWidget(_content);
}

void Page::showNotFound(const NotFound& notFound)
{
    // After a failure the error view stays, and a not-found request is ignored.
    if (_failed)
        return;
    leaveNotFound();
    _notFound = new NotFoundView(router(), notFound);
    _frame->hide();
    layout()->addWidget(_notFound);
    _notFound->show();
}

void Page::leaveNotFound()
{
    if (!_notFound)
        return;
    // Deleted later: the view may hold the sender of this call.
    _notFound->hide();
    _notFound->deleteLater();
    _notFound = nullptr;
    _frame->show();
}

void Page::followCorpus()
{
    // Each later change of the holder refreshes the body; this first call shows the current status
    // at once.
    connect(&_providers.contentGraph(), &ContentGraphHolder::changed, this, &Page::showCorpus);
    showCorpus();
}

void Page::corpusLoaded(const std::shared_ptr<const ContentGraph>&) {}

QWidget* Page::corpusErrorView(const QString& error)
{
    return new CorpusErrorView(error);
}

void Page::retryCorpus()
{
    _providers.contentGraph().invalidate();
}

void Page::showCorpus()
{
    contain([this] {
        const ContentGraphHolder& holder = _providers.contentGraph();
        switch (holder.status()) {
        case ContentGraphHolder::Status::loading:
            // The loading view is made once and reused on every later load.
            if (!_loading) {
                _loading = new CorpusLoadingView;
                _body->addWidget(_loading);
            }
            _body->setCurrentWidget(_loading);
            return;
        case ContentGraphHolder::Status::failed:
            // Each failure gets a fresh error view carrying its message.
            replaceIn(_body, _error, corpusErrorView(holder.error()));
            _body->setCurrentWidget(_error);
            return;
        case ContentGraphHolder::Status::loaded:
            break;
        }
        // corpusLoaded runs only when the graph object differs from the one last shown, so
        // repeated change signals for the same graph rebuild nothing.
        if (holder.graph() != _shownGraph) {
            _shownGraph = holder.graph();
            corpusLoaded(_shownGraph);
        }
        // Without content yet, the previous current widget stays shown.
        if (_content)
            _body->setCurrentWidget(_content);
    });
}

void Page::goBack(const QString& fallback)
{
    if (router().canPop())
        router().pop();
    else
        router().go(fallback);
}

void Page::onStateChanged(std::function<void(const AppState&, const AppState&)> refresh)
{
    // Each call adds another connection; the refresh receives both the new and the previous state.
    connect(&_providers.appStateNotifier(), &AppStateNotifier::stateChanged, this,
            [this, refresh = std::move(refresh)](const AppState& state, const AppState& previous) {
                contain([&] { refresh(state, previous); });
            });
}

void Page::contain(const std::function<void()>& refresh)
{
    if (_failed)
        return;
    try {
        refresh();
    } catch (...) {
        // An exception of any type ends in the failure view.
        fail(BuildErrorView::describe(std::current_exception()));
    }
}

void Page::fail(const QString& description)
{
    // The page's own widgets may be half refreshed: none of them shows again.
    _failed = true;
    _frame->hide();
    auto* error = new BuildErrorView(description);
    // Added to the page's own column, beside the hidden frame.
    layout()->addWidget(error);
    error->show();
}

} // namespace ui
