#include "cloud_sync_record.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

const QString baseMember = QStringLiteral(",\"base\":");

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

QString CloudSyncRecord::encode() const
{
    const Json fields{{"uid", uid.toStdString()},
                      {"signed_in", signedIn},
                      {"read", read},
                      {"version", version.toStdString()},
                      {"pending", pending}};
    QString out = QString::fromStdString(fields.dump());
    out.chop(1);
    // The base is a JSON text already: written as it is, last, so that the
    // fields are read without parsing it.
    return out + baseMember + (baseText.isEmpty() ? QStringLiteral("null") : baseText) + QLatin1Char('}');
}

CloudSyncRecord CloudSyncRecord::decode(const QString& entry)
{
    // A quote inside a text is escaped, so the first `,"base":` ends the fields.
    const qsizetype split = entry.indexOf(baseMember);
    if (split < 0 || !entry.endsWith(QLatin1Char('}')))
        return {};
    const Json fields =
        Json::parse(QStringView(entry).left(split).toUtf8().append('}').toStdString(), nullptr, false);
    if (!fields.is_object())
        return {};
    CloudSyncRecord record;
    record.uid = text(fields, "uid");
    record.signedIn = flag(fields, "signed_in");
    record.read = flag(fields, "read");
    record.version = text(fields, "version");
    record.pending = flag(fields, "pending");
    const QStringView base = QStringView(entry).mid(split + baseMember.size()).chopped(1);
    if (base != QLatin1String("null"))
        record.baseText = base.toString();
    return record;
}
