/*
 * Shows the login page. It fills the form that SignInPage opened with the Google row: e-mail, a
 * masked password, a right-aligned link to the forgot-password page and the sign-in button. frame
 * then sets it in the layout with a create-account footer. The click hands loginWithEmail to
 * submit, which guards against a second run and goes on to returnTo once signed in.
 */
#include "login_screen.h"

#include "auth_form.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "repositories/auth_repository.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/text_field.h"

LoginScreen::LoginScreen(Providers& providers, std::optional<QString> returnTo, QWidget* parent)
    : SignInPage(providers, std::move(returnTo), parent)
{
    setObjectName(QStringLiteral("loginScreen"));
    _email = form()->addField(QStringLiteral("Email"));
    _password = form()->addField(QStringLiteral("Mot de passe"), true);
    auto* forgot = new ui::Button(QStringLiteral("Mot de passe oublié ?"), ui::Button::Variant::Text);
    // The page is pushed rather than gone to, so the forgot-password back button can pop back
    // here.
    connect(forgot, &QAbstractButton::clicked, this, [this] { router().push(RoutePaths::forgotPassword()); });
    form()->add(forgot, Qt::AlignRight);
    auto* signIn = form()->addSubmit(QStringLiteral("Se connecter"));
    connect(signIn, &QAbstractButton::clicked, this, &LoginScreen::_submit);

    // Registering from here ends on "/": the page does not pass returnTo on.
    auto* create = new ui::Button(QStringLiteral("Créer un compte"), ui::Button::Variant::Text);
    connect(create, &QAbstractButton::clicked, this, [this] { router().push(RoutePaths::registration()); });
    // frame ties the sign-in button to the busy state, so it must come after addSubmit.
    frame(QStringLiteral("Connexion"), signIn, create);
}

void LoginScreen::_submit()
{
    // The texts are copied at the click; the repository is held by reference.
    submit([&auth = providers().authRepository(), email = _email->text(), password = _password->text()] {
        return auth.loginWithEmail(email, password);
    });
}
