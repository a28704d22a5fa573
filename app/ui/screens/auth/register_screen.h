#pragma once

#include "sign_in_page.h"

namespace ui {
class TextField;
} // namespace ui

// "/register": a new account, with an optional referral code, or Google.
class RegisterScreen : public SignInPage {
    Q_OBJECT
public:
    RegisterScreen(Providers& providers, std::optional<QString> returnTo, QWidget* parent = nullptr);

    // The code to send: the field trimmed, none when nothing is left.
    static std::optional<QString> referralCode(const QString& typed);

private:
    void _submit();

    ui::TextField* _name;
    ui::TextField* _email;
    ui::TextField* _password;
    ui::TextField* _confirmation;
    ui::TextField* _code;
};
