/*
 * Sends with the user's token and retries at most once after a 401, passing the refused token back
 * to the token source on that second try.
 */
#include "user_request.h"

namespace plugins::cloud {

QCoro::Task<HttpReply> sendAsUser(std::shared_ptr<CloudContext> context, QNetworkAccessManager& network,
                                  QNetworkRequest request, QByteArray verb, QByteArray body,
                                  std::chrono::milliseconds timeout)
{
    std::optional<QString> refused;
    for (int attempt = 0;; ++attempt) {
        std::optional<QString> token;
        if (context->idToken) {
            auto fetching = context->idToken(refused);
            token = co_await fetching;
        }
        // A null value takes the header away: signed out since the last attempt.
        request.setRawHeader("Authorization", token ? "Bearer " + token->toUtf8() : QByteArray());
        auto sending = send(network, request, verb, body, timeout);
        HttpReply reply = co_await sending;
        // Returns on the second attempt, when sent without a token, or on any status other than
        // 401.
        if (attempt > 0 || !token || reply.status != 401)
            co_return reply;
        refused = token;
    }
}

} // namespace plugins::cloud
