#include "screen_routes.h"

#include "core/router/router.h"

// One registerScreen call per screen, naming its route by the table's pattern;
// the builder reads the route's parameters from the match.
void registerScreens(Router& router) {
    Q_UNUSED(router);
}
