/*
 * Shows the forgot-password page: one e-mail field and a send button in an AuthForm with no Google
 * row, and so no error line. A click runs requestPasswordReset through an AsyncAction, which
 * disables the button while it is busy. Success and failure both end in showSent, which hides
 * every other part of the form and leaves only the neutral text. The back button pops when a page
 * lies below, else goes to the login route.
 */
#include "forgot_password_screen.h"

#include "auth_form.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "repositories/auth_repository.h"
#include "state/providers.h"
#include "ui/kit/async_action.h"
#include "ui/kit/button.h"
#include "ui/kit/text.h"
#include "ui/kit/text_field.h"
#include "ui/widgets/auth_layout.h"

ForgotPasswordScreen::ForgotPasswordScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
    , _form(new AuthForm)
    , _sending(new ui::AsyncAction(this))
{
    setObjectName(QStringLiteral("forgotPasswordScreen"));
    _email = _form->addField(QStringLiteral("Email"));
    auto* send = _form->addSubmit(QStringLiteral("Envoyer"));
    connect(send, &QAbstractButton::clicked, this, &ForgotPasswordScreen::_submit);
    // While the request runs, the button is disabled, so it emits no second click.
    connect(_sending, &ui::AsyncAction::busyChanged, send, &QWidget::setDisabled);
    _sent = new ui::Text(sentText, TextStyle::BodyMedium);
    _sent->setWordWrap(true);
    // Stays hidden until showSent runs; isSent reads this visibility.
    _sent->hide();
    _form->add(_sent);

    auto* back = new ui::Button(QStringLiteral("Retour à la connexion"), ui::Button::Variant::Text);
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (router().canPop())
            router().pop();
        else
            router().go(RoutePaths::login());
    });
    setContent(
        new ui::AuthLayout(QStringLiteral("school"), QStringLiteral("Mot de passe oublié"), _form, back));
}

bool ForgotPasswordScreen::isSent() const
{
    return !_sent->isHidden();
}

void ForgotPasswordScreen::_submit()
{
    // The outcome is not shown: success and failure end on the same text.
    const auto sent = [this](auto&&...) { showSent(); };
    // The e-mail is copied at the click, so editing the field during the request does not change
    // what is sent. Both handlers are the same showSent.
    _sending->run<void>([&auth = providers().authRepository(),
                         email = _email->text()] { return auth.requestPasswordReset(email); },
                        sent, sent);
}

void ForgotPasswordScreen::showSent()
{
    // The layout installed on the form makes each added widget a direct child of the form.
    // Scanning direct children therefore reaches the field, the button and the sent text, and
    // keeps only the text.
    for (QWidget* formPart : _form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        formPart->setVisible(formPart == _sent);
}
