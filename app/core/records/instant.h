#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// A point in time as the user state stores it: a calendar date and a time of
// day to the microsecond, either as a local wall-clock time (no zone, which is
// how the program makes its own instants) or as UTC. QDateTime keeps only
// milliseconds, and a saved instant must be written back exactly as read.
class Instant {
public:
    // The Unix epoch in UTC: a record built without its time still writes a
    // state that reads back.
    Instant() = default;

    // Wall-clock local time. A date outside the years 1 to 9999 gives the default instant.
    static Instant local(QDate date, int hour, int minute, int second, int microsecond = 0);
    static Instant utc(QDate date, int hour, int minute, int second, int microsecond = 0);
    // The current local time, to the microsecond.
    static Instant nowLocal();
    // A local time stays local; any other kind of time becomes UTC.
    static Instant fromDateTime(const QDateTime& dateTime);

    // ISO-8601 reading: "2025-03-01T09:05:00.123456", with an optional zone
    // ("Z", "+02:00", "+0200", "+02"), or a date alone (local midnight). A
    // zoned text is converted to UTC. None when the text cannot be read.
    static std::optional<Instant> parse(const QString& text);

    // "2025-03-01T09:05:00.123" (".123456" when the microseconds are not
    // zero), with "Z" for UTC.
    QString toIsoString() const;

    bool isUtc() const { return _utc; }
    QDate date() const { return _date; }
    std::int64_t microsecondsOfDay() const { return _microsOfDay; }
    int microsecond() const { return int(_microsOfDay % 1000000); }

    // Millisecond precision: Qt's own type for display and arithmetic.
    QDateTime toDateTime() const;

    friend bool operator==(const Instant&, const Instant&) = default;

private:
    Instant(QDate date, std::int64_t microsOfDay, bool utc)
        : _date(date)
        , _microsOfDay(microsOfDay)
        , _utc(utc)
    {
    }

    QDate _date{1970, 1, 1};
    std::int64_t _microsOfDay = 0;
    bool _utc = true;
};
