#pragma once

#include <QVariant>
#include <QWidget>

namespace ui {

// Marks a widget whose texts may be cut with "…" by design (a one-line
// subtitle, a title kept to two lines). Everywhere else a text that does not
// fit is a layout fault, and the text-fit check of the tests reports it.
inline void setAllowsElision(QWidget* widget, bool allows = true)
{
    widget->setProperty("allowsElision", allows);
}

inline bool allowsElision(const QWidget* widget)
{
    return widget->property("allowsElision").toBool();
}

} // namespace ui
