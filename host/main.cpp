#include "app_preloader.h"
#include "font_preloader.h"
#include "main_window.h"
#include "single_instance.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    FontPreloader fonts;
    // The names first: they name the data folder the preloader reads from.
    QApplication::setApplicationName(QStringLiteral("TALVORIN"));
    QApplication::setOrganizationName(QStringLiteral("TALVORIN"));
    AppPreloader preloader;
    QApplication application(argc, argv);
    // Closing the one window quits the program.
    QApplication::setQuitOnLastWindowClosed(true);

    // One instance per data folder: a second start shows the first one's
    // window and ends before anything of the user's is written (what the
    // preloader read is dropped).
    SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    switch (instance.claim()) {
    case SingleInstance::Claim::first:
        break;
    case SingleInstance::Claim::handedOver:
        return 0;
    case SingleInstance::Claim::alreadyOpen:
        QMessageBox::information(nullptr, QStringLiteral("TALVORIN"),
                                 QStringLiteral("TALVORIN est déjà ouvert."));
        return 0;
    }

    // Only once this instance stays: the filling must not outlive the application.
    fonts.fillDatabase();
    MainWindow window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, &MainWindow::bringToFront);
    window.setUp(&preloader);
    window.show();
    return application.exec();
}
