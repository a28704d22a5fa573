#pragma once

#include "sign_in_page.h"

namespace ui {
class TextField;
} // namespace ui

// "/login": e-mail and password, or Google; then on to `returnTo`.
class LoginScreen : public SignInPage {
    Q_OBJECT
public:
    LoginScreen(Providers& providers, std::optional<QString> returnTo, QWidget* parent = nullptr);

private:
    void _submit();

    ui::TextField* _email;
    ui::TextField* _password;
};
