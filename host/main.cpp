#include "font_preloader.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    FontPreloader fonts;
    QApplication application(argc, argv);
    fonts.fillDatabase();
    QApplication::setApplicationName(QStringLiteral("TALVORIN"));
    QApplication::setOrganizationName(QStringLiteral("TALVORIN"));
    // Closing the one window quits the program.
    QApplication::setQuitOnLastWindowClosed(true);

    MainWindow window;
    window.setUp();
    window.show();
    return application.exec();
}
