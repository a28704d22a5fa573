#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Ends the program once the first frame showing a widget of the given class is
// on screen, without the teardown (common to every Qt program, it would only
// pull the programs' times together). Started by launch_timed, it prints the
// milliseconds from the launch to that frame on the monotonic clock. With
// `waitForCorpus`, only a frame drawn once the corpus is loaded counts.
class FirstFrameWatcher : public QObject {
    Q_OBJECT
public:
    FirstFrameWatcher(const char* className, bool waitForCorpus)
        : _className(className)
        , _waitForCorpus(waitForCorpus)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->inherits(_className))
            return false;
        _widget = static_cast<QWidget*>(watched);
        if (!_waitForCorpus || corpusLoaded())
            // Queued: the rest of this frame is painted and flushed first.
            QMetaObject::invokeMethod(this, &FirstFrameWatcher::end, Qt::QueuedConnection);
        return false;
    }

private slots:
    void corpusChanged()
    {
        if (_widget && corpusLoaded())
            _widget->update();
    }

private:
    // The corpus holder lives under the window, behind App's hidden symbols:
    // it is found by class name and read through its "loaded" property.
    bool corpusLoaded()
    {
        if (!_holder) {
            const QList<QObject*> objects = _widget->window()->findChildren<QObject*>();
            for (QObject* object : objects)
                if (object->inherits("ContentGraphHolder")) {
                    _holder = object;
                    connect(object, SIGNAL(changed()), this, SLOT(corpusChanged()));
                    break;
                }
        }
        return _holder && _holder->property("loaded").toBool();
    }

    // A round trip to the X server, so the frame's requests have been carried
    // out there. Not QGuiApplication::sync(): it would first run every event
    // queued behind the frame (the next frame, animations) and count them.
    static void end()
    {
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t* connection = x11->connection();
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        }
        if (const char* launch = std::getenv("STARTUP_LAUNCH_NS")) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long long elapsed = now.tv_sec * 1'000'000'000LL + now.tv_nsec - std::atoll(launch);
            std::printf("%.3f\n", elapsed / 1e6);
        }
        std::fflush(stdout);
        std::_Exit(0);
    }

    const char* _className;
    bool _waitForCorpus;
    QPointer<QWidget> _widget;
    QPointer<QObject> _holder;
};
