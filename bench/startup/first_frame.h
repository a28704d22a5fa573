#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

// Ends the program at the first paint of a widget of the given class, so the
// wall time of the whole process is the time from launch to first frame.
class FirstFrameWatcher : public QObject {
public:
    explicit FirstFrameWatcher(const char* className)
        : _className(className)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->inherits(_className)) {
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return false;
    }

private:
    const char* _className;
};
