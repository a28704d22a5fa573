#pragma once

#include "cloud/oauth_server.h"
#include "screen_fixture.h"
#include "services/services_support.h"
#include "ui/kit/text_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace test {

// The whole application as the user sees it, against the local emulators:
// one device's cloud clients and the Google sign-in through a local
// authorisation server and a browser that follows its redirects.
struct CloudApp : Device {
    OAuthServer oauth;
    FakeBrowser browser;
    std::unique_ptr<KestralonApp> root;

    explicit CloudApp(QSize size = {1280, 820}, plugins::CloudPluginSettings settings = {})
        : Device(nullptr, nullptr, std::move(settings))
    {
        registry.googleSignIn = std::make_shared<plugins::DesktopGoogleSignIn>(
            browser.opener(), oauth.settings(),
            plugins::GoogleSignInOptions{.userTimeout = std::chrono::milliseconds(2000)});
        root = std::make_unique<KestralonApp>(*providers);
        root->resize(size);
        root->show();
    }
    ~CloudApp() { root.reset(); }

    Router& router() { return providers->router(); }
    QWidget* page() { return root->pages()->currentPage(); }

    // The location once every step of the last action has been taken.
    bool reaches(const QString& location)
    {
        return waitUntil([&] { return router().currentLocation() == location; }, kCloudWait);
    }
};

// Types into the field whose label is `label`, with real key events.
inline void typeInto(QWidget* page, const QString& label, const QString& text)
{
    for (auto* field : page->findChildren<ui::TextField*>()) {
        if (field->label() == label && field->isVisibleTo(page)) {
            field->editor()->setFocus();
            QTest::keyClicks(field->editor(), text);
            return;
        }
    }
    ADD_FAILURE() << "no field " << label.toStdString();
}

// Clicks the visible button showing `text`.
inline void press(QWidget* page, const QString& text)
{
    QAbstractButton* button = findText<QAbstractButton>(page, text);
    ASSERT_NE(button, nullptr) << text.toStdString();
    click(button);
}

} // namespace test
