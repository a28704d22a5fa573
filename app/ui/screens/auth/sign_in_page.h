#pragma once

#include "data/models/app_state.h"
#include "ui/kit/async_action.h"
#include "ui/scaffold/page.h"

#include <QString>

#include <optional>

class AuthForm;

namespace ui {
class Button;
} // namespace ui

// What the sign-in and registration pages share: the form opened by the
// Google button, the page's own button run through one busy action, and the
// move to `returnTo` (or "/") once signed in, replacing the page stack.
class SignInPage : public ui::Page {
    Q_OBJECT
public:
    std::optional<QString> returnTo() const { return _returnTo; }
    AuthForm* form() const { return _form; }
    bool isBusy() const { return _submitting->isBusy(); }

protected:
    SignInPage(Providers& providers, std::optional<QString> returnTo, QWidget* parent = nullptr);

    // Frames the form in AuthLayout with its title and optional footer.
    void frame(const QString& title, ui::Button* submit, QWidget* footer = nullptr);
    // Clears the error, then awaits `signIn` with the button disabled; signed
    // in, goes on; failed, shows the error.
    void submit(ui::AsyncAction::Work<UserProfile> signIn);
    void goOn();

private:
    std::optional<QString> _returnTo;
    AuthForm* _form;
    ui::AsyncAction* _submitting;
};
