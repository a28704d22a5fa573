/*
 * Card paints a rounded, themed surface behind a vertical layout that holds its widgets, and
 * Divider paints a thin line centred in its own height or width. Card reads the theme's card style
 * on every paint. A fill set by setFillRole replaces only the background colour, and the border is
 * dropped unless Edge::Border keeps it. Divider takes its length from the layout and its thickness
 * across from the theme's divider space.
 */
#include "card.h"

#include "core/theme/spacing.h"
#include "paint.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace ui {

Card::Card(QWidget* parent)
    : Themed<QWidget>(parent)
    , _column(new QVBoxLayout(this))
{
    // The padding becomes the layout's contents margins, so the card's widgets stand that far from
    // every edge.
    setPadding(16);
    _column->setSpacing(Spacing::xs);
}

void Card::setPadding(int padding)
{
    _column->setContentsMargins(padding, padding, padding, padding);
}

void Card::add(QWidget* widget)
{
    _column->addWidget(widget);
}

void Card::setFillRole(ColorRole role, Edge edge)
{
    _fill = role;
    _fillEdge = edge;
    // The fill is read only while painting, so a repaint is enough and no geometry changes.
    update();
}

void Card::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const CardStyle& style = t.components.card;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool bordered = !_fill || _fillEdge == Edge::Border;
    // A pen straddles its path, so the box is inset by half the border width to keep the whole
    // stroke inside the widget.
    const double half = bordered ? style.borderWidth / 2 : 0;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    if (bordered)
        p.setPen(QPen(t.color(style.borderColor), style.borderWidth));
    else
        p.setPen(Qt::NoPen);
    // Without a fill role the card's own background colour from the style is used.
    p.setBrush(t.color(_fill.value_or(style.background)));
    p.drawPath(paint::roundedRect(box, style.radius));
}

Divider::Divider(Qt::Orientation orientation, QWidget* parent)
    : Themed<QWidget>(parent)
    , _orientation(orientation)
{
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize Divider::sizeHint() const
{
    // Rounded up to whole pixels, so a fractional space of 8.5 asks for 9.
    const int space = static_cast<int>(std::ceil(theme().components.divider.space));
    return _orientation == Qt::Horizontal ? QSize(1, space) : QSize(space, 1);
}

void Divider::paintEvent(QPaintEvent*)
{
    const DividerStyle& style = theme().components.divider;
    QPainter p(this);
    const double thickness = style.thickness;
    // The stroke is centred across the widget: a height of 9 and a thickness of 1 put its top at
    // 4.
    if (_orientation == Qt::Horizontal)
        p.fillRect(QRectF(0, (height() - thickness) / 2, width(), thickness), color(style.color));
    else
        p.fillRect(QRectF((width() - thickness) / 2, 0, thickness, height()), color(style.color));
}

} // namespace ui
