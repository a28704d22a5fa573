/*
 * Renders SVG icons from resources, tinted to one colour. Each result is cached under its name,
 * fill, colour and device pixel size, up to 256 entries. IconView paints a single icon, using
 * either an explicit colour or a theme role.
 */
#include "icon.h"

#include "paint.h"

#include <QCache>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace ui {

namespace Icon {

namespace {
QString resourcePath(const QString& name, bool filled)
{
    return QStringLiteral(":/icons/%1%2.svg").arg(name, filled ? QStringLiteral("-fill") : QString());
}
} // namespace

bool exists(const QString& name)
{
    // Only the outline file is checked; the filled variant is not.
    return QFile::exists(resourcePath(name, false));
}

QPixmap pixmap(const QString& name, bool filled, const QColor& color, double size, qreal devicePixelRatio)
{
    static QCache<QString, QPixmap> cache(256);
    // With a size of 24 at a ratio of 1.5, this gives 36 pixels; the result is never below 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(size * devicePixelRatio)));
    const QString key =
        QStringLiteral("%1|%2|%3|%4").arg(name).arg(filled).arg(color.name(QColor::HexArgb)).arg(pixels);
    if (const QPixmap* cached = cache.object(key))
        return *cached;

    QPixmap image(pixels, pixels);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePath(name, filled));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        // Keep the shape, take the colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    // The ratio makes the pixmap draw at its logical size.
    image.setDevicePixelRatio(devicePixelRatio);
    // The cache owns the copy it is given.
    cache.insert(key, new QPixmap(image));
    return image;
}

void paint(QPainter& painter, const QRectF& rect, const QString& name, bool filled, const QColor& color)
{
    // The icon is a square of the rect's smaller side, centred in the rect.
    const double size = std::min(rect.width(), rect.height());
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap image = pixmap(name, filled, color, size, dpr);
    const QRectF target(rect.center().x() - size / 2, rect.center().y() - size / 2, size, size);
    painter.drawPixmap(target, image, QRectF(image.rect()));
}

} // namespace Icon

IconView::IconView(const QString& name, QWidget* parent)
    : Themed<QWidget>(parent)
    , _name(name)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconView::setName(const QString& name)
{
    _name = name;
    update();
}

void IconView::setFilled(bool filled)
{
    _filled = filled;
    update();
}

void IconView::setColorRole(ColorRole role)
{
    _role = role;
    // An invalid colour makes paintEvent fall back to the role.
    _color = QColor();
    update();
}

void IconView::setColor(const QColor& color)
{
    _color = color;
    update();
}

void IconView::setIconSize(double size)
{
    _size = size;
    updateGeometry();
    update();
}

double IconView::resolvedSize() const
{
    // A size of zero or less means the theme's icon size.
    return _size > 0 ? _size : theme().iconSize();
}

QSize IconView::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(resolvedSize()));
    return {side, side};
}

void IconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor c = _color.isValid() ? _color : color(_role);
    if (!isEnabled())
        c = paint::withAlpha(c, paint::disabledContentOpacity);
    Icon::paint(painter, QRectF(rect()), _name, _filled, c);
}

} // namespace ui
