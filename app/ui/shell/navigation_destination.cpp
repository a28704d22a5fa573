/*
 * Draws one checkable destination button in three forms: rail, extended rail and bottom bar. The
 * form changes its geometry, colours and icon size. The static select and selected treat a vector
 * of destinations as a bar with at most one checked index, and the owning bar moves the highlight
 * through them. sizeHint measures with the widest label style. paintEvent places a pill indicator,
 * centres the icon on it, and puts the label below it or beside it. Arrow keys move focus between
 * sibling destinations, and Tab reaches each one.
 */
#include "navigation_destination.h"

#include "core/theme/spacing.h"
#include "ui/kit/icon.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int railItemPadding = Spacing::xs;
constexpr int labelGap = Spacing::xxs;
constexpr int extendedHeight = 56;
constexpr int extendedLeading = Spacing::md;
constexpr int extendedLabelGap = Spacing::sm;
constexpr int bottomBarHeight = 80;
} // namespace

NavigationDestination::NavigationDestination(const QString& label, const QString& icon, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _icon(icon)
{
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // TabFocus: the keyboard reaches each destination by Tab, but a click does not take focus.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(label);
}

void NavigationDestination::setForm(Form form)
{
    _form = form;
    // The form decides the size hint, so the layout is asked to measure again.
    updateGeometry();
    update();
}

void NavigationDestination::select(const QVector<NavigationDestination*>& bar, int index)
{
    for (qsizetype i = 0; i < bar.size(); ++i)
        bar[i]->setChecked(i == index);
}

int NavigationDestination::selected(const QVector<NavigationDestination*>& bar)
{
    for (qsizetype i = 0; i < bar.size(); ++i)
        if (bar[i]->isChecked())
            return int(i);
    return -1;
}

double NavigationDestination::iconSize() const
{
    // Rail forms use the theme's rail icon size when the theme has a rail style. The bottom bar,
    // and themes without one, use 24.
    if (_form != Form::BottomBar && theme().components.navigationRail)
        return theme().components.navigationRail->iconSize;
    return 24.0;
}

int NavigationDestination::indicatorWidth() const
{
    return _form == Form::BottomBar ? 64 : 56;
}

NavigationDestination::Colors NavigationDestination::colors() const
{
    const bool selected = isChecked();
    if (_form == Form::BottomBar) {
        const NavigationBarStyle& bar = theme().components.navigationBar;
        const QColor color = theme().color(selected ? bar.selected : bar.unselected);
        // In the bottom bar the icon and label share one colour, and the label style does not
        // change with selection.
        return {color, color, bar.label};
    }
    // A theme without a rail style falls back to NavigationRailStyle's defaults.
    const NavigationRailStyle rail = theme().components.navigationRail.value_or(NavigationRailStyle{});
    return {theme().color(selected ? rail.selectedIcon : rail.unselectedIcon),
            theme().color(selected ? rail.selectedLabelColor : rail.unselectedLabelColor),
            selected ? rail.selectedLabel : rail.unselectedLabel};
}

QSize NavigationDestination::sizeHint() const
{
    // Measure with the larger (selected) style so that selection never moves things.
    const NavigationRailStyle rail = theme().components.navigationRail.value_or(NavigationRailStyle{});
    const TextStyle widest =
        _form == Form::BottomBar ? theme().components.navigationBar.label : rail.selectedLabel;
    const QFontMetricsF metrics(theme().font(widest));
    const double textWidth = metrics.horizontalAdvance(text());
    const double lineHeight = theme().lineHeight(widest);
    switch (_form) {
    case Form::ExtendedRail:
        // Extended rail, in one line: leading space, pill, gap, label, leading space. Its height
        // is at least 56, or the line height plus 8 above and below.
        return QSize(int(std::ceil(extendedLeading + indicatorWidth() + extendedLabelGap + textWidth +
                                   extendedLeading)),
                     std::max(extendedHeight, int(std::ceil(lineHeight)) + 16));
    case Form::BottomBar:
        // A 70-wide label gives a width of 86, and any label narrower than 64 gives 80. The height
        // is never below 80.
        return QSize(
            int(std::ceil(std::max<double>(indicatorWidth(), textWidth) + 16)),
            std::max(bottomBarHeight, int(std::ceil(12 + indicatorHeight + labelGap + lineHeight + 12))));
    case Form::Rail:
        break;
    }
    // The plain rail has no minimum height; it is the padding, pill, gap and one line.
    return QSize(int(std::ceil(std::max<double>(indicatorWidth(), textWidth) + 16)),
                 int(std::ceil(railItemPadding + indicatorHeight + labelGap + lineHeight + railItemPadding)));
}

void NavigationDestination::enterEvent(QEnterEvent* event)
{
    update();
    QAbstractButton::enterEvent(event);
}

void NavigationDestination::leaveEvent(QEvent* event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

void NavigationDestination::keyPressEvent(QKeyEvent* event)
{
    const bool back = event->key() == Qt::Key_Up || event->key() == Qt::Key_Left;
    const bool forward = event->key() == Qt::Key_Down || event->key() == Qt::Key_Right;
    if (!back && !forward) {
        Themed<QAbstractButton>::keyPressEvent(event);
        return;
    }
    const QList<NavigationDestination*> bar =
        parentWidget()->findChildren<NavigationDestination*>(Qt::FindDirectChildrenOnly);
    // Neighbours are the parent's direct destination children in child order. The arrows stop at
    // either end without wrapping, and they are never passed on.
    const qsizetype next = bar.indexOf(this) + (forward ? 1 : -1);
    if (next >= 0 && next < bar.size())
        bar[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Asked of the cursor itself: a missed leave event must not leave a hover behind.
bool NavigationDestination::hovered() const
{
    return underMouse() && rect().contains(mapFromGlobal(QCursor::pos()));
}

void NavigationDestination::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Colors c = colors();
    const double lineHeight = theme().lineHeight(c.labelStyle);

    QRectF indicator;
    QRectF labelRect;
    Qt::Alignment labelAlignment = Qt::AlignHCenter | Qt::AlignTop;
    if (_form == Form::ExtendedRail) {
        indicator =
            QRectF(extendedLeading, (height() - indicatorHeight) / 2.0, indicatorWidth(), indicatorHeight);
        const double x = indicator.right() + extendedLabelGap;
        labelRect = QRectF(x, 0, width() - x - 8, height());
        labelAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else {
        // The same top padding sizeHint counts, so the pill sits where the height was reserved for
        // it.
        const double top = _form == Form::BottomBar ? 12 : railItemPadding;
        indicator = QRectF((width() - indicatorWidth()) / 2.0, top, indicatorWidth(), indicatorHeight);
        labelRect = QRectF(0, indicator.bottom() + labelGap, width(), lineHeight);
    }

    const NavigationRailStyle rail = theme().components.navigationRail.value_or(NavigationRailStyle{});
    const ColorRole indicatorRole =
        _form == Form::BottomBar ? theme().components.navigationBar.indicator : rail.indicator;
    QPainterPath pill;
    pill.addRoundedRect(indicator, indicatorHeight / 2.0, indicatorHeight / 2.0);
    // Checked fills the pill with the indicator colour. Otherwise hover or press tints it with the
    // icon colour at 8% or 12%.
    if (isChecked()) {
        painter.fillPath(pill, theme().color(indicatorRole));
    } else if (hovered() || isDown()) {
        QColor overlay = c.icon;
        overlay.setAlphaF(isDown() ? 0.12 : 0.08);
        painter.fillPath(pill, overlay);
    }

    const double size = iconSize();
    const QPixmap icon = ui::Icon::pixmap(_icon, isChecked(), c.icon, size, devicePixelRatioF());
    // The icon is centred on the pill in every form, so it stays put when the label moves beside
    // it.
    painter.drawPixmap(QPointF(indicator.center().x() - size / 2, indicator.center().y() - size / 2), icon);

    painter.setFont(theme().font(c.labelStyle));
    painter.setPen(c.label);
    painter.drawText(labelRect, int(labelAlignment), text());
}
