/*
 * Implements a round icon button whose setters store the icon name, colour role or explicit
 * colour, fill and size, and then ask for a repaint. Only a size change also asks for new
 * geometry. paintEvent reads all of them together. It fills a hover or press layer in the content
 * colour as a circle 8 pixels smaller than the widget's shorter side, then draws the icon centred
 * on top.
 */
#include "icon_button.h"

#include "icon.h"
#include "paint.h"

#include <QPainter>

#include <cmath>

namespace ui {

IconButton::IconButton(const QString& iconName, const QString& tooltip, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _name(iconName)
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconButton::setIconName(const QString& name)
{
    _name = name;
    update();
}

void IconButton::setCheckedIconName(const QString& name)
{
    _checkedName = name;
    update();
}

void IconButton::setColorRole(ColorRole role)
{
    _role = role;
    // Clearing the explicit colour lets the role show again, because paintEvent prefers any valid
    // _color over the role.
    _color = QColor();
    update();
}

void IconButton::setIconColor(const QColor& color)
{
    _color = color;
    update();
}

void IconButton::setFilled(bool filled)
{
    _filled = filled;
    update();
}

void IconButton::setIconPixelSize(double size)
{
    _size = size;
    updateGeometry();
    update();
}

double IconButton::resolvedIconSize() const
{
    return _size > 0 ? _size : theme().iconSize();
}

QSize IconButton::sizeHint() const
{
    // The icon gets 8 pixels on each side, and the button is never below 48. For example, an icon
    // of 24 gives 40, so the button is 48 × 48, while an icon of 40 gives 56 × 56. ceil rounds a
    // fractional icon size up.
    const int side = static_cast<int>(std::ceil(std::max(48.0, resolvedIconSize() + 16)));
    return {side, side};
}

void IconButton::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const bool checked = isCheckable() && isChecked();
    // A checked button takes Primary in place of its role, but an explicit colour still wins over
    // both.
    QColor content = _color.isValid() ? _color : t.color(checked ? ColorRole::Primary : _role);
    if (!isEnabled())
        content = paint::withAlpha(t.colorScheme.onSurface, paint::disabledContentOpacity);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height()) - 8;
    const QRectF circle(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
    if (isEnabled()) {
        const double layer = paint::stateOpacity(underMouse(), isDown());
        if (layer > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(paint::withAlpha(content, layer));
            p.drawEllipse(circle);
        }
    }
    // When checked with no checked name, the same icon is drawn in its filled form, because the
    // fill flag below is forced on.
    const QString name = checked && !_checkedName.isEmpty() ? _checkedName : _name;
    const double size = resolvedIconSize();
    Icon::paint(p, QRectF(width() / 2.0 - size / 2, height() / 2.0 - size / 2, size, size), name,
                _filled || checked, content);
}

} // namespace ui
