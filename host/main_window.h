#pragma once

#include <QMainWindow>

class AppHost;
class AppPreloader;

// The one window of the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize minimumFrameSize{820, 600};
    static constexpr QSize initialContentSize{1280, 820};

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's set-up, run once before it is first shown; App's reading
    // of the saved state goes on from `preloader`'s when there is one.
    void setUp(AppPreloader* preloader = nullptr);
    // Shows the window over the others and gives it the focus (another start
    // of the program asked for it).
    void bringToFront();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppHost* _host = nullptr;
};
