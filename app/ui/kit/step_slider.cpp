/*
 * Draws and drives three themed controls: a stepped slider, a progress bar and a spinning ring.
 * The slider converts between positions 0…divisions and x coordinates through trackRect, valueAt
 * and positionOf. Mouse and key input go through choose, which clamps, stores, repaints and emits
 * valueChosen only on a change, while setValue moves the thumb silently. The bar animates only
 * while it has no value, is visible and animations are enabled, and syncAnimation re-checks this
 * on every value, show and hide. The ring starts its looping animation on show and stops it on
 * hide.
 */
#include "step_slider.h"

#include "core/theme/spacing.h"
#include "paint.h"
#include "ui/motion.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace ui {

namespace {
constexpr double trackHeight = 4;
constexpr double thumbRadius = 10;
constexpr double sideInset = Spacing::xl;
} // namespace

StepSlider::StepSlider(int divisions, QWidget* parent)
    : Themed<QWidget>(parent)
    , _divisions(std::max(1, divisions))
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StepSlider::setValue(int value)
{
    // An out-of-range value lands on the nearer end; nothing is emitted, so state can drive the
    // slider without echoing back.
    value = std::clamp(value, 0, _divisions);
    if (value != _value) {
        _value = value;
        update();
    }
}

QRectF StepSlider::trackRect() const
{
    // The track is vertically centred and at least 1 wide, so valueAt never divides by zero on a
    // widget narrower than both insets.
    return QRectF(sideInset, height() / 2.0 - trackHeight / 2, std::max(1.0, width() - 2 * sideInset),
                  trackHeight);
}

int StepSlider::valueAt(double x) const
{
    const QRectF track = trackRect();
    // Points before or past the track clamp to 0 or divisions. With 5 divisions, a track at left
    // 24 and width 200, x = 114 gives t = 0.45, 2.25, position 2; x = 124 gives 0.5, 2.5, which
    // lround takes up to 3.
    const double t = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return static_cast<int>(std::lround(t * _divisions));
}

QPointF StepSlider::positionOf(int value) const
{
    const QRectF track = trackRect();
    return {track.left() + track.width() * value / _divisions, track.center().y()};
}

void StepSlider::choose(int value)
{
    // The clamp makes Left at 0 or Right at the end a no-op; the early return means a drag emits
    // only when it crosses into a new position.
    value = std::clamp(value, 0, _divisions);
    if (value == _value)
        return;
    _value = value;
    update();
    emit valueChosen(value);
}

void StepSlider::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    _dragging = true;
    choose(valueAt(e->position().x()));
    // Repaints even when the value is unchanged, because _dragging alters the thumb's state layer.
    update();
}

void StepSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (_dragging)
        choose(valueAt(e->position().x()));
}

void StepSlider::mouseReleaseEvent(QMouseEvent* e)
{
    if (_dragging)
        choose(valueAt(e->position().x()));
    // The release point is chosen before dragging ends; the repaint then drops the pressed layer.
    _dragging = false;
    update();
}

void StepSlider::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        choose(_value - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        choose(_value + 1);
        break;
    case Qt::Key_Home:
        choose(0);
        break;
    case Qt::Key_End:
        choose(_divisions);
        break;
    default:
        // Unhandled keys go to the base class, which lets them propagate to the parent.
        Themed<QWidget>::keyPressEvent(e);
    }
}

