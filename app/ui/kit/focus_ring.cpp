#include "focus_ring.h"

#include "paint.h"
#include "snack_bar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace ui {

namespace {
constexpr int ringWidth = 2;
// The ring stands just outside the focused shape.
constexpr int ringGap = 1;
constexpr double defaultRadius = 8;

// The focused part of `widget`, in its own coordinates.
QRect frameOf(QWidget* widget)
{
    if (auto* provider = dynamic_cast<FocusFrameProvider*>(widget))
        return provider->focusFrame();
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->currentIndex().isValid()) {
        const QRect row = view->visualRect(view->currentIndex()).intersected(view->viewport()->rect());
        if (!row.isEmpty())
            return row.translated(view->viewport()->pos());
    }
    return widget->rect();
}

// The part of `widget` that its ancestors leave in view, in `window`'s coordinates.
QRect visibleArea(QWidget* widget, QWidget* window)
{
    QRect area(widget->mapTo(window, QPoint()), widget->size());
    for (QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        area &= QRect(w->mapTo(window, QPoint()), w->size());
    return area;
}
} // namespace

FocusRing* FocusRing::install(QWidget* window)
{
    if (auto* ring = window->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly))
        return ring;
    return new FocusRing(window);
}

FocusRing::FocusRing(QWidget* window)
    : Themed<QWidget>(window)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FocusRing::followLater);
    // Shown at the first ring: showing a widget asks the display server where
    // the pointer is, a round trip the start-up need not wait for.
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        _keyboard = true;
        followLater();
        break;
    case QEvent::MouseButtonPress:
        _keyboard = false;
        followLater();
        break;
    case QEvent::Wheel:
    case QEvent::LayoutRequest:
        followLater();
        break;
    case QEvent::Resize:
        if (watched == parent())
            setGeometry(parentWidget()->rect());
        followLater();
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::followLater()
{
    if (_followQueued)
        return;
    _followQueued = true;
    QMetaObject::invokeMethod(this, &FocusRing::follow, Qt::QueuedConnection);
}

void FocusRing::follow()
{
    _followQueued = false;
    QWidget* window = parentWidget();
    QWidget* focus = QApplication::focusWidget();
    // Only a widget of this window, other than the window itself.
    if (!_keyboard || !focus || focus == window || !window->isAncestorOf(focus) || !focus->isVisible())
        focus = nullptr;
    QRect ring;
    if (focus) {
        const QRect frame(focus->mapTo(window, frameOf(focus).topLeft()), frameOf(focus).size());
        const int out = ringGap + ringWidth;
        // Cut where a scrolling ancestor hides the widget, so it never spills over the app bar.
        ring =
            frame.adjusted(-out, -out, out, out) & visibleArea(focus, window).adjusted(-out, -out, out, out);
        const QVariant radius = focus->property("focusRadius");
        _radius = radius.isValid() ? radius.toDouble() : defaultRadius;
    }
    if (ring != _ring) {
        _ring = ring;
        update();
    }
    if (!_ring.isEmpty() && isHidden())
        show();
    // Over whatever opened since (a sheet, a dialog), under a message bar.
    raise();
    if (SnackBar* bar = SnackBar::current(window))
        bar->raise();
}

void FocusRing::paintEvent(QPaintEvent*)
{
    if (_ring.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color(ColorRole::Primary), ringWidth));
    p.setBrush(Qt::NoBrush);
    const double half = ringWidth / 2.0;
    const QRectF line = QRectF(_ring).adjusted(half, half, -half, -half);
    p.drawPath(paint::roundedRect(line, _radius < 0 ? -1 : _radius + ringGap + ringWidth));
}

} // namespace ui
