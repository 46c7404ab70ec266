// Writers of JSON values for the records' toMap functions. Boost.JSON objects keep their keys
// in insertion order, so a writer that adds keys in the record's order writes them in that order.
#pragma once

#include "app/base/decimal.h"

#include <boost/json.hpp>

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace jsonio {

boost::json::string str(const QString& s);
// ISO-8601 text of the moment in UTC with milliseconds: "2025-03-01T10:00:00.000Z".
QString toMapTimeStamp(const QDateTime& dt);
// The timestamp, or null for a date-time that was never set: every record reads a null date as
// absent, while the text of an unset date-time ("Z") reads nowhere.
boost::json::value timestampValue(const QDateTime& dt);
// Null when absent, else the text or the timestamp.
boost::json::value optionalTextValue(const std::optional<QString>& text);
boost::json::value optionalTimestampValue(const std::optional<QDateTime>& dt);
// A fractional amount as a JSON number (the back end reads numbers, not texts).
boost::json::value decimalValue(Decimal d);
boost::json::array textList(const QStringList& list);
boost::json::array decimalList(const std::vector<Decimal>& list);
boost::json::array mapList(const std::vector<boost::json::object>& list);
// Each record's toMap(), in the records' order.
template <typename Record>
boost::json::array recordMaps(const std::vector<Record>& records)
{
    boost::json::array out;
    out.reserve(records.size());
    for (const auto& record : records)
        out.emplace_back(record.toMap());
    return out;
}

// Parses JSON text; nothing when it is not valid JSON.
std::optional<boost::json::value> parseText(const QByteArray& text, QString* error = nullptr);
// JSON text as the back end and the stores receive it. Fractional numbers are written as plain
// decimals with a point ("10.0", "1234.57", "0.0001"), never in the exponent form Boost.JSON
// gives them ("1E1", "1.23457E3"), so amounts read the same to every reader.
QByteArray toJsonText(const boost::json::value& v);

} // namespace jsonio
