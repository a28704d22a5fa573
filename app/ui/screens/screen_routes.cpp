#include "screen_routes.h"

#include "certification/certificate_screen.h"
#include "certification/certification_eligibility_screen.h"
#include "certification/certification_exam_screen.h"
#include "core/router/router.h"
#include "home/home_screen.h"
#include "profile/progress_screen.h"
#include "reference/account_detail_screen.h"
#include "reference/accounts_screen.h"
#include "reference/reference_screen.h"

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
    router.registerScreen(u"/learn/certification"_s, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new CertificationEligibilityScreen(p);
    });
    router.registerScreen(u"/learn/certification/exam"_s, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new CertificationExamScreen(p);
    });
    router.registerScreen(u"/learn/certification/certificate/:id"_s,
                          [](const RouteMatch& m, Providers& p) -> QWidget* {
                              return new CertificateScreen(p, m.pathParameter(u"id"_s));
                          });
    router.registerScreen(
        u"/learn/certification/certificate-preview"_s,
        [](const RouteMatch&, Providers& p) -> QWidget* { return new CertificatePreviewScreen(p); });
    router.registerScreen(u"/profile/progress"_s,
                          [](const RouteMatch&, Providers& p) -> QWidget* { return new ProgressScreen(p); });
}
