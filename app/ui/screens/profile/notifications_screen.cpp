/*
 * Builds the notifications page: a wrapped intro line, then two switch rows, filling a
 * SettingsList column that becomes the page content under a plain app bar.
 */
#include "notifications_screen.h"

#include "core/router/route_paths.h"
#include "core/theme/spacing.h"
#include "settings_list.h"
#include "ui/kit/switch_row.h"
#include "ui/kit/text.h"
#include "ui/shell/plain_app_bar.h"

#include <QVBoxLayout>

NotificationsScreen::NotificationsScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
{
    setObjectName(QStringLiteral("notificationsScreen"));
    const SettingsList body;
    QVBoxLayout* list = body.column;

    auto* intro = new ui::Text(QStringLiteral("Tout est désactivé par défaut. Aucune publicité push."),
                               TextStyle::BodyMedium);
    intro->setWordWrap(true);
    list->addWidget(intro);
    // This gap is the only space between the intro and the rows, because SettingsList sets the
    // column's own spacing to zero.
    list->addSpacing(Spacing::xs);
    // Each row holds its own value: off at every opening, dropped with the page.
    list->addWidget(new ui::SwitchRow(QStringLiteral("Rappel d'exercice")));
    list->addWidget(new ui::SwitchRow(QStringLiteral("Mises à jour importantes")));
    // The stretch keeps the rows at the top when the page is taller than the list.
    list->addStretch();

    setAppBar(new PlainAppBar(QStringLiteral("Notifications"), router(), RoutePaths::profile()));
    setContent(body.scroll);
}
