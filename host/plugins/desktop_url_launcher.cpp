/*
 * Opens only http, https and mailto addresses, through an injectable opener that defaults to
 * QDesktopServices.
 */
#include "desktop_url_launcher.h"

#include <QDesktopServices>

namespace plugins {

DesktopUrlLauncher::DesktopUrlLauncher(Opener opener)
    : _open(opener ? std::move(opener)
                   : Opener([](const QUrl& url) { return QDesktopServices::openUrl(url); }))
{
}

bool DesktopUrlLauncher::isAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mailto address needs a recipient part, and a web address needs a host, so "http:foo" is
    // refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool DesktopUrlLauncher::openUrl(const QUrl& url)
{
    return isAllowed(url) && _open(url);
}

} // namespace plugins
