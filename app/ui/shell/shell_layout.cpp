/*
 * Combines size and path into the shell's choice of chrome; showRail and showBottomBar are never
 * both true.
 */
#include "shell_layout.h"

#include "core/router/app_routes.h"

ShellLayout ShellLayout::decide(const QString& currentPath, QSize available, double textScaleFactor)
{
    ShellLayout layout;
    layout.fullFocus = AppRoutes::isFullFocus(currentPath);
    layout.wide = available.width() >= wideMinWidth && available.height() >= wideMinHeight;
    // At a scale of 1.5, 16 × 1.5 = 24, so the rail still extends; at 1.6 the result is 25.6 and
    // the rail stays narrow.
    layout.railExtended = available.width() >= extendedMinWidth && 16.0 * textScaleFactor <= 24.0;
    // The reference readers keep the rail; other full-focus pages show no navigation.
    layout.showRail =
        layout.wide && (!layout.fullFocus || currentPath.startsWith(QStringLiteral("/reference/")));
    layout.showBottomBar = !layout.fullFocus && !layout.showRail;
    return layout;
}
