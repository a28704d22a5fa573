#pragma once

#include "data/models/app_state.h"
#include "repositories/deletion_request.h"
#include "subscription.h"

#include <QObject>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

class AppStateNotifier;
class DeletionRequestRepository;

// The signed-in user's deletion request as a live value. It follows the
// signed-in e-mail address: every change of it ends the feed and starts a new
// one for the user signed in then. Views share one instance through
// `Providers::myDeletionRequest()`; when the last view lets go of it, the
// feed ends.
class MyDeletionRequest : public QObject {
    Q_OBJECT
public:
    MyDeletionRequest(AppStateNotifier& notifier, DeletionRequestRepository& repository);
    ~MyDeletionRequest() override;

    // True from each (re)start until the first value or error.
    bool isLoading() const { return _loading; }
    // The last request delivered, kept while restarting and after an error.
    const std::optional<DeletionRequest>& request() const { return _request; }
    // The feed's last error; cleared by the next value.
    std::exception_ptr error() const { return _error; }

signals:
    void changed();

private:
    static std::optional<QString> selectEmail(const AppState& state);
    void start();

    DeletionRequestRepository& _repository;
    std::optional<QString> _email;
    std::unique_ptr<platform::Subscription> _subscription;
    std::optional<DeletionRequest> _request;
    std::exception_ptr _error;
    bool _loading = true;
};
