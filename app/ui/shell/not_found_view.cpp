/*
 * Stacks a PlainAppBar above an EmptyState built from the NotFound fields; stretch factor 1 gives
 * the empty state all the remaining height.
 */
#include "not_found_view.h"

#include "plain_app_bar.h"
#include "ui/widgets/empty_state.h"

#include <QVBoxLayout>

NotFoundView::NotFoundView(Router& router, const NotFound& notFound, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("notFound"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PlainAppBar(notFound.title, router, notFound.fallback));
    column->addWidget(new ui::EmptyState(notFound.icon, notFound.text, notFound.message, notFound.action), 1);
}
