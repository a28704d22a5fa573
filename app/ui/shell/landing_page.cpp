#include "landing_page.h"

#include "build_settings.h"
#include "state/providers.h"

// An invalid build setting is returned as is; openInBrowser then ignores it.
QUrl landingPageUrl()
{
    QUrl url(QString::fromUtf8(build_settings::landingUrl), QUrl::StrictMode);
    if (url.isValid() && url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return url;
}

void openInBrowser(Providers& providers, const QUrl& url)
{
    // Does nothing for an invalid or empty address, or when the platform has no URL launcher.
    if (url.isValid() && !url.isEmpty() && providers.platform().urlLauncher)
        providers.platform().urlLauncher->openUrl(url);
}

QCoro::Task<> openLandingPage(Providers& providers)
{
    openInBrowser(providers, landingPageUrl());
    co_return;
}
