/*
 * Renders a named SVG from the resources into a transparent square image measured in device
 * pixels, then recolours its covered pixels with one colour.
 */
#include "symbol_icon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

QPixmap symbolPixmap(const QString& name, bool filled, const QColor& color, double size, qreal devicePixelRatio)
{
    // Example: size 24 at ratio 1.25 gives 30 pixels; setting the ratio on the pixmap keeps it 24
    // logical units wide.
    const int pixels = int(std::ceil(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/%1%2.svg").arg(name, filled ? QStringLiteral("-fill") : QString()));
    QPainter painter(&image);
    renderer.render(&painter);
    // The sources are black shapes: keep their coverage, take our colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
