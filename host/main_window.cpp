#include "main_window.h"

#include "app_host.h"
#include "app_preloader.h"
#include "plugin_registrant.h"
#include "plugins/file_preference_store.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
}

// The application's content (its pages, then the providers they use) goes
// before the host and its plug-in registry: Qt would delete the window's
// children in the order they were made, the host first.
MainWindow::~MainWindow()
{
    delete takeCentralWidget();
}

void MainWindow::setUp(AppPreloader* preloader)
{
    // The host queues App's start: App runs once the event loop turns and
    // fills the window. Once the plug-ins below are registered, the host loads
    // App, which starts reading the saved state while the window is shown.
    _host = new AppHost(this);

    // Qt's minimum size is the client area's; showEvent narrows it to the
    // frame's minimum once the window manager has reported its decoration.
    setMinimumSize(minimumFrameSize);
    resize(initialContentSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, initialContentSize,
                                        screen->availableGeometry()));
    setWindowTitle(QStringLiteral("TALVORIN"));

    registerGeneratedPlugins(_host->registry());
    if (preloader) {
        _host->registry().preferences = preloader->preferences();
        preloader->waitForLoad();
    }
    _host->prepare();
}

void MainWindow::bringToFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    const QSize decoration = frameGeometry().size() - geometry().size();
    setMinimumSize(minimumFrameSize - decoration.expandedTo(QSize(0, 0)));
}
