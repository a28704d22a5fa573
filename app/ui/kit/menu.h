#pragma once

#include "themed.h"

#include <QMenu>

namespace ui {

// A pop-up menu in the theme's surface colours and label font, with rounded
// corners and a border.
class Menu : public Themed<QMenu> {
    Q_OBJECT
public:
    explicit Menu(QWidget* parent = nullptr);

    // An entry with an optional leading icon (Material Symbols name).
    QAction* addItem(const QString& text, const QString& iconName = {});
    // Opens under `anchor`, kept inside the anchor's window (a menu of an
    // action at the right end of a bar opens leftwards).
    void popupBelow(QWidget* anchor);

protected:
    void showEvent(QShowEvent*) override;
    void themeChanged() override;
};

// Gives any menu, the ones Qt makes itself included (the context menus of
// text fields), the look of Menu from the theme found at it.
void styleMenu(QMenu* menu);

// Styles every menu of the application as it is made; installed once, with
// the first theme.
void styleStockMenus();

} // namespace ui
