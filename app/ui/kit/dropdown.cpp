#include "dropdown.h"

#include "icon.h"
#include "paint.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {
constexpr TextStyle valueStyle = TextStyle::BodyLarge;
constexpr double arrowSize = 24;
constexpr double floatingScale = 0.75;
} // namespace

Dropdown::Dropdown(const QString& label, QWidget* parent)
    : Themed<QComboBox>(parent)
    , _label(label)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    themeChanged();
}

void Dropdown::setLabel(const QString& label)
{
    _label = label;
    updateGeometry();
    update();
}

void Dropdown::themeChanged()
{
    setFont(theme().font(valueStyle));
    if (view())
        view()->setFont(theme().font(valueStyle));
    updateGeometry();
}

QSize Dropdown::sizeHint() const
{
    const AppTheme& t = theme();
    const TextFieldStyle& style = t.components.textField;
    const QFontMetricsF metrics(t.font(valueStyle));
    double widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    const double labelRoom = _label.isEmpty() ? 0 : t.lineHeight(valueStyle) * floatingScale;
    const double height = 2 * style.verticalPadding + labelRoom + t.lineHeight(valueStyle);
    const double width = 2 * style.horizontalPadding + widest + arrowSize + 16;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize Dropdown::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void Dropdown::showPopup()
{
    if (view()) {
        view()->setFont(theme().font(valueStyle));
        view()->setPalette(paletteFor(theme()));
    }
    QComboBox::showPopup();
}

// The filled field's box: [16 | label (small) over the chosen entry | arrow 24 | 16].
void Dropdown::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const AppColorScheme& s = t.colorScheme;
    const TextFieldStyle& style = t.components.textField;
    const bool enabled = isEnabled();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = paint::roundedRect(box, style.radius);
    p.fillPath(shape, enabled ? t.color(style.fillColor) : paint::withAlpha(s.onSurface, 0.04));
    if (enabled) {
        const double layer = paint::stateOpacity(underMouse(), false);
        if (layer > 0)
            p.fillPath(shape, paint::withAlpha(s.onSurface, layer));
    }
    const QColor content =
        enabled ? s.onSurface : paint::withAlpha(s.onSurface, paint::disabledContentOpacity);
    const double left = box.left() + style.horizontalPadding;
    const double right = box.right() - style.horizontalPadding - arrowSize;
    double top = box.top() + style.verticalPadding;
    const QFont valueFont = t.font(valueStyle);
    if (!_label.isEmpty()) {
        QFont labelFont = valueFont;
        labelFont.setPointSizeF(valueFont.pointSizeF() * floatingScale);
        const double labelLine = t.lineHeight(valueStyle) * floatingScale;
        p.setFont(labelFont);
        p.setPen(hasFocus() && enabled ? s.primary : (enabled ? s.onSurfaceVariant() : content));
        p.drawText(QRectF(left, top, right - left, labelLine), Qt::AlignLeft | Qt::AlignVCenter, _label);
        top += labelLine;
    }
    // With nothing chosen, the hint stands in the value's place, muted.
    const bool hinted = currentIndex() < 0;
    p.setFont(valueFont);
    p.setPen(hinted && enabled ? t.semanticColors.mutedText : content);
    const QFontMetricsF metrics(valueFont);
    p.drawText(
        QRectF(left, top, right - left - 8, t.lineHeight(valueStyle)), Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(hinted ? placeholderText() : currentText(), Qt::ElideRight, right - left - 8));
    Icon::paint(p, QRectF(right, box.center().y() - arrowSize / 2, arrowSize, arrowSize),
                QStringLiteral("arrow_drop_down"), false, enabled ? s.onSurfaceVariant() : content);
}

} // namespace ui
