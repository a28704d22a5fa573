/*
 * Chip paints a pill-shaped button whose label wraps when it is given less than its one-line
 * width, and heightForWidth then makes it taller. The size hints, heightForWidth and drawChip
 * share the same constants and markWidth, so the room measured for the label is the room it is
 * painted in. The static plainSize and paintPlain let a list draw an unselected chip with no icon
 * and no widget behind it. ChoiceChip makes the chip checkable. In an exclusive group it moves the
 * Tab stop onto whichever chip is checked, both when it is toggled and when it is shown.
 */
#include "chip.h"

#include "core/theme/spacing.h"
#include "icon.h"
#include "paint.h"
#include "text_lines.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {
// The least chip height, even when one line of text and its padding come to less.
constexpr double minHeight = 32;
constexpr double sidePadding = Spacing::sm;
constexpr double verticalPadding = 6;
constexpr double markSize = 18;
constexpr double markGap = 6;
// A label narrower than its widest word breaks inside it, down to this many
// average characters: an unbroken string never sets its line's minimum width.
constexpr double shortestLine = 12;

// Only a checkable chip that is checked shows the check mark; a plain chip never does.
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
    // Narrower than its one line when it must, then taller (heightForWidth).
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Minimum);
    // With this flag set, layouts ask heightForWidth() for the height at the width they give.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void Chip::setIconName(const QString& name)
{
    _iconName = name;
    updateGeometry();
    update();
}

double Chip::markWidth() const
{
    // A check or an icon takes 18 + 6 = 24 before the label; with neither, the label starts right
    // after the side padding.
    return showsMark(this) || !_iconName.isEmpty() ? markSize + markGap : 0;
}

QSize Chip::sizeHint() const
{
    QSize size = plainSize(theme(), text());
    size.rwidth() += static_cast<int>(markWidth());
    return size;
}

QSize Chip::minimumSizeHint() const
{
    const QFont font = theme().font(theme().components.chip.label);
    // Capped at 12 average characters: with an average of 7, a 200-wide word still lets the chip
    // shrink to a label of 84, and the word breaks inside.
    const double label =
        std::min(widestWord(text(), font), shortestLine * QFontMetricsF(font).averageCharWidth());
    // Never above sizeHint, so a short label is not widened to the cap.
    const int width =
        std::min(sizeHint().width(), static_cast<int>(std::ceil(2 * sidePadding + markWidth() + label)));
    // The height follows the width given (heightForWidth).
    return {width, sizeHint().height()};
}

int Chip::heightForWidth(int width) const
{
    const AppTheme& t = theme();
    const TextStyle style = t.components.chip.label;
    // The same room drawChip gives the label: the width minus both side paddings and the mark.
    const qsizetype lines = wrapLines(text(), t.font(style), width - 2 * sidePadding - markWidth()).size();
    // Counted as at least one line even for empty text, and never under minHeight: 2 lines of 20
    // give 40 + 12 = 52.
    return static_cast<int>(std::ceil(
        std::max(minHeight, std::max<qsizetype>(1, lines) * t.lineHeight(style) + 2 * verticalPadding)));
}

namespace {
struct ChipColors {
    QColor background;
    QColor content;
    QColor border;
};

// Pill: [12 | check or icon 18, gap 6 | label, wrapped | 12], the state layer
// over it; the label's lines stand centred in the height.
void drawChip(QPainter& p, const QRectF& rect, const AppTheme& t, const ChipColors& colors, double layer,
              const QString& mark, const QColor& markColor, const QString& text)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const TextStyle style = t.components.chip.label;
    // Inset by half a pixel so the 1-wide border falls inside the rect rather than half outside
    // it.
    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    // A pill; a chip grown to several lines keeps the one-line chip's corners.
    const double oneLine = std::max(minHeight, t.lineHeight(style) + 2 * verticalPadding);
    // Capped at half the width and height so a cramped chip still gets a valid rounded shape.
    const QPainterPath shape = paint::roundedRect(box, std::min({oneLine, box.width(), box.height()}) / 2);
    p.fillPath(shape, colors.background);
    // The hover or press layer is the content colour at the state's opacity, laid over the fill.
    if (layer > 0)
        p.fillPath(shape, paint::withAlpha(colors.content, layer));
    p.setPen(QPen(colors.border, 1));
    p.drawPath(shape);

