#include "screen_routes.h"

#include "core/router/route_table.h"
#include "home/home_screen.h"
#include "learn/session_question_screen.h"
#include "reference/account_detail_screen.h"
#include "reference/accounts_screen.h"
#include "reference/reference_screen.h"
#include "ui/shell/screen_table.h"

using namespace Qt::StringLiterals;

// One registerScreen call per screen, naming its route by the table's pattern;
// the builder reads the route's parameters from the match.
void registerScreens(ScreenTable& screens)
{
    screens.registerScreen(u"/"_s,
                           [](const RouteMatch&, Providers& p) -> QWidget* { return new HomeScreen(p); });
    screens.registerScreen(u"/reference"_s, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new ReferenceScreen(p, m.queryParameter(u"tab"_s));
    });
    screens.registerScreen(u"/reference/accounts"_s, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new AccountsScreen(p, m.queryParameter(u"view"_s));
    });
    screens.registerScreen(u"/reference/comptes/:id"_s, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new AccountDetailScreen(p, m.pathParameter(u"id"_s));
    });
    screens.registerScreen(u"/learn/session/:sessionId/question/:n"_s,
                           [](const RouteMatch& m, Providers& p) -> QWidget* {
                               // A number the router cannot read is no position in any session.
                               const int n = parseQuestionIndex(m.pathParameter(u"n"_s)).value_or(-1);
                               return new SessionQuestionScreen(p, m.pathParameter(u"sessionId"_s), n);
                           });
}
