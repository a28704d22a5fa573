#pragma once

#include <functional>

class QWidget;

namespace ui {
class IconButton;
}

// The "more" button of a reading page's app bar: its menu holds one entry,
// "Signaler une erreur" (value "report"), which calls `report`.
ui::IconButton* reportMenuButton(QWidget* page, std::function<void()> report);
