#pragma once

#include "mastery_state_machine.h"

#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <iterator>
#include <memory>

// The user's mastery records by exercise id, in the order the exercises were
// first answered. Immutable: `withRecord` returns a new map. Records are held
// in fixed-size chunks, so a new map copies one chunk and shares the others
// with the map it came from: a change costs the same with ten thousand
// records as with a hundred.
namespace simdjson::dom {
class element;
}

class MasteryMap {
public:
    struct Entry {
        QString key; // the look-up key; may differ from record.exerciseId in a saved state
        MasteryRecord record;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        const Entry& operator*() const { return _map->at(_index); }
        const Entry* operator->() const { return &_map->at(_index); }
        const_iterator& operator++()
        {
            ++_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++_index;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b)
        {
            return a._index == b._index;
        }

    private:
        friend class MasteryMap;
        const_iterator(const MasteryMap* map, qsizetype index)
            : _map(map)
            , _index(index)
        {
        }
        const MasteryMap* _map = nullptr;
        qsizetype _index = 0;
    };

    bool isEmpty() const { return _size == 0; }
    qsizetype size() const { return _size; }
    bool contains(const QString& key) const { return find(key) != nullptr; }
    // The record under `key`, or null.
    const MasteryRecord* find(const QString& key) const;
    // The entry at `index`, in insertion order.
    const Entry& at(qsizetype index) const { return _chunks.at(index / chunkSize).at(index % chunkSize); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, _size); }

    // An existing key keeps its place; a new one goes last.
    MasteryMap withRecord(const QString& key, const MasteryRecord& record) const;

    // True when both maps hold the very same records (nothing changed between them).
    bool isSharedWith(const MasteryMap& other) const { return _chunks.isSharedWith(other._chunks); }

    // An object from key to record object, in order.
    nlohmann::ordered_json toJson() const;
    static MasteryMap fromJson(const nlohmann::ordered_json& json);
    // The same map read straight from a value simdjson has parsed.
    static MasteryMap fromParsed(const simdjson::dom::element& json);

    // Unchanged chunks are shared, so only the changed ones are compared.
    friend bool operator==(const MasteryMap& a, const MasteryMap& b) { return a._chunks == b._chunks; }

private:
    static constexpr qsizetype chunkSize = 256;
    using Index = QHash<QString, qsizetype>;

    // An empty map made ready for `size` records, its index grown once.
    static MasteryMap withCapacity(qsizetype size);
    // The map of parsed (key, value) members.
    template <typename Members> static MasteryMap fromMembers(const Members& members, qsizetype size);
    void append(const QString& key, MasteryRecord record);
    // A key met twice keeps its first place and its last record.
    void put(const QString& key, MasteryRecord record);

    QList<QList<Entry>> _chunks;
    qsizetype _size = 0;
    // Key -> position. Positions never move and keys are only added, so maps
    // derived from one another share one index; a position at or past a map's
    // size belongs to a later map and reads as absent. The index grows in
    // place only from the map it exactly covers; any other map copies it first.
    // Maps are read from any thread, but derived (withRecord) on one thread only.
    std::shared_ptr<Index> _index;
};
