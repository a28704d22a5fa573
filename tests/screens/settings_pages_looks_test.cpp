/*
 * Grabs a screenshot of the accessibility, help, privacy and notifications settings pages and of
 * the referral page, with no assertions. The referral page is taken once from a saved signed-in
 * state and once signed out. Six pages, two window sizes, two themes and two text scales give 48
 * grabs. Each grab gets a fresh test app with its own saved state, a fixed package version, the
 * chosen theme and text scale, then a push to the page's path before the picture is taken.
 */
#include "screen_fixture.h"
#include "support/fakes/fake_package_info.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

namespace {

// Every settings page and the referral page (signed in with friends on the
// way, and signed out) at both window sizes, light and dark, 100 % and 200 %
// text, grabbed for a look.
TEST(SettingsPagesLooks, GrabEveryPageInEveryForm)
{
    AppState signedIn;
    signedIn.profile = UserProfile{QStringLiteral("Awa Diallo"), QStringLiteral("awa@exemple.fr")};
    signedIn.referral = ReferralState{QStringLiteral("K7P2QX"), 1, 1, false};
    const struct {
        const char* name;
        const char* path;
        // nullopt starts the app from no saved state, which is the signed-out case for the
        // referral page.
        std::optional<AppState> saved;
    } pages[] = {
        {"accessibility", "/profile/accessibility", std::nullopt},
        {"help", "/profile/help", std::nullopt},
        {"privacy", "/profile/privacy", std::nullopt},
        {"notifications", "/profile/notifications", std::nullopt},
        {"referral_signed_in", "/referral", signedIn},
        {"referral_signed_out", "/referral", std::nullopt},
    };
    for (const auto& page : pages) {
        for (const QSize size : {QSize(1280, 820), QSize(820, 600)}) {
            for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
                for (const int percent : {100, 200}) {
                    // A new app for each grab, so theme, scale and navigation never carry over
                    // from the previous combination.
                    test::TestApp app(size, {}, page.saved);
                    // Fixed package info, so any version text is the same in every grab.
                    app.registry.packageInfo = std::make_shared<fakes::FakePackageInfo>("1.0.0", "1");
                    app.notifier().setThemeMode(mode);
                    app.notifier().setTextScalePercent(percent);
                    app.router().push(QString::fromLatin1(page.path));
                    test::TestApp::settle();
                    // The help page with its first question open.
                    if (auto* question =
                            test::findText<QAbstractButton>(app.page(), "Le contenu est-il officiel ?"))
                        test::click(question);
                    // Settles again, so the opened answer is laid out before the picture.
                    test::TestApp::settle();
                    // File names follow settings_name_WxH_mode_percent, for example
                    // settings_help_820x600_dark_200.
                    test::grabToPng(*app.root, QStringLiteral("settings_%1_%2x%3_%4_%5")
                                                   .arg(QLatin1String(page.name))
                                                   .arg(size.width())
                                                   .arg(size.height())
                                                   .arg(mode == ThemeMode::dark ? "dark" : "light")
                                                   .arg(percent));
                }
            }
        }
    }
}

} // namespace