// Track 4 high, inset 24 at both ends: primary up to the thumb, fill after;
// a 2-pixel tick at each position; a 20-pixel thumb in primary.
void StepSlider::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const AppColorScheme& s = t.colorScheme;
    const bool enabled = isEnabled();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const QPointF thumb = positionOf(_value);

    const QColor active = enabled ? s.primary : paint::withAlpha(s.onSurface, paint::disabledContentOpacity);
    const QColor inactive = enabled ? t.fill : paint::withAlpha(s.onSurface, paint::disabledContainerOpacity);
    p.setPen(Qt::NoPen);
    p.setBrush(inactive);
    p.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    p.setBrush(active);
    // The active part runs from the track's left edge to the thumb centre, so at position 0 it has
    // no width.
    p.drawRoundedRect(QRectF(track.left(), track.top(), thumb.x() - track.left(), trackHeight),
                      trackHeight / 2, trackHeight / 2);
    for (int i = 0; i <= _divisions; ++i) {
        const QPointF tick = positionOf(i);
        // Ticks at or before the thumb sit on the primary part and use onPrimary; later ones sit
        // on the fill.
        p.setBrush(i <= _value ? paint::withAlpha(s.onPrimary, 0.6)
                               : paint::withAlpha(s.onSurfaceVariant(), 0.38));
        p.drawEllipse(tick, 1, 1);
    }
    if (enabled) {
        // The halo of radius 20 appears only when enabled and hovered or dragged gives a non-zero
        // layer.
        const double layer = paint::stateOpacity(underMouse(), _dragging);
        if (layer > 0) {
            p.setBrush(paint::withAlpha(s.primary, layer));
            p.drawEllipse(thumb, 20, 20);
        }
    }
    p.setBrush(enabled ? s.primary : paint::withAlpha(s.onSurface, paint::disabledContentOpacity));
    p.drawEllipse(thumb, thumbRadius, thumbRadius);
}

LinearProgress::LinearProgress(QWidget* parent)
    : Themed<QWidget>(parent)
    , _animation(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(1800);
    // A loop count of -1 repeats the 1800 ms sweep until stopped.
    _animation->setLoopCount(-1);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _phase = v.toDouble();
        update();
    });
}

void LinearProgress::setValue(std::optional<double> value)
{
    // No value means indeterminate; a given value is clamped to 0…1.
    _value = value ? std::optional(std::clamp(*value, 0.0, 1.0)) : std::nullopt;
    syncAnimation();
    update();
}

void LinearProgress::syncAnimation()
{
    // An already running animation is not restarted, so the sweep does not jump back to its start
    // when setValue is called again.
    const bool run = !_value && isVisible() && motion::animationsEnabled();
    if (run && _animation->state() != QAbstractAnimation::Running)
        _animation->start();
    else if (!run)
        _animation->stop();
}

void LinearProgress::showEvent(QShowEvent*)
{
    syncAnimation();
}

void LinearProgress::hideEvent(QHideEvent*)
{
    syncAnimation();
}

void LinearProgress::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0, (height() - 4) / 2.0, width(), 4);
    p.setPen(Qt::NoPen);
    p.setBrush(t.fill);
    p.drawRoundedRect(bar, 2, 2);
    p.setBrush(t.colorScheme.primary);
    if (_value) {
        p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * *_value, bar.height()), 2, 2);
        return;
    }
    // A segment a third as long sweeping across.
    const double length = bar.width() / 3;
    // Phase 0 puts the segment wholly left of the bar and phase 1 wholly right. For width 300:
    // length 100, phase 0.5 gives left = -100 + 400 × 0.5 = 100. With animations off, _phase keeps
    // its initial value and the segment stands still.
    const double left = -length + (bar.width() + length) * _phase;
    // Clipped to the bar, so the segment grows in at the left and shrinks out at the right.
    p.drawRoundedRect(QRectF(left, bar.top(), length, bar.height()).intersected(bar), 2, 2);
}

CircularProgress::CircularProgress(QWidget* parent)
    : Themed<QWidget>(parent)
    , _animation(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(1400);
    _animation->setLoopCount(-1);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _phase = v.toDouble();
        update();
    });
}

void CircularProgress::showEvent(QShowEvent*)
{
    // With animations off the ring is drawn still, at phase 0.
    if (motion::animationsEnabled())
        _animation->start();
}

void CircularProgress::hideEvent(QHideEvent*)
{
    _animation->stop();
}

void CircularProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Shrinking by the 4-pixel pen width keeps half the stroke inside the widget on each side.
    const double side = std::min(width(), height()) - 4;
    const QRectF ring(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
    p.setPen(QPen(theme().colorScheme.primary, 4, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock. The start
    // begins at 90 (the top) and moves clockwise as the phase grows; phase 0.25 gives start 0. The
    // negative span draws three quarters of the ring clockwise.
    const int start = static_cast<int>((90 - 360 * _phase) * 16);
    p.drawArc(ring, start, -270 * 16);
}

} // namespace ui
