/*
 * Draws a determinate progress bar: a full-width track with a filled part proportional to a value
 * clamped to 0–1; setValue repaints.
 */
#include "progress_bar.h"

#include <QPainter>

#include <algorithm>

namespace ui {

ProgressBar::ProgressBar(double value, int thickness, QWidget* parent)
    : Themed<QWidget>(parent)
    , _value(std::clamp(value, 0.0, 1.0))
{
    setFixedHeight(thickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Progression"));
}

void ProgressBar::setValue(double value)
{
    _value = std::clamp(value, 0.0, 1.0);
    update();
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color(ColorRole::SurfaceContainerHighest));
    // The fill grows from the left: 200 px wide at 0.25 fills 50 px.
    p.fillRect(QRectF(0, 0, width() * _value, height()), color(ColorRole::Primary));
}

} // namespace ui
