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
    // A stored timestamp: ISO text as parsed (keeping its zone), an epoch number, a seconds map
    // ("_seconds" or "seconds") in UTC, and the current local time for an absent value or a map
    // without seconds. Nothing for text that does not parse.
    static std::optional<QDateTime> convertToDateTimeFromMap(const boost::json::value& value);
    // ISO-8601 text; without a zone it is local time. Nothing when it does not parse.
    static std::optional<QDateTime> parseIso(const QString& text);
    // Epoch number: above 1e12 milliseconds, else seconds; UTC.
    static QDateTime fromEpochNumber(qint64 value);
};
