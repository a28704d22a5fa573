/*
 * Takes a screenshot of each sign-in and account page under every combination of window size,
 * theme and text scale: eight pages times eight settings. One TestApp is built per setting and
 * reused for all the pages. Before each page the profile is set or cleared, the route is opened,
 * and a short wait lets the page lay out. Pages built on the auth frame also check that their
 * title is tall enough for all its wrapped lines.
 */
#include "screen_fixture.h"
#include "support/screenshot.h"
#include "ui/kit/text.h"
#include "ui/widgets/auth_layout.h"

#include <gtest/gtest.h>

namespace {

// Every sign-in and account page, signed out and (where they differ) signed
// in, at both window sizes, in both themes and at 100 and 200 % text.
TEST(AccountPages, Screenshots)
{
    // signedIn chooses whether a profile is set before the route opens, so the profile and account
    // routes each appear twice.
    const struct {
        QString location;
        bool signedIn;
        const char* name;
    } pages[] = {
        {"/login", false, "login"},
        {"/register", false, "register"},
        {"/forgot-password", false, "forgot_password"},
        {"/reset-password", false, "reset_password"},
        {"/profile", false, "profile_signed_out"},
        {"/profile", true, "profile_signed_in"},
        {"/profile/account", false, "account_signed_out"},
        {"/profile/account", true, "account_signed_in"},
    };
    const struct {
        QSize size;
        ThemeMode mode;
        int percent;
    } shots[] = {
        {{1280, 820}, ThemeMode::light, 100}, {{1280, 820}, ThemeMode::dark, 100},
        {{1280, 820}, ThemeMode::light, 200}, {{1280, 820}, ThemeMode::dark, 200},
        {{820, 600}, ThemeMode::light, 100},  {{820, 600}, ThemeMode::dark, 100},
        {{820, 600}, ThemeMode::light, 200},  {{820, 600}, ThemeMode::dark, 200},
    };
    for (const auto& shot : shots) {
        test::TestApp app(shot.size);
        app.notifier().setThemeMode(shot.mode);
        app.notifier().setTextScalePercent(shot.percent);
        for (const auto& page : pages) {
            // The profile is set or cleared before every page. The app is shared across pages, so
            // otherwise a signed-in page would leave its profile for the next signed-out one.
            app.notifier().setProfile(page.signedIn
                                          ? std::optional(UserProfile{QStringLiteral("camille Durand"),
                                                                      QStringLiteral("camille@exemple.fr")})
                                          : std::nullopt);
            app.router().go(page.location);
            // A 20 ms wait lets the page lay out before it is measured and grabbed.
            QTest::qWait(20);
            // A wrapped title keeps every line.
            if (auto* frame = app.page()->findChild<ui::AuthLayout*>()) {
                const ui::Text* title = frame->titleText();
                // If the height is below what heightForWidth asks for at the title's own width, a
                // wrapped line would be cut off.
                EXPECT_GE(title->height(), title->heightForWidth(title->width())) << page.name;
            }
            // The file name is page name, width, theme and percent, for example
            // login_820_dark_200.
            test::grabToPng(*app.root,
                            QStringLiteral("%1_%2_%3_%4")
                                .arg(QString::fromLatin1(page.name))
                                .arg(shot.size.width())
                                .arg(QLatin1String(shot.mode == ThemeMode::dark ? "dark" : "light"))
                                .arg(shot.percent));
        }
    }
}

} // namespace
