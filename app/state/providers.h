#pragma once

#include "core/router/router.h"
#include "plugin_registry.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>

class AppStateNotifier;
class AppStateStore;
class AuthRepository;
class CertificationRepository;
class ContentGraphHolder;
class ContentReportRepository;
class DeletionRequestRepository;
class MyDeletionRequest;

// The one object through which views reach the user state, the content corpus
// and the services. Made once at start-up; every value is created on first use
// and kept for the life of the program.
class Providers : public QObject {
    Q_OBJECT
public:
    Providers(platform::PluginRegistry& registry, std::shared_ptr<AppStateStore> appStateStore,
              QObject* parent = nullptr);
    ~Providers() override;

    platform::PluginRegistry& platform() const { return _registry; }
    AppStateStore& appStateStore() const { return *_appStateStore; }
    // Created at the first call, which loads the saved state.
    AppStateNotifier& appStateNotifier();

    // contentGraphProvider: the corpus, loading on first use.
    ContentGraphHolder& contentGraph();
    // Reads the corpus from `folder` instead of the shipped one; only before
    // the first use (tests, a corpus under work).
    void setContentFolder(const QString& folder);
    // Takes a corpus whose load was started before the providers were made
    // (at the program's start); only before the first use.
    void adoptContentGraph(ContentGraphHolder* holder);

    // The services, each made at its first use and kept.
    AuthRepository& authRepository();
    CertificationRepository& certificationRepository();
    // Puts another exam service in place; only before the first use (tests).
    void setCertificationRepository(std::unique_ptr<CertificationRepository> repository);
    ContentReportRepository& contentReportRepository();
    DeletionRequestRepository& deletionRequestRepository();
    // myDeletionRequestProvider: shared by the views that hold it; made anew
    // when none holds it any more.
    std::shared_ptr<MyDeletionRequest> myDeletionRequest();

    // True once the default cloud app exists; every cloud step tests it first.
    bool backendReady() const;

    // The current time as timed views read it (the exam countdown); a test
    // sets its own clock to move time on without waiting.
    QDateTime now() const { return _clock(); }
    void setClock(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    // The one router of the application, opened at "/".
    Router& router() const { return *_router; }

private:
    platform::PluginRegistry& _registry;
    std::shared_ptr<AppStateStore> _appStateStore;
    std::unique_ptr<AppStateNotifier> _appStateNotifier;
    ContentGraphHolder* _contentGraph = nullptr;
    QString _contentFolder;
    std::unique_ptr<AuthRepository> _authRepository;
    std::unique_ptr<CertificationRepository> _certificationRepository;
    std::unique_ptr<ContentReportRepository> _contentReportRepository;
    std::unique_ptr<DeletionRequestRepository> _deletionRequestRepository;
    std::weak_ptr<MyDeletionRequest> _myDeletionRequest;
    Router* _router;
    std::function<QDateTime()> _clock = &QDateTime::currentDateTimeUtc;
};
