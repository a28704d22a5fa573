/*
 * Shows its full text cut with "…" to its current width. It recomputes the cut on every resize and
 * font change, and shows the full text as a tooltip only while the text is cut.
 */
#include "elided_text.h"

#include "elision.h"

#include <QEvent>
#include <QFontMetrics>

namespace ui {

ElidedText::ElidedText(const QString& text, TextStyle style, QWidget* parent)
    : Text(text, style, parent)
    , _full(text)
{
    // Takes what its neighbours leave.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAccessibleName(text);
    // Marks the cut as intended, so the text-fit check accepts it.
    setAllowsElision(this);
}

void ElidedText::setFull(const QString& text)
{
    _full = text;
    setAccessibleName(text);
    elide();
}

void ElidedText::resizeEvent(QResizeEvent* event)
{
    Text::resizeEvent(event);
    elide();
}

void ElidedText::changeEvent(QEvent* event)
{
    Text::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedText::elide()
{
    const QString shown = QFontMetrics(font()).elidedText(_full, Qt::ElideRight, width());
    setText(shown);
    // The tooltip is cleared whenever the whole text fits.
    setToolTip(shown == _full ? QString() : _full);
}

} // namespace ui
