#pragma once

#include "auth_client.h"
#include "deletion_request.h"
#include "document_store.h"
#include "subscription.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// A deletion request that cannot be made; its text is the French sentence alone.
class DeletionRequestError : public std::runtime_error {
public:
    explicit DeletionRequestError(QString message)
        : std::runtime_error(message.toStdString())
        , message(std::move(message))
    {
    }
    QString message;
};

// The signed-in user's request to delete their account: one document per
// user, decided outside the application.
class DeletionRequestRepository {
public:
    using RequestHandler = std::function<void(const std::optional<DeletionRequest>&)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    virtual ~DeletionRequestRepository() = default;
    // Replaces the document with a pending request. Without a signed-in user
    // it throws DeletionRequestError at once, before returning a task.
    virtual QCoro::Task<> submit(QString email, QString name, QString reason) = 0;
    // Marks the request withdrawn; does nothing without a signed-in user.
    virtual QCoro::Task<> withdraw() = 0;
    // The request of the user signed in now, then one value per change of its
    // document. Without a user: one none. Destroying the handle ends it.
    virtual std::unique_ptr<platform::Subscription> watchMine(RequestHandler onRequest,
                                                              ErrorHandler onError) = 0;
};

// The requests as documents "deletion_requests"/{user id}; the document is
// chosen afresh at every call, by the user signed in at that moment.
class FirestoreDeletionRequestRepository : public DeletionRequestRepository {
public:
    static inline const QString collection = QStringLiteral("deletion_requests");

    FirestoreDeletionRequestRepository(std::shared_ptr<platform::DocumentStore> firestore,
                                       std::shared_ptr<platform::AuthClient> auth);

    QCoro::Task<> submit(QString email, QString name, QString reason) override;
    QCoro::Task<> withdraw() override;
    std::unique_ptr<platform::Subscription> watchMine(RequestHandler onRequest,
                                                      ErrorHandler onError) override;

private:
    // The current user's document path, none when nobody is signed in.
    std::optional<QString> _mine() const;
    platform::DocumentStore& _store() const;

    std::shared_ptr<platform::DocumentStore> _firestore;
    std::shared_ptr<platform::AuthClient> _auth;
};
