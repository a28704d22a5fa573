#pragma once

#include "data/models/app_state.h"
#include "ui/scaffold/page.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class DeletionLink;
class DeletionStatusCard;
class MyDeletionRequest;

namespace ui {
class AsyncAction;
} // namespace ui

// "/profile/account". Signed out, it invites to sign in or create an
// account. Signed in, it shows the address, signs out, and follows the
// user's deletion request: its state, and set apart at the bottom, the link
// that asks for one. What it shows of the request changes only when the
// request's document does.
class AccountSecurityScreen : public ui::Page {
    Q_OBJECT
public:
    explicit AccountSecurityScreen(Providers& providers, QWidget* parent = nullptr);

    bool isBusy() const;

    static inline const QString failureText =
        QStringLiteral("Impossible d'envoyer la demande. Vérifiez votre connexion et réessayez.");

private:
    void show(const std::optional<UserProfile>& profile);
    QWidget* _loggedOut();
    QWidget* _accountInfo(const UserProfile& profile);
    void showRequest();
    void _confirmDeletionRequest(const UserProfile& profile);
    void _run(std::function<QCoro::Task<>()> action);

    ui::AsyncAction* _deleting;
    // Held while the signed-in view is up, so the request is followed only then.
    std::shared_ptr<MyDeletionRequest> _request;
    DeletionStatusCard* _status = nullptr;
    DeletionLink* _link = nullptr;
};
