#include "screen_routes.h"

#include "home/home_screen.h"
#include "reference/account_detail_screen.h"
#include "reference/accounts_screen.h"
#include "reference/reference_screen.h"
#include "reference/statement_view_screen.h"
#include "reference/text_reader_screen.h"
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
    screens.registerScreen(u"/reference/etats/:id"_s, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new StatementViewScreen(p, m.pathParameter(u"id"_s));
    });
    screens.registerScreen(u"/reference/textes/:id"_s, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new TextReaderScreen(p, m.pathParameter(u"id"_s));
    });
}
