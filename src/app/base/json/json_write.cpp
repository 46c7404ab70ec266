/*
 * Converts Qt and Decimal values into Boost.JSON values, parses JSON bytes, and turns a JSON value
 * back into text with its own writer. Single values and lists go through the small converters
 * first; toJsonText then walks the finished tree through writeValue, which calls itself for nested
 * arrays and objects. The writing steps append to one std::string, so the text grows in output
 * order and is copied to a QByteArray at the end. Nothing is kept between calls.
 */
#include "app/base/json/json_write.h"

#include "app/base/date_pattern.h"
#include "app/base/json/json_read.h"

#include <charconv>
#include <cmath>

namespace jsonio {

boost::json::string str(const QString& s)
{
    return toJsonString(s);
}

// The "Z" is a literal added after formatting, so the conversion to UTC has to come first: 15:30
// at +05:30 must be written as 10:00:00.000Z, not as 15:30 labelled UTC.
QString toMapTimeStamp(const QDateTime& dt)
{
    return date_pattern::qt(dt.toUTC(), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

boost::json::value timestampValue(const QDateTime& dt)
{
    if (!dt.isValid())
        return nullptr;
    return str(toMapTimeStamp(dt));
}

// Goes through a double, so the value has the JSON kind that writeReal prints: a whole amount of
// 10 leaves toJsonText as "10.0".
boost::json::value decimalValue(Decimal d)
{
    return boost::json::value(d.toDouble());
}

boost::json::array textList(const QStringList& list)
{
    boost::json::array out;
    out.reserve(static_cast<size_t>(list.size()));
    for (const QString& s : list)
        out.emplace_back(str(s));
    return out;
}

boost::json::array decimalList(const std::vector<Decimal>& list)
{
    boost::json::array out;
    out.reserve(list.size());
    for (Decimal d : list)
        out.emplace_back(d.toDouble());
    return out;
}

boost::json::array mapList(const std::vector<boost::json::object>& list)
{
    boost::json::array out;
    out.reserve(list.size());
    for (const auto& m : list)
        out.emplace_back(m);
    return out;
}

std::optional<boost::json::value> parseText(const QByteArray& text, QString* error)
{
    boost::system::error_code ec;
    // The overload with an error code reports malformed text through ec instead of throwing. The
    // view carries the array's size, so parsing does not depend on a terminating zero.
    boost::json::value v = boost::json::parse(boost::json::string_view(text.constData(), static_cast<size_t>(text.size())), ec);
    if (ec) {
        // Written only on failure; after a successful parse the caller's string keeps whatever it
        // held before.
        if (error)
            *error = QString::fromStdString(ec.message());
        return std::nullopt;
    }
    return v;
}

namespace plain_text {

void writeText(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // A stored product's texts are written tens of thousands of times in one catalogue write, and
    // nearly all of their characters need no escape: each run of those goes out in one append
    // rather than a character at a time.
    out += '"';
    // Start of the stretch seen but not yet copied to out.
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative where char is
        // signed, pass for control characters and be escaped one byte at a time.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // Copies the pending stretch before the escape. For a"b the quote at index 1 first sends
        // out "a", run moves to 2, and the append after the loop adds "b".
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

// The shortest text that reads back as the same number, without an exponent, and with a decimal
// point so that the reader still sees a fraction ("10.0", not "10" or Boost's "1E1").
void writeReal(std::string& out, double d)
{
    // JSON has no spelling for NaN or infinity, so both become null.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // Fixed notation of the largest double takes 309 digits and the tiniest ones roughly 330
    // characters, so the conversion fits and its error code is not consulted.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    const std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
    out += text;
    if (text.find('.') == std::string_view::npos)
        out += ".0";
}

template <typename Int>
void writeInteger(std::string& out, Int n)
{
    // A 64-bit integer needs at most 20 characters, sign included.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, written.ptr);
}

// The stored kind decides the form of a number: an int64 of 10 is written "10", a double of 10
// "10.0". Object members come out in the order the object iterates them.
void writeValue(std::string& out, const boost::json::value& v)
{
    switch (v.kind()) {
    case boost::json::kind::null: out += "null"; break;
    case boost::json::kind::bool_: out += v.get_bool() ? "true" : "false"; break;
    case boost::json::kind::int64: writeInteger(out, v.get_int64()); break;
    case boost::json::kind::uint64: writeInteger(out, v.get_uint64()); break;
    case boost::json::kind::double_: writeReal(out, v.get_double()); break;
    case boost::json::kind::string: writeText(out, v.get_string()); break;
    case boost::json::kind::array: {
        out += '[';
        bool first = true;
        for (const auto& item : v.get_array()) {
            if (!first)
                out += ',';
            first = false;
            writeValue(out, item);
        }
        out += ']';
        break;
    }
    case boost::json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto& member : v.get_object()) {
            if (!first)
                out += ',';
            first = false;
            writeText(out, member.key());
            out += ':';
            writeValue(out, member.value());
        }
        out += '}';
        break;
    }
    }
}

} // namespace plain_text

QByteArray toJsonText(const boost::json::value& v)
{
    std::string out;
    plain_text::writeValue(out, v);
    return QByteArray::fromStdString(out);
}

boost::json::value optionalTextValue(const std::optional<QString>& text)
{
    return text ? boost::json::value(str(*text)) : boost::json::value(nullptr);
}

// Null has two sources here: an absent optional, and a present but invalid date-time, which
// timestampValue turns into null.
boost::json::value optionalTimestampValue(const std::optional<QDateTime>& dt)
{
    return dt ? timestampValue(*dt) : boost::json::value(nullptr);
}

} // namespace jsonio
