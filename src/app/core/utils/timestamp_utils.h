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
    // A date-time in UTC. Null and a value of another kind read as now, a map as
    // convertToDateTimeFromMap reads it (kept in its own zone). Nothing only for text that is not
    // ISO-8601.
    static std::optional<QDateTime> fromMapTimeStamp(const boost::json::value& value);
    // ISO text as parsed, a seconds map in UTC, an epoch number in UTC, and the current local
    // time for null or a map without seconds. Nothing for text that does not parse and for a
    // value of another kind (the caller's format error).
    static std::optional<QDateTime> convertToDateTimeFromMap(const boost::json::value& value);
};
