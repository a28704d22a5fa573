#pragma once

#include "platform_export.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace platform {

// The project settings the cloud clients are initialised with.
struct BackendOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString storageBucket;
    QString androidClientId;
    QString iosClientId;
    QString iosBundleId;
};

// The default cloud app: the clients of authentication, documents and
// functions only work once it has been initialised.
class TALVORIN_PLATFORM_EXPORT BackendApp {
public:
    virtual ~BackendApp() = default;
    virtual QCoro::Task<> initializeApp(const BackendOptions& options) = 0;
    // True once the default app exists (the back-end's list of apps is not empty).
    virtual bool hasDefaultApp() const = 0;
};

} // namespace platform
