/*
 * Colour and path helpers for the kit's hand-painted widgets: scaling a colour's alpha, writing a
 * colour for a style sheet, filling the hover/press state layer, and building rounded-rectangle
 * paths. stateLayer is built on stateOpacity and withAlpha.
 */
#include "paint.h"

#include <QPainter>

#include <algorithm>

namespace ui::paint {

QColor withAlpha(QColor color, double alpha)
{
    // Scales the colour's own alpha rather than replacing it: a colour at alpha 0.5 given 0.08
    // ends at 0.04. The factor is clamped to 0–1 first.
    color.setAlphaF(std::clamp(alpha, 0.0, 1.0) * color.alphaF());
    return color;
}

QString cssColor(const QColor& color)
{
    // Alpha is written as Qt's 0–255 integer, e.g. half-transparent red gives rgba(255,0,0,128).
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

void stateLayer(QPainter& painter, const QRectF& rect, const QColor& content, bool hovered, bool pressed)
{
    const double layer = stateOpacity(hovered, pressed);
    // Paints nothing when neither flag is set.
    if (layer > 0)
        painter.fillRect(rect, withAlpha(content, layer));
}

double stateOpacity(bool hovered, bool pressed)
{
    if (pressed)
        return pressedOpacity;
    if (hovered)
        return hoverOpacity;
    return 0;
}

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    // A negative radius becomes half the shorter side: a 100×40 rectangle gets radius 20, a pill.
    const double r = radius < 0 ? std::min(rect.width(), rect.height()) / 2 : radius;
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    return path;
}

QPainterPath topRoundedRect(const QRectF& rect, double radius)
{
    // The radius is capped so both top arcs fit: radius 40 on a 60×30 rectangle gives min(40, 30,
    // 30) = 30.
    const double r = std::min({radius, rect.width() / 2, rect.height()});
    QPainterPath path;
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + r);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(rect.right() - r, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace ui::paint
