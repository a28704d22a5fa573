// TALVORIN's start-up path (window set-up, App loaded from the program's
// folder, start-up sequence, root view) ending at the root view's first paint.

#include "first_frame.h"
#include "main_window.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FirstFrameWatcher watcher("KestralonApp");
    application.installEventFilter(&watcher);
    MainWindow window;
    window.setUp();
    window.show();
    return application.exec();
}
