/*
 * Paints a row of equal-width tabs and moves the current tab on a click or an arrow key. tabRect
 * divides the width among the labels and serves painting, hit testing through tabAt and the focus
 * frame alike. setCurrentIndex is the one place the current tab changes; it refreshes the
 * accessible name and emits currentChanged. Mouse tracking keeps _hovered current for the hover
 * fill, and leaving the widget clears it.
 */
#include "tab_bar.h"

#include "core/theme/spacing.h"
#include "paint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {
constexpr double indicatorHeight = 3;
constexpr int minHeight = 48;
constexpr int tabPadding = Spacing::md;
} // namespace

TabBar::TabBar(const QStringList& labels, QWidget* parent)
    : Themed<QWidget>(parent)
    , _labels(labels)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // value() avoids an out-of-range access when there are no labels.
    setAccessibleName(_labels.value(_current));
}

void TabBar::setCurrentIndex(int index)
{
    // Rejects -1 from a click outside every tab, steps past either end and the current tab, so
    // currentChanged fires only on a real change.
    if (index < 0 || index >= _labels.size() || index == _current)
        return;
    _current = index;
    setAccessibleName(_labels.value(_current));
    update();
    emit currentChanged(index);
}

QRect TabBar::tabRect(int index) const
{
    if (_labels.isEmpty())
        return {};
    const double w = double(width()) / _labels.size();
    // Each edge is rounded from its exact position, so tabs tile with no gaps. Width 100 with 3
    // labels puts edges at 0, 33, 67 and 100, giving widths 33, 34 and 33.
    return QRect(int(std::round(index * w)), 0, int(std::round((index + 1) * w)) - int(std::round(index * w)),
                 height());
}

QSize TabBar::sizeHint() const
{
    const QFontMetricsF metrics(theme().font(TextStyle::TitleSmall));
    double widest = 0;
    for (const QString& label : _labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // The label's line height plus 14 above and below, but at least 48.
    const int h = std::max(minHeight, int(std::ceil(theme().lineHeight(TextStyle::TitleSmall) + 2 * 14)));
    // Every tab shares one width, so the hint fits the widest padded label once per tab.
    return QSize(int(std::ceil((widest + 2 * tabPadding) * _labels.size())), h);
}

QSize TabBar::minimumSizeHint() const
{
    return QSize(_labels.size() * 48, sizeHint().height());
}

int TabBar::tabAt(const QPoint& point) const
{
    for (int i = 0; i < _labels.size(); ++i)
        if (tabRect(i).contains(point))
            return i;
    return -1;
}

//  | label | label | label |   each tab as wide as the others
//  ‾‾‾‾‾‾‾                   3-pixel indicator under the current tab
void TabBar::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor divider = t.color(t.components.divider.color);
    // The 1-pixel divider is painted first so the current tab's indicator lies over it.
    p.fillRect(QRectF(0, height() - 1, width(), 1), divider);
    p.setFont(t.font(TextStyle::TitleSmall));
    for (int i = 0; i < _labels.size(); ++i) {
        const QRect box = tabRect(i);
        const bool current = i == _current;
        if (i == _hovered)
            p.fillRect(box, paint::withAlpha(t.color(ColorRole::OnSurface), paint::hoverOpacity));
        p.setPen(t.color(current ? ColorRole::Primary : ColorRole::MutedText));
        const QRect label = box.adjusted(tabPadding, 0, -tabPadding, 0);
        // Labels too wide for the padded tab are elided at the right.
        p.drawText(label, Qt::AlignCenter,
                   p.fontMetrics().elidedText(_labels[i], Qt::ElideRight, label.width()));
        if (current) {
            const QRectF line(box.left() + tabPadding, height() - indicatorHeight,
                              box.width() - 2 * tabPadding, indicatorHeight);
            p.setPen(Qt::NoPen);
            p.setBrush(t.color(ColorRole::Primary));
            p.drawRoundedRect(line, indicatorHeight / 2, indicatorHeight / 2);
        }
    }
}

QRect TabBar::focusFrame() const
{
    return tabRect(_current);
}

void TabBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setCurrentIndex(tabAt(event->position().toPoint()));
}

void TabBar::mouseMoveEvent(QMouseEvent* event)
{
    const int hovered = tabAt(event->position().toPoint());
    if (hovered != _hovered) {
        _hovered = hovered;
        update();
    }
}

void TabBar::leaveEvent(QEvent*)
{
    _hovered = -1;
    update();
}

void TabBar::keyPressEvent(QKeyEvent* event)
{
    // setCurrentIndex ignores steps past the first or last tab.
    if (event->key() == Qt::Key_Left)
        setCurrentIndex(_current - 1);
    else if (event->key() == Qt::Key_Right)
        setCurrentIndex(_current + 1);
    else
        Themed<QWidget>::keyPressEvent(event);
}

} // namespace ui