    // The label's room, as heightForWidth measures it.
    double x = rect.left() + sidePadding;
    if (!mark.isEmpty()) {
        Icon::paint(p, QRectF(x, box.center().y() - markSize / 2, markSize, markSize), mark, false,
                    markColor);
        x += markSize + markGap;
    }
    const QFont font = t.font(style);
    // The label's width runs from x to the right padding, matching what heightForWidth subtracts.
    const double width = rect.right() - sidePadding - x;
    const QStringList lines = wrapLines(text, font, width);
    p.setFont(font);
    p.setPen(colors.content);
    // The block of lines is centred on the box: its top is the centre minus half of lines × line
    // height.
    drawLines(p, lines, x, box.center().y() - lines.size() * t.lineHeight(style) / 2, width,
              t.lineHeight(style));
    p.restore();
}

ChipColors plainColors(const AppTheme& t)
{
    return {t.color(t.components.chip.background), t.colorScheme.onSurfaceVariant(),
            t.color(t.components.chip.borderColor)};
}
} // namespace

QSize Chip::plainSize(const AppTheme& t, const QString& text)
{
    const TextStyle label = t.components.chip.label;
    const double width = 2 * sidePadding + QFontMetricsF(t.font(label)).horizontalAdvance(text);
    const double height = std::max(minHeight, t.lineHeight(label) + 2 * verticalPadding);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void Chip::paintPlain(QPainter& painter, const QRectF& rect, const AppTheme& t, const QString& text)
{
    // No state layer and no mark, the same look as an enabled, unselected chip without an icon.
    drawChip(painter, rect, t, plainColors(t), 0, {}, {}, text);
}

// Selected chips take the secondary container; disabled ones fade.
void Chip::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const bool selected = showsMark(this);
    const bool enabled = isEnabled();

    ChipColors colors = plainColors(t);
    if (selected)
        colors = {t.colorScheme.secondaryContainer, t.colorScheme.onSecondaryContainer,
                  t.colorScheme.secondaryContainer};
    if (!enabled)
        colors = {paint::withAlpha(t.colorScheme.onSurface, selected ? paint::disabledContainerOpacity : 0),
                  paint::withAlpha(t.colorScheme.onSurface, paint::disabledContentOpacity),
                  paint::withAlpha(t.colorScheme.onSurface, paint::disabledContainerOpacity)};
    // Hover and press show only while enabled.
    const double layer = enabled ? paint::stateOpacity(underMouse(), isDown()) : 0;
    // A selected chip shows the check in place of its icon.
    const QString mark = selected ? QStringLiteral("check") : _iconName;
    // Only an enabled, unselected icon takes the primary colour; otherwise the mark matches the
    // label.
    const QColor markColor = selected ? colors.content : (enabled ? t.colorScheme.primary : colors.content);
    QPainter p(this);
    drawChip(p, rect(), t, colors, layer, mark, markColor, text());
}

ChoiceChip::ChoiceChip(const QString& text, QWidget* parent)
    : Chip(text, parent)
{
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        // The mark appearing or going changes markWidth, and so the chip's size.
        updateGeometry();
        if (checked)
            becomeTabStop();
    });
}

void ChoiceChip::showEvent(QShowEvent* event)
{
    // A chip checked before it joined its group found no group when it was toggled; showing it
    // applies the Tab-stop rule then.
    if (isChecked())
        becomeTabStop();
    Chip::showEvent(event);
}

// A single choice is one Tab stop, on the chip chosen (however it was chosen),
// the arrows moving along the row from there.
void ChoiceChip::becomeTabStop()
{
    if (!group() || !group()->exclusive())
        return;
    // Only the TabFocus bit is changed, so any other focus bits of each chip stay as they were.
    for (QAbstractButton* chip : group()->buttons())
        chip->setFocusPolicy(chip == this ? Qt::FocusPolicy(chip->focusPolicy() | Qt::TabFocus)
                                          : Qt::FocusPolicy(chip->focusPolicy() & ~Qt::TabFocus));
}

} // namespace ui
