/*
 * A row of equal-width segments painted by hand. _labels and _selected drive the accessible name,
 * the size hint and the painting. Mouse press-and-release on one segment and the arrow keys go
 * through choose(), the only path that emits segmentChosen. setSelectedIndex changes the selection
 * silently. _hovered and _pressed only feed the state layers drawn in paintEvent.
 */
#include "segmented_control.h"

#include "core/theme/spacing.h"
#include "icon.h"
#include "paint.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {
constexpr double minHeight = 40;
constexpr double padding = Spacing::sm;
constexpr double markSize = 18;
constexpr double markGap = Spacing::xs;
constexpr TextStyle labelStyle = TextStyle::LabelLarge;
} // namespace

SegmentedControl::SegmentedControl(const QStringList& labels, QWidget* parent)
    : Themed<QWidget>(parent)
    , _labels(labels)
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    nameAfterSelection();
}

void SegmentedControl::nameAfterSelection()
{
    // Reads the selected label, or all labels joined by commas when the index is out of range (-1
    // for none).
    setAccessibleName(_selected >= 0 && _selected < _labels.size() ? _labels[_selected]
                                                                   : _labels.join(QStringLiteral(", ")));
}

void SegmentedControl::setLabels(const QStringList& labels)
{
    _labels = labels;
    // Keeps the selection inside the new list: selected 4 with a new list of 2 gives 1. An empty
    // list, or a previous -1, gives 0.
    _selected = std::clamp(_selected, 0, std::max(0, static_cast<int>(labels.size()) - 1));
    nameAfterSelection();
    updateGeometry();
    update();
}

void SegmentedControl::setSelectedIndex(int index)
{
    // Accepts -1 as none; repeating the current index does nothing.
    if (index < -1 || index >= _labels.size() || index == _selected)
        return;
    _selected = index;
    nameAfterSelection();
    update();
}

QSize SegmentedControl::sizeHint() const
{
    const AppTheme& t = theme();
    const QFontMetricsF metrics(t.font(labelStyle));
    double widest = 0;
    for (const QString& label : _labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // Segments share the width equally; each must fit a label and a mark.
    const double segment = widest + 2 * padding + markSize + markGap;
    // At least 40 px tall; otherwise the label's line height plus 8 px above and below.
    const double height = std::max(minHeight, t.lineHeight(labelStyle) + 16);
    // Every segment is as wide as the widest label needs, so three labels take three times that
    // width.
    return {static_cast<int>(std::ceil(segment * _labels.size())), static_cast<int>(std::ceil(height))};
}

QSize SegmentedControl::minimumSizeHint() const
{
    // The minimum equals the preferred size, so a layout never squeezes a label below its full
    // width.
    return sizeHint();
}

QRect SegmentedControl::segmentRect(int index) const
{
    if (_labels.isEmpty())
        return {};
    // Divided as a double: 100 px over 3 segments gives 33.33 each. toAlignedRect rounds outwards,
    // so neighbours may share a pixel rather than leave a gap.
    const double w = static_cast<double>(width()) / _labels.size();
    return QRectF(index * w, 0, w, height()).toAlignedRect();
}

int SegmentedControl::segmentAt(const QPoint& point) const
{
    if (!rect().contains(point) || _labels.isEmpty())
        return -1;
    // Maps x to a segment: width 300 with 3 labels puts x = 150 in segment 1. The max(1, …) avoids
    // dividing by zero, and the clamp keeps the right edge on the last segment.
    return std::clamp(static_cast<int>(point.x() * _labels.size() / std::max(1, width())), 0,
                      static_cast<int>(_labels.size()) - 1);
}

void SegmentedControl::choose(int index)
{
    // Only an in-range index different from the current one is taken. The signal comes after the
    // state is updated, so a slot already sees the new selectedIndex.
    if (index < 0 || index >= _labels.size() || index == _selected)
        return;
    _selected = index;
    nameAfterSelection();
    update();
    emit segmentChosen(index);
}

void SegmentedControl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Remembers where the press began; only a release on the same segment chooses it.
        _pressed = segmentAt(e->position().toPoint());
        update();
    }
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* e)
{
    // Pressing on one segment and releasing on another, or outside (-1), chooses nothing.
    const int index = segmentAt(e->position().toPoint());
    const int pressed = _pressed;
    _pressed = -1;
    update();
    if (e->button() == Qt::LeftButton && index == pressed)
        choose(index);
}

