#pragma once

#include "functions_client.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace fakes {

// Callable functions answered by handlers set per name; a handler may throw
// (platform::FunctionsError for a back-end failure). A name without a handler
// answers null. Every call is recorded.
class FakeFunctionsClient : public platform::FunctionsClient {
public:
    using Handler = std::function<nlohmann::ordered_json(const std::optional<nlohmann::ordered_json>&)>;
    struct Call {
        QString name;
        std::optional<nlohmann::ordered_json> data;
    };

    QHash<QString, Handler> handlers;
    QList<Call> calls;

    QCoro::Task<nlohmann::ordered_json> call(const QString& name,
                                             const std::optional<nlohmann::ordered_json>& data) override
    {
        calls.append({name, data});
        const Handler handler = handlers.value(name);
        if (!handler)
            co_return nlohmann::ordered_json();
        co_return handler(data);
    }

    int callCount(const QString& name) const
    {
        int count = 0;
        for (const Call& call : calls)
            count += call.name == name ? 1 : 0;
        return count;
    }
};

} // namespace fakes
