/*
 * Drives keyboard focus in a window with real key presses and reports what those presses reached.
 * activate must succeed first, or the presses do not reach the window. tabStops and tabTo both
 * press Tab from the current focus and stop when the focus comes back to where it started. The
 * naming and visibility checks then take the collected widgets and return user-readable names
 * through stopName.
 */
#include "keyboard_walk.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace test {

bool activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // QTest waits up to its default timeout of five seconds.
    return QTest::qWaitForWindowActive(window);
}

void pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    // A focus widget in some other window is ignored, and the key goes to this window.
    if (!target || target->window() != window->window())
        target = window;
    // An open pop-up (a drop-down's list, a menu) takes the keys pressed over its window.
    if (QWidget* popup = QApplication::activePopupWidget())
        target = popup->focusWidget() ? popup->focusWidget() : popup;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

QList<QWidget*> tabStops(QWidget* window, int limit)
{
    QList<QWidget*> stops;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < limit; ++i) {
        pressKey(window, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // Ends at the first repeat, so a cycle that never passes the starting widget still stops.
        // A null focus also ends the walk.
        if (!focus || focus == start || stops.contains(focus))
            break;
        stops << focus;
    }
    return stops;
}

QWidget* tabTo(QWidget* window, const std::function<bool(QWidget*)>& matches, int limit)
{
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < limit; ++i) {
        pressKey(window, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // The match is tested before the return-to-start check, so the starting widget itself can
        // be found after one full round.
        if (focus && matches(focus))
            return focus;
        if (!focus || focus == start)
            return nullptr;
    }
    return nullptr;
}

QString stopName(const QWidget* widget)
{
    // Fallback order: a button with text "OK" is named "OK" whatever its accessible name. A plain
    // QWidget with nothing set and object name "x" is named "QWidget#x".
    if (auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
        return label->text();
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (!widget->toolTip().isEmpty())
        return widget->toolTip();
    return QString::fromLatin1(widget->metaObject()->className()) + u'#' + widget->objectName();
}

QStringList stopNames(const QList<QWidget*>& stops)
{
    QStringList names;
    for (const QWidget* stop : stops)
        names << stopName(stop);
    return names;
}

namespace {
bool hasAccessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // A name made only of spaces counts as missing.
    return accessible && !accessible->text(QAccessible::Name).trimmed().isEmpty();
}
} // namespace

QStringList unnamedStops(const QList<QWidget*>& stops)
{
    QStringList unnamed;
    for (QWidget* stop : stops)
        if (!hasAccessibleName(stop))
            unnamed << stopName(stop);
    return unnamed;
}

QStringList unnamedControls(QWidget* root)
{
    QStringList unnamed;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
            !hasAccessibleName(widget))
            unnamed << stopName(widget);
    return unnamed;
}

QStringList invisibleStops(const QList<QWidget*>& stops, const QWidget* window)
{
    QStringList invisible;
    const QRect inWindow = window->rect();
    for (const QWidget* stop : stops) {
        // The stop's rectangle in window coordinates. A stop at y -40 with height 30 does not
        // intersect the window and is reported.
        const QRect area(stop->mapTo(window, QPoint()), stop->size());
        if (!stop->isVisible() || stop->size().isEmpty() || !inWindow.intersects(area))
            invisible << stopName(stop);
    }
    return invisible;
}

} // namespace test
