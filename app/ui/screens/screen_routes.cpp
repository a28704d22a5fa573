#include "screen_routes.h"

#include "core/router/router.h"
#include "home/home_screen.h"
#include "profile/accessibility_screen.h"
#include "profile/help_screen.h"
#include "profile/notifications_screen.h"
#include "profile/privacy_screen.h"
#include "reference/account_detail_screen.h"
#include "reference/accounts_screen.h"
#include "reference/reference_screen.h"
#include "referral/referral_screen.h"

using namespace Qt::StringLiterals;

// One registerScreen call per screen, naming its route by the table's pattern;
// the builder reads the route's parameters from the match.
void registerScreens(Router& router)
{
    router.registerScreen(u"/"_s,
                          [](const RouteMatch&, Providers& p) -> QWidget* { return new HomeScreen(p); });
    router.registerScreen(u"/reference"_s, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new ReferenceScreen(p, m.queryParameter(u"tab"_s));
    });
    router.registerScreen(u"/reference/accounts"_s, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new AccountsScreen(p, m.queryParameter(u"view"_s));
    });
    router.registerScreen(u"/reference/comptes/:id"_s, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new AccountDetailScreen(p, m.pathParameter(u"id"_s));
    });
    router.registerScreen(u"/profile/accessibility"_s, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new AccessibilityScreen(p);
    });
    router.registerScreen(u"/profile/help"_s,
                          [](const RouteMatch&, Providers& p) -> QWidget* { return new HelpScreen(p); });
    router.registerScreen(u"/profile/privacy"_s,
                          [](const RouteMatch&, Providers& p) -> QWidget* { return new PrivacyScreen(p); });
    router.registerScreen(u"/profile/notifications"_s, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new NotificationsScreen(p);
    });
    router.registerScreen(u"/referral"_s,
                          [](const RouteMatch&, Providers& p) -> QWidget* { return new ReferralScreen(p); });
}
