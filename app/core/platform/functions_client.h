#pragma once

#include "platform_export.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace platform {

// Callable cloud functions of the default app, region "us-central1", 60 s per
// call. An answer of the back-end refusing the call, and the time-out, throw
// FunctionsError (code and the back-end's optional message); no cloud app, no
// connection or a reply outside the protocol throw ConnectionError.
class TALVORIN_PLATFORM_EXPORT FunctionsClient {
public:
    virtual ~FunctionsClient() = default;
    virtual QCoro::Task<nlohmann::ordered_json> call(const QString& name,
                                                     const std::optional<nlohmann::ordered_json>& data) = 0;
};

} // namespace platform
