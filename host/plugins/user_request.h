#pragma once

#include "cloud_context.h"
#include "cloud_http.h"

#include <memory>

namespace plugins::cloud {

// Sends a request on behalf of the signed-in user, with their ID token as the
// bearer (none while signed out). When the service refuses the token as
// unauthenticated (HTTP 401; an expired token, say), the token is refreshed
// once and the request sent once more. Throws AuthError when no token can be
// had.
QCoro::Task<HttpReply> sendAsUser(std::shared_ptr<CloudContext> context, QNetworkAccessManager& network,
                                  QNetworkRequest request, QByteArray verb, QByteArray body,
                                  std::chrono::milliseconds timeout);

} // namespace plugins::cloud
