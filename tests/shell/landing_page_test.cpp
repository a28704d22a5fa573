/*
 * Checks that openLandingPage hands the launcher in the registry exactly one URL, with the
 * configured landing host and the root path "/". It also checks that it completes without throwing
 * when the registry has no launcher.
 */
#include "build_settings.h"
#include "state/providers.h"
#include "support/task_runner.h"
#include "ui/shell/landing_page.h"

#include <gtest/gtest.h>

namespace {

class RecordingLauncher : public platform::UrlLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return false; // not looked at
    }
    QList<QUrl> opened;
};

TEST(LandingPage, OpensTheConfiguredRootPageInTheBrowser)
{
    platform::PluginRegistry registry;
    auto launcher = std::make_shared<RecordingLauncher>();
    registry.urlLauncher = launcher;
    // The app state store is left null, and openLandingPage runs without one.
    Providers providers{registry, nullptr};
    // runTask drives the returned task to completion before the recorded URLs are read.
    test::runTask(openLandingPage(providers));
    ASSERT_EQ(launcher->opened.size(), 1);
    const QUrl url = launcher->opened.front();
    EXPECT_EQ(url.host(), QUrl(QString::fromUtf8(build_settings::landingUrl)).host());
    EXPECT_EQ(url.path(), QStringLiteral("/"));

    // Without a launcher there is nothing to ask and nothing to report.
    platform::PluginRegistry bare;
    Providers withoutLauncher{bare, nullptr};
    EXPECT_NO_THROW(test::runTask(openLandingPage(withoutLauncher)));
}

} // namespace
