#include "chip.h"

#include "icon.h"
#include "paint.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {
constexpr double minHeight = 32;
constexpr double sidePadding = 12;
constexpr double markSize = 18;
constexpr double markGap = 6;

bool showsMark(const QAbstractButton* chip)
{
    return chip->isCheckable() && chip->isChecked();
}
} // namespace

Chip::Chip(const QString& text, QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setText(text);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Chip::setIconName(const QString& name)
{
    _iconName = name;
    updateGeometry();
    update();
}

QSize Chip::sizeHint() const
{
    const AppTheme& t = theme();
    const TextStyle label = t.components.chip.label;
    double width = 2 * sidePadding + QFontMetricsF(t.font(label)).horizontalAdvance(text());
    if (showsMark(this) || !_iconName.isEmpty())
        width += markSize + markGap;
    const double height = std::max(minHeight, t.lineHeight(label) + 12);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

// Pill: [12 | check or icon 18, gap 6 | label | 12]. Selected chips take the
// secondary container; disabled ones fade.
void Chip::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const ChipStyle& style = t.components.chip;
    const bool selected = showsMark(this);
    const bool enabled = isEnabled();

    QColor background = selected ? t.colorScheme.secondaryContainer : t.color(style.background);
    QColor content = selected ? t.colorScheme.onSecondaryContainer : t.colorScheme.onSurfaceVariant();
    QColor border = selected ? background : t.color(style.borderColor);
    if (!enabled) {
        background =
            paint::withAlpha(t.colorScheme.onSurface, selected ? paint::disabledContainerOpacity : 0);
        content = paint::withAlpha(t.colorScheme.onSurface, paint::disabledContentOpacity);
        border = paint::withAlpha(t.colorScheme.onSurface, paint::disabledContainerOpacity);
    }

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = paint::roundedRect(box, -1);
    p.fillPath(shape, background);
    if (enabled) {
        const double layer = paint::stateOpacity(underMouse(), isDown());
        if (layer > 0)
            p.fillPath(shape, paint::withAlpha(content, layer));
    }
    p.setPen(QPen(border, 1));
    p.drawPath(shape);

    double x = box.left() + sidePadding;
    if (selected || !_iconName.isEmpty()) {
        const QRectF mark(x, box.center().y() - markSize / 2, markSize, markSize);
        Icon::paint(p, mark, selected ? QStringLiteral("check") : _iconName, false,
                    selected ? content : (enabled ? t.colorScheme.primary : content));
        x += markSize + markGap;
    }
    p.setFont(t.font(style.label));
    p.setPen(content);
    p.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

ChoiceChip::ChoiceChip(const QString& text, QWidget* parent)
    : Chip(text, parent)
{
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, [this] { updateGeometry(); });
}

} // namespace ui
