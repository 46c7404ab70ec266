// How report values become the texts of export files, and how loosely typed report maps are
// read. Report maps come from the back end as JSON; a figure may be missing, null, a number or
// (wrongly) a text, and each reading rule below says what it makes of each.
#pragma once

#include "app/base/json/json_read.h"
#include "app/models/date_range_filter.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace report_export {

using NamedReals = std::vector<std::pair<QString, double>>;
using NamedCounts = std::vector<std::pair<QString, int64_t>>;

// A whole number, half away from zero, no grouping: 1234.5 -> "1235", -0.4 -> "0". Values past
// the 64-bit range are held at its ends and a NaN writes "0", so no input is undefined.
QString fmtWhole(double value);
// The same rounding as a whole number: for the workbook's number cells.
int64_t roundWhole(double value);
// "MMM d, yyyy" in English, whatever the program's language: Jan 5, 2025.
QString dateStr(const QDateTime& value);
// Start and end joined by " – ".
QString periodText(const DateRangeFilter& period);
// "Generated " and the moment, "MMM d, yyyy HH:mm".
QString generatedLine(const QDateTime& at);

// The zone whose calendar days the files write: the zone the period's days were built in (the
// business's, for every report screen).
QTimeZone dayZone(const DateRangeFilter& period);
// A date-time text of the back end as the day ("yyyy-MM-dd") or the day and minute
// ("yyyy-MM-dd HH:mm") it falls on in `zone`, so an order at 01:30 in the business's zone is
// dated on that day and not on the UTC day before. A text with no time of day (a calendar day)
// or that does not read as a date-time is cut to that length as sent.
QString dayText(const QString& text, const QTimeZone& zone, bool withMinute);

// A real truncated toward zero, held inside the 64-bit range (NaN gives 0).
int64_t truncateSaturated(double value);

// A map of numbers in source order; non-number values read 0; a non-map gives an empty list.
NamedReals toStrDoubleMap(const jsonio::Value* value);
// A map of counts in source order; numbers truncate, texts parse as whole numbers (0 when they
// do not); a non-map gives an empty list.
NamedCounts toStrIntMap(const jsonio::Value* value);
// Missing -> 0; a number truncates; anything else is read as whole-number text, 0 when it fails.
int64_t exportReadInt(const jsonio::Value* value);

// A figure the back end sent as null could not be worked out (a profit with products of no
// known cost): its cells read "Not known", never 0.
bool isNotKnown(const jsonio::Value* value);
inline const QString kNotKnown = QStringLiteral("Not known");

// The value's own text form for a cell written "as received": an integer as its digits, a real
// with at least one digit after the point (2.0 stays "2.0"), a text unchanged, missing -> "0".
QString asReceived(const jsonio::Value* value);

// Strict reads of one figure: missing or null reads 0, a number its value; any other kind is
// a fault of the report and gives nothing, which fails the writer.
std::optional<double> readNumber(const jsonio::Value* value);
std::optional<int64_t> readInteger(const jsonio::Value* value);
std::optional<double> readNumber(const jsonio::Object& map, std::string_view key);
std::optional<int64_t> readInteger(const jsonio::Object& map, std::string_view key);

// One digit after the point: 12.345 -> "12.3", 40 -> "40.0"; never "-0.0".
QString oneDecimal(double value);
// A change in percent as the comparative report writes it: "+" before zero and rises, then one
// digit after the point and "%": 12.345 -> "+12.3%", 0 -> "+0.0%", -4 -> "-4.0%". The sign
// follows the written digits, so -0.04 reads "+0.0%".
QString signedPercent(double value);
// The change column of a comparison: `percent` as above when the back end sent one. Without one
// (it sends none when the compare figure is 0) the figures that are equal read "+0.0%", and
// figures that differ read "—": a rise from nothing has no percent, and "+0.0%" would say
// it did not change.
QString comparedPercent(const jsonio::Value* percent, double current, double compare);

// A list under `key` (empty when it is not a list) and an item as a map (empty when it is not).
const jsonio::Array& listAt(const jsonio::Object& map, std::string_view key);
const jsonio::Object& itemAsMap(const jsonio::Value& item);
// A map under `key`, empty when it is not a map.
const jsonio::Object& mapAt(const jsonio::Object& map, std::string_view key);
// A text under `key`: texts unchanged, other values in their text form, missing -> empty.
QString textAt(const jsonio::Object& map, std::string_view key);

} // namespace report_export

namespace report_export {

// Strict reads of a writer's figures that keep the first fault, so a writer reads everything
// in its natural order and asks once at the end whether the report was sound.
class StrictFigures {
public:
    double number(const jsonio::Value* value, std::string_view name);
    int64_t integer(const jsonio::Value* value, std::string_view name);
    double number(const jsonio::Object& map, std::string_view key) { return number(jsonio::find(map, key), key); }
    int64_t integer(const jsonio::Object& map, std::string_view key) { return integer(jsonio::find(map, key), key); }

    bool ok() const { return m_failure.isEmpty(); }
    // "totalSales is not a number"
    const QString& failure() const { return m_failure; }

private:
    void fail(std::string_view name, const char* what);
    QString m_failure;
};

// The value under `key` at the top level when set, else the one in `fallback`.
const jsonio::Value* topOrNested(const jsonio::Object& top, const jsonio::Object& fallback, std::string_view key);

} // namespace report_export
