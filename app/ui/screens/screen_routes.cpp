#include "screen_routes.h"

#include "core/router/router.h"
#include "home/home_screen.h"

using namespace Qt::StringLiterals;

// One registerScreen call per screen, naming its route by the table's pattern;
// the builder reads the route's parameters from the match.
void registerScreens(Router& router) {
    router.registerScreen(u"/"_s, [](const RouteMatch&, Providers& p) -> QWidget* { return new HomeScreen(p); });
}
