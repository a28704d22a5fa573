#pragma once

#include "data/models/app_state.h"
#include "ui/kit/button.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace ui {

class AsyncAction;

// "Continuer avec Google": runs the Google sign-in given to it, showing
// "Connexion…" and staying disabled while it runs. The callbacks are called
// only while the button is still shown; errors go to `onError`, the screen
// shows them.
class GoogleSignInButton : public Button {
    Q_OBJECT
public:
    // The sign-in operation: the profile of the signed-in user, or throws.
    using SignIn = std::function<QCoro::Task<UserProfile>()>;

    GoogleSignInButton(SignIn signIn, std::function<void(const UserProfile&)> onSuccess,
                       std::function<void(std::exception_ptr)> onError, QWidget* parent = nullptr);

    bool isBusy() const;

    static constexpr const char* logoPath = ":/assets/icons/google_logo.svg";

private:
    void showBusy(bool busy);

    AsyncAction* _signingIn;
};

} // namespace ui
