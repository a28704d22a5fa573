/*
 * Makes the app bar's "more" button; each click builds a fresh one-entry menu under it, and
 * choosing the entry calls `report`.
 */
#include "report_menu_button.h"

#include "ui/kit/icon_button.h"
#include "ui/kit/menu.h"

ui::IconButton* reportMenuButton(QWidget* page, std::function<void()> report)
{
    auto* more = new ui::IconButton(QStringLiteral("more_vert"), QStringLiteral("Plus d’options"));
    QObject::connect(more, &QAbstractButton::clicked, page, [page, more, report] {
        // The menu is rebuilt on every click and deleted when it closes, so repeated clicks leave
        // no menus behind.
        auto* menu = new ui::Menu(more);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* entry = menu->addItem(QStringLiteral("Signaler une erreur"));
        entry->setData(QStringLiteral("report"));
        QObject::connect(entry, &QAction::triggered, page, report);
        menu->popupBelow(more);
    });
    return more;
}
