#pragma once

#include <QString>
#include <QStringList>

// Paths on which the shell hides its main navigation so the page has the
// whole window (practice sessions, the exam, the readers).
struct AppRoutes {
    // Plain text prefixes, tested in this order. "/learn/session" has no
    // closing slash on purpose: it covers the session set-up page too.
    static const QStringList fullFocusPrefixes;

    static bool isFullFocus(const QString& path);
};
