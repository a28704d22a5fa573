/*
 * Paints a themed push button in one of four variants. Its colours come from a fixed per-variant
 * table, and its dimensions from the theme's button style. sizeHint and paintEvent lay out the
 * content the same way: an optional 18-wide leading slot holding a busy ring, an SVG image or a
 * named icon, followed by the label, all centred as one block. Setters that change the width call
 * updateGeometry, while colour overrides only repaint. The width policy comes from an explicit
 * expanding choice, or else from the style's fullWidth.
 */
#include "button.h"

#include "core/theme/spacing.h"
#include "icon.h"
#include "paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace ui {

namespace {
constexpr double leadingIconSize = 18;
constexpr double iconGap = Spacing::xs;
constexpr double busyRingSize = 16;
constexpr double busyRingStroke = 2;

// Colours of each variant when enabled; disabled ones derive from on-surface.
struct Tokens {
    std::optional<ColorRole> container;
    ColorRole content;
    std::optional<ColorRole> outline;
    bool shadow;
};

// Roles that are left out stay unset. Outlined and Text have no container, so only their content
// and any outline are drawn.
Tokens tokensFor(Button::Variant variant)
{
    switch (variant) {
    case Button::Variant::Filled:
        return {ColorRole::Primary, ColorRole::OnPrimary, std::nullopt, false};
    case Button::Variant::Outlined:
        return {std::nullopt, ColorRole::Primary, ColorRole::Outline, false};
    case Button::Variant::Text:
        return {std::nullopt, ColorRole::Primary, std::nullopt, false};
    case Button::Variant::Raised:
        return {ColorRole::Surface, ColorRole::Primary, std::nullopt, true};
    }
    return {};
}
} // namespace

