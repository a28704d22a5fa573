/*
 * Talks to the document store over HTTP as the signed-in user: paths are checked, turned into
 * percent-encoded URLs under the project's database root, and sent through cloud::sendAsUser, with
 * transport and service failures turned into FirestoreError carrying a French sentence. Reads go
 * through fetchRaw; each write becomes one update (server-time fields as transforms) posted to
 * ":commit", after which listeners of that path are poked. Listening is polling: each listener's
 * state has a timer that calls poll, which merges overlapping runs, reports only changes and one
 * error per outage. Core is shared; timers and subscriptions hold it weakly, so a destroyed store
 * stops their work.
 */
#include "firestore_document_store.h"

#include "cloud_http.h"
#include "firestore_values.h"
#include "platform_error.h"
#include "user_request.h"

#include <QHash>
#include <QMultiHash>
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace plugins {

using nlohmann::json;
using platform::FirestoreError;

FirestoreEndpoints FirestoreEndpoints::production()
{
    return {QUrl(QStringLiteral("https://firestore.googleapis.com/v1/"))};
}

FirestoreEndpoints FirestoreEndpoints::emulator(const QUrl& base)
{
    return {QUrl(base.toString(QUrl::StripTrailingSlash) + QStringLiteral("/v1/"))};
}

FirestoreEndpoints FirestoreEndpoints::fromEnvironment()
{
    // The emulator is used only when cloud::emulatorBase yields an address for this variable;
    // otherwise production.
    if (const auto base = cloud::emulatorBase("FIRESTORE_EMULATOR_HOST"))
        return emulator(*base);
    return production();
}

namespace {

// Deleter of Core's network manager: destruction is deferred to the event loop rather than done at
// once.
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Per-listener polling state. The subscription holds it strongly; the core's table and the timer
// callbacks hold it weakly. inFlight marks a fetch underway, again asks for one more poll after
// it, failing records that the current outage was reported, and active turns false once the
// subscription is destroyed.
struct ListenState {
    QString path;
    std::function<void(const platform::DocumentSnapshot&)> onSnapshot;
    std::function<void(const FirestoreError&)> onError;
    // Also the context object of its own timeout connection and of the pokes, so those callbacks
    // are dropped along with the state.
    QTimer timer;
    bool active = true;
    bool inFlight = false;
    bool again = false;
    bool failing = false;
    std::optional<json> last; // the last reported document: null when missing, else its fields
};

} // namespace

struct FirestoreDocumentStore::Core {
    std::shared_ptr<cloud::CloudContext> context;
    FirestoreEndpoints endpoints;
    FirestoreOptions options;
    // Deleted later: the last holder may let go inside one of its replies' signals.
    std::unique_ptr<QNetworkAccessManager, LaterDeleter> network{new QNetworkAccessManager};
    // Keyed by document path; weak entries never keep a state alive, and stale ones are pruned by
    // ~PollingSubscription.
    QMultiHash<QString, std::weak_ptr<ListenState>> listeners;
};

namespace {

using Core = FirestoreDocumentStore::Core;

// Splits a path into its segments; the path must name a document (an even
// number of segments) or a collection (odd). Segments that would change the
// address ("", ".", "..") are refused.
QStringList segmentsOf(const QString& path, bool document)
{
    const QStringList segments = path.split(u'/');
    // Example: "users/alice" has 2 segments, a document; "users" and "users/alice/notes" have 1
    // and 3, collections. An empty path splits into one empty segment and is refused below.
    bool valid = !segments.isEmpty() && (segments.size() % 2 == 0) == document;
    for (const QString& segment : segments) {
        // Segments wrapped in double underscores, such as "__name__", are refused too.
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..") ||
            (segment.startsWith(QLatin1String("__")) && segment.endsWith(QLatin1String("__"))))
            valid = false;
    }
    if (!valid)
        throw FirestoreError(QStringLiteral("invalid-argument"),
                             (document ? QStringLiteral("Chemin de document invalide : ")
                                       : QStringLiteral("Chemin de collection invalide : ")) +
                                 path);
    return segments;
}

QString databaseRoot(const Core& core)
{
    // The project ID is part of every address, so nothing can be reached before the default app
    // exists.
    if (!core.context->app)
        throw FirestoreError(QStringLiteral("failed-precondition"),
                             QStringLiteral("Le service en ligne n’est pas disponible dans cette version."));
    // Example: project "demo" gives "projects/demo/databases/(default)/documents".
    return QStringLiteral("projects/") + core.context->app->projectId +
           QStringLiteral("/databases/(default)/documents");
}

QUrl urlOf(const Core& core, const QString& root, const QStringList& segments, const QString& suffix = {})
{
    // The root keeps its slashes and parentheses literal, while each segment is encoded whole, so
    // a "/" or "?" inside a segment cannot change the path; "a b" becomes "a%20b".
    QString path = QString::fromLatin1(QUrl::toPercentEncoding(root, "/()"));
    for (const QString& segment : segments)
        path += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    // Strict mode makes a malformed address an invalid URL instead of a silently corrected one.
    return QUrl(core.endpoints.base.toString() + path + suffix, QUrl::StrictMode);
}

// "NOT_FOUND" → "not-found".
QString codeOf(const QString& status)
{
    return status.toLower().replace(u'_', u'-');
}

// The store's error for `code`, with a French sentence for the user as its
// message: the service's own texts are English and name nothing a user can act on.
FirestoreError storeError(const QString& code)
{
    static const QHash<QString, QString> sentences{
        {QStringLiteral("unavailable"), QStringLiteral("Le serveur ne répond pas.")},
        {QStringLiteral("deadline-exceeded"), QStringLiteral("Le serveur n’a pas répondu à temps.")},
        {QStringLiteral("unauthenticated"), QStringLiteral("Votre session a expiré. Reconnectez-vous.")},
        {QStringLiteral("permission-denied"), QStringLiteral("Le serveur a refusé l’accès à ces données.")},
        {QStringLiteral("not-found"), QStringLiteral("Ces données n’existent plus sur le serveur.")},
        {QStringLiteral("already-exists"), QStringLiteral("Ces données existent déjà sur le serveur.")},
        {QStringLiteral("failed-precondition"),
         QStringLiteral("Les données ont changé sur le serveur entre-temps.")},
        {QStringLiteral("resource-exhausted"),
         QStringLiteral("Le serveur est surchargé. Réessayez plus tard.")},
        {QStringLiteral("invalid-argument"), QStringLiteral("Le serveur a refusé ces données.")},
    };
    // Codes with no sentence, such as "internal" or "unknown", get the generic message.
    return FirestoreError(code, sentences.value(code, QStringLiteral("Le serveur a rencontré une erreur.")));
}

FirestoreError errorOf(const cloud::HttpReply& reply)
{
    // The service's own status wins: {"error":{"status":"PERMISSION_DENIED"}} gives
    // "permission-denied"; without one, the code comes from the HTTP status.
    if (const auto parsed = reply.json(); parsed && parsed->is_object()) {
        const auto error = parsed->find("error");
        if (error != parsed->end() && error->is_object()) {
            const auto status = error->find("status");
            if (status != error->end() && status->is_string())
                return storeError(codeOf(QString::fromStdString(status->get<std::string>())));
        }
    }
    return storeError(cloud::codeForHttpStatus(reply.status));
}

// Sends one request with the configured timeout. An AuthError raised while sending becomes
// "unavailable" when the network failed and "unauthenticated" otherwise. Transport failures throw
// here, but HTTP error statuses are returned for the caller to judge.
QCoro::Task<cloud::HttpReply> exchange(std::shared_ptr<Core> core, QByteArray verb, QUrl url, QByteArray body)
{
    std::optional<cloud::HttpReply> answer;
    try {
        auto sending = cloud::sendAsUser(core->context, *core->network, cloud::jsonRequest(url), verb, body,
                                         core->options.timeout);
        answer = co_await sending;
    } catch (const platform::AuthError& error) {
        throw storeError(error.code == QLatin1String("network-request-failed")
                             ? QStringLiteral("unavailable")
                             : QStringLiteral("unauthenticated"));
    }
    if (answer->failure == cloud::HttpReply::Failure::Timeout)
        throw storeError(QStringLiteral("deadline-exceeded"));
    if (answer->failure == cloud::HttpReply::Failure::Unreachable)
        throw storeError(QStringLiteral("unavailable"));
    // A reply over the size limit is reported as an internal error.
    if (answer->failure == cloud::HttpReply::Failure::TooLarge)
        throw storeError(QStringLiteral("internal"));
    co_return *answer;
}

// The document as last read: `fields` null when it does not exist.
struct RawDocument {
    json fields;
    // Returned by getVersioned as the document's version; empty when the reply has none.
    QString updateTime;
};

// Empty when the key is absent or not a string.
QString textOf(const json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QCoro::Task<RawDocument> fetchRaw(std::shared_ptr<Core> core, QString path)
{
    // Checked before any request; a bad path throws invalid-argument.
    const QStringList segments = segmentsOf(path, true);
    const QUrl url = urlOf(*core, databaseRoot(*core), segments);
    auto exchanging = exchange(core, QByteArrayLiteral("GET"), url, {});
    const cloud::HttpReply reply = co_await exchanging;
    if (!reply.ok()) {
        // Only the store's own answer means "no such document", not any 404 page.
        const auto parsed = reply.json();
        if (reply.status == 404 && parsed && parsed->is_object() && parsed->contains("error") &&
            (*parsed)["error"].is_object() && (*parsed)["error"].value("status", "") == "NOT_FOUND")
            co_return RawDocument{json(nullptr), {}};
        throw errorOf(reply);
    }
    const auto parsed = reply.json();
    if (!parsed || !parsed->is_object())
        throw storeError(QStringLiteral("internal"));
    const auto fields = parsed->find("fields");
    // A reply without "fields" gives an empty object, keeping an existing empty document apart
    // from a missing one (null).
    co_return RawDocument{fields == parsed->end() ? json::object() : *fields, textOf(*parsed, "updateTime")};
}

// Declared ahead because pokeListeners starts polls.
QCoro::Task<> poll(std::shared_ptr<Core> core, std::shared_ptr<ListenState> state);

// A write made here is seen by this store's listeners of the document at once.
void pokeListeners(const std::shared_ptr<Core>& core, const QString& path)
{
    // Each poll is queued with a zero delay instead of run here, so it starts from the event loop;
    // the weak pointers let it skip a store or listener that is gone by then.
    const auto listeners = core->listeners.values(path);
    std::weak_ptr<Core> weakCore = core;
    for (const auto& weak : listeners) {
        if (auto state = weak.lock()) {
            QTimer::singleShot(0, &state->timer, [weakCore, weak] {
                auto alive = weakCore.lock();
                auto current = weak.lock();
                if (alive && current) {
                    auto polling = poll(alive, current);
                    // The task is not awaited; the poll reports through the listener's callbacks.
                    Q_UNUSED(polling);
                }
            });
        }
    }
}

// Returns the time of the write.
QCoro::Task<QString> commit(std::shared_ptr<Core> core, json write, QString path)
{
    // Each write is sent alone, as a one-element batch posted to ".../documents:commit".
    const QString root = databaseRoot(*core);
    const QUrl url = urlOf(*core, root, {}, QStringLiteral(":commit"));
    json body{{"writes", json::array({std::move(write)})}};
    const QByteArray payload = QByteArray::fromStdString(body.dump());
    auto exchanging = exchange(core, QByteArrayLiteral("POST"), url, payload);
    const cloud::HttpReply reply = co_await exchanging;
    if (!reply.ok())
        throw errorOf(reply);
    const auto parsed = reply.json();
    if (!parsed || !parsed->is_object())
        throw storeError(QStringLiteral("internal"));
    // Poked only after a successful, parseable reply.
    pokeListeners(core, path);
    const auto results = parsed->find("writeResults");
    // The first write result's updateTime, or empty when the reply lacks one.
    co_return results != parsed->end() && results->is_array() && !results->empty() &&
            results->front().is_object()
        ? textOf(results->front(), "updateTime")
        : QString();
}

// The write of one document: its fields, with the server-time markers as transforms.
json writeOf(const Core& core, const QString& path, platform::DocumentData data)
{
    // Field paths of the server-time markers; each becomes a REQUEST_TIME transform below.
    const QStringList transforms = firestore::extractServerTimestamps(data);
    // The full resource name, such as "projects/demo/databases/(default)/documents/users/alice";
    // unlike in urlOf, the path is not percent-encoded here.
    json write{{"update",
                {{"name", (databaseRoot(core) + u'/' + path).toStdString()},
                 {"fields", firestore::encodeFields(data)}}}};
    if (!transforms.isEmpty()) {
        json list = json::array();
        for (const QString& field : transforms)
            list.push_back({{"fieldPath", field.toStdString()}, {"setToServerValue", "REQUEST_TIME"}});
        write["updateTransforms"] = list;
    }
    return write;
}

// Fetches the document once and reports to the listener. A call arriving while a fetch is underway
// only sets again, and the running poll repeats once afterwards, so several pokes during one fetch
// become a single extra fetch.
QCoro::Task<> poll(std::shared_ptr<Core> core, std::shared_ptr<ListenState> state)
{
    if (!state->active)
        co_return;
    if (state->inFlight) {
        state->again = true;
        co_return;
    }
    state->inFlight = true;
    std::optional<json> raw;
    std::optional<platform::DocumentSnapshot> snapshot;
    std::optional<FirestoreError> failure;
    try {
        auto fetching = fetchRaw(core, state->path);
        raw = (co_await fetching).fields;
        // Data stays nullopt for a missing document.
        snapshot = platform::DocumentSnapshot{state->path, std::nullopt};
        if (!raw->is_null())
            snapshot->data = firestore::decodeFields(*raw);
    } catch (const FirestoreError& error) {
        failure = error;
    } catch (const std::exception& error) {
        failure = FirestoreError(QStringLiteral("unknown"), QString::fromUtf8(error.what()));
    }
    // active is checked again because the subscription may have been destroyed while the fetch was
    // awaited; its callbacks must then not run.
    state->inFlight = false;
    if (state->active) {
        if (failure) {
            // Reported once per outage; the polling goes on and recovers.
            if (!state->failing) {
                state->failing = true;
                if (state->onError)
                    state->onError(*failure);
            }
        } else {
            state->failing = false;
            // Only changes are reported: the first result, or fields differing from the last ones.
            // A document that disappears reports once with no data, since null differs from its
            // last fields, and again only when it returns.
            if (!state->last || *state->last != *raw) {
                state->last = raw;
                if (state->onSnapshot)
                    state->onSnapshot(*snapshot);
            }
        }
    }
    // The repeat is awaited, so merged requests run one after another, never side by side.
    if (state->active && state->again) {
        state->again = false;
        auto next = poll(core, state);
        co_await next;
    }
}

// Ends a listening on destruction: the timer stops, the state turns inactive so a fetch still
// underway reports nothing, and this state and any expired entries leave the core's table.
class PollingSubscription : public platform::Subscription {
public:
    PollingSubscription(std::weak_ptr<Core> core, std::shared_ptr<ListenState> state)
        : _core(std::move(core))
        , _state(std::move(state))
    {
    }
    ~PollingSubscription() override
    {
        _state->active = false;
        _state->timer.stop();
        // If the store went first, the core is gone and there is no table to prune.
        if (auto core = _core.lock()) {
            for (auto it = core->listeners.begin(); it != core->listeners.end();) {
                if (it->expired() || it->lock() == _state)
                    it = core->listeners.erase(it);
                else
                    ++it;
            }
        }
    }

private:
    std::weak_ptr<Core> _core;
    std::shared_ptr<ListenState> _state;
};

// 20 characters drawn from 62 letters and digits by the system generator; sizeof - 1 leaves out
// the terminating NUL so it is never picked.
QString newDocumentId()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    for (int i = 0; i < 20; ++i)
        id += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return id;
}

} // namespace

