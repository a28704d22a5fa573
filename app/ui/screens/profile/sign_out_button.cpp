/*
 * An outlined button whose click runs the repository's logout through an AsyncAction owned by the
 * button, then sends the router to home.
 */
#include "sign_out_button.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "repositories/auth_repository.h"
#include "state/providers.h"
#include "ui/kit/async_action.h"

SignOutButton::SignOutButton(Providers& providers, QWidget* parent)
    : Button(QStringLiteral("Se déconnecter"), Variant::Outlined, parent)
    , _signingOut(new ui::AsyncAction(this))
{
    setObjectName(QStringLiteral("signOutButton"));
    // providers is captured by reference, so it must outlive the button; the AsyncAction is a
    // child of the button and goes with it.
    connect(this, &QAbstractButton::clicked, this, [this, &providers] {
        _signingOut->run<void>([&providers] { return providers.authRepository().logout(); },
                               [&providers] { providers.router().go(RoutePaths::home()); }, nullptr);
    });
}
