#include "async_action.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace ui {

AsyncAction::AsyncAction(QWidget* view, WhileBusy whileBusy)
    : QObject(view)
    , _whileBusy(whileBusy)
{
}

void AsyncAction::setRunning(int running)
{
    const bool wasBusy = isBusy();
    _running = running;
    if (isBusy() == wasBusy)
        return;
    if (isBusy()) {
        // The control pressed is disabled meanwhile, which sends the focus on
        // to the next control: it comes back once the work is done.
        _focusBefore = QApplication::focusWidget();
        emit busyChanged(true);
        _focusMovedTo = QApplication::focusWidget();
        return;
    }
    emit busyChanged(false);
    giveFocusBack();
}

void AsyncAction::giveFocusBack()
{
    const QPointer<QWidget> before = std::exchange(_focusBefore, nullptr);
    const QPointer<QWidget> movedTo = std::exchange(_focusMovedTo, nullptr);
    // Not when the user moved on meanwhile, nor to a control gone or hidden.
    if (!before || before == movedTo || QApplication::focusWidget() != movedTo.data() ||
        !before->isEnabled() || !before->isVisible())
        return;
    before->setFocus(Qt::OtherFocusReason);
}

} // namespace ui
