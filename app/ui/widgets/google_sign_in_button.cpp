#include "google_sign_in_button.h"

#include <QPointer>

namespace ui {

namespace {
const QString idleLabel = QStringLiteral("Continuer avec Google");
const QString busyLabel = QStringLiteral("Connexion…");
} // namespace

GoogleSignInButton::GoogleSignInButton(SignIn signIn, std::function<void(const UserProfile&)> onSuccess,
                                       std::function<void(std::exception_ptr)> onError, QWidget* parent)
    : Button(idleLabel, Button::Variant::Outlined, parent)
    , _signIn(std::move(signIn))
    , _onSuccess(std::move(onSuccess))
    , _onError(std::move(onError))
{
    setObjectName(QStringLiteral("GoogleSignInButton"));
    setIconImage(QString::fromLatin1(logoPath));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!_busy)
            run();
    });
}

void GoogleSignInButton::setBusy(bool busy)
{
    _busy = busy;
    setText(busy ? busyLabel : idleLabel);
    setEnabled(!busy);
    updateGeometry();
}

QCoro::Task<> GoogleSignInButton::run()
{
    setBusy(true);
    QPointer<GoogleSignInButton> self(this);
    SignIn signIn = _signIn;
    std::optional<UserProfile> profile;
    std::exception_ptr error;
    try {
        if (!signIn)
            throw std::runtime_error("no sign-in service");
        QCoro::Task<UserProfile> signingIn = signIn();
        profile = co_await signingIn;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    try {
        if (profile && _onSuccess)
            _onSuccess(*profile);
        else if (error && _onError)
            _onError(error);
    } catch (...) {
        // A failing callback still leaves the button usable again.
    }
    if (self)
        setBusy(false);
}

} // namespace ui
