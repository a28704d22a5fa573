#include "async_action.h"

#include <QWidget>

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
    if (isBusy() != wasBusy)
        emit busyChanged(isBusy());
}

} // namespace ui
