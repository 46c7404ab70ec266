// Lenient and strict readers of JSON values, one per reading rule of the records. Records are
// read from Boost.JSON values only here and in the records' .cpp files; headers of records stay
// free of Boost (see json_fwd.h).
//
// A value pointer of nullptr means "the key is absent". Unless a reader says otherwise, a JSON
// null counts as absent. Lenient readers never fail. Strict readers report a value of the wrong
// kind: the value-level ones return std::nullopt, the ObjectReader ones record the first
// failure in a ReadStatus and return the default, so a record's reader runs to its end and the
// caller checks status.ok() once (a read is all or nothing for the caller).
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_limits.h"

#include <boost/json.hpp>

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

#include <optional>
#include <string_view>
#include <vector>

namespace jsonio {

using Value = boost::json::value;
using Object = boost::json::object;
using Array = boost::json::array;

// How deep `value` nests: 0 for a scalar, 1 for an array or object of scalars (or an empty one),
// and so on; counted without recursion, so any depth is safe to measure.
int depthOf(const Value& value);

// ---- failure reporting ---------------------------------------------------------------------

struct ReadError {
    QString path;    // "cart.productsList[2].orderIndex"
    QString message; // "expected an integer"
    QString toString() const { return path.isEmpty() ? message : path + QStringLiteral(": ") + message; }
};

class ReadStatus {
public:
    bool ok() const { return !m_error.has_value(); }
    const std::optional<ReadError>& error() const { return m_error; }
    QString message() const { return m_error ? m_error->toString() : QString(); }

    // Records a failure at `key` under the current path; only the first failure is kept.
    void fail(std::string_view key, QString message);
    void fail(QString message) { fail(std::string_view(), std::move(message)); }

