// TimestampUtils: how every record writes and reads its date-time fields. Written as UTC ISO
// text; read from ISO text, a seconds map ("_seconds" or "seconds") or an epoch number (above
// 1,000,000,000,000 milliseconds, else seconds). Pulls in Boost.JSON: include it in codecs only.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <boost/json/fwd.hpp>

#include <optional>

class TimestampUtils {
public:
    // UTC ISO text of the value, or of now when none is given.
    static QString convertToDateTimeToMap(const std::optional<QDateTime>& value = std::nullopt);
    // A date-time in UTC. Null reads as now, a map without seconds as now. Nothing only for text
    // that is not ISO-8601 or a value of another kind (the caller's format error).
    static std::optional<QDateTime> fromMapTimeStamp(const boost::json::value& value);
    // As fromMapTimeStamp, but text and maps keep their own zone: ISO text as parsed, a seconds
    // map in UTC, and an absent value as the current local time.
    static std::optional<QDateTime> convertToDateTimeFromMap(const boost::json::value& value);
    // ISO-8601 text; without a zone it is local time. Nothing when it does not parse.
    static std::optional<QDateTime> parseIso(const QString& text);
    // Epoch number: above 1e12 milliseconds, else seconds; UTC.
    static QDateTime fromEpochNumber(qint64 value);
};
