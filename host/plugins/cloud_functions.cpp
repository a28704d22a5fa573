/*
 * Calls the back-end's callable functions over HTTP. call builds the function's address with
 * urlOf, wraps the argument as {"data": …} and posts it as the signed-in user through
 * cloud::sendAsUser. It then turns each transport failure, protocol error or HTTP error into a
 * ConnectionError or a FunctionsError carrying a code. A successful reply's value goes through
 * decodeResult, which walks the whole JSON tree and unwraps the typed 64-bit integers. The
 * endpoints chosen at construction pick the region's host or a loopback emulator, and the shared
 * context supplies the project and the token.
 */
#include "cloud_functions.h"

#include "cloud_http.h"
#include "network_json.h"
#include "platform_error.h"
#include "user_request.h"

namespace plugins {

using nlohmann::ordered_json;
using platform::ConnectionError;
using platform::FunctionsError;

// emulatorBase returns none for an unset or non-loopback value, which leaves calls on the region's
// real host.
FunctionsEndpoints FunctionsEndpoints::fromEnvironment()
{
    return {cloud::emulatorBase("FUNCTIONS_EMULATOR_HOST")};
}

CloudFunctions::CloudFunctions(std::shared_ptr<cloud::CloudContext> context, FunctionsEndpoints endpoints,
                               FunctionsOptions options)
    : _context(std::move(context))
    , _endpoints(std::move(endpoints))
    , _options(options)
{
}

ordered_json CloudFunctions::decodeResult(const ordered_json& value)
{
    if (value.is_object()) {
        const auto type = value.find("@type");
        const auto inner = value.find("value");
        // A wrapper is recognized only when both "@type" and "value" are strings; e.g. {"@type":
        // "…Int64Value", "value": "42"} becomes the number 42.
        if (type != value.end() && type->is_string() && inner != value.end() && inner->is_string()) {
            const std::string name = type->get<std::string>();
            const QString text = QString::fromStdString(inner->get<std::string>());
            bool ok = false;
            if (name == "type.googleapis.com/google.protobuf.Int64Value") {
                const qlonglong number = text.toLongLong(&ok);
                // Text that does not parse (say "abc", or a number past the 64-bit range) is not
                // unwrapped; the object falls through and is copied field by field below.
                if (ok)
                    return std::int64_t(number);
            } else if (name == "type.googleapis.com/google.protobuf.UInt64Value") {
                const qulonglong number = text.toULongLong(&ok);
                if (ok)
                    return std::uint64_t(number);
            }
        }
        // Every other object, wrapper-like ones included, is rebuilt key by key so that wrappers
        // nested at any depth are unwrapped; ordered_json keeps the keys in their order.
        ordered_json out = ordered_json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = decodeResult(it.value());
        return out;
    }
    if (value.is_array()) {
        ordered_json out = ordered_json::array();
        for (const auto& item : value)
            out.push_back(decodeResult(item));
        return out;
    }
    // Strings, numbers, booleans and null come back as they are.
    return value;
}

QUrl CloudFunctions::urlOf(const QString& name) const
{
    // An absent app gives an empty project; call never gets this far without one, since it throws
    // first.
    const QString project = _context->app ? _context->app->projectId : QString();
    // The name is percent-encoded so that a slash or space in it stays within one path segment.
    const QString encodedName = QString::fromLatin1(QUrl::toPercentEncoding(name));
    if (_endpoints.emulatorBase) {
        return QUrl(_endpoints.emulatorBase->toString(QUrl::StripTrailingSlash) + u'/' +
                        QString::fromLatin1(QUrl::toPercentEncoding(project)) + u'/' + QLatin1String(region) +
                        u'/' + encodedName,
                    QUrl::StrictMode);
    }
    return QUrl(QStringLiteral("https://") + QLatin1String(region) + u'-' + project +
                    QStringLiteral(".cloudfunctions.net/") + encodedName,
                QUrl::StrictMode);
}

QCoro::Task<ordered_json> CloudFunctions::call(const QString& name, const std::optional<ordered_json>& data)
{
    // Without a default app there is no project to address, so the call fails before any network
    // work.
    if (!_context->app)
        throw ConnectionError(QStringLiteral("no-app"));
    // An absent argument is sent as {"data": null}.
    const ordered_json payload{{"data", data ? *data : ordered_json(nullptr)}};
    const QByteArray body = QByteArray::fromStdString(payload.dump());
    const QNetworkRequest request = cloud::jsonRequest(urlOf(name));

    // The reply is assigned inside the try so that only the send's AuthError is mapped there; the
    // decoding below stays outside it.
    std::optional<cloud::HttpReply> answer;
    try {
        auto sending =
            cloud::sendAsUser(_context, _network, request, QByteArrayLiteral("POST"), body, _options.timeout);
        answer = co_await sending;
    } catch (const platform::AuthError& error) {
        // A network failure while getting the token counts as the service being unreachable, not
        // as a refusal.
        if (error.code == QLatin1String("network-request-failed"))
            throw ConnectionError(QStringLiteral("unavailable"));
        // The session cannot give a token: the back-end would refuse the call.
        throw FunctionsError(QStringLiteral("unauthenticated"));
    }
    const cloud::HttpReply& reply = *answer;
    // The time-out is the client's own refusal of the call, as with the back-end's clients.
    if (reply.failure == cloud::HttpReply::Failure::Timeout)
        throw FunctionsError(QStringLiteral("deadline-exceeded"));
    // A refused or cut connection is "unavailable"; an oversized body is "malformed-reply", since
    // its content is never read.
    if (reply.failure == cloud::HttpReply::Failure::Unreachable)
        throw ConnectionError(QStringLiteral("unavailable"));
    if (reply.failure == cloud::HttpReply::Failure::TooLarge)
        throw ConnectionError(QStringLiteral("malformed-reply"));

    // A body that is not JSON, or nests too deep, decodes to none and becomes a null value, so the
    // checks below treat it as a non-object.
    const auto decoded = cloud::decodeNetworkJson<ordered_json>(reply.body);
    const ordered_json parsed = decoded ? *decoded : ordered_json();
    if (parsed.is_object()) {
        const auto error = parsed.find("error");
        if (error != parsed.end() && error->is_object()) {
            // The code comes from error.status when that is a string, else from the HTTP status;
            // e.g. status "NOT_FOUND" gives "not-found", and a 500 with no status gives
            // "internal".
            QString code = cloud::codeForHttpStatus(reply.status);
            const auto status = error->find("status");
            if (status != error->end() && status->is_string())
                code = QString::fromStdString(status->get<std::string>()).toLower().replace(u'_', u'-');
            std::optional<QString> message;
            const auto text = error->find("message");
            // An empty message counts as none.
            if (text != error->end() && text->is_string() && !text->get<std::string>().empty())
                message = QString::fromStdString(text->get<std::string>());
            // An error object whose code reads "ok" (status "OK", or an HTTP 200) still reports a
            // failure, so it is thrown as "internal".
            if (code == QLatin1String("ok"))
                code = QStringLiteral("internal");
            throw FunctionsError(code, message);
        }
    }
    // An HTTP error without the protocol's body is still the back-end's answer.
    if (reply.status < 200 || reply.status >= 300)
        throw FunctionsError(cloud::codeForHttpStatus(reply.status));
    // A 2xx reply must carry a JSON object; anything else is a malformed reply.
    if (!parsed.is_object())
        throw ConnectionError(QStringLiteral("malformed-reply"));
    const auto result = parsed.find("result");
    const auto legacy = parsed.find("data");
    // "result" wins when both keys are present, and "data" is used only when "result" is missing.
    if (result != parsed.end())
        co_return decodeResult(*result);
    if (legacy != parsed.end())
        co_return decodeResult(*legacy);
    throw ConnectionError(QStringLiteral("malformed-reply"));
}

} // namespace plugins
