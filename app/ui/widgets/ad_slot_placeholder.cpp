/*
 * Stores a slot name and fixes its own size at zero, so it takes no room in any layout.
 */
#include "ad_slot_placeholder.h"

namespace ui {

AdSlotPlaceholder::AdSlotPlaceholder(const QString& slot, QWidget* parent)
    : QWidget(parent)
    , _slot(slot)
{
    setObjectName(QStringLiteral("AdSlotPlaceholder"));
    setFixedSize(0, 0);
}

} // namespace ui
