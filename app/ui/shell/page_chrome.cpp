/*
 * Marks app bars and back buttons with dynamic properties, so the shell can find them on any page
 * without knowing its type. pressBackButton searches the page's descendants for a visible,
 * enabled, marked button. focusPageStart walks the focus chain and prefers widgets outside any
 * marked app bar.
 */
#include "page_chrome.h"

#include <QAbstractButton>

#include <QVariant>
#include <QWidget>

namespace {
const char appBarProperty[] = "appBar";
const char backButtonProperty[] = "backButton";

bool inAppBar(const QWidget* widget, const QWidget* page)
{
    // Walks up the parents and stops at the page, so an app-bar mark on the page or above it is
    // ignored.
    for (const QWidget* w = widget; w && w != page; w = w->parentWidget())
        if (w->property(appBarProperty).toBool())
            return true;
    return false;
}

bool takesTabFocus(const QWidget* widget, const QWidget* page)
{
    // A widget with a focus proxy is skipped, because focusing it would land on another widget.
    return page->isAncestorOf(widget) && widget->isVisibleTo(page) && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}
} // namespace

void markAsAppBar(QWidget* appBar)
{
    appBar->setProperty(appBarProperty, true);
}

void markAsBackButton(QAbstractButton* button)
{
    button->setProperty(backButtonProperty, true);
}

bool pressBackButton(QWidget* page)
{
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        if (button->property(backButtonProperty).toBool() && button->isVisibleTo(page) &&
            button->isEnabled()) {
            button->click();
            return true;
        }
    return false;
}

void focusPageStart(QWidget* page)
{
    if (page->focusProxy()) {
        page->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* first = nullptr;
    // The focus chain is circular, so the walk ends when it comes back to the page.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!takesTabFocus(w, page))
            continue;
        if (!inAppBar(w, page)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!first)
            first = w;
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}
