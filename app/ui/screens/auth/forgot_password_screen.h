#pragma once

#include "ui/scaffold/page.h"

class AuthForm;

namespace ui {
class AsyncAction;
class Text;
class TextField;
} // namespace ui

// "/forgot-password": asks for a reset e-mail, then shows the same neutral
// text whatever the outcome, so the page never tells whether an account exists.
class ForgotPasswordScreen : public ui::Page {
    Q_OBJECT
public:
    explicit ForgotPasswordScreen(Providers& providers, QWidget* parent = nullptr);

    bool isSent() const;

    static inline const QString sentText =
        QStringLiteral("Si un compte existe avec cet email, un lien de réinitialisation a été envoyé.");

private:
    void _submit();
    void showSent();

    AuthForm* _form;
    ui::TextField* _email;
    ui::Text* _sent;
    ui::AsyncAction* _sending;
};
