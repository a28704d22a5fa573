#pragma once

#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace ui {

// Marks a widget whose texts may be cut with "…" by design (titles kept to
// two lines). Everywhere else a text that does not fit is a layout fault, and
// the text-fit check of the tests reports it.
inline void setAllowsElision(QWidget* widget)
{
    widget->setProperty("allowsElision", true);
}

// Only these texts of the widget may be cut with "…" (a one-line subtitle).
inline void setElidableTexts(QWidget* widget, const QStringList& texts)
{
    widget->setProperty("allowsElision", texts);
}

// Whether `widget` may show one of its texts cut to `shown` (ending with "…").
inline bool allowsElision(const QWidget* widget, const QString& shown)
{
    const QVariant allowed = widget->property("allowsElision");
    if (allowed.typeId() == QMetaType::Bool)
        return allowed.toBool();
    const QString start = shown.chopped(1).trimmed();
    for (const QString& text : allowed.toStringList())
        if (text.startsWith(start))
            return true;
    return false;
}

} // namespace ui
