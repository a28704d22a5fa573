/*
 * Shows a fixed page for an expired reset link: a form holding only the message and a button to
 * ask for a new link. It has no fields, no Google row, and it follows no state.
 */
#include "reset_password_screen.h"

#include "auth_form.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "ui/kit/button.h"
#include "ui/kit/text.h"
#include "ui/widgets/auth_layout.h"

ResetPasswordScreen::ResetPasswordScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
{
    setObjectName(QStringLiteral("resetPasswordScreen"));
    auto* form = new AuthForm;
    auto* message = new ui::Text(QStringLiteral("Ce lien de réinitialisation est invalide ou a expiré."),
                                 TextStyle::BodyMedium);
    message->setWordWrap(true);
    form->add(message);
    auto* again = form->addSubmit(QStringLiteral("Redemander un lien"));
    // go, not push, so the forgot-password page replaces this one rather than stacking on it.
    connect(again, &QAbstractButton::clicked, this, [this] { router().go(RoutePaths::forgotPassword()); });
    setContent(new ui::AuthLayout(QStringLiteral("school"), QStringLiteral("Lien invalide"), form));
}
