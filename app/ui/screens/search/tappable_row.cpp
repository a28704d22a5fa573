/*
 * Makes a whole row of widgets act as one button. The constructor sets up focus, hover and the
 * layout the children go into. A left press sets `_pressed`, and release fires `activated` only if
 * it lands inside the row. Enter, Return or Space fire it at once. paintEvent draws the theme's
 * state layer from hover and `_pressed`.
 */
#include "tappable_row.h"

#include "core/theme/spacing.h"
#include "ui/kit/paint.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TappableRow::TappableRow(const QString& accessibleName, QWidget* parent)
    : Themed<QWidget>(parent)
    , _row(new QHBoxLayout(this))
{
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the cursor enters or leaves, so the hover layer follows it.
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(48);
    _row->setContentsMargins(Spacing::md, Spacing::xxs, Spacing::xxs, Spacing::xxs);
    _row->setSpacing(Spacing::xs);
}

void TappableRow::paintEvent(QPaintEvent*)
{
    const double layer = ui::paint::stateOpacity(underMouse(), _pressed);
    // An idle row paints nothing, so the parent's background shows through.
    if (layer <= 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), ui::paint::withAlpha(theme().color(ColorRole::OnSurface), layer));
}

void TappableRow::mousePressEvent(QMouseEvent* event)
{
    // Any other button clears a pending press, so a right click never activates.
    _pressed = event->button() == Qt::LeftButton;
    update();
}

void TappableRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off a pressed row and releasing outside cancels the tap.
    const bool tapped = _pressed && rect().contains(event->position().toPoint());
    _pressed = false;
    update();
    if (tapped)
        emit activated();
}

void TappableRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit activated();
        return;
    }
    // Other keys are left unhandled, so the parent still gets them.
    QWidget::keyPressEvent(event);
}
