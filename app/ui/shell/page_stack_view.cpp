#include "page_stack_view.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "not_found_view.h"
#include "page_chrome.h"
#include "routed_page.h"
#include "screen_table.h"
#include "ui/kit/button.h"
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

void PageStackView::showEvent(QShowEvent* event)
{
    QStackedWidget::showEvent(event);
    // The first page was built before the window showed, when it could not take the focus.
    if (currentWidget() && !window()->focusWidget())
        focusPageStart(currentWidget());
}

QWidget* PageStackView::buildPage(const RouterPage& page)
{
    const RouteMatch match = page.match;
    if (const ScreenTable::ScreenBuilder* builder = _screens.screenBuilder(match)) {
        const ScreenTable::ScreenBuilder build = *builder;
        return buildOrErrorView([&] { return build(match, _providers); });
    }
    return unknownPathPage(match.path);
}

QWidget* PageStackView::unknownPathPage(const QString& path)
{
    auto* home = new ui::Button(QStringLiteral("Retour à l’accueil"), ui::Button::Variant::Filled);
    home->setObjectName(QStringLiteral("notFoundHome"));
    home->setExpanding(false);
    connect(home, &QAbstractButton::clicked, this, [this] { _router.go(RoutePaths::home()); });
    return new NotFoundView(
        _router,
        {.text = QStringLiteral("Page introuvable"),
         .fallback = RoutePaths::home(),
         .message = QStringLiteral("Aucune page ne correspond à l’adresse «\u00A0%1\u00A0».").arg(path),
         .action = home});
}

QWidget* PageStackView::takeFollowingPage(const RouterPage& page, const QSet<quint64>& live)
{
    for (auto it = _pageWidgets.begin(); it != _pageWidgets.end(); ++it) {
        auto* routed = dynamic_cast<RoutedPage*>(it.value());
        if (live.contains(it.key()) || !routed || _pagePaths.value(it.key()) != page.match.path)
            continue;
        QWidget* widget = it.value();
        _pagePaths.remove(it.key());
        _pageWidgets.erase(it);
        routed->followRoute(page.match);
        return widget;
    }
    return nullptr;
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
    for (const RouterPage& page : pages)
        live.insert(page.id);
    for (const RouterPage& page : pages) {
        if (_pageWidgets.contains(page.id))
            continue;
        QWidget* widget = takeFollowingPage(page, live);
        if (!widget) {
            widget = buildPage(page);
            addWidget(widget);
        }
        _pageWidgets.insert(page.id, widget);
        _pagePaths.insert(page.id, page.match.path);
    }
    QWidget* top = _pageWidgets.value(pages.constLast().id);
    if (top != currentWidget()) {
        // A page met again gets back the focus it had (the row that opened
        // the page above); a new one starts at its beginning.
        QWidget* remembered = top->focusWidget();
        setCurrentWidget(top);
        if (remembered)
            remembered->setFocus(Qt::OtherFocusReason);
        else
            focusPageStart(top);
    }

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
        _pagePaths.remove(it.key());
        it = _pageWidgets.erase(it);
    }
}
