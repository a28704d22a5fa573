#include "scroll_area.h"

#include "scroll_bar.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>

namespace ui {

namespace {
// Room kept above and below a control brought into view, for its focus ring.
constexpr int focusMargin = 8;
} // namespace

ScrollArea::ScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // No stop of its own: Tab goes to the controls inside, which it scrolls into view.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useThemedScrollBars(this);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    if (content)
        setContent(content);
    _focusFollower = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { followFocus(now); });
}

// Deleting the children moves the focus: no following from then on.
ScrollArea::~ScrollArea()
{
    disconnect(_focusFollower);
}

void ScrollArea::setContent(QWidget* content)
{
    setWidget(content);
    // setWidget() makes it paint a background; the page's should show.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
}

void ScrollArea::followFocus(QWidget* focus)
{
    _focus = widget() && focus && widget()->isAncestorOf(focus) ? focus : nullptr;
    if (_focus)
        showFocusLater();
}

bool ScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The content laid out anew (a block added, a new width): the focused
    // control may have moved out of view.
    if (watched == widget() && event->type() == QEvent::Resize && _focus)
        showFocusLater();
    return QScrollArea::eventFilter(watched, event);
}

void ScrollArea::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    if (event->key() == Qt::Key_Space && modifiers == Qt::NoModifier)
        action = QAbstractSlider::SliderPageStepAdd;
    else if (event->key() == Qt::Key_Space && modifiers == Qt::ShiftModifier)
        action = QAbstractSlider::SliderPageStepSub;
    else if (event->key() == Qt::Key_Home && modifiers == Qt::NoModifier)
        action = QAbstractSlider::SliderToMinimum;
    else if (event->key() == Qt::Key_End && modifiers == Qt::NoModifier)
        action = QAbstractSlider::SliderToMaximum;
    if (action == QAbstractSlider::SliderNoAction) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    verticalScrollBar()->triggerAction(action);
    event->accept();
}

// Once the layouts asked for meanwhile have run.
void ScrollArea::showFocusLater()
{
    if (_showQueued)
        return;
    _showQueued = true;
    QMetaObject::invokeMethod(this, &ScrollArea::showFocus, Qt::QueuedConnection);
}

void ScrollArea::showFocus()
{
    _showQueued = false;
    if (!_focus || !_focus->hasFocus() || !_focus->isVisible() || !widget())
        return;
    // The whole control, when the focus stands on a part of it (a field's editor).
    QWidget* control = _focus;
    while (control->parentWidget() && control->parentWidget() != widget() &&
           control->parentWidget()->focusProxy() == control)
        control = control->parentWidget();
    QScrollBar* bar = verticalScrollBar();
    const int top = control->mapTo(widget(), QPoint()).y();
    const int bottom = top + control->height();
    const int shownTop = bar->value();
    const int shownBottom = shownTop + viewport()->height();
    // A control taller than the view (a passage) only needs to be in sight.
    if (bottom - top + 2 * focusMargin > viewport()->height()) {
        if (bottom <= shownTop || top >= shownBottom)
            bar->setValue(top - focusMargin);
    } else if (top - focusMargin < shownTop) {
        bar->setValue(top - focusMargin);
    } else if (bottom + focusMargin > shownBottom) {
        bar->setValue(bottom + focusMargin - viewport()->height());
    }
}

} // namespace ui
