#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace test {

// Makes `window` the active window, as a user's window is, so that it takes
// the keyboard. False when the platform did not activate it.
bool activate(QWidget* window);

// Sends a key press and release to whatever has the keyboard focus in
// `window` (the window itself when nothing has), or to the pop-up open over
// it, through the application, so that shortcuts and event filters see it as
// they see a user's key.
void pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Presses Tab from the current focus until the focus comes back to where it
// started (or `limit` presses), and returns the widgets it stood on, in order.
QList<QWidget*> tabStops(QWidget* window, int limit = 300);

// Presses Tab until the focus stands on a widget for which `matches` holds,
// and returns that widget; null after going once round the window.
QWidget* tabTo(QWidget* window, const std::function<bool(QWidget*)>& matches, int limit = 300);

// A stop as a user would name it: its text, accessible name or tooltip, else
// its class and object name.
QString stopName(const QWidget* widget);
QStringList stopNames(const QList<QWidget*>& stops);

// The stops that assistive technologies cannot name (no accessible name).
QStringList unnamedStops(const QList<QWidget*>& stops);
// Every shown control under `root` that Tab can reach (grouped or not) and
// that assistive technologies cannot name. A control that hands its focus to
// another (a field to its editor) is that other one.
QStringList unnamedControls(QWidget* root);

// The stops a user cannot see: hidden, of no size, or outside the window.
QStringList invisibleStops(const QList<QWidget*>& stops, const QWidget* window);

} // namespace test
