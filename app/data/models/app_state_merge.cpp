#include "app_state_merge.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

constexpr qsizetype recentSearchLimit = 10;
constexpr qsizetype historyLimit = 50;
constexpr qsizetype sessionLimit = 50;

// One side's version of an entry: none when that side does not hold it.
template <typename T> bool sameEntry(const T* a, const T* b)
{
    return a == b || (a && b && *a == *b);
}

// The merged entry, or none when it is gone: the side that changed it wins;
// when both did, a removal gives way to the change and `both` settles the rest.
template <typename T, typename Both>
std::optional<T> mergeEntry(const T* base, const T* local, const T* cloud, Both both)
{
    const T* taken = nullptr;
    if (sameEntry(local, base))
        taken = cloud;
    else if (sameEntry(cloud, base) || !cloud)
        taken = local;
    else if (!local)
        taken = cloud;
    else
        return both(*local, *cloud);
    return taken ? std::optional<T>(*taken) : std::nullopt;
}

// The items of a list by key. A key met again (the same certificate recorded
// twice) counts as an entry of its own: its second occurrence has a key of
// its own.
template <typename T, typename KeyOf>
QList<std::pair<QString, const T*>> keyed(const QList<T>& list, KeyOf keyOf)
{
    QList<std::pair<QString, const T*>> out;
    out.reserve(list.size());
    QHash<QString, int> seen;
    for (const T& item : list) {
        const QString key = keyOf(item);
        const int occurrence = seen[key]++;
        out.append({occurrence == 0 ? key : key + QLatin1Char('\n') + QString::number(occurrence), &item});
    }
    return out;
}

template <typename T> QHash<QString, const T*> byKey(const QList<std::pair<QString, const T*>>& items)
{
    QHash<QString, const T*> out;
    out.reserve(items.size());
    for (const auto& [key, item] : items)
        out.insert(key, item);
    return out;
}

enum class Order {
    cloudFirst,        // the copy's order, then what only this side holds, in its order
    localChangesFirst, // what this side changed first, in its order, then the copy's order
};

// A keyed list merged entry by entry.
template <typename T, typename KeyOf, typename Both>
QList<T> mergeList(const QList<T>& base, const QList<T>& local, const QList<T>& cloud, KeyOf keyOf, Both both,
                   Order order)
{
    if (local == base)
        return cloud;
    if (cloud == base)
        return local;
    const auto baseItems = keyed(base, keyOf);
    const auto localItems = keyed(local, keyOf);
    const auto cloudItems = keyed(cloud, keyOf);
    const QHash<QString, const T*> inBase = byKey(baseItems);
    const QHash<QString, const T*> inLocal = byKey(localItems);
    const QHash<QString, const T*> inCloud = byKey(cloudItems);

    QList<T> out;
    out.reserve(std::max(local.size(), cloud.size()));
    QSet<QString> placed;
    const auto place = [&](const QString& key) {
        if (placed.contains(key))
            return;
        placed.insert(key);
        if (std::optional<T> merged =
                mergeEntry(inBase.value(key), inLocal.value(key), inCloud.value(key), both))
            out.append(std::move(*merged));
    };
    if (order == Order::localChangesFirst) {
        for (const auto& [key, item] : localItems) {
            if (!sameEntry(item, inBase.value(key)))
                place(key);
        }
    }
    for (const auto& [key, item] : cloudItems)
        place(key);
    for (const auto& [key, item] : localItems)
        place(key);
    return out;
}

template <typename T> const T& mergeValue(const T& base, const T& local, const T& cloud)
{
    return local == base ? cloud : local;
}

QString itemKey(const QString& contentType, const QString& contentId)
{
    return contentType + QLatin1Char('\n') + contentId;
}

bool viewedLater(const HistoryEntry& a, const HistoryEntry& b)
{
    return a.viewedAt.toDateTime() > b.viewedAt.toDateTime();
}

// Of two forms of one session, the completed one, else the one further on.
PracticeSession furtherOf(const PracticeSession& local, const PracticeSession& cloud)
{
    const bool localDone = local.status == SessionStatus::completed;
    const bool cloudDone = cloud.status == SessionStatus::completed;
    if (localDone != cloudDone)
        return localDone ? local : cloud;
    return cloud.answers.size() > local.answers.size() ? cloud : local;
}

