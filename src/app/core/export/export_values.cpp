/*
 * Turns loosely typed JSON figures into numbers, and numbers and dates into the texts of export
 * cells. Lenient reads such as exportReadInt make 0 of what they cannot use, while readNumber and
 * readInteger give nothing for a wrong kind. StrictFigures wraps the strict pair, notes the first
 * fault and returns 0 so that a writer can carry on. Doubles on their way to whole numbers pass
 * through saturate, which keeps the cast defined.
 */
#include "app/core/export/export_values.h"

#include "app/base/date_pattern.h"

#include <QtCore/QLocale>

#include <cmath>
#include <limits>

namespace report_export {

namespace {

const QLocale& english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// 2^63 as a double: the first value past the largest int64_t.
constexpr double kInt64Edge = 9223372036854775808.0;

// Expects a value already rounded or truncated. NaN is tested first because it compares false with
// both edges and would otherwise reach the cast.
int64_t saturate(double whole)
{
    if (std::isnan(whole))
        return 0;
    // Uses >= because 2^63 itself does not fit an int64_t, and casting it would be undefined.
    if (whole >= kInt64Edge)
        return std::numeric_limits<int64_t>::max();
    // Uses < because -2^63 is exactly the smallest int64_t and may go through the cast.
    if (whole < -kInt64Edge)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(whole);
}

// Static, so that mapAt and itemAsMap can return a reference that stays valid when there is no map
// to point to.
const jsonio::Object& emptyMap()
{
    static const jsonio::Object empty;
    return empty;
}

const jsonio::Array& emptyList()
{
    static const jsonio::Array empty;
    return empty;
}

} // namespace

QString fmtWhole(double value)
{
    // std::round rounds half away from zero; the sum with 0 turns -0 into 0.
    return QString::number(saturate(std::round(value) + 0.0));
}

int64_t roundWhole(double value)
{
    return saturate(std::round(value) + 0.0);
}

// Only the start of the period is consulted; without a valid start the days are written in UTC.
QTimeZone dayZone(const DateRangeFilter& period)
{
    return period.start.isValid() ? period.start.timeZone() : QTimeZone::utc();
}

// With a zone two hours ahead of UTC, "2025-01-04T23:30:00Z" becomes "2025-01-05", or "2025-01-05
// 01:30" with the minute.
QString dayText(const QString& text, const QTimeZone& zone, bool withMinute)
{
    // The lengths of "yyyy-MM-dd HH:mm" and "yyyy-MM-dd".
    const qsizetype cut = withMinute ? 16 : 10;
    // A bare calendar day is already the business's day.
    if (text.size() <= 10 || !text.contains(QLatin1Char('T')))
        return text.left(cut);
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    // Without an offset the text is a wall-clock time already, not an instant to move.
    if (!moment.isValid() || moment.timeSpec() == Qt::LocalTime)
        return text.left(cut);
    return moment.toTimeZone(zone).toString(withMinute ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
}

QString dateStr(const QDateTime& value)
{
    return date_pattern::format(value, QStringLiteral("MMM d, yyyy"), english());
}

QString periodText(const DateRangeFilter& period)
{
    return dateStr(period.start) + QStringLiteral(" \u2013 ") + dateStr(period.end);
}

QString generatedLine(const QDateTime& at)
{
    return QStringLiteral("Generated ") + date_pattern::format(at, QStringLiteral("MMM d, yyyy HH:mm"), english());
}

// Differs from roundWhole on fractions: -2.5 gives -2 here and -3 there.
int64_t truncateSaturated(double value)
{
    return saturate(std::trunc(value));
}

NamedReals toStrDoubleMap(const jsonio::Value* value)
{
    NamedReals out;
    if (!value || !value->is_object())
        return out;
    // A text such as "12" counts as 0 here, whereas toStrIntMap would parse it to 12.
    for (const auto& [key, item] : value->get_object())
        out.emplace_back(jsonio::toQString(key), item.is_number() ? item.to_number<double>() : 0.0);
    return out;
}

NamedCounts toStrIntMap(const jsonio::Value* value)
{
    NamedCounts out;
    if (!value || !value->is_object())
        return out;
    for (const auto& [key, item] : value->get_object())
        out.emplace_back(jsonio::toQString(key), exportReadInt(&item));
    return out;
}

int64_t exportReadInt(const jsonio::Value* value)
{
    if (!jsonio::isSet(value))
        return 0;
    // Integers are taken directly, because a double cannot hold each one past 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (value->is_int64())
        return value->get_int64();
    if (value->is_number())
        return truncateSaturated(value->to_number<double>());
    return jsonio::parseWholeNumber(jsonio::textForm(*value)).value_or(0);
}

// True for an explicit null only, not for a missing key. It has to be asked before a strict read,
// which makes 0 of both.
bool isNotKnown(const jsonio::Value* value)
{
    return value && value->is_null();
}

QString asReceived(const jsonio::Value* value)
{
    if (!jsonio::isSet(value))
        return QStringLiteral("0");
    return jsonio::textForm(*value);
}

std::optional<double> readNumber(const jsonio::Object& map, std::string_view key)
{
    return readNumber(jsonio::find(map, key));
}

std::optional<int64_t> readInteger(const jsonio::Object& map, std::string_view key)
{
    return readInteger(jsonio::find(map, key));
}

QString oneDecimal(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    QString text = QString::number(value, 'f', 1);
    // Small negatives such as -0.04 round to "-0.0"; the sign is dropped here, and signedPercent
    // relies on that when it looks for a leading "-".
    return text == QLatin1String("-0.0") ? QStringLiteral("0.0") : text;
}

QString signedPercent(double value)
{
    const QString text = oneDecimal(value);
    return (text.startsWith(QLatin1Char('-')) ? QString() : QStringLiteral("+")) + text + QLatin1Char('%');
}

// A percent that is not a number is treated as not sent. Then 0 against 0 reads "+0.0%" and 120
// against 0 reads the dash.
QString comparedPercent(const jsonio::Value* percent, double current, double compare)
{
    if (jsonio::isSet(percent) && percent->is_number())
        return signedPercent(percent->to_number<double>());
    return current == compare ? signedPercent(0) : QStringLiteral("\u2014");
}

// Three results to keep apart: 0.0 for missing or null, the value for a number, and nullopt for
// anything else, even a text like "12".
std::optional<double> readNumber(const jsonio::Value* value)
{
    if (!jsonio::isSet(value))
        return 0.0;
    if (!value->is_number())
        return std::nullopt;
    return value->to_number<double>();
}

std::optional<int64_t> readInteger(const jsonio::Value* value)
{
    if (!jsonio::isSet(value))
        return 0;
    if (value->is_int64())
        return value->get_int64();
    if (!value->is_number())
        return std::nullopt;
    // A real is cut toward zero and not refused, so 2.9 reads 2.
    return truncateSaturated(value->to_number<double>());
}

// The reference points into `map` or at the shared empty list, so `map` must outlive its use.
const jsonio::Array& listAt(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* value = jsonio::find(map, key);
    return value && value->is_array() ? value->get_array() : emptyList();
}

const jsonio::Object& itemAsMap(const jsonio::Value& item)
{
    return item.is_object() ? item.get_object() : emptyMap();
}

const jsonio::Object& mapAt(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* value = jsonio::find(map, key);
    return value && value->is_object() ? value->get_object() : emptyMap();
}

QString textAt(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* value = jsonio::find(map, key);
    return jsonio::isSet(value) ? jsonio::textForm(*value) : QString();
}

} // namespace report_export

namespace report_export {

// Returns 0 on a fault, which looks the same as a true 0; only ok() tells them apart, so it must
// be asked before the output is handed out.
double StrictFigures::number(const jsonio::Value* value, std::string_view name)
{
    const std::optional<double> read = readNumber(value);
    if (!read)
        fail(name, "is not a number");
    return read.value_or(0.0);
}

int64_t StrictFigures::integer(const jsonio::Value* value, std::string_view name)
{
    const std::optional<int64_t> read = readInteger(value);
    if (!read)
        fail(name, "is not a number");
    return read.value_or(0);
}

// Later faults are ignored, so the message names the first bad figure in reading order. The name
// is copied by its length, as a string_view need not end in a zero byte.
void StrictFigures::fail(std::string_view name, const char* what)
{
    if (m_failure.isEmpty())
        m_failure = QString::fromUtf8(name.data(), qsizetype(name.size())) + QLatin1Char(' ') + QLatin1String(what);
}

// A null at the top counts as not set and gives way to `fallback`. The result may still be null,
// or point to a JSON null, when neither map has a value.
const jsonio::Value* topOrNested(const jsonio::Object& top, const jsonio::Object& fallback, std::string_view key)
{
    const jsonio::Value* value = jsonio::find(top, key);
    return jsonio::isSet(value) ? value : jsonio::find(fallback, key);
}

} // namespace report_export
