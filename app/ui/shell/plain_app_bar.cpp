/*
 * Adds routing to ReaderAppBar. Back pops when a page lies below, otherwise it goes to the
 * fallback. Without a fallback, the arrow stays hidden unless showEvent finds a page to pop.
 */
#include "ui/shell/plain_app_bar.h"

#include "core/router/router.h"
#include "ui/kit/icon_button.h"

PlainAppBar::PlainAppBar(const QString& title, Router& router, std::optional<QString> fallback,
                         QWidget* parent)
    : ReaderAppBar(title, {}, parent)
    , _router(router)
    , _fallback(std::move(fallback))
{
    if (!_fallback)
        backButton()->hide();
    connect(this, &ReaderAppBar::backRequested, this, &PlainAppBar::back);
}

void PlainAppBar::back()
{
    if (_router.canPop())
        _router.pop();
    else if (_fallback)
        _router.go(*_fallback);
}

void PlainAppBar::showEvent(QShowEvent* event)
{
    ReaderAppBar::showEvent(event);
    if (!_fallback)
        backButton()->setVisible(_router.canPop());
}
