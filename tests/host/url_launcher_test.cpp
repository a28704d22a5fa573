/*
 * Tests that DesktopUrlLauncher passes to its opening callback only http, https and mailto
 * addresses with something after the scheme, matching the scheme in any case.
 */
#include "plugins/desktop_url_launcher.h"

#include <gtest/gtest.h>

TEST(DesktopUrlLauncher, OpensOnlyWebAndMailAddresses)
{
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"mailto:support@example.org?subject=Aide", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        QList<QUrl> opened;
        // The callback records each address and reports success, so the result depends on the
        // launcher's filter alone.
        plugins::DesktopUrlLauncher launcher([&](const QUrl& url) {
            opened.append(url);
            return true;
        });
        EXPECT_EQ(launcher.openUrl(QUrl(QString::fromUtf8(c.url))), c.opened) << c.url;
        // A refused address must never reach the callback.
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0) << c.url;
    }
}
