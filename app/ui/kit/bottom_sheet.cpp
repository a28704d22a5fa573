/*
 * Shows a modal sheet as an overlay child covering the context's window, with the content held in
 * a scroll area positioned inside it. A single offset, the distance the sheet is pushed down from
 * its resting place, drives both layout and painting: an animation or a mouse drag changes it, and
 * each change calls relayout. Closing slides the offset to the full height; finishClose then hides
 * the sheet, returns the focus, emits closed() and schedules deletion. Event filters on the window
 * and on the content keep the geometry current in the meantime.
 */
#include "bottom_sheet.h"

#include "focus_trap.h"
#include "paint.h"
#include "scroll_area.h"
#include "ui/motion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

#include <cmath>

namespace ui {

namespace {
// The scrim's alpha when the sheet is fully shown; paintEvent scales it down as the sheet slides
// away.
constexpr double scrimOpacity = 0.32;
constexpr int enterMs = 250;
constexpr int exitMs = 200;
// A fling down faster than this (pixels per millisecond) closes the sheet.
constexpr double flingVelocity = 0.7;
} // namespace

BottomSheet* BottomSheet::show(QWidget* context, QWidget* content)
{
    return show(context, content, Options{});
}

BottomSheet* BottomSheet::show(QWidget* context, QWidget* content, Options options)
{
    QWidget* host = context->window();
    auto* sheet = new BottomSheet(host, content, options);
    // The sheet keeps the theme of the place it was opened from.
    if (const ThemeScope* scope = ThemeScope::find(context))
        ThemeScope::setTheme(sheet, scope->theme());
    sheet->relayout();
    sheet->QWidget::show();
    sheet->raise();
    // Back to the opener once closed: what has the focus (the button pressed
    // from the keyboard), else the context when it can take the focus.
    QWidget* opener = QApplication::focusWidget();
    // A focus widget in another window, or no focus widget at all, is replaced by the context only
    // when the context accepts Tab focus. Otherwise it is kept as it is, which may be null.
    if ((!opener || opener->window() != host) && (context->focusPolicy() & Qt::TabFocus))
        opener = context;
    sheet->_previousFocus = opener;
    sheet->setFocus(Qt::PopupFocusReason);
    if (options.animated && motion::animationsEnabled()) {
        // Starting one full height below rest puts the sheet just off the bottom edge, from where
        // it slides up to offset 0.
        sheet->_offset = sheet->sheetHeight();
        sheet->relayout();
        sheet->animateOffset(0, enterMs, false);
    }
    return sheet;
}

BottomSheet::BottomSheet(QWidget* host, QWidget* content, Options options)
    : Themed<QWidget>(host)
    , _options(options)
    , _host(host)
    , _content(content)
    , _scroll(new ScrollArea(content, this))
    , _animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("BottomSheet"));
    setFocusPolicy(Qt::StrongFocus);
    // Mouse events stay with the overlay instead of propagating to the window beneath.
    setAttribute(Qt::WA_NoMousePropagation);
    host->installEventFilter(this);
    // The sheet follows its content's height (a form that gives way to a receipt).
    content->installEventFilter(this);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _offset = v.toDouble();
        relayout();
    });
    // finished also fires after the opening slide and after a snap back; only a closing slide goes
    // on to finishClose.
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        if (_closing)
            finishClose();
    });
}

double BottomSheet::sheetHeight() const
{
    const double width = std::min<double>(_host->width(), maxWidth);
    const double handle = _options.dragHandle ? handleArea : 0;
    const int contentWidth = static_cast<int>(width);
    const double contentHeight =
        std::max(_content->hasHeightForWidth() ? _content->heightForWidth(contentWidth)
                                               : _content->sizeHint().height(),
                 _content->minimumHeight());
    // Example: in a 1600-high window without scrollControlled the limit is 900. The handle area
    // counts against that limit, so a sheet with a handle leaves at most 852 for its content.
    const double limit = _options.scrollControlled ? _host->height() : _host->height() * 9.0 / 16.0;
    const double content = _options.maxContentHeightFactor
                               ? std::min(contentHeight, _host->height() * *_options.maxContentHeightFactor)
                               : contentHeight;
    return std::min(handle + content, limit);
}

QRect BottomSheet::sheetRect() const
{
    const double width = std::min<double>(_host->width(), maxWidth);
    const double height = sheetHeight();
    // The sheet is centred horizontally. An offset of 0 sits it flush with the window's bottom,
    // and a positive offset pushes it below that edge.
    return QRectF((_host->width() - width) / 2, _host->height() - height + _offset, width, height)
        .toAlignedRect();
}

void BottomSheet::relayout()
{
    // The overlay spans the whole host, so the scrim covers the window and any click outside the
    // sheet lands on the overlay.
    setGeometry(_host->rect());
    const QRect sheet = sheetRect();
    const int handle = _options.dragHandle ? static_cast<int>(handleArea) : 0;
    const QRect area = sheet.adjusted(0, handle, 0, 0);
    // A scroll bar only when the content is taller than its room: one left
    // over from an earlier, smaller room would narrow the content for nothing.
    const int needed = _content->hasHeightForWidth() ? _content->heightForWidth(area.width())
                                                     : _content->sizeHint().height();
    _scroll->setVerticalScrollBarPolicy(std::max(needed, _content->minimumHeight()) <= area.height()
                                            ? Qt::ScrollBarAlwaysOff
                                            : Qt::ScrollBarAsNeeded);
    _scroll->setGeometry(area);
    update();
}

