#pragma once

#include "data/models/app_state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// What the sign-in service changes in the user state: the notifier implements
// it, so the service does not depend on the layer that holds the state.
class SignedInUserState {
public:
    virtual ~SignedInUserState() = default;

    // At sign-in: the local state and the user's cloud copy become one.
    virtual QCoro::Task<> reconcileWithCloud(QString uid, UserProfile profile) = 0;
    // None on success; otherwise the text to show.
    virtual QCoro::Task<std::optional<QString>> redeemReferralCode(QString code) = 0;
    virtual void signOut() = 0;
};
