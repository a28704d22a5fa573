/*
 * A sign-in button that hands its operation and callbacks to an AsyncAction on each click and
 * mirrors that action's busy flag. While busy it shows the busy label and is disabled, which also
 * keeps a second click from starting another run.
 */
#include "google_sign_in_button.h"

#include "ui/kit/async_action.h"

namespace ui {

namespace {
const QString idleLabel = QStringLiteral("Continuer avec Google");
const QString busyLabel = QStringLiteral("Connexion…");
} // namespace

GoogleSignInButton::GoogleSignInButton(SignIn signIn, std::function<void(const UserProfile&)> onSuccess,
                                       std::function<void(std::exception_ptr)> onError, QWidget* parent)
    : Button(idleLabel, Button::Variant::Outlined, parent)
    , _signingIn(new AsyncAction(this))
{
    setObjectName(QStringLiteral("GoogleSignInButton"));
    setIconImage(QString::fromLatin1(logoPath));
    connect(_signingIn, &AsyncAction::busyChanged, this, &GoogleSignInButton::showBusy);
    connect(this, &QAbstractButton::clicked, this,
            [this, signIn = std::move(signIn), onSuccess = std::move(onSuccess),
             onError = std::move(onError)] { _signingIn->run<UserProfile>(signIn, onSuccess, onError); });
}

bool GoogleSignInButton::isBusy() const
{
    return _signingIn->isBusy();
}

void GoogleSignInButton::showBusy(bool busy)
{
    setText(busy ? busyLabel : idleLabel);
    setEnabled(!busy);
    // The two labels differ in width, so the layout is asked to measure the button again.
    updateGeometry();
}

} // namespace ui
