#include "mastery_map.h"

#include "data/models/json_fields.h"

using namespace jsonfields;

const MasteryRecord* MasteryMap::find(const QString& key) const
{
    const auto it = _index.constFind(key);
    return it == _index.cend() ? nullptr : &_entries.at(*it).record;
}

MasteryMap MasteryMap::withRecord(const QString& key, const MasteryRecord& record) const
{
    MasteryMap out = *this;
    const auto it = _index.constFind(key);
    if (it != _index.cend()) {
        out._entries[*it].record = record;
    } else {
        out._index.insert(key, out._entries.size());
        out._entries.append(Entry{key, record});
    }
    return out;
}

Json MasteryMap::toJson() const
{
    Json out = Json::object();
    out.get_ref<Json::object_t&>().reserve(std::size_t(_entries.size()));
    for (const Entry& entry : _entries)
        append(out, entry.key.toStdString(), entry.record.toJson());
    return out;
}

MasteryMap MasteryMap::fromJson(const Json& json)
{
    requireObject(json, "mastery");
    MasteryMap map;
    map._entries.reserve(qsizetype(json.size()));
    map._index.reserve(qsizetype(json.size()));
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        MasteryRecord record = MasteryRecord::fromJson(requireObject(it.value(), "mastery"));
        // A key met twice keeps its first place and its last record.
        const auto existing = map._index.constFind(key);
        if (existing != map._index.cend()) {
            map._entries[*existing].record = std::move(record);
            continue;
        }
        map._index.insert(key, map._entries.size());
        map._entries.append(Entry{key, std::move(record)});
    }
    return map;
}
