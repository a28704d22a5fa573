/*
 * Adds to the reader app bar a back button that pops the router, visible only while the router
 * reports a page to return to.
 */
#include "plain_app_bar.h"

#include "core/router/router.h"
#include "ui/kit/icon_button.h"

PlainAppBar::PlainAppBar(const QString& title, Router& router, QWidget* parent)
    : ReaderAppBar(title, {}, parent)
    , _router(router)
{
    // Hidden from the start; showEvent sets it again each time the bar appears.
    backButton()->hide();
    connect(this, &ReaderAppBar::backRequested, this, [this] { _router.pop(); });
}

void PlainAppBar::showEvent(QShowEvent* event)
{
    ReaderAppBar::showEvent(event);
    backButton()->setVisible(_router.canPop());
}