// Core is shared so that requests and polls still running keep it alive, while timers and
// subscriptions check it weakly.
FirestoreDocumentStore::FirestoreDocumentStore(std::shared_ptr<cloud::CloudContext> context,
                                               FirestoreEndpoints endpoints, FirestoreOptions options)
    : _core(std::make_shared<Core>())
{
    _core->context = std::move(context);
    _core->endpoints = std::move(endpoints);
    _core->options = options;
}

FirestoreDocumentStore::~FirestoreDocumentStore() = default;

QCoro::Task<std::optional<platform::DocumentData>> FirestoreDocumentStore::get(const QString& documentPath)
{
    // The update time is dropped from getVersioned's result.
    auto fetching = getVersioned(documentPath);
    const platform::VersionedDocument document = co_await fetching;
    co_return document.data;
}

QCoro::Task<platform::VersionedDocument> FirestoreDocumentStore::getVersioned(const QString& documentPath)
{
    auto fetching = fetchRaw(_core, documentPath);
    const RawDocument raw = co_await fetching;
    // A missing document gives a default VersionedDocument, with no data and no update time.
    if (raw.fields.is_null())
        co_return platform::VersionedDocument{};
    co_return platform::VersionedDocument{firestore::decodeFields(raw.fields), raw.updateTime};
}