    // Enters a nested map or list item for the paths of later failures. Only the key is kept (it
    // must outlive the scope: a literal or a key of the map being read); the path text is built
    // when something fails, so a read that succeeds builds none.
    class Scope {
    public:
        Scope(ReadStatus& status, std::string_view key);
        Scope(ReadStatus& status, std::string_view key, size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadStatus& m_status;
    };

private:
    struct PathPart {
        std::string_view key;
        size_t index = 0;
        bool hasIndex = false;
    };
    QString pathOf(std::string_view key) const;
    QVarLengthArray<PathPart, 8> m_path;
    std::optional<ReadError> m_error;
};

// ---- basic helpers ---------------------------------------------------------------------------

// The value under `key`, or nullptr when absent.
const Value* find(const Object& map, std::string_view key);
// The object under `key`; an empty one when the key is absent or holds anything else.
const Object& findObject(const Object& map, std::string_view key);
// Present and not null.
inline bool isSet(const Value* v)
{
    return v && !v->is_null();
}
QString toQString(boost::json::string_view s);
boost::json::string toJsonString(const QString& s);

// The text form of any value: a text itself; an integer in decimal; a fractional number in its
// shortest round-trip form with at least one decimal ("12.0", "12.5", "1e-7"); true/false;
// "null"; a map or list as compact JSON.
QString textForm(const Value& v);
// Whole decimal number with an optional sign and blanks around it; nothing for anything else
// (also "12.0", "1e3" or a number outside the 64-bit range).
std::optional<int64_t> parseWholeNumber(QStringView text);
// Decimal text (see Decimal::parse).
std::optional<Decimal> parseDecimalText(const QString& text);
// A JSON number (integer or fractional) as a Decimal; nothing for other kinds.
std::optional<Decimal> numberAsDecimal(const Value& v);

// ---- texts -----------------------------------------------------------------------------------

// Strict text: must be a text; absent gives `def`; another kind gives nothing.
std::optional<QString> readStrictText(const Value* v, const QString& def = {});
// The same rule on the text's own UTF-8 bytes, for a reader that keeps no QString: false for
// another kind than a text, an absent one gives the empty bytes.
bool readStrictBytes(const Value* v, std::string_view& out);
// Any value as text: its text form; absent gives `def`.
QString readAnyAsText(const Value* v, const QString& def = {});
// Any value as text with surrounding white space removed; absent gives the empty text.
QString readTrimmedText(const Value* v);
// Any value as text, trimmed, in lower case; absent gives `def` (lower-cased too).
QString readLowerText(const Value* v, const QString& def);

// ---- integers --------------------------------------------------------------------------------

// Strict integer: must be a JSON integer (not 3.0, not "3"); absent gives `def`.
std::optional<int64_t> readStrictInt(const Value* v, int64_t def = 0);
// Integer or parsed text: an integer unchanged; any other value's text form parsed as a whole
// decimal number; absent, unparsable text and fractional numbers (4.0, 12.5) give `def`.
int64_t readIntOrParsedText(const Value* v, int64_t def = 0);
// Coerce to integer: absent gives `fallback`; an integer unchanged; another number truncated
// toward zero (7.9 gives 7); any other value's text form parsed as a whole number, else
// `fallback`.
int64_t coerceToInt(const Value* v, int64_t fallback = 0);
// Whole text: the text form (absent gives 0) must parse as a whole number; 12.0 and 12.5 fail.
std::optional<int64_t> readWholeText(const Value* v);

// ---- booleans --------------------------------------------------------------------------------

// Strict boolean: must be true or false; absent gives `def`; another kind gives nothing.
std::optional<bool> readStrictBool(const Value* v, bool def = false);
// Exactly true: true only for the boolean true ("true" as text gives false).
bool readExactlyTrue(const Value* v);
// Not exactly false: false only for the boolean false ("false" as text, null or absent give true).
bool readNotExactlyFalse(const Value* v);

// ---- fractional numbers ----------------------------------------------------------------------

// Decimal text: the text form (absent gives 0) must parse as a decimal number.
std::optional<Decimal> readDecimalText(const Value* v);
// Number or parsed text: a number taken as it is; any other value's text form parsed as a
// decimal number; absent or unparsable gives 0. Never fails.
Decimal readNumberOrParsedDecimal(const Value* v);
// Real text: the text form (absent gives `def`) parsed as a real number; a text that does not
// parse gives nothing. For non-money figures such as ratings.
std::optional<double> readRealText(const Value* v, double def = 0.0);
// Strict number: must be a JSON number (integer or fraction, not "450"), held as a Decimal;
// absent gives `def`; a text, any other kind or a number outside the Decimal range gives nothing.
std::optional<Decimal> readStrictNumber(const Value* v, Decimal def = {});
// Strict number, truncated: a JSON integer unchanged, a fraction truncated toward zero (12.9
// gives 12, -3.5 gives -3); absent gives 0; any other kind gives nothing.
std::optional<int64_t> readStrictNumberTruncated(const Value* v);

// ---- date-times ------------------------------------------------------------------------------

// The timestamp rule: absent or null gives now; ISO-8601 text parsed (a text that does not
// parse gives nothing); a map read by its "_seconds" or else "seconds" number (now when neither
// holds a number); an integer, or a fraction truncated, as seconds since the epoch when at most
// 10^12, else milliseconds; any other kind gives now. The result is in UTC. A moment outside the
// years 1 to 9999 in UTC gives nothing, as text that does not parse: it could not be written
// back as ISO-8601 text that reads again.
std::optional<QDateTime> readTimestamp(const Value* v);
// ISO-8601 text or nothing: absent, another kind or text that does not parse give nothing.
std::optional<QDateTime> readIsoDateOrNone(const Value* v);
// The date-value rule: absent or null gives now; ISO-8601 text parsed (text that does not parse
// gives nothing); a map read by its "_seconds" or else "seconds" number (now when neither holds
// a number); an integer, or a fraction truncated, as an epoch time (seconds up to 10^12, else
// milliseconds); any other kind (a boolean, a list) gives nothing. UTC result.
std::optional<QDateTime> readDateTimeValue(const Value* v);
// Like readDateTimeValue, but a number is not accepted (gives nothing).
std::optional<QDateTime> readDateTimeNoEpoch(const Value* v);
// Parses ISO-8601 text as the back end writes it ("2025-03-01T10:00:00.000Z", also with an
// offset, without a zone as local time, a date alone, or a blank in place of "T"); UTC result,
// nothing when it falls outside the years 1 to 9999 in UTC.
std::optional<QDateTime> parseIsoDateTime(const QString& text);
// The "seconds" map rule alone; a number of seconds beyond what a date-time can hold gives an
// invalid date-time (readTimestamp then gives nothing).
QDateTime dateTimeFromSecondsMap(const Object& map);
// An epoch number: seconds when at most 10^12, else milliseconds.
QDateTime dateTimeFromEpoch(int64_t value);

// ---- lists and maps --------------------------------------------------------------------------

// Map copy: a map copied; any other value gives an empty map.
Object readMapCopy(const Value* v);
// Strict text list: absent gives empty; must be a list of texts, else nothing.
std::optional<QStringList> readStrictTextList(const Value* v);
// Item texts: a list gives the text form of each item; any other value gives an empty list.
QStringList readItemTexts(const Value* v);
// Number list: a list gives each item's text form parsed as a decimal number, 0 when it does
// not parse; any other value gives an empty list.
std::vector<Decimal> readDecimalList(const Value* v);
// Map list: a list gives a copy of each map item and an empty map for any other item; any
// other value gives an empty list.
std::vector<Object> readMapList(const Value* v);
// Map list, skipping: like readMapList, but items that are not maps are left out.
std::vector<Object> readMapListSkippingOthers(const Value* v);

// ---- reading a map with a status -------------------------------------------------------------

// The list under `key`: absent or null gives an empty list; another kind records a failure in
// `status` and gives nullptr.
const Array* listOrEmpty(const Object& map, std::string_view key, ReadStatus& status);
// The map under `key`: absent or null gives nullptr; another kind records a failure too.
const Object* mapOrNone(const Object& map, std::string_view key, ReadStatus& status);

// Reads the keys of one map by the rules above and records strict failures in a ReadStatus.
class ObjectReader {
public:
    ObjectReader(const Object& map, ReadStatus& status) : m_map(map), m_status(status) {}

