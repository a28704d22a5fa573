/*
 * Keeps the signed-in user's deletion request live. The constructor reads the e-mail from the
 * current app state and starts a feed from the repository, and each state change that alters the
 * e-mail restarts that feed. The feed's callbacks store the value or the error, clear loading and
 * emit changed().
 */
#include "my_deletion_request.h"

#include "repositories/deletion_request_repository.h"
#include "state/app_state_notifier.h"

MyDeletionRequest::MyDeletionRequest(AppStateNotifier& notifier, DeletionRequestRepository& repository)
    : _repository(repository)
    , _email(selectEmail(notifier.state()))
{
    connect(&notifier, &AppStateNotifier::stateChanged, this, [this](const AppState& state, const AppState&) {
        std::optional<QString> email = selectEmail(state);
        // Equal e-mails, including both being absent, leave the running feed alone.
        if (email == _email)
            return;
        _email = std::move(email);
        start();
        emit changed();
    });
    start();
}

MyDeletionRequest::~MyDeletionRequest()
{
    _subscription.reset();
}

std::optional<QString> MyDeletionRequest::selectEmail(const AppState& state)
{
    if (!state.profile)
        return std::nullopt;
    return state.profile->email;
}

void MyDeletionRequest::start()
{
    // The old feed ends before the new one begins.
    _subscription.reset();
    _loading = true;
    try {
        _subscription = _repository.watchMine(
            [this](const std::optional<DeletionRequest>& request) {
                _request = request;
                _error = nullptr;
                _loading = false;
                emit changed();
            },
            [this](std::exception_ptr error) {
                _error = error;
                _loading = false;
                emit changed();
            });
    } catch (...) {
        // A throw from watchMine itself is stored as the error and clears loading, without
        // emitting changed().
        _error = std::current_exception();
        _loading = false;
    }
}
