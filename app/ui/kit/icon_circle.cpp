/*
 * Paints a filled circle of radius _radius in a background role, with an outlined icon in a
 * foreground role centred inside it; the icon keeps the theme's icon size whatever the radius.
 */
#include "icon_circle.h"

#include "icon.h"

#include <QPainter>

#include <cmath>

namespace ui {

IconCircle::IconCircle(const QString& iconName, ColorRole background, ColorRole foreground, QWidget* parent)
    : Themed<QWidget>(parent)
    , _icon(iconName)
    , _background(background)
    , _foreground(foreground)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Decoration: the title next to it says what it is.
    setAccessibleName(QString());
}

void IconCircle::setRadius(double radius)
{
    _radius = radius;
    updateGeometry();
    update();
}

QSize IconCircle::sizeHint() const
{
    // The default radius of 28 gives 56; a radius of 27.25 gives ceil(54.5) = 55.
    const int side = static_cast<int>(std::ceil(2 * _radius));
    return {side, side};
}

void IconCircle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color(_background));
    // The circle is centred in the widget, so a widget stretched past its hint keeps it in the
    // middle.
    const QRectF circle((width() - 2 * _radius) / 2, (height() - 2 * _radius) / 2, 2 * _radius, 2 * _radius);
    p.drawEllipse(circle);
    const double icon = theme().iconSize();
    Icon::paint(p, QRectF(circle.center().x() - icon / 2, circle.center().y() - icon / 2, icon, icon), _icon,
                false, color(_foreground));
}

} // namespace ui
