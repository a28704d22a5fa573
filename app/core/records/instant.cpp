/*
 * Builds, reads and writes Instant values, each a date plus microseconds since midnight, marked as
 * local or UTC. The factories return the default instant for a date outside the years 1 to 9999,
 * because toIsoString writes exactly four year digits. parse accepts extended or basic ISO-8601.
 * It keeps an unzoned text as local wall-clock time and converts a zoned one to UTC, shifting the
 * date by at most one day. toIsoString writes millisecond digits, or microsecond digits when they
 * are needed, so its text parses back to an equal Instant.
 */
#include "instant.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <chrono>

namespace {

constexpr std::int64_t microsPerSecond = 1000000;
constexpr std::int64_t microsPerDay = 86400 * microsPerSecond;

std::int64_t timeMicros(int hour, int minute, int second, int microsecond)
{
    // Example: 9:05:00 with 123456 µs gives ((9*60+5)*60+0)*1000000+123456 = 32700123456.
    return ((std::int64_t(hour) * 60 + minute) * 60 + second) * microsPerSecond + microsecond;
}

// Only the years that the text form can hold.
bool writable(QDate date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

QString pad(std::int64_t value, int width)
{
    // Pads with zeros to the given width: pad(5, 2) is "05", and a wider value is not cut.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

Instant Instant::local(QDate date, int hour, int minute, int second, int microsecond)
{
    // Only the date is checked here; the time fields are stored as they are given.
    if (!writable(date))
        return {};
    return Instant(date, timeMicros(hour, minute, second, microsecond), false);
}

Instant Instant::utc(QDate date, int hour, int minute, int second, int microsecond)
{
    if (!writable(date))
        return {};
    return Instant(date, timeMicros(hour, minute, second, microsecond), true);
}

Instant Instant::nowLocal()
{
    using namespace std::chrono;
    const std::int64_t micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    std::int64_t millis = micros / 1000;
    // Integer division rounds toward zero, so a time before 1970 needs flooring: -1500 µs gives
    // millis -2 and a remainder of 500 µs, which is never negative.
    if (micros % 1000 < 0)
        --millis;
    // Qt converts the whole milliseconds to a local date and time; the sub-millisecond part is
    // added back below because QTime holds no microseconds.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime);
    return Instant(local.date(),
                   std::int64_t(local.time().msecsSinceStartOfDay()) * 1000 + (micros - millis * 1000),
                   false);
}

Instant Instant::fromDateTime(const QDateTime& dateTime)
{
    // Both the UTC date and the date in the value's own spec must be writable, since the spec
    // decides which of the two gets stored.
    if (!dateTime.isValid() || !writable(dateTime.toUTC().date()) || !writable(dateTime.date()))
        return {};
    // A local QDateTime keeps its wall-clock date and time; milliseconds scale up to microseconds,
    // so its last three digits are zero.
    if (dateTime.timeSpec() == Qt::LocalTime)
        return Instant(dateTime.date(), std::int64_t(dateTime.time().msecsSinceStartOfDay()) * 1000, false);
    // Any other spec, such as an offset or a named zone, is normalised to UTC.
    const QDateTime utc = dateTime.toUTC();
    return Instant(utc.date(), std::int64_t(utc.time().msecsSinceStartOfDay()) * 1000, true);
}

std::optional<Instant> Instant::parse(const QString& text)
{
    // Extended or basic ISO-8601; a space may stand for the "T".
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{4})-?([0-9]{2})-?([0-9]{2})"
                       "(?:[T ]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?"
                       "( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?\\z"));
    // \z anchors at the very end of the text, so anything after the match, even a newline, makes
    // it fail.
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) {
        // An empty group reads as 0, so a date alone means midnight and "T09" means 09:00:00.
        return match.capturedView(group).isEmpty() ? 0 : match.capturedView(group).toInt();
    };
    const QDate date(number(1), number(2), number(3));
    const int hour = number(4), minute = number(5), second = number(6);
    // QDate refuses impossible days such as 2025-02-30, and a second of 60 is refused as well.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Digits past the microsecond are dropped.
    const QString fraction = match.captured(7).left(6).leftJustified(6, QLatin1Char('0'));
    // Padding on the right turns the digits into a fraction: ".5" gives 500000 µs and ".1234567"
    // gives 123456.
    const int microsecond = match.capturedView(7).isEmpty() ? 0 : fraction.toInt();
    const std::int64_t micros = timeMicros(hour, minute, second, microsecond);
    // Group 8 is the whole zone; without it the text is local wall-clock time.
    if (match.capturedView(8).isEmpty())
        return Instant(date, micros, false);

    int offsetMinutes = 0;
    // Group 9 is empty for "Z", which leaves the offset at 0.
    if (!match.capturedView(9).isEmpty()) {
        const int hours = number(10), minutes = number(11);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // Example: "+02:30" gives 150 minutes and "-05" gives -300.
        offsetMinutes = (hours * 60 + minutes) * (match.capturedView(9) == QLatin1String("-") ? -1 : 1);
    }
    // UTC is the local time minus the offset: 01:00 at +02:00 becomes 23:00 on the previous day.
    std::int64_t utcMicros = micros - std::int64_t(offsetMinutes) * 60 * microsPerSecond;
    QDate utcDate = date;
    // The offset is under 24 hours and the time of day is under a day, so one step of correction
    // is enough in either direction.
    if (utcMicros < 0) {
        utcMicros += microsPerDay;
        utcDate = date.addDays(-1);
    } else if (utcMicros >= microsPerDay) {
        utcMicros -= microsPerDay;
        utcDate = date.addDays(1);
    }
    // The shift can leave the writable years: 0001-01-01T00:00+01:00 falls before year 1 and is
    // refused.
    if (!writable(utcDate))
        return std::nullopt;
    return Instant(utcDate, utcMicros, true);
}

QString Instant::toIsoString() const
{
    // The value splits into whole seconds and a fraction; seconds/3600 gives the hour and
    // seconds/60%60 gives the minute.
    const std::int64_t seconds = _microsOfDay / microsPerSecond;
    const std::int64_t fraction = _microsOfDay % microsPerSecond;
    QString text = pad(_date.year(), 4) + QLatin1Char('-') + pad(_date.month(), 2) + QLatin1Char('-') +
                   pad(_date.day(), 2) + QLatin1Char('T') + pad(seconds / 3600, 2) + QLatin1Char(':') +
                   pad(seconds / 60 % 60, 2) + QLatin1Char(':') + pad(seconds % 60, 2) + QLatin1Char('.') +
                   pad(fraction / 1000, 3);
    // Microsecond digits are written only when they are not zero: 123000 µs writes ".123", and
    // 123456 µs writes ".123456".
    if (fraction % 1000 != 0)
        text += pad(fraction % 1000, 3);
    if (_utc)
        text += QLatin1Char('Z');
    return text;
}

QDateTime Instant::toDateTime() const
{
    // Truncates to milliseconds: 123456 µs becomes 123 ms.
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(_microsOfDay / 1000));
    return QDateTime(_date, time, _utc ? Qt::UTC : Qt::LocalTime);
}
