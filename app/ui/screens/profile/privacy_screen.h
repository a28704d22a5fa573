#pragma once

#include "ui/scaffold/page.h"

#include <QUrl>

// The page at "/profile/privacy": a notice on advertising and data, and the
// links to the privacy and terms pages, opened in the browser.
class PrivacyScreen : public ui::Page {
    Q_OBJECT
public:
    explicit PrivacyScreen(Providers& providers, QWidget* parent = nullptr);

    // The configured web host followed by `path`.
    static QUrl webPage(const QString& path);
};
