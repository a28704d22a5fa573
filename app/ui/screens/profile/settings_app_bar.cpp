/*
 * Builds a reader app bar whose back action pops the router, or goes to the profile when nothing
 * lies below.
 */
#include "settings_app_bar.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "ui/screens/reference/reader_app_bar.h"

ReaderAppBar* settingsAppBar(const QString& title, Router& router, QWidget* page)
{
    auto* bar = new ReaderAppBar(title, {});
    // router is captured by reference, so it must outlive page; the connection ends with page.
    QObject::connect(bar, &ReaderAppBar::backRequested, page, [&router] {
        if (router.canPop())
            router.pop();
        else
            router.go(RoutePaths::profile());
    });
    return bar;
}
