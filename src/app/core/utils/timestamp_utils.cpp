/*
 * Converts between date-times and the JSON forms they are stored in. The two readers share the
 * helpers for numbers, ISO text and epoch values but differ in their fallbacks: fromMapTimeStamp
 * turns an unusable number or a boolean into the present moment, while convertToDateTimeFromMap
 * returns nothing for it. Text that does not parse gives nothing in both.
 */
#include "app/core/utils/timestamp_utils.h"

#include "app/core/utils/app_utils.h"
#include "framework/clock.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace {

std::optional<qint64> timestampNumber(const boost::json::value& v)
{
    if (v.is_int64())
        return v.get_int64();
    // An unsigned value beyond the signed 64-bit range is refused, since converting it would turn
    // it negative.
    if (v.is_uint64())
        return v.get_uint64() > quint64(std::numeric_limits<qint64>::max()) ? std::nullopt
                                                                            : std::optional<qint64>(qint64(v.get_uint64()));
    // The bound keeps the conversion inside the qint64 range, outside which it is undefined. The
    // fraction is dropped towards zero, so 1.9 becomes 1.
    if (v.is_double() && std::isfinite(v.get_double()) && std::fabs(v.get_double()) < 9.2e18)
        return qint64(std::trunc(v.get_double()));
    return std::nullopt;
}

QString timestampText(const boost::json::value& v)
{
    const auto& s = v.get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// ISO-8601 text; without a zone it is local time.
std::optional<QDateTime> timestampIso(const QString& text)
{
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

// Above 1e12 milliseconds, else seconds; UTC.
QDateTime timestampEpoch(qint64 value)
{
    // 1700000000 is taken as seconds and multiplied, while 1700000000000 is used as it is.
    // Negative values count as seconds, so -86400 is one day before 1970.
    const qint64 ms = value > 1000000000000LL ? value : value * 1000;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace

QString TimestampUtils::convertToDateTimeToMap(const std::optional<QDateTime>& value)
{
    return AppUtils::toMapTimeStamp(value.value_or(fw::Clock::instance().now()));
}

std::optional<QDateTime> TimestampUtils::convertToDateTimeFromMap(const boost::json::value& value)
{
    if (value.is_null())
        return fw::localNow();
    if (value.is_string())
        return timestampIso(timestampText(value));
    if (value.is_object()) {
        const auto& o = value.get_object();
        const boost::json::value* seconds = o.if_contains("_seconds");
        // "seconds" is looked up only when "_seconds" is absent; a "_seconds" that holds no usable
        // number leads straight to the present time.
        if (!seconds)
            seconds = o.if_contains("seconds");
        if (seconds)
            if (auto n = timestampNumber(*seconds))
                return QDateTime::fromSecsSinceEpoch(*n, Qt::UTC);
        return fw::localNow();
    }
    if (auto n = timestampNumber(value))
        return timestampEpoch(*n);
    return std::nullopt;
}

std::optional<QDateTime> TimestampUtils::fromMapTimeStamp(const boost::json::value& value)
{
    // Maps are handed over before the other kinds are tested, so one without seconds gives the
    // current local time, not UTC.
    if (value.is_object())
        return convertToDateTimeFromMap(value);
    if (value.is_null())
        return fw::Clock::instance().now().toUTC();
    if (value.is_string()) {
        auto parsed = timestampIso(timestampText(value));
        return parsed ? std::optional<QDateTime>(parsed->toUTC()) : std::nullopt;
    }
    if (auto n = timestampNumber(value))
        return timestampEpoch(*n);
    return fw::Clock::instance().now().toUTC();
}
