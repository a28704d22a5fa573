/*
 * Holds what the sign-in and registration pages share. The constructor opens the form with the
 * Google row. A subclass then adds its fields and button and calls frame, which wires the button
 * to the busy state and sets the layout as content. submit and a Google success both end in goOn.
 */
#include "sign_in_page.h"

#include "auth_form.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "ui/kit/button.h"
#include "ui/widgets/auth_layout.h"

SignInPage::SignInPage(Providers& providers, std::optional<QString> returnTo, QWidget* parent)
    : Page(providers, parent)
    , _returnTo(returnTo && !returnTo->isEmpty() ? std::move(returnTo) : std::nullopt)
    , _form(new AuthForm)
    , _submitting(new ui::AsyncAction(this))
{
    // A Google sign-in goes on as a form sign-in does; the profile itself is not used here.
    _form->addGoogleSignIn(providers, [this](const UserProfile&) { goOn(); });
}

void SignInPage::frame(const QString& title, ui::Button* submit, QWidget* footer)
{
    // This is wired here and not in the constructor, because the button exists only once the
    // subclass has added it.
    connect(_submitting, &ui::AsyncAction::busyChanged, submit, &QWidget::setDisabled);
    setContent(new ui::AuthLayout(QStringLiteral("school"), title, _form, footer));
}

void SignInPage::submit(ui::AsyncAction::Work<UserProfile> signIn)
{
    // A click that arrives during a run is ignored, and the run already in progress keeps its
    // handlers.
    if (isBusy())
        return;
    // The old error is cleared first, so a stale message does not stand beside a new attempt.
    _form->setError(std::nullopt);
    _submitting->run<UserProfile>(
        std::move(signIn), [this](const UserProfile&) { goOn(); },
        [this](std::exception_ptr error) { _form->setError(authErrorText(error)); });
}

void SignInPage::goOn()
{
    router().go(_returnTo.value_or(RoutePaths::home()));
}