QCoro::Task<> FirestoreDocumentStore::set(const QString& documentPath, const platform::DocumentData& data)
{
    // The path is checked first, so a bad one throws before any write is built.
    segmentsOf(documentPath, true);
    json write = writeOf(*_core, documentPath, data);
    auto committing = commit(_core, std::move(write), documentPath);
    co_await committing;
}

QCoro::Task<QString> FirestoreDocumentStore::setIfUnchanged(const QString& documentPath,
                                                            const platform::DocumentData& data,
                                                            const QString& updateTime)
{
    segmentsOf(documentPath, true);
    json write = writeOf(*_core, documentPath, data);
    // An empty updateTime requires the document not to exist yet; otherwise the commit applies
    // only while the stored update time still matches.
    write["currentDocument"] =
        updateTime.isEmpty() ? json{{"exists", false}} : json{{"updateTime", updateTime.toStdString()}};
    try {
        auto committing = commit(_core, std::move(write), documentPath);
        co_return co_await committing;
    } catch (const FirestoreError& error) {
        // The store names the unmet precondition after its kind.
        if (error.code != QLatin1String("already-exists") && error.code != QLatin1String("not-found"))
            throw;
        throw storeError(QStringLiteral("failed-precondition"));
    }
}

QCoro::Task<> FirestoreDocumentStore::update(const QString& documentPath,
                                             const platform::DocumentData& fields)
{
    segmentsOf(documentPath, true);
    // The mask names only the given keys, each quoted as a field path, so other stored fields stay
    // as they are; server-time markers are left out because they are applied as transforms.
    json mask = json::array();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (!it.value().is<platform::ServerTimestamp>())
            mask.push_back(firestore::quoteFieldName(it.key()).toStdString());
    }
    json write = writeOf(*_core, documentPath, fields);
    write["updateMask"] = {{"fieldPaths", mask}};
    // The document must already exist; a missing one makes the commit fail.
    write["currentDocument"] = {{"exists", true}};
    auto committing = commit(_core, std::move(write), documentPath);
    co_await committing;
}

