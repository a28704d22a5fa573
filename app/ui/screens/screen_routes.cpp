/*
 * Fills the screen table with one builder per route pattern, each a lambda that gets the router's
 * match and the shared Providers and returns a new page widget. Builders that need nothing from
 * the route ignore the match and pass only the Providers. The rest read a single value: a path
 * parameter for the segment that names an item (an id, a sessionId or the question number n), or a
 * query parameter for an optional choice (mode, tab, view, returnTo). The values are handed to the
 * screen's constructor as read, with the question number as the only one converted first.
 */
#include "screen_routes.h"

#include "auth/forgot_password_screen.h"
#include "auth/login_screen.h"
#include "auth/register_screen.h"
#include "auth/reset_password_screen.h"
#include "certification/certificate_screen.h"
#include "certification/certification_eligibility_screen.h"
#include "certification/certification_exam_screen.h"
#include "core/router/route_patterns.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "home/home_screen.h"
#include "learn/guided_reading_detail_screen.h"
#include "learn/guided_reading_list_screen.h"
#include "learn/learn_screen.h"
#include "learn/session_new_screen.h"
#include "learn/session_question_screen.h"
#include "learn/session_results_screen.h"
#include "library/library_screen.h"
#include "profile/accessibility_screen.h"
#include "profile/account_security_screen.h"
#include "profile/help_screen.h"
#include "profile/notifications_screen.h"
#include "profile/privacy_screen.h"
#include "profile/profile_screen.h"
#include "profile/progress_screen.h"
#include "reference/account_detail_screen.h"
#include "reference/accounts_screen.h"
#include "reference/reference_screen.h"
#include "reference/statement_view_screen.h"
#include "reference/text_reader_screen.h"
#include "referral/referral_screen.h"
#include "search/search_screen.h"
#include "ui/shell/screen_table.h"

using namespace Qt::StringLiterals;

// One registerScreen call per screen, naming its route by the table's pattern;
// the builder reads the route's parameters from the match.
void registerScreens(ScreenTable& screens)
{
    // Needs nothing from the route, so the match goes unnamed and the page is built from the
    // Providers alone.
    screens.registerScreen(RoutePatterns::home,
                           [](const RouteMatch&, Providers& p) -> QWidget* { return new HomeScreen(p); });
    screens.registerScreen(RoutePatterns::learn,
                           [](const RouteMatch&, Providers& p) -> QWidget* { return new LearnScreen(p); });
    // The session's mode comes from the query string, not the path, so "/learn/new" and its
    // "?mode=" variants all match this one pattern.
    screens.registerScreen(RoutePatterns::newSession, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new SessionNewScreen(p, m.queryParameter(u"mode"_s));
    });
    // The results page is keyed by the session's id taken from the path.
    screens.registerScreen(RoutePatterns::sessionResults, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new SessionResultsScreen(p, m.pathParameter(u"sessionId"_s));
    });
    // The reference page and the library page below both read a parameter named "tab", but each
    // screen reads its own value from its own route.
    screens.registerScreen(RoutePatterns::reference, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new ReferenceScreen(p, m.queryParameter(u"tab"_s));
    });
    screens.registerScreen(RoutePatterns::accounts, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new AccountsScreen(p, m.queryParameter(u"view"_s));
    });
    // The list of accounts takes an optional view from the query, while a single account is named
    // by the id in its path.
    screens.registerScreen(RoutePatterns::account, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new AccountDetailScreen(p, m.pathParameter(u"id"_s));
    });
    screens.registerScreen(RoutePatterns::profile,
                           [](const RouteMatch&, Providers& p) -> QWidget* { return new ProfileScreen(p); });
    screens.registerScreen(RoutePatterns::accountSecurity, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new AccountSecurityScreen(p);
    });
    // The login and registration pages both get the returnTo query value, so each can pass along
    // where the user was headed.
    screens.registerScreen(RoutePatterns::login, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new LoginScreen(p, m.queryParameter(u"returnTo"_s));
    });
    screens.registerScreen(RoutePatterns::registration, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new RegisterScreen(p, m.queryParameter(u"returnTo"_s));
    });
    // The forgot and reset password pages take nothing from the route.
    screens.registerScreen(RoutePatterns::forgotPassword, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new ForgotPasswordScreen(p);
    });
    screens.registerScreen(RoutePatterns::resetPassword, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new ResetPasswordScreen(p);
    });
    screens.registerScreen(RoutePatterns::accessibility, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new AccessibilityScreen(p);
    });
    screens.registerScreen(RoutePatterns::help,
                           [](const RouteMatch&, Providers& p) -> QWidget* { return new HelpScreen(p); });
    screens.registerScreen(RoutePatterns::privacy,
                           [](const RouteMatch&, Providers& p) -> QWidget* { return new PrivacyScreen(p); });
    screens.registerScreen(RoutePatterns::notifications, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new NotificationsScreen(p);
    });
    // Built without parameters; the referral page decides from the app state whether to show the
    // signed-in or the signed-out view.
    screens.registerScreen(RoutePatterns::referral,
                           [](const RouteMatch&, Providers& p) -> QWidget* { return new ReferralScreen(p); });
    screens.registerScreen(RoutePatterns::certification, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new CertificationEligibilityScreen(p);
    });
    screens.registerScreen(RoutePatterns::certificationExam, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new CertificationExamScreen(p);
    });
    // A certificate is named by the id in its path; the preview below has no id and takes nothing
    // from the route.
    screens.registerScreen(RoutePatterns::certificate, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new CertificateScreen(p, m.pathParameter(u"id"_s));
    });
    screens.registerScreen(
        RoutePatterns::certificatePreview,
        [](const RouteMatch&, Providers& p) -> QWidget* { return new CertificatePreviewScreen(p); });
    screens.registerScreen(RoutePatterns::progress,
                           [](const RouteMatch&, Providers& p) -> QWidget* { return new ProgressScreen(p); });
    screens.registerScreen(RoutePatterns::sessionQuestion, [](const RouteMatch& m, Providers& p) -> QWidget* {
        // A number the router cannot read is no position in any session.
        const int n = parseQuestionIndex(m.pathParameter(u"n"_s)).value_or(-1);
        // The same session id is read from the path as for the results page, so a question and its
        // session's results share one key. For a segment such as "abc", parseQuestionIndex gives
        // no value and the screen gets -1.
        return new SessionQuestionScreen(p, m.pathParameter(u"sessionId"_s), n);
    });
    screens.registerScreen(RoutePatterns::search,
                           [](const RouteMatch&, Providers& p) -> QWidget* { return new SearchScreen(p); });
    // The library's tab comes from the query, like the reference page's.
    screens.registerScreen(RoutePatterns::library, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new LibraryScreen(p, m.queryParameter(u"tab"_s));
    });
    // The statement, text and guided reading pages are each keyed by the id in their path.
    screens.registerScreen(RoutePatterns::statement, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new StatementViewScreen(p, m.pathParameter(u"id"_s));
    });
    screens.registerScreen(RoutePatterns::text, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new TextReaderScreen(p, m.pathParameter(u"id"_s));
    });
    screens.registerScreen(RoutePatterns::guidedReadings, [](const RouteMatch&, Providers& p) -> QWidget* {
        return new GuidedReadingListScreen(p);
    });
    screens.registerScreen(RoutePatterns::guidedReading, [](const RouteMatch& m, Providers& p) -> QWidget* {
        return new GuidedReadingDetailScreen(p, m.pathParameter(u"id"_s));
    });
}