// Of two records of one exercise, the one answered last.
const MasteryRecord& answeredLast(const MasteryRecord& local, const MasteryRecord& cloud)
{
    return cloud.lastAnsweredOn.value_or(QString()) > local.lastAnsweredOn.value_or(QString()) ? cloud
                                                                                               : local;
}

// Records are never removed, so only what this side changed is laid over
// the copy; a new exercise goes last.
MasteryMap mergeMastery(const MasteryMap& base, const MasteryMap& local, const MasteryMap& cloud)
{
    if (local == base)
        return cloud;
    if (cloud == base)
        return local;
    MasteryMap out = cloud;
    for (const MasteryMap::Entry& entry : local) {
        const MasteryRecord* before = base.find(entry.key);
        if (before && *before == entry.record)
            continue;
        const MasteryRecord* there = cloud.find(entry.key);
        if (there && *there == entry.record)
            continue;
        const bool onlyHere = !there || (before && *there == *before);
        out = out.withRecord(entry.key, onlyHere ? entry.record : answeredLast(entry.record, *there));
    }
    return out;
}

// Newest first: entries from both sides take their place by the time they were viewed.
QList<HistoryEntry> mergeHistory(const QList<HistoryEntry>& base, const QList<HistoryEntry>& local,
                                 const QList<HistoryEntry>& cloud)
{
    if (local == base)
        return cloud;
    if (cloud == base)
        return local;
    QList<HistoryEntry> out = mergeList(
        base, local, cloud, [](const HistoryEntry& h) { return itemKey(h.contentType, h.contentId); },
        [](const HistoryEntry& l, const HistoryEntry& c) { return viewedLater(c, l) ? c : l; },
        Order::cloudFirst);
    std::stable_sort(out.begin(), out.end(), viewedLater);
    return out.mid(0, historyLimit);
}

template <typename T> T localWins(const T& local, const T&)
{
    return local;
}

} // namespace

AppState mergeAppStates(const AppState& base, const AppState& local, const AppState& cloud)
{
    AppState out;
    out.themeMode = mergeValue(base.themeMode, local.themeMode, cloud.themeMode);
    out.textScalePercent = mergeValue(base.textScalePercent, local.textScalePercent, cloud.textScalePercent);
    out.reduceMotion = mergeValue(base.reduceMotion, local.reduceMotion, cloud.reduceMotion);
    out.highContrast = mergeValue(base.highContrast, local.highContrast, cloud.highContrast);
    out.readingSepia = mergeValue(base.readingSepia, local.readingSepia, cloud.readingSepia);
    out.profile = local.profile;
    out.favorites = mergeList(
        base.favorites, local.favorites, cloud.favorites,
        [](const Favorite& f) { return itemKey(f.contentType, f.contentId); }, localWins<Favorite>,
        Order::cloudFirst);

    out.history = mergeHistory(base.history, local.history, cloud.history);

    out.recentSearches =
        mergeList(
            base.recentSearches, local.recentSearches, cloud.recentSearches,
            [](const QString& text) { return text; }, localWins<QString>, Order::localChangesFirst)
            .mid(0, recentSearchLimit);
    out.referral = mergeValue(base.referral, local.referral, cloud.referral);
    out.sessions = mergeList(
                       base.sessions, local.sessions, cloud.sessions,
                       [](const PracticeSession& s) { return s.id; }, furtherOf, Order::localChangesFirst)
                       .mid(0, sessionLimit);
    out.consent = mergeValue(base.consent, local.consent, cloud.consent);
    out.contentReports = mergeValue(base.contentReports, local.contentReports, cloud.contentReports);
    out.mastery = mergeMastery(base.mastery, local.mastery, cloud.mastery);
    out.certificationAttempts =
        mergeValue(base.certificationAttempts, local.certificationAttempts, cloud.certificationAttempts);
    out.certificates = mergeList(
        base.certificates, local.certificates, cloud.certificates, [](const Certificate& c) { return c.id; },
        localWins<Certificate>, Order::cloudFirst);
    return out;
}