void SegmentedControl::mouseMoveEvent(QMouseEvent* e)
{
    const int hovered = segmentAt(e->position().toPoint());
    // Repaints only when the hovered segment changes.
    if (hovered != _hovered) {
        _hovered = hovered;
        update();
    }
}

void SegmentedControl::leaveEvent(QEvent*)
{
    _hovered = -1;
    update();
}

void SegmentedControl::keyPressEvent(QKeyEvent* e)
{
    // No wrapping: at either end choose() rejects the out-of-range index. With none selected (-1),
    // Right chooses 0 and Left does nothing.
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up)
        choose(_selected - 1);
    else if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down)
        choose(_selected + 1);
    else
        Themed<QWidget>::keyPressEvent(e);
}

// A pill split into equal segments by 1-pixel outlines; the selected segment
// is filled with the secondary container and shows [check 18, gap 8, label].
void SegmentedControl::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const AppColorScheme& s = t.colorScheme;
    const bool enabled = isEnabled();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A half-pixel inset places the 1 px outline on pixel centres.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A negative radius makes the outline a pill.
    const QPainterPath shape = paint::roundedRect(box, -1);
    const QColor outline =
        enabled ? s.outline : paint::withAlpha(s.onSurface, paint::disabledContainerOpacity);
    const QFont font = t.font(labelStyle);
    const QFontMetricsF metrics(font);
    p.setFont(font);

    for (int i = 0; i < _labels.size(); ++i) {
        const QRectF segment = QRectF(segmentRect(i)).intersected(box);
        const bool selected = i == _selected;
        QColor content = selected ? s.onSecondaryContainer : s.onSurface;
        // When disabled, selected and unselected labels share one dimmed colour.
        if (!enabled)
            content = paint::withAlpha(s.onSurface, paint::disabledContentOpacity);
        p.save();
        // Clipping to the pill makes the fills of the end segments follow the rounded ends;
        // restore() drops the clip before the label is drawn.
        p.setClipPath(shape);
        if (selected)
            p.fillRect(segment, enabled ? s.secondaryContainer
                                        : paint::withAlpha(s.onSurface, paint::disabledContainerOpacity));
        // Disabled segments show no hover or press layer.
        if (enabled) {
            const double layer = paint::stateOpacity(i == _hovered, i == _pressed);
            if (layer > 0)
                p.fillRect(segment, paint::withAlpha(content, layer));
        }
        p.restore();

        // The label gets at most the segment's width less padding on both sides; a longer label is
        // elided below.
        const double textWidth =
            std::min(metrics.horizontalAdvance(_labels[i]), segment.width() - 2 * padding);
        const double contentWidth = textWidth + (selected ? markSize + markGap : 0);
        // The check mark and the label are centred together as one block.
        double x = segment.center().x() - contentWidth / 2;
        if (selected) {
            Icon::paint(p, QRectF(x, segment.center().y() - markSize / 2, markSize, markSize),
                        QStringLiteral("check"), false, content);
            x += markSize + markGap;
        }
        p.setPen(content);
        // The label is drawn and elided within its measured width plus one pixel.
        p.drawText(QRectF(x, segment.top(), textWidth + 1, segment.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(_labels[i], Qt::ElideRight, textWidth + 1));
        // A divider at the left edge of every segment but the first.
        if (i > 0) {
            p.setPen(QPen(outline, 1));
            p.drawLine(QPointF(segment.left(), box.top()), QPointF(segment.left(), box.bottom()));
        }
    }
    // The outline is drawn last, over the fills and the dividers.
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

} // namespace ui
