#include "firestore_user_state_store.h"

#include "core/records/instant.h"

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

// Like FieldValue::toJson, but appends map members without looking for an
// existing key (a map's keys are unique), which keeps a state with thousands
// of mastery records linear to convert; timestamps keep their microseconds.
Json toJson(const platform::FieldValue& field)
{
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, platform::ServerTimestamp>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, QString>) {
                return v.toStdString();
            } else if constexpr (std::is_same_v<T, platform::Timestamp>) {
                const QDateTime utc = QDateTime::fromSecsSinceEpoch(v.seconds, Qt::UTC);
                const QTime time = utc.time();
                // Seconds give the UTC date and time, and nanoseconds are cut to microseconds:
                // 123456789 ns become 123456 µs, the last three digits dropped.
                return Instant::utc(utc.date(), time.hour(), time.minute(), time.second(), v.nanos / 1000)
                    .toIsoString()
                    .toStdString();
            } else if constexpr (std::is_same_v<T, platform::FieldValue::Array>) {
                Json out = Json::array();
                for (const auto& item : v)
                    out.push_back(toJson(item));
                return out;
            } else if constexpr (std::is_same_v<T, platform::FieldValue::Map>) {
                Json out = Json::object();
                auto& members = out.get_ref<Json::object_t&>();
                members.reserve(std::size_t(v.size()));
                for (auto it = v.cbegin(); it != v.cend(); ++it)
                    members.emplace_back(it.key().toStdString(), toJson(it.value()));
                return out;
            } else {
                // The remaining alternatives convert directly through the JSON library's own
                // conversions.
                return v;
            }
        },
        field.value());
}

} // namespace

FirestoreUserStateStore::FirestoreUserStateStore(std::shared_ptr<platform::DocumentStore> firestore)
    : _firestore(std::move(firestore))
{
}

QString FirestoreUserStateStore::_doc(const QString& uid)
{
    // For example, uid "abc" gives users/abc/app_state/current; the uid is inserted as is.
    return QStringLiteral("users/") + uid + QStringLiteral("/app_state/current");
}

platform::DocumentData FirestoreUserStateStore::toDocumentData(const nlohmann::ordered_json& object)
{
    // Only an object can become document fields, so an array or scalar state is refused here
    // before it reaches the store.
    if (!object.is_object())
        throw std::invalid_argument("the user state must be a JSON object");
    return *platform::FieldValue::fromJson(object).get<platform::DocumentData>();
}

QCoro::Task<> FirestoreUserStateStore::push(QString uid, nlohmann::ordered_json data)
{
    // The local copy of the shared pointer keeps the store alive while the coroutine is suspended,
    // even if this object is destroyed meanwhile.
    std::shared_ptr<platform::DocumentStore> firestore = _firestore;
    const QString path = _doc(uid);
    auto setting = firestore->set(path, toDocumentData(data));
    co_await setting;
}

QCoro::Task<QString> FirestoreUserStateStore::pushIfUnchanged(QString uid, platform::DocumentData data,
                                                              QString version)
{
    std::shared_ptr<platform::DocumentStore> firestore = _firestore;
    const QString path = _doc(uid);
    auto setting = firestore->setIfUnchanged(path, data, version);
    // The store's version string passes back to the caller for the next conditional push.
    co_return co_await setting;
}

QCoro::Task<std::optional<nlohmann::ordered_json>> FirestoreUserStateStore::fetch(QString uid)
{
    auto fetching = fetchVersioned(std::move(uid));
    VersionedCopy copy = co_await fetching;
    co_return std::move(copy.data);
}

QCoro::Task<FirestoreUserStateStore::VersionedCopy> FirestoreUserStateStore::fetchVersioned(QString uid)
{
    std::shared_ptr<platform::DocumentStore> firestore = _firestore;
    const QString path = _doc(uid);
    auto getting = firestore->getVersioned(path);
    const platform::VersionedDocument document = co_await getting;
    // A missing document gives a copy with neither data nor version.
    if (!document.data)
        co_return VersionedCopy{};
    // Wrapping the fields as one FieldValue lets the map branch of toJson turn them into a JSON
    // object.
    co_return VersionedCopy{toJson(platform::FieldValue(*document.data)), document.updateTime};
}
