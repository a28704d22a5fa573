#include "page_stack_view.h"

#include "core/router/router.h"
#include "not_found_page.h"
#include "screen_table.h"
#include "ui/widgets/build_error_view.h"

#include <QSet>

PageStackView::PageStackView(Router& router, const ScreenTable& screens, Providers& providers,
                             QWidget* parent)
    : QStackedWidget(parent)
    , _router(router)
    , _screens(screens)
    , _providers(providers)
{
    setObjectName(QStringLiteral("pageStack"));
    connect(&_router, &Router::pagesChanged, this, &PageStackView::sync);
    sync();
}

QWidget* PageStackView::buildPage(const RouterPage& page)
{
    const RouteMatch match = page.match;
    if (const ScreenTable::ScreenBuilder* builder = _screens.screenBuilder(match)) {
        const ScreenTable::ScreenBuilder build = *builder;
        return buildOrErrorView([&] { return build(match, _providers); });
    }
    return new NotFoundPage(_router, match.path);
}

void PageStackView::sync()
{
    // A screen that navigates while it is being built: finish this pass, then follow.
    if (_syncing) {
        _resyncPending = true;
        return;
    }
    _syncing = true;
    do {
        _resyncPending = false;
        syncOnce();
    } while (_resyncPending);
    _syncing = false;
}

void PageStackView::syncOnce()
{
    const QVector<RouterPage> pages = _router.pages();
    QSet<quint64> live;
    for (int index = 0; index < pages.size(); ++index) {
        const quint64 id = pages[index].id;
        live.insert(id);
        if (!_pageWidgets.contains(id)) {
            QWidget* widget = buildPage(pages[index]);
            addWidget(widget);
            _pageWidgets.insert(id, widget);
        }
    }
    setCurrentWidget(_pageWidgets.value(pages.constLast().id));

    for (auto it = _pageWidgets.begin(); it != _pageWidgets.end();) {
        if (live.contains(it.key())) {
            ++it;
            continue;
        }
        // The page may be the one whose button asked to leave it: delete it
        // once control is back in the event loop.
        QWidget* gone = it.value();
        removeWidget(gone);
        gone->hide();
        gone->deleteLater();
        it = _pageWidgets.erase(it);
    }
}