void BottomSheet::animateOffset(double to, int durationMs, bool thenClose)
{
    _animation->stop();
    // Without animation the offset jumps straight to its target, and a close finishes at once.
    if (!_options.animated || !motion::animationsEnabled()) {
        _offset = to;
        relayout();
        if (thenClose)
            finishClose();
        return;
    }
    _animation->setStartValue(_offset);
    _animation->setEndValue(to);
    _animation->setDuration(durationMs);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    _animation->start();
}

void BottomSheet::dismiss()
{
    if (_closing)
        return;
    _closing = true;
    // Slides down by the full height, which takes the sheet off screen. Any later call is ignored
    // once closing has begun.
    animateOffset(sheetHeight(), exitMs, true);
}

void BottomSheet::finishClose()
{
    // finishClose can be reached both from the animation and directly, so a second call returns
    // early.
    if (_finished)
        return;
    _finished = true;
    hide();
    _host->removeEventFilter(this);
    if (_previousFocus)
        _previousFocus->setFocus(Qt::OtherFocusReason);
    emit closed();
    deleteLater();
}

// Scrim over the whole window (fading with the slide), then the sheet: surface
// colour, top corners of 24 (edged in the outline colour when dark), a
// 32 × 4 handle centred in the first 48.
void BottomSheet::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const BottomSheetStyle& style = t.components.bottomSheet;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet = sheetRect();
    // The share of the sheet still in view: 1 at rest and 0 when fully slid out. For example, an
    // offset of 200 on a 400-high sheet gives 0.5, and so a scrim alpha of 0.16.
    const double shown = sheet.height() > 0 ? std::clamp(1.0 - _offset / sheet.height(), 0.0, 1.0) : 1.0;
    p.fillRect(rect(), paint::withAlpha(t.colorScheme.scrim(), scrimOpacity * shown));
    const QPainterPath shape = paint::topRoundedRect(sheet, style.topRadius);
    p.fillPath(shape, t.color(style.background));
    // A dark sheet is hardly lighter than the dimmed page: an edge sets it apart.
    if (t.colorScheme.brightness == Brightness::Dark)
        p.strokePath(shape, QPen(t.color(ColorRole::Outline), 1));
    if (_options.dragHandle) {
        const QRectF handle(sheet.center().x() - 16, sheet.top() + 22, 32, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(paint::withAlpha(t.colorScheme.onSurfaceVariant(), 0.4));
        p.drawRoundedRect(handle, 2, 2);
    }
}

void BottomSheet::mousePressEvent(QMouseEvent* e)
{
    if (_closing)
        return;
    const QPointF pos = e->position();
    // A press outside the sheet only arms a close. A press on the sheet starts a drag and halts
    // any slide in progress.
    _pressOnScrim = !sheetRect().contains(pos.toPoint());
    if (!_pressOnScrim) {
        _dragging = true;
        _dragStartY = pos.y();
        _dragStartOffset = _offset;
        _lastMoveTime = e->timestamp();
        _lastMoveY = pos.y();
        _velocity = 0;
        _animation->stop();
    }
}

void BottomSheet::mouseMoveEvent(QMouseEvent* e)
{
    if (!_dragging)
        return;
    const double y = e->position().y();
    const qint64 dt = static_cast<qint64>(e->timestamp()) - _lastMoveTime;
    // Velocity is in pixels per millisecond, taken from the last two moves. When two timestamps
    // are equal the previous value is kept rather than dividing by zero.
    if (dt > 0)
        _velocity = (y - _lastMoveY) / dt;
    _lastMoveTime = e->timestamp();
    _lastMoveY = y;
    // The sheet can be dragged down freely but never above its resting place.
    _offset = std::max(0.0, _dragStartOffset + y - _dragStartY);
    relayout();
}

void BottomSheet::mouseReleaseEvent(QMouseEvent* e)
{
    if (_pressOnScrim) {
        _pressOnScrim = false;
        // A tap on the scrim closes the sheet only when the release also lands outside it.
        if (!sheetRect().contains(e->position().toPoint()))
            dismiss();
        return;
    }
    if (!_dragging)
        return;
    _dragging = false;
    // Example: a 400-high sheet dragged 150 down snaps back unless it is released while moving
    // faster than 0.7 px/ms; dragged 201 down, it closes.
    if (_offset > sheetHeight() / 2 || _velocity > flingVelocity)
        dismiss();
    else
        animateOffset(0, enterMs, false);
}

void BottomSheet::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    Themed<QWidget>::keyPressEvent(e);
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _host && event->type() == QEvent::Resize)
        relayout();
    // After the content's own layout has run, so its new height is known.
    if (watched == _content && event->type() == QEvent::LayoutRequest && !_closing)
        QMetaObject::invokeMethod(
            this, [this] { relayout(); }, Qt::QueuedConnection);
    return Themed<QWidget>::eventFilter(watched, event);
}

bool BottomSheet::focusNextPrevChild(bool next)
{
    return moveFocusWithin(this, next);
}

} // namespace ui
