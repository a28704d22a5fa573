/*
 * Keeps one deletion-request document per signed-in user, at a path rebuilt from the current user
 * on every call. submit replaces that document with a fresh pending request, and withdraw updates
 * only its status and decision time. watchMine relays each snapshot as a parsed DeletionRequest.
 * With nobody signed in, submit throws, withdraw returns, and watchMine delivers a single none
 * later through an event-loop subscription.
 */
#include "deletion_request_repository.h"

#include "core/content/text_trim.h"
#include "platform_error.h"

#include <QObject>

namespace {

// Delivers one value on the next turn of the event loop, unless the handle
// is destroyed first (the queued call dies with its context object).
class OneValueSubscription : public platform::Subscription {
public:
    explicit OneValueSubscription(std::function<void()> deliver)
    {
        // Queued, so the value arrives after watchMine has returned the handle, never during the
        // call.
        QMetaObject::invokeMethod(&_context, std::move(deliver), Qt::QueuedConnection);
    }

private:
    QObject _context;
};

// Takes the store by shared_ptr, so the frame owns it for the whole write.
QCoro::Task<> setDocument(std::shared_ptr<platform::DocumentStore> store, QString path,
                          platform::DocumentData data)
{
    auto writing = store->set(path, data);
    co_await writing;
}

} // namespace

FirestoreDeletionRequestRepository::FirestoreDeletionRequestRepository(
    std::shared_ptr<platform::DocumentStore> firestore, std::shared_ptr<platform::AuthClient> auth)
    : _firestore(std::move(firestore))
    , _auth(std::move(auth))
{
}

std::optional<QString> FirestoreDeletionRequestRepository::_mine() const
{
    if (!_auth)
        return std::nullopt;
    const std::optional<platform::AuthUser> user = _auth->currentUser();
    if (!user)
        return std::nullopt;
    // Example: uid "abc" gives "deletion_requests/abc".
    return collection + u'/' + user->uid;
}

platform::DocumentStore& FirestoreDeletionRequestRepository::_store() const
{
    if (!_firestore)
        throw platform::ConnectionError(QStringLiteral("no-app"));
    return *_firestore;
}

// Not a coroutine: the missing user is reported to the caller at once.
QCoro::Task<> FirestoreDeletionRequestRepository::submit(QString email, QString name, QString reason)
{
    const std::optional<QString> path = _mine();
    if (!path)
        throw DeletionRequestError(QStringLiteral("Connectez-vous pour demander la suppression."));
    // Called only for its check: a missing store throws ConnectionError here, synchronously, like
    // the missing user above.
    _store();
    const QString trimmedReason = text::trim(reason);
    // Skips the collection name and the slash: "deletion_requests/abc" gives "abc".
    const QString uid = path->mid(collection.size() + 1);
    // A set replaces the whole document, so decided_at and admin_note from an earlier decision are
    // reset to null. A blank reason is stored as null.
    const platform::DocumentData data{
        {QStringLiteral("user_id"), uid},
        {QStringLiteral("email"), email},
        {QStringLiteral("name"), name},
        {QStringLiteral("reason"),
         trimmedReason.isEmpty() ? platform::FieldValue(nullptr) : platform::FieldValue(trimmedReason)},
        {QStringLiteral("status"), QStringLiteral("pending")},
        {QStringLiteral("created_at"), platform::ServerTimestamp{}},
        {QStringLiteral("decided_at"), nullptr},
        {QStringLiteral("admin_note"), nullptr},
    };
    return setDocument(_firestore, *path, data);
}

QCoro::Task<> FirestoreDeletionRequestRepository::withdraw()
{
    const std::optional<QString> path = _mine();
    if (!path)
        co_return;
    const platform::DocumentData fields{
        {QStringLiteral("status"), QStringLiteral("withdrawn")},
        {QStringLiteral("decided_at"), platform::ServerTimestamp{}},
    };
    const std::shared_ptr<platform::DocumentStore> store = _firestore;
    // Unlike in submit, a missing store here throws inside the coroutine, so the error surfaces
    // when the task is awaited.
    auto updating = _store().update(*path, fields);
    co_await updating;
}

std::unique_ptr<platform::Subscription>
FirestoreDeletionRequestRepository::watchMine(RequestHandler onRequest, ErrorHandler onError)
{
    const std::optional<QString> path = _mine();
    if (!path)
        return std::make_unique<OneValueSubscription>([onRequest] { onRequest(std::nullopt); });
    return _store().listen(
        *path,
        [onRequest, onError](const platform::DocumentSnapshot& snapshot) {
            std::optional<DeletionRequest> request;
            try {
                // A missing document gives none, which is passed on. A malformed admin_note goes
                // to onError, and that snapshot produces no request.
                request = DeletionRequest::fromJson(snapshot.data);
            } catch (...) {
                onError(std::current_exception());
                return;
            }
            onRequest(request);
        },
        [onError](const platform::FirestoreError& error) { onError(std::make_exception_ptr(error)); });
}