Button::Button(const QString& text, Variant variant, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _variant(variant)
{
    setText(text);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    applySizePolicy();
}

void Button::setVariant(Variant variant)
{
    _variant = variant;
    applySizePolicy();
    update();
}

void Button::setBusy(bool busy)
{
    _busy = busy;
    updateGeometry();
    update();
}

void Button::setIconName(const QString& name)
{
    _iconName = name;
    updateGeometry();
    update();
}

void Button::setIconImage(const QString& svgPath)
{
    _iconImage = svgPath;
    updateGeometry();
    update();
}

void Button::setContentColorRole(ColorRole role)
{
    _contentRole = role;
    update();
}

void Button::setContainerColorRole(std::optional<ColorRole> role)
{
    _containerRole = role;
    update();
}

void Button::setExpanding(bool expanding)
{
    _expanding = expanding;
    applySizePolicy();
}

ButtonStyle Button::buttonStyle() const
{
    const AppTheme& t = theme();
    switch (_variant) {
    case Variant::Filled:
        return t.filledButtonStyle();
    case Variant::Outlined:
        return t.outlinedButtonStyle();
    case Variant::Text:
        return t.textButtonStyle();
    case Variant::Raised:
        return t.raisedButtonStyle();
    }
    return t.filledButtonStyle();
}

void Button::applySizePolicy()
{
    // An explicit setExpanding wins; when it is unset, the style's fullWidth decides. themeChanged
    // runs this again because the style comes from the theme.
    const bool expanding = _expanding.value_or(buttonStyle().fullWidth);
    setSizePolicy(expanding ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

void Button::themeChanged()
{
    applySizePolicy();
}

QSize Button::sizeHint() const
{
    const ButtonStyle style = buttonStyle();
    const QFontMetricsF metrics(theme().font(style.label));
    // A busy ring takes the icon slot. For example, with a horizontal padding of 24 and a 60-wide
    // label, the width grows from 108 to 126 plus the gap.
    double width = 2 * style.horizontalPadding + metrics.horizontalAdvance(text());
    if (_busy || !_iconName.isEmpty() || !_iconImage.isEmpty())
        width += leadingIconSize + (text().isEmpty() ? 0 : iconGap);
    // The label's line height plus 20, unless the style's minimum height is larger.
    const double height = std::max(style.minHeight, theme().lineHeight(style.label) + 20);
    return {static_cast<int>(std::ceil(std::max(width, style.minWidth))),
            static_cast<int>(std::ceil(height))};
}

QSize Button::minimumSizeHint() const
{
    // Layouts cannot shrink the button below its natural size.
    return sizeHint();
}

// Box: [padding | icon 18, gap 8 | label | padding], centred; height ≥ the
// style's minimum. A pill when the style has no radius.
void Button::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const ButtonStyle style = buttonStyle();
    Tokens tokens = tokensFor(_variant);
    if (_containerRole)
        tokens.container = _containerRole;
    const double radius = style.radius.value_or(-1);
    const bool enabled = isEnabled();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset one pixel on each side, leaving room for the outline stroke and for the shadow copies
    // shifted down by up to 1.5.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath shape = paint::roundedRect(box, radius);

    // The content override applies only while enabled; disabled content always uses on-surface at
    // the disabled opacity.
    QColor content = t.color(_contentRole.value_or(tokens.content));
    if (!enabled)
        content = paint::withAlpha(t.colorScheme.onSurface, paint::disabledContentOpacity);

    if (tokens.shadow && enabled) {
        // Two copies shifted down by 0.75 and 1.5, each at 10%, give a soft shadow that deepens
        // where they overlap.
        for (int i = 1; i <= 2; ++i)
            p.fillPath(paint::roundedRect(box.translated(0, i * 0.75), radius),
                       paint::withAlpha(t.colorScheme.shadow(), 0.10));
    }
    if (tokens.container) {
        const QColor container =
            enabled ? t.color(*tokens.container)
                    : paint::withAlpha(t.colorScheme.onSurface, paint::disabledContainerOpacity);
        p.fillPath(shape, container);
    }
    if (tokens.outline) {
        const QColor outline =
            enabled ? t.color(*tokens.outline)
                    : paint::withAlpha(t.colorScheme.onSurface, paint::disabledContainerOpacity);
        p.setPen(QPen(outline, 1));
        p.drawPath(paint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius));
    }
    if (enabled) {
        // Hover and press tint the whole shape with the content colour at the state opacity; a
        // disabled button gets no tint.
        const double layer = paint::stateOpacity(underMouse(), isDown());
        if (layer > 0)
            p.fillPath(shape, paint::withAlpha(content, layer));
    }

    const QFont font = t.font(style.label);
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(text());
    const bool hasIcon = _busy || !_iconName.isEmpty() || !_iconImage.isEmpty();
    const double contentWidth =
        textWidth + (hasIcon ? leadingIconSize + (text().isEmpty() ? 0 : iconGap) : 0);
    // x starts at the left of the centred icon-and-label block, then moves on to the label.
    double x = box.center().x() - contentWidth / 2;
    if (hasIcon) {
        const QRectF iconBox(x, box.center().y() - leadingIconSize / 2, leadingIconSize, leadingIconSize);
        if (_busy) {
            // Example: (18 - 16 + 2) / 2 gives an inset of 2 on each side, leaving a 14 box. The
            // ring's 2-wide stroke then reaches exactly the 16 outer size.
            const double inset = (leadingIconSize - busyRingSize + busyRingStroke) / 2;
            p.setPen(QPen(content, busyRingStroke, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Starts at twelve o'clock and sweeps 270 degrees clockwise, leaving a quarter gap; Qt
            // measures these angles in sixteenths of a degree.
            p.drawArc(iconBox.adjusted(inset, inset, -inset, -inset), 90 * 16, -270 * 16);
        } else if (!_iconImage.isEmpty()) {
            // The SVG is loaded from its path again on every paint.
            QSvgRenderer image(_iconImage);
            image.setAspectRatioMode(Qt::KeepAspectRatio);
            if (!isEnabled())
                p.setOpacity(paint::disabledContentOpacity);
            image.render(&p, iconBox);
            p.setOpacity(1);
        } else {
            Icon::paint(p, iconBox, _iconName, false, content);
        }
        x += leadingIconSize + iconGap;
    }
    p.setFont(font);
    p.setPen(content);
    const QString label =
        metrics.elidedText(text(), Qt::ElideRight, box.right() - x - style.horizontalPadding / 2);
    p.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

} // namespace ui