    const Object& map() const { return m_map; }
    ReadStatus& status() const { return m_status; }
    const Value* find(std::string_view key) const { return jsonio::find(m_map, key); }
    bool has(std::string_view key) const { return find(key) != nullptr; }
    bool isSet(std::string_view key) const { return jsonio::isSet(find(key)); }

    QString text(std::string_view key, const QString& def = {}) const;
    QString anyText(std::string_view key, const QString& def = {}) const { return readAnyAsText(find(key), def); }
    QString trimmedText(std::string_view key) const { return readTrimmedText(find(key)); }
    int64_t strictInt(std::string_view key, int64_t def = 0) const;
    int64_t intOrParsedText(std::string_view key, int64_t def = 0) const { return readIntOrParsedText(find(key), def); }
    int64_t coerceInt(std::string_view key, int64_t fallback = 0) const { return coerceToInt(find(key), fallback); }
    int64_t wholeText(std::string_view key) const;
    bool strictBool(std::string_view key, bool def = false) const;
    bool exactlyTrue(std::string_view key) const { return readExactlyTrue(find(key)); }
    Decimal decimalText(std::string_view key) const;
    double realText(std::string_view key, double def = 0.0) const;
    // The timestamp rule; a text that does not parse records a failure and gives now.
    QDateTime timestamp(std::string_view key) const;
    QStringList strictTextList(std::string_view key) const;
    // Optional strict text: absent or null gives nothing; a text is taken; another kind records
    // a failure.
    std::optional<QString> optionalText(std::string_view key) const;
    // Strict number (see readStrictNumber), and its optional form (absent or null: nothing).
    Decimal strictNumber(std::string_view key, Decimal def = {}) const;
    std::optional<Decimal> optionalNumber(std::string_view key) const;
    // Strict number truncated (see readStrictNumberTruncated), and its optional form.
    int64_t numberTruncated(std::string_view key) const;
    std::optional<int64_t> optionalNumberTruncated(std::string_view key) const;
    bool notExactlyFalse(std::string_view key) const { return readNotExactlyFalse(find(key)); }
    // The date-value rule (see readDateTimeValue); a failure is recorded and gives now.
    QDateTime dateTime(std::string_view key) const;
    // Optional dates: absent or null gives nothing, otherwise the named rule; failures recorded.
    std::optional<QDateTime> optionalDateTime(std::string_view key) const;
    std::optional<QDateTime> optionalTimestamp(std::string_view key) const;

