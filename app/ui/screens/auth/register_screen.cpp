/*
 * Shows the registration page: name, e-mail, two masked password fields and an optional referral
 * code, below the Google row that SignInPage opened. On a click, the two passwords are checked
 * locally first. Only then does registerAccount go through submit, which shows its failure in the
 * form's error line or goes on to returnTo.
 */
#include "register_screen.h"

#include "auth_form.h"
#include "core/content/text_trim.h"
#include "repositories/auth_repository.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/text_field.h"

#include <QLineEdit>

RegisterScreen::RegisterScreen(Providers& providers, std::optional<QString> returnTo, QWidget* parent)
    : SignInPage(providers, std::move(returnTo), parent)
{
    setObjectName(QStringLiteral("registerScreen"));
    _name = form()->addField(QStringLiteral("Nom"));
    _email = form()->addField(QStringLiteral("Email"));
    _password = form()->addField(QStringLiteral("Mot de passe"), true);
    _confirmation = form()->addField(QStringLiteral("Confirmer le mot de passe"), true);
    _code = form()->addField(QStringLiteral("Code de parrainage (facultatif)"));
    _code->setHint(QStringLiteral("Ex. AB12CD3"));
    _code->setCapitals();
    auto* signUp = form()->addSubmit(QStringLiteral("S'inscrire"));
    connect(signUp, &QAbstractButton::clicked, this, &RegisterScreen::_submit);
    frame(QStringLiteral("Créer un compte"), signUp);
}

std::optional<QString> RegisterScreen::referralCode(const QString& typed)
{
    // A field that trims to nothing gives std::nullopt, so registerAccount gets no code rather
    // than an empty one.
    const QString code = text::trim(typed);
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

void RegisterScreen::_submit()
{
    // This returns early while a sign-up runs, so a mismatch typed meanwhile cannot overwrite the
    // error line of the run in progress.
    if (isBusy())
        return;
    // Compared exactly, blanks included, before anything is sent.
    if (_password->text() != _confirmation->text()) {
        // The message stays until the next valid attempt, when submit clears the error before
        // running.
        form()->setError(QStringLiteral("Les mots de passe ne correspondent pas."));
        return;
    }
    submit([&auth = providers().authRepository(), name = _name->text(), email = _email->text(),
            password = _password->text(), code = referralCode(_code->text())] {
        return auth.registerAccount(name, email, password, code);
    });
}
