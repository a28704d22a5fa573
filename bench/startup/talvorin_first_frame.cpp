// TALVORIN's start-up path (window set-up, App loaded from the program's
// folder, start-up sequence, saved state, root view) ending at the first frame
// of the home screen drawn with the corpus loaded.

#include "app_preloader.h"
#include "first_frame.h"
#include "font_preloader.h"
#include "main_window.h"

int main(int argc, char* argv[])
{
    FontPreloader fonts;
    // The program's names, so that the saved state is read from its folder.
    QApplication::setApplicationName(QStringLiteral("TALVORIN"));
    QApplication::setOrganizationName(QStringLiteral("TALVORIN"));
    AppPreloader preloader;
    QApplication application(argc, argv);
    fonts.fillDatabase();
    FirstFrameWatcher watcher("HomeScreen", true);
    application.installEventFilter(&watcher);
    MainWindow window;
    window.setUp(&preloader);
    window.show();
    return application.exec();
}
