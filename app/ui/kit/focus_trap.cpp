/*
 * Cycles the keyboard focus through the focus chain, skipping any widget the container does not
 * contain.
 */
#include "focus_trap.h"

#include <QWidget>

namespace ui {

namespace {
bool takesTabFocus(const QWidget* container, const QWidget* w)
{
    // Hidden, disabled and proxied widgets are skipped, and so is the container itself.
    return w != container && container->isAncestorOf(w) && w->isVisibleTo(container) && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}
} // namespace

bool moveFocusWithin(QWidget* container, bool next)
{
    QWidget* start = container->focusWidget() ? container->focusWidget() : container;
    QWidget* w = start;
    // The walk stops once it comes back to where it started.
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (takesTabFocus(container, w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w && w != start);
    // Nothing else can take it: keep the focus where it is.
    return true;
}

} // namespace ui