    // A nested map that must be a map when present; absent or null gives nullptr (the caller
    // then reads its blank form); another kind records a failure and gives nullptr.
    const Object* optionalMap(std::string_view key) const;
    // A list that must be a list when present; absent or null gives nullptr; another kind
    // records a failure and gives nullptr.
    const Array* optionalList(std::string_view key) const;

    // Records a failure at `key`.
    void fail(std::string_view key, QString message) const { m_status.fail(key, std::move(message)); }

private:
    const Object& m_map;
    ReadStatus& m_status;
};

// Reads each item of a list that must hold maps with `readItem(const Object&, ReadStatus&)`,
// recording a failure for an item of another kind.
template <typename T, typename ReadItem>
std::vector<T> readObjectList(const Array& list, std::string_view key, ReadStatus& status, ReadItem readItem)
{
    std::vector<T> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        ReadStatus::Scope scope(status, key, i);
        const auto* item = list[i].if_object();
        if (!item) {
            status.fail(QStringLiteral("expected a map"));
            return {};
        }
        out.push_back(readItem(*item, status));
        if (!status.ok())
            return {};
    }
    return out;
}

} // namespace jsonio

namespace jsonio {

// Reads a whole record with `T::fromMap(map, status)`: the record, or nothing with the first
// failure's text in `error`.
template <typename T>
std::optional<T> readRecord(const Object& map, QString* error = nullptr)
{
    ReadStatus status;
    T record = T::fromMap(map, status);
    if (!status.ok()) {
        if (error)
            *error = status.message();
        return std::nullopt;
    }
    return record;
}

template <typename T>
std::optional<T> readRecord(const Value& value, QString* error = nullptr)
{
    if (const auto* map = value.if_object())
        return readRecord<T>(*map, error);
    if (error)
        *error = QStringLiteral("expected a map");
    return std::nullopt;
}

// "name: value" pairs joined by ", " inside "Name{" and "}", for debug texts.
class DebugText {
public:
    explicit DebugText(const char* name) : m_text(QString::fromLatin1(name) + QLatin1Char('{')) {}
    DebugText& add(const char* field, const QString& value)
    {
        if (!m_first)
            m_text += QStringLiteral(", ");
        m_first = false;
        m_text += QString::fromLatin1(field) + QStringLiteral(": ") + value;
        return *this;
    }
    DebugText& add(const char* field, int64_t v) { return add(field, QString::number(v)); }
    DebugText& add(const char* field, int v) { return add(field, QString::number(v)); }
    DebugText& add(const char* field, bool v) { return add(field, v ? QStringLiteral("true") : QStringLiteral("false")); }
    DebugText& add(const char* field, double v) { return add(field, textForm(Value(v))); }
    DebugText& add(const char* field, const QDateTime& v) { return add(field, v.toString(Qt::ISODateWithMs)); }
    DebugText& add(const char* field, const QStringList& v)
    {
        return add(field, QLatin1Char('[') + v.join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    DebugText& add(const char* field, const char* v) { return add(field, QString::fromUtf8(v)); }
    QString done() const { return m_text + QLatin1Char('}'); }

private:
    QString m_text;
    bool m_first = true;
};

// "[a, b]" of the items' debug texts.
template <typename List>
QString debugList(const List& list)
{
    QStringList parts;
    for (const auto& item : list)
        parts.append(item.toString());
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace jsonio
