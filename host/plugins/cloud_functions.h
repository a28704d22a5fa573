#pragma once

#include "cloud_context.h"
#include "functions_client.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace plugins {

// Where the callable functions live: the real host of the region, or the
// emulator named by FUNCTIONS_EMULATOR_HOST (loopback only).
struct FunctionsEndpoints {
    std::optional<QUrl> emulatorBase;

    static FunctionsEndpoints production() { return {}; }
    static FunctionsEndpoints emulator(const QUrl& base) { return {base}; }
    static FunctionsEndpoints fromEnvironment();
};

struct FunctionsOptions {
    std::chrono::milliseconds timeout{60000};
};

// Callable functions of the default app in "us-central1", over the callable
// protocol: POST {"data": …}, reply {"result": …} or {"error": {"status", "message"}}.
class CloudFunctions : public platform::FunctionsClient {
public:
    static constexpr const char* region = "us-central1";

    explicit CloudFunctions(std::shared_ptr<cloud::CloudContext> context,
                            FunctionsEndpoints endpoints = FunctionsEndpoints::fromEnvironment(),
                            FunctionsOptions options = {});

    QCoro::Task<nlohmann::ordered_json> call(const QString& name,
                                             const std::optional<nlohmann::ordered_json>& data) override;

    QUrl urlOf(const QString& name) const;

    // A reply's result with the protocol's wrapped 64-bit integers
    // ({"@type": "...Int64Value", "value": "…"}) made plain numbers.
    static nlohmann::ordered_json decodeResult(const nlohmann::ordered_json& value);

private:
    std::shared_ptr<cloud::CloudContext> _context;
    FunctionsEndpoints _endpoints;
    FunctionsOptions _options;
    QNetworkAccessManager _network;
};

} // namespace plugins