QCoro::Task<QString> FirestoreDocumentStore::add(const QString& collectionPath,
                                                 const platform::DocumentData& data)
{
    segmentsOf(collectionPath, false);
    const QString id = newDocumentId();
    const QString path = collectionPath + u'/' + id;
    json write = writeOf(*_core, path, data);
    // The ID is chosen here, and exists:false makes the commit fail rather than overwrite a
    // document that already holds it.
    write["currentDocument"] = {{"exists", false}};
    auto committing = commit(_core, std::move(write), path);
    co_await committing;
    co_return id;
}

std::unique_ptr<platform::Subscription>
FirestoreDocumentStore::listen(const QString& documentPath,
                               std::function<void(const platform::DocumentSnapshot&)> onSnapshot,
                               std::function<void(const FirestoreError&)> onError)
{
    auto state = std::make_shared<ListenState>();
    state->path = documentPath;
    state->onSnapshot = std::move(onSnapshot);
    state->onError = std::move(onError);
    // Registered before the first poll, so a write made meanwhile pokes it too.
    _core->listeners.insert(documentPath, state);

    std::weak_ptr<Core> weakCore = _core;
    std::weak_ptr<ListenState> weakState = state;
    // Only weak pointers are captured, so ticks do nothing once the subscription or the store is
    // gone.
    QObject::connect(&state->timer, &QTimer::timeout, &state->timer, [weakCore, weakState] {
        auto core = weakCore.lock();
        auto current = weakState.lock();
        if (core && current) {
            auto polling = poll(core, current);
            Q_UNUSED(polling);
        }
    });
    // Polls periodically, and once right away, so the first snapshot does not wait a whole
    // interval.
    state->timer.start(_core->options.pollInterval);
    auto first = poll(_core, state);
    Q_UNUSED(first);
    // Apart from polls in progress, the subscription holds the only strong pointer to the state;
    // destroying it ends the listening.
    return std::make_unique<PollingSubscription>(_core, state);
}

} // namespace plugins
