#include "mastery_map.h"

#include "core/records/state_json.h"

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
    MasteryMap map;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        MasteryRecord record = MasteryRecord::fromJson(requireObject(it.value(), "mastery"));
        // A key met twice keeps its first place and its last record.
        if (const auto existing = map._index ? map._index->constFind(key) : Index::const_iterator();
            map._index && existing != map._index->cend()) {
            map._chunks[*existing / chunkSize][*existing % chunkSize].record = std::move(record);
            continue;
        }
        map.append(key, std::move(record));
    }
    return map;
}
