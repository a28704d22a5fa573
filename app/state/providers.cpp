/*
 * Builds the application's shared services lazily and caches them: each accessor creates its
 * object on the first call and returns the same one afterwards. Some build on others, so the first
 * use of the auth repository also creates the app-state notifier, and myDeletionRequest draws on
 * both the notifier and the deletion request repository. The content graph and the certification
 * repository can be supplied beforehand, and an assert checks that this happens before their first
 * use. myDeletionRequest keeps only a weak reference, so its value lives as long as callers hold
 * it.
 */
#include "providers.h"

#include "data/local_store/app_state_store.h"
#include "repositories/auth_repository.h"
#include "repositories/certification_repository.h"
#include "repositories/content_report_repository.h"
#include "repositories/deletion_request_repository.h"
#include "state/app_state_notifier.h"
#include "state/content_graph_holder.h"
#include "state/my_deletion_request.h"

Providers::Providers(platform::PluginRegistry& registry, std::shared_ptr<AppStateStore> appStateStore,
                     QObject* parent)
    : QObject(parent)
    , _registry(registry)
    , _appStateStore(std::move(appStateStore))
    , _router(new Router(this))
{
}

Providers::~Providers() = default;

AppStateNotifier& Providers::appStateNotifier()
{
    if (!_appStateNotifier)
        _appStateNotifier = std::make_unique<AppStateNotifier>(_appStateStore, _registry);
    return *_appStateNotifier;
}

bool Providers::backendReady() const
{
    // Without a registered backend this answers false without asking the backend.
    return _registry.backend && _registry.backend->hasDefaultApp();
}

ContentGraphHolder& Providers::contentGraph()
{
    if (!_contentGraph)
        _contentGraph = _contentFolder.isEmpty() ? new ContentGraphHolder(this)
                                                 : new ContentGraphHolder(_contentFolder, this);
    return *_contentGraph;
}

void Providers::setContentFolder(const QString& folder)
{
    Q_ASSERT(!_contentGraph);
    _contentFolder = folder;
}

void Providers::adoptContentGraph(ContentGraphHolder* holder)
{
    Q_ASSERT(!_contentGraph);
    // Reparenting hands ownership to this object, which deletes the holder along with itself.
    holder->setParent(this);
    _contentGraph = holder;
}

AuthRepository& Providers::authRepository()
{
    if (!_authRepository)
        _authRepository = std::make_unique<FirebaseAuthRepository>(appStateNotifier(), _registry);
    return *_authRepository;
}

CertificationRepository& Providers::certificationRepository()
{
    if (!_certificationRepository)
        _certificationRepository = std::make_unique<FirebaseCertificationRepository>(_registry);
    return *_certificationRepository;
}

void Providers::setCertificationRepository(std::unique_ptr<CertificationRepository> repository)
{
    Q_ASSERT(!_certificationRepository);
    _certificationRepository = std::move(repository);
}

ContentReportRepository& Providers::contentReportRepository()
{
    if (!_contentReportRepository)
        _contentReportRepository = std::make_unique<FirestoreContentReportRepository>(_registry.firestore);
    return *_contentReportRepository;
}

DeletionRequestRepository& Providers::deletionRequestRepository()
{
    if (!_deletionRequestRepository)
        _deletionRequestRepository =
            std::make_unique<FirestoreDeletionRequestRepository>(_registry.firestore, _registry.auth);
    return *_deletionRequestRepository;
}

std::shared_ptr<MyDeletionRequest> Providers::myDeletionRequest()
{
    // A live instance held by any caller is shared. Once every holder releases it, lock() yields
    // null, and the next call builds a fresh instance, which starts a new feed in its constructor.
    std::shared_ptr<MyDeletionRequest> live = _myDeletionRequest.lock();
    if (!live) {
        live = std::make_shared<MyDeletionRequest>(appStateNotifier(), deletionRequestRepository());
        _myDeletionRequest = live;
    }
    return live;
}
