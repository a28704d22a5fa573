/*
 * Paints a two-state switch and builds a row around one. The Switch is a checkable button drawn
 * entirely in paintEvent from its checked, down, hovered and enabled state. SwitchRow is itself
 * the checkable button: its texts and switch ignore the mouse, and its toggled, pressed and
 * released signals are mirrored into the switch, which therefore only displays the row's state.
 * The row's height follows its width through heightForWidth, and layoutChildren repeats the same
 * text-width arithmetic to place the children on resize, layout requests and theme changes.
 */
#include "switch_row.h"

#include "core/theme/spacing.h"
#include "icon.h"
#include "paint.h"
#include "text.h"

#include <QEvent>
#include <QPainter>

namespace ui {

namespace {
constexpr int sidePadding = Spacing::md;
constexpr int verticalPadding = Spacing::xs;
constexpr int gap = Spacing::md;
} // namespace

Switch::Switch(QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Track 52 × 32 (pill, outlined when off); thumb 16 when off, 24 when on,
// 28 while pressed; a state halo of 40 around the thumb.
void Switch::paintEvent(QPaintEvent*)
{
    const AppColorScheme& s = theme().colorScheme;
    const bool on = isChecked();
    const bool enabled = isEnabled();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track =
        QRectF(0, 0, 52, 32).translated((width() - 52) / 2.0, (height() - 32) / 2.0).adjusted(1, 1, -1, -1);
    const QPainterPath shape = paint::roundedRect(track, -1);

    QColor trackColor = on ? s.primary : s.surfaceContainerHighest();
    QColor outline = s.outline;
    QColor thumb = on ? s.onPrimary : s.outline;
    if (!enabled) {
        trackColor = on ? paint::withAlpha(s.onSurface, paint::disabledContainerOpacity)
                        : paint::withAlpha(s.surfaceContainerHighest(), paint::disabledContainerOpacity);
        outline = paint::withAlpha(s.onSurface, paint::disabledContainerOpacity);
        // A disabled switch that is on shows its thumb in the surface colour.
        thumb = on ? s.surface : paint::withAlpha(s.onSurface, paint::disabledContentOpacity);
    }
    p.fillPath(shape, trackColor);
    if (!on) {
        p.setPen(QPen(outline, 2));
        p.drawPath(shape);
    }
    // Pressing enlarges the thumb whatever the state.
    const double diameter = isDown() ? 28 : (on ? 24 : 16);
    // The centre sits half the track height from the end, so thumbs of every size share one
    // centre.
    const QPointF centre(on ? track.right() - track.height() / 2 : track.left() + track.height() / 2,
                         track.center().y());
    if (enabled) {
        const double layer = paint::stateOpacity(underMouse(), isDown());
        if (layer > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(paint::withAlpha(on ? s.primary : s.onSurface, layer));
            p.drawEllipse(centre, 20, 20);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(thumb);
    p.drawEllipse(centre, diameter / 2, diameter / 2);
    // The 16-pixel check icon is centred on the thumb.
    if (on && diameter >= 24)
        Icon::paint(p, QRectF(centre.x() - 8, centre.y() - 8, 16, 16), QStringLiteral("check"), false,
                    enabled ? s.primary : paint::withAlpha(s.onSurface, paint::disabledContentOpacity));
}

SwitchRow::SwitchRow(const QString& title, const QString& subtitle, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _title(new Text(title, TextStyle::BodyLarge, this))
    , _subtitle(new Text(subtitle, TextStyle::BodyMedium, this))
    , _switch(new Switch(this))
{
    setText(title);
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Its height follows the width it gets (the texts wrap).
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _title->setWordWrap(true);
    _subtitle->setWordWrap(true);
    _subtitle->setColorRole(ColorRole::OnSurfaceVariant);
    // A hidden subtitle gets no room: heightForWidth and layoutChildren test isVisibleTo.
    _subtitle->setVisible(!subtitle.isEmpty());
    for (QWidget* child : {static_cast<QWidget*>(_title), static_cast<QWidget*>(_subtitle)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only the row takes Tab focus, so the switch does not add a second stop.
    _switch->setFocusPolicy(Qt::NoFocus);
    // The row takes every click; its switch only shows the state.
    _switch->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The switch follows the row's checked state only through toggled, which fires on changes.
    connect(this, &QAbstractButton::toggled, _switch, &QAbstractButton::setChecked);
    // Mirroring down lets the switch paint its enlarged pressed thumb while the row is held.
    connect(this, &QAbstractButton::pressed, _switch, [this] { _switch->setDown(true); });
    connect(this, &QAbstractButton::released, _switch, [this] { _switch->setDown(false); });
}

QString SwitchRow::title() const
{
    return _title->text();
}

int SwitchRow::heightForWidth(int width) const
{
    // The texts get the width left after both side paddings, the gap and the 52-pixel switch, but
    // never less than 40; layoutChildren uses the same formula so measured and placed heights
    // agree.
    const int textWidth = std::max(40, width - 2 * sidePadding - gap - 52);
    int height = _title->heightForWidth(textWidth);
    if (_subtitle->isVisibleTo(this))
        height += _subtitle->heightForWidth(textWidth);
    // A row is at least 56 tall, even with short texts.
    return std::max(56, height + 2 * verticalPadding);
}

QSize SwitchRow::sizeHint() const
{
    return {360, heightForWidth(360)};
}

QSize SwitchRow::minimumSizeHint() const
{
    // As low as its texts on one line each: measured at the narrowest width,
    // a column of rows would claim room it never fills.
    constexpr int unbounded = 1 << 16;
    // At an unbounded width each text fits on one line, giving the lowest height.
    return {160, heightForWidth(unbounded)};
}

void SwitchRow::layoutChildren()
{
    const int textWidth = std::max(40, width() - 2 * sidePadding - gap - 52);
    const int titleHeight = _title->heightForWidth(textWidth);
    const int subtitleHeight = _subtitle->isVisibleTo(this) ? _subtitle->heightForWidth(textWidth) : 0;
    // The title and subtitle are centred vertically as one block.
    const int top = (height() - titleHeight - subtitleHeight) / 2;
    _title->setGeometry(sidePadding, top, textWidth, titleHeight);
    _subtitle->setGeometry(sidePadding, top + titleHeight, textWidth, subtitleHeight);
    // The switch sits at the right padding, vertically centred.
    _switch->setGeometry(width() - sidePadding - 52, (height() - 32) / 2, 52, 32);
}

void SwitchRow::resizeEvent(QResizeEvent*)
{
    layoutChildren();
}

bool SwitchRow::event(QEvent* e)
{
    if (e->type() == QEvent::LayoutRequest) {
        // A child whose size hint changes posts a LayoutRequest here; updateGeometry passes the
        // change on to the row's own parent before the children are re-placed.
        updateGeometry();
        layoutChildren();
    }
    return Themed<QAbstractButton>::event(e);
}

void SwitchRow::themeChanged()
{
    updateGeometry();
    layoutChildren();
}

void SwitchRow::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        _switch->setEnabled(isEnabled());
    Themed<QAbstractButton>::changeEvent(e);
}

void SwitchRow::paintEvent(QPaintEvent*)
{
    // A disabled row paints no hover or pressed layer; its children still paint themselves.
    if (!isEnabled())
        return;
    QPainter p(this);
    paint::stateLayer(p, rect(), theme().colorScheme.onSurface, underMouse(), isDown());
}

} // namespace ui
