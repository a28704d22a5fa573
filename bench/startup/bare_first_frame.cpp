// A bare Qt window of the same size and title, ending at its first frame: the
// yardstick TALVORIN's start-up is compared with.

#include "first_frame.h"

#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FirstFrameWatcher watcher("QMainWindow", false);
    application.installEventFilter(&watcher);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TALVORIN"));
    window.setCentralWidget(new QWidget);
    window.resize(1280, 820);
    window.show();
    return application.exec();
}
