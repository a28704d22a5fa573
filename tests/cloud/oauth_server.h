/*
 * A fake OAuth authorisation server and browser for the desktop sign-in tests. The program hands
 * its authorisation URL to FakeBrowser's opener. The browser fetches it from OAuthServer, which
 * records the query and answers with a 302 to the program's redirect_uri carrying a code or an
 * error and a state. The program then posts the code to /token, and the server checks the PKCE
 * verifier, the code and the redirect URI before it issues an unsigned ID token. The tests read
 * `authorisation`, `tokenRequest`, `opened` and `pages` to see what passed between them.
 */
#pragma once

#include "emulator_support.h"
#include "local_http_server.h"
#include "plugins/desktop_google_sign_in.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <nlohmann/json.hpp>

namespace test {

// URL-safe base64 without '=' padding, the form an S256 code challenge takes.
inline QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// A local authorisation server in Google's manner: the authorisation page
// sends the browser back with a code (or a refusal), the token endpoint
// trades the code for an ID token when the PKCE verifier matches.
class OAuthServer {
public:
    // Code sends back `the-code`; Refuse sends `error=access_denied`; WrongState sends a code with
    // the state `forged`; Vanish shows a page and never redirects.
    enum class Answer { Code, Refuse, WrongState, Vanish };
    Answer answer = Answer::Code;
    // Unique for each server, so each test signs in a user of its own.
    QString subject = test::uniqueName(QStringLiteral("google"));
    QString email = test::uniqueEmail();
    QUrlQuery authorisation; // what the program asked for
    // The form body of the last token request; it stays empty until one arrives, which tests use
    // to show no code was traded.
    QUrlQuery tokenRequest;

    test::LocalHttpServer server{[this](const test::HttpRequest& request) { return handle(request); }};

    // The authorisation URL, token URL, client id and client secret, given in that order.
    plugins::GoogleOAuthSettings settings() const
    {
        return {QUrl(server.url().toString() + QStringLiteral("/o/oauth2/auth")),
                QUrl(server.url().toString() + QStringLiteral("/token")), QStringLiteral("desktop-client"),
                QStringLiteral("desktop-secret")};
    }

private:
    std::optional<test::HttpResponse> handle(const test::HttpRequest& request)
    {
        if (request.target.path() == QLatin1String("/o/oauth2/auth")) {
            authorisation = QUrlQuery(request.target);
            const QString state = authorisation.queryItemValue(QStringLiteral("state"));
            QUrl back(authorisation.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
            QUrlQuery query;
            switch (answer) {
            case Answer::Vanish:
                // A page with no redirect: the program is never called back.
                return test::HttpResponse{200, "<p>…</p>", "text/html"};
            case Answer::Refuse:
                query.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
                break;
            default:
                query.addQueryItem(QStringLiteral("code"), QStringLiteral("the-code"));
            }
            // The program's own state is echoed back, except in the WrongState case.
            query.addQueryItem(QStringLiteral("state"),
                               answer == Answer::WrongState ? QStringLiteral("forged") : state);
            back.setQuery(query);
            return test::HttpResponse{302, {}, "text/html", {{"Location", back.toEncoded()}}};
        }
        if (request.target.path() == QLatin1String("/token")) {
            // The token request body is form-encoded.
            tokenRequest = QUrlQuery(QString::fromLatin1(request.body));
            const QByteArray verifier =
                tokenRequest.queryItemValue(QStringLiteral("code_verifier")).toLatin1();
            // The SHA-256 of the verifier, in base64url, must equal the challenge sent earlier;
            // the code must be `the-code`; and the redirect URI must be the same one. Any mismatch
            // gets 400 `invalid_grant`.
            const bool matches =
                base64Url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)) ==
                    authorisation.queryItemValue(QStringLiteral("code_challenge")).toLatin1() &&
                tokenRequest.queryItemValue(QStringLiteral("code")) == QLatin1String("the-code") &&
                tokenRequest.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded) ==
                    authorisation.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
            if (!matches)
                return test::HttpResponse{400, R"({"error":"invalid_grant"})"};
            const QByteArray claims = QByteArray::fromStdString(nlohmann::json{
                {"sub", subject.toStdString()},
                {"email", email.toStdString()},
                {"email_verified", true},
                {"name", "Gaston Lagaffe"}}.dump());
            // A header of `alg: none`, the claims, and an empty signature after the final dot.
            const QByteArray idToken = base64Url(R"({"alg":"none"})") + '.' + base64Url(claims) + '.';
            return test::HttpResponse{200, QByteArray::fromStdString(nlohmann::json{
                                               {"id_token", idToken.toStdString()},
                                               {"access_token", "access"},
                                               {"token_type", "Bearer"}}.dump())};
        }
        // Any other path, such as the `/elsewhere` token endpoint, gets a 404.
        return test::HttpResponse{404, "{}"};
    }
};

// The browser: follows the authorisation page and its redirect to the program,
// and keeps the last page each visit showed.
struct FakeBrowser {
    QNetworkAccessManager network;
    QList<QUrl> opened;
    QList<QByteArray> pages;
    bool works = true;

    // Records each URL. When `works` is set, it fetches the URL and keeps the body once the reply
    // finishes. It returns `works`, which is how the sign-in learns whether a browser could be
    // opened.
    plugins::DesktopGoogleSignIn::Opener opener()
    {
        return [this](const QUrl& url) {
            opened.append(url);
            if (works) {
                QNetworkReply* reply = network.get(QNetworkRequest(url));
                QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
                    pages.append(reply->readAll());
                    reply->deleteLater();
                });
            }
            return works;
        };
    }
};

} // namespace test
