#pragma once

#include <QWidget>

class Providers;

// The root view: it fills the main window, applies the user's display settings
// and hosts the routed pages.
class KestralonApp : public QWidget {
    Q_OBJECT
public:
    explicit KestralonApp(Providers& providers, QWidget* parent = nullptr);

private:
    Providers& _providers;
};
