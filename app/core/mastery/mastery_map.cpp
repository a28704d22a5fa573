#include "mastery_map.h"

#include "core/records/state_json.h"

#include <simdjson.h>

using namespace jsonfields;

const MasteryRecord* MasteryMap::find(const QString& key) const
{
    if (!_index)
        return nullptr;
    const auto it = _index->constFind(key);
    if (it == _index->cend() || *it >= _size)
        return nullptr;
    return &at(*it).record;
}

void MasteryMap::append(const QString& key, MasteryRecord record)
{
    if (!_index) {
        _index = std::make_shared<Index>();
    } else if (_index->size() != _size) {
        // The index already holds keys of a later map: this one branches off
        // with an index of its own.
        auto own = std::make_shared<Index>();
        own->reserve(_size + 1);
        for (auto it = _index->cbegin(); it != _index->cend(); ++it) {
            if (it.value() < _size)
                own->insert(it.key(), it.value());
        }
        _index = std::move(own);
    }
    _index->insert(key, _size);
    if (_size % chunkSize == 0) {
        _chunks.append(QList<Entry>());
        _chunks.last().reserve(chunkSize);
    }
    _chunks.last().append(Entry{key, std::move(record)});
    ++_size;
}

MasteryMap MasteryMap::withRecord(const QString& key, const MasteryRecord& record) const
{
    MasteryMap out = *this;
    const auto it = _index ? _index->constFind(key) : Index::const_iterator();
    if (_index && it != _index->cend() && *it < _size) {
        out._chunks[*it / chunkSize][*it % chunkSize].record = record;
        return out;
    }
    out.append(key, record);
    return out;
}

Json MasteryMap::toJson() const
{
    Json out = Json::object();
    out.get_ref<Json::object_t&>().reserve(std::size_t(_size));
    for (const Entry& entry : *this)
        jsonfields::append(out, entry.key.toStdString(), entry.record.toJson());
    return out;
}

MasteryMap MasteryMap::fromJson(const Json& json)
{
    requireObject(json, "mastery");
    MasteryMap map = withCapacity(qsizetype(json.size()));
    for (auto it = json.begin(); it != json.end(); ++it)
        map.put(QString::fromStdString(it.key()),
                MasteryRecord::fromJson(requireObject(it.value(), "mastery")));
    return map;
}

template <typename Members> MasteryMap MasteryMap::fromMembers(const Members& members, qsizetype size)
{
    MasteryMap map = withCapacity(size);
    // A record's id is most often its key, and its day one many records share.
    RepeatedText ids, days;
    for (const auto& [key, value] : members) {
        if (!value.is_object())
            fail("mastery", "un objet");
        // The key is read as QString::fromUtf8 does, which drops a leading
        // byte-order mark that the id keeps.
        const QString text =
            key.starts_with("\xEF\xBB\xBF") ? QString::fromUtf8(key.data(), qsizetype(key.size())) : ids(key);
        map.put(text, MasteryRecord::fromParsed(value, &ids, &days));
    }
    return map;
}

MasteryMap MasteryMap::fromParsed(const simdjson::dom::element& json)
{
    if (!json.is_object())
        fail("mastery", "un objet");
    const simdjson::dom::object members(json);
    // One pass, `put` keeping a repeated key's first place and last record.
    // Only the last value of a repeated key is read, though: when a value
    // fails, the members are read again without the values replaced later.
    try {
        return fromMembers(members, qsizetype(members.size()));
    } catch (const JsonFormatError&) {
        const auto unique = uniqueMembers(members);
        return fromMembers(unique, qsizetype(unique.size()));
    }
}

MasteryMap MasteryMap::withCapacity(qsizetype size)
{
    MasteryMap map;
    map._index = std::make_shared<Index>();
    map._index->reserve(size);
    map._chunks.reserve((size + chunkSize - 1) / chunkSize);
    return map;
}

void MasteryMap::put(const QString& key, MasteryRecord record)
{
    if (const auto existing = _index ? _index->constFind(key) : Index::const_iterator();
        _index && existing != _index->cend()) {
        _chunks[*existing / chunkSize][*existing % chunkSize].record = std::move(record);
        return;
    }
    append(key, std::move(record));
}
