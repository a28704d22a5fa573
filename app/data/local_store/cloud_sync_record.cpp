#include "cloud_sync_record.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

const QByteArray baseMember = QByteArrayLiteral(",\"base\":");

QString text(const Json& fields, const char* key)
{
    const auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool flag(const Json& fields, const char* key)
{
    const auto it = fields.find(key);
    return it != fields.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

QByteArray CloudSyncRecord::encode() const
{
    const Json fields{{"uid", uid.toStdString()},
                      {"signed_in", signedIn},
                      {"read", read},
                      {"version", version.toStdString()},
                      {"pending", pending}};
    QByteArray out = QByteArray::fromStdString(fields.dump());
    out.chop(1);
    // The base is a JSON text already: written as it is, last, so that the
    // fields are read without parsing it.
    return out + baseMember + (baseText.isEmpty() ? QByteArrayLiteral("null") : baseText) + '}';
}

CloudSyncRecord CloudSyncRecord::decode(const QByteArray& entry)
{
    // A quote inside a text is escaped, so the first `,"base":` ends the fields.
    const qsizetype split = entry.indexOf(baseMember);
    if (split < 0 || !entry.endsWith('}'))
        return {};
    const Json fields = Json::parse(entry.left(split).append('}').toStdString(), nullptr, false);
    if (!fields.is_object())
        return {};
    CloudSyncRecord record;
    record.uid = text(fields, "uid");
    record.signedIn = flag(fields, "signed_in");
    record.read = flag(fields, "read");
    record.version = text(fields, "version");
    record.pending = flag(fields, "pending");
    const QByteArray base = entry.mid(split + baseMember.size()).chopped(1);
    if (base != "null")
        record.baseText = base;
    return record;
}
