#pragma once

#include "mastery_state_machine.h"

#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

// The user's mastery records by exercise id, in the order the exercises were
// first answered. Immutable: `withRecord` returns a new map, and a record
// replaced in place leaves the index shared with the previous map.
class MasteryMap {
public:
    struct Entry {
        QString key; // the look-up key; may differ from record.exerciseId in a saved state
        MasteryRecord record;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    bool isEmpty() const { return _entries.isEmpty(); }
    qsizetype size() const { return _entries.size(); }
    bool contains(const QString& key) const { return _index.contains(key); }
    // The record under `key`, or null.
    const MasteryRecord* find(const QString& key) const;
    const QList<Entry>& entries() const { return _entries; }
    QList<Entry>::const_iterator begin() const { return _entries.cbegin(); }
    QList<Entry>::const_iterator end() const { return _entries.cend(); }

    // An existing key keeps its place; a new one goes last.
    MasteryMap withRecord(const QString& key, const MasteryRecord& record) const;

    // True when both maps hold the very same list (nothing changed between them).
    bool isSharedWith(const MasteryMap& other) const { return _entries.isSharedWith(other._entries); }

    // An object from key to record object, in order.
    nlohmann::ordered_json toJson() const;
    static MasteryMap fromJson(const nlohmann::ordered_json& json);

    friend bool operator==(const MasteryMap& a, const MasteryMap& b) { return a._entries == b._entries; }

private:
    QList<Entry> _entries;
    QHash<QString, qsizetype> _index;
};
