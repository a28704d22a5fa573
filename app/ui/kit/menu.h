#pragma once

#include "themed.h"

#include <QMenu>

namespace ui {

// A pop-up menu in the theme's surface colours and label font.
class Menu : public Themed<QMenu> {
    Q_OBJECT
public:
    explicit Menu(QWidget* parent = nullptr);

    // An entry with an optional leading icon (Material Symbols name).
    QAction* addItem(const QString& text, const QString& iconName = {});

protected:
    void showEvent(QShowEvent*) override;
    void themeChanged() override;
};

} // namespace ui
