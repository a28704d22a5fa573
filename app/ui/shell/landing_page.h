#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>

class Providers;

// The product's landing page ("/" on its own host), a build-time setting.
QUrl landingPageUrl();

// Hands a web address to the platform's opener without waiting; an invalid
// address or a missing opener does nothing.
void openInBrowser(Providers& providers, const QUrl& url);

// Asks the browser to open the landing page. Nothing is reported when it
// cannot be opened.
QCoro::Task<> openLandingPage(Providers& providers);
