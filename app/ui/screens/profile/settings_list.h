#pragma once

#include "ui/kit/scroll_area.h"

class QVBoxLayout;

// The body of the profile's pages: a scrolling list with 16 of space around
// it; the page fills `column` from the top, gaps given explicitly.
struct SettingsList {
    SettingsList();

    ui::ScrollArea* scroll;
    QVBoxLayout* column;
};
