/*
 * Builds the shared scrolling body: a widget with a zero-spacing column, wrapped in a scroll area,
 * both exposed for the page to fill.
 */
#include "settings_list.h"

#include "core/theme/spacing.h"
#include "ui/kit/scroll_area.h"

#include <QVBoxLayout>

SettingsList::SettingsList()
{
    auto* content = new QWidget;
    column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    column->setSpacing(0);
    scroll = new ui::ScrollArea(content);
}
