/*
 * Turns parsed JSON values into typed ones, in layers. Free functions each apply one reading rule
 * to a value pointer that may be null; most rules that can refuse a value return an empty
 * optional, while a missing or JSON null value gets the rule's default. ObjectReader looks a key
 * up, applies such a rule and, when it refuses, records the failure in the ReadStatus and returns
 * a usable value, so a record is read to its end. ReadStatus keeps the first failure with the path
 * of the scopes open at that moment. Rules that default to the current time take it from the one
 * clock helper.
 */
#include "app/base/json/json_read.h"

#include "framework/clock.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace jsonio {

// Walks the tree with its own stack of pending values rather than by recursion, so deep nesting
// cannot exhaust the call stack. A scalar has depth 0 and an empty container 1. For {"a":[1]} the
// object gives 1, the array inside it 2, and the number adds nothing.
int depthOf(const Value& value)
{
    int deepest = 0;
    std::vector<std::pair<const Value*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        // The entry is taken by value because pop_back destroys the one on the stack.
        const auto [v, above] = pending.back();
        pending.pop_back();
        if (v->is_object()) {
            deepest = std::max(deepest, above + 1);
            for (const auto& member : v->get_object())
                pending.emplace_back(&member.value(), above + 1);
        } else if (v->is_array()) {
            deepest = std::max(deepest, above + 1);
            for (const Value& item : v->get_array())
                pending.emplace_back(&item, above + 1);
        }
    }
    return deepest;
}

// ---- ReadStatus ------------------------------------------------------------------------------

QString ReadStatus::pathOf(std::string_view key) const
{
    QString path;
    for (qsizetype i = 0; i < m_path.size(); ++i) {
        const PathPart& part = m_path[i];
        QString text = QString::fromUtf8(part.key.data(), static_cast<qsizetype>(part.key.size()));
        // No dot goes before a part that is only an index, so "rows" followed by an empty key with
        // index 2 gives "rows[2]", while "bill" followed by "rows" with index 2 gives
        // "bill.rows[2]".
        if (i > 0 && (!part.hasIndex || !text.isEmpty()))
            text.prepend(QLatin1Char('.'));
        if (part.hasIndex)
            text += QStringLiteral("[%1]").arg(part.index);
        path += text;
    }
    if (!key.empty()) {
        if (!path.isEmpty())
            path += QLatin1Char('.');
        path += QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    }
    return path;
}

void ReadStatus::fail(std::string_view key, QString message)
{
    // The first failure wins. Its path is built right here, because the scopes that make it up are
    // gone once the readers return.
    if (m_error)
        return;
    m_error = ReadError{pathOf(key), std::move(message)};
}

ReadStatus::Scope::Scope(ReadStatus& status, std::string_view key) : m_status(status)
{
    m_status.m_path.append(PathPart{key, 0, false});
}

ReadStatus::Scope::Scope(ReadStatus& status, std::string_view key, size_t index) : m_status(status)
{
    m_status.m_path.append(PathPart{key, index, true});
}

// Takes off the last part, whichever it is, so scopes on one status must end in the reverse order
// of their start, as local variables do.
ReadStatus::Scope::~Scope()
{
    m_status.m_path.removeLast();
}

// ---- basic helpers ---------------------------------------------------------------------------

const Value* find(const Object& map, std::string_view key)
{
    return map.if_contains(boost::json::string_view(key.data(), key.size()));
}

// Never fails: a missing key or a value that is not a map gives one shared empty map. Otherwise
// the reference points into `map` and lives only as long as that does.
const Object& findObject(const Object& map, std::string_view key)
{
    static const Object empty;
    const Value* v = find(map, key);
    return v && v->is_object() ? v->get_object() : empty;
}

QString toQString(boost::json::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

boost::json::string toJsonString(const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    return boost::json::string(boost::json::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

namespace {

// The shortest round-trip text of a double with at least one decimal, switching to an exponent
// below 1e-6 and from 1e21 on, as the back end's own number texts do.
QString doubleText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero is below the 1e-6 limit and would otherwise be written with an exponent. The sign is
    // asked for separately because -0.0 == 0.
    if (d == 0)
        return std::signbit(d) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    char buf[400];
    const double a = std::fabs(d);
    if (a >= 1e-6 && a < 1e21) {
        const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
        QString out = QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
        // The shortest fixed text of a whole value has no point, so 12 comes out as "12" and
        // becomes "12.0". This is why a JSON 3.0 does not pass as a whole number once it is read
        // through its text.
        if (!out.contains(QLatin1Char('.')))
            out += QStringLiteral(".0");
        return out;
    }
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    QString out = QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
    // "1e-07" -> "1e-7", "1.5e+21" stays.
    const qsizetype e = out.indexOf(QLatin1Char('e'));
    // `e + 2` steps over the "e" and the sign that to_chars writes after it. In "1e-07" the
    // exponent digits are "07", and dropping leading zeros down to one digit leaves "7".
    if (e >= 0 && e + 2 < out.size()) {
        QString exp = out.mid(e + 2);
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        out = out.left(e + 2) + exp;
    }
    return out;
}

// The one source of the current time here, in UTC. It goes through the program's clock rather than
// Qt's, so every default of "now" follows that clock.
QDateTime now()
{
    return fw::Clock::instance().now().toUTC();
}

// Date-times travel as ISO-8601 text with a four-digit year, so a moment outside the years 1
// to 9999 (in UTC), or one a QDateTime cannot hold, could be read once but never written back
// in a form that reads again. Such a moment counts as no date-time at all.
std::optional<QDateTime> jsonDateTimeInWireRange(const QDateTime& dt)
{
    if (!dt.isValid())
        return std::nullopt;
    // The year is tested after the change to UTC: 9999-12-31T23:30 at -05:00 is already in year
    // 10000 there and gives nothing.
    const QDateTime utc = dt.toUTC();
    const int year = utc.date().year();
    if (year < 1 || year > 9999)
        return std::nullopt;
    return utc;
}

} // namespace

QString textForm(const Value& v)
{
    // Lists and maps fall to the last case and give their serialized JSON. Null gives the word
    // "null", so callers that want a default for null must test isSet first.
    switch (v.kind()) {
    case boost::json::kind::string: return toQString(v.get_string());
    case boost::json::kind::int64: return QString::number(v.get_int64());
    case boost::json::kind::uint64: return QString::number(v.get_uint64());
    case boost::json::kind::double_: return doubleText(v.get_double());
    case boost::json::kind::bool_: return v.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::null: return QStringLiteral("null");
    default: return QString::fromStdString(boost::json::serialize(v));
    }
}

// Accepts blanks around the number, one optional sign and then ASCII digits only. Empty text, a
// lone sign, a point, an exponent or a value outside 64 bits gives nothing, so "+7" is 7 and "7.0"
// is refused.
std::optional<int64_t> parseWholeNumber(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) {
        negative = text[0] == QLatin1Char('-');
        i = 1;
    }
    if (i >= text.size())
        return std::nullopt;
    // Wider than the result so that it can hold 9223372036854775808, the magnitude of the smallest
    // int64_t, before the sign is applied.
    __int128 acc = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        acc = acc * 10 + (c.unicode() - '0');
        // Tested at each digit, so the accumulator never exceeds 2^63 before the next
        // multiplication and cannot overflow however long the text is.
        if (acc > static_cast<__int128>(std::numeric_limits<int64_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        acc = -acc;
    // The loop lets 9223372036854775808 through for both signs. With "-" it is the smallest
    // int64_t and is kept; without it, it is one too large and is refused here.
    if (acc > std::numeric_limits<int64_t>::max() || acc < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return static_cast<int64_t>(acc);
}

std::optional<Decimal> parseDecimalText(const QString& text)
{
    return Decimal::parse(text);
}

// Integers go through text and Decimal::parse because Decimal::fromInt would saturate a value
// beyond the range instead of refusing it. Values that are not JSON numbers give nothing, which
// callers use to fall back to the text form.
std::optional<Decimal> numberAsDecimal(const Value& v)
{
    // Integers outside the range give nothing, as texts and fractions outside it do.
    if (v.is_int64())
        return Decimal::parse(std::to_string(v.get_int64()));
    if (v.is_uint64())
        return Decimal::parse(std::to_string(v.get_uint64()));
    if (v.is_double())
        return Decimal::fromDouble(v.get_double());
    return std::nullopt;
}

// ---- texts -----------------------------------------------------------------------------------

bool readStrictBytes(const Value* v, std::string_view& out)
{
    // Cleared first, so that a missing or null value leaves empty bytes and still counts as read.
    // Otherwise `out` points into the JSON string and must not be used after that value changes or
    // goes away.
    out = {};
    if (!isSet(v))
        return true;
    const auto* s = v->if_string();
    if (!s)
        return false;
    out = std::string_view(s->data(), s->size());
    return true;
}

std::optional<QString> readStrictText(const Value* v, const QString& def)
{
    if (!isSet(v))
        return def;
    std::string_view bytes;
    if (!readStrictBytes(v, bytes))
        return std::nullopt;
    return toQString(boost::json::string_view(bytes.data(), bytes.size()));
}

QString readAnyAsText(const Value* v, const QString& def)
{
    return isSet(v) ? textForm(*v) : def;
}

QString readTrimmedText(const Value* v)
{
    return isSet(v) ? textForm(*v).trimmed() : QString();
}

// The default is trimmed and lowered as well, so the result has the same form whether the key was
// there or not.
QString readLowerText(const Value* v, const QString& def)
{
    return (isSet(v) ? textForm(*v) : def).trimmed().toLower();
}

// ---- integers --------------------------------------------------------------------------------

std::optional<int64_t> readStrictInt(const Value* v, int64_t def)
{
    if (!isSet(v))
        return def;
    if (v->is_int64())
        return v->get_int64();
    // An unsigned value that fits is accepted too, since a value built in code may hold a small
    // number as uint64. Larger ones are refused rather than clamped.
    if (v->is_uint64() && v->get_uint64() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return static_cast<int64_t>(v->get_uint64());
    return std::nullopt;
}

int64_t readIntOrParsedText(const Value* v, int64_t def)
{
    if (!isSet(v))
        return def;
    if (v->is_int64())
        return v->get_int64();
    // Everything but an int64 goes through its text form. A JSON 7.9 becomes "7.9" and 3.0 becomes
    // "3.0", and as neither is all digits, both give the default; the text "42" gives 42.
    return parseWholeNumber(textForm(*v)).value_or(def);
}

// Never refuses. Numbers out of range are clamped to the 64-bit limits, while NaN and text that is
// not a whole number give the fallback. The number 7.9 gives 7, but the text "7.9" gives the
// fallback, because only real numbers are truncated.
int64_t coerceToInt(const Value* v, int64_t fallback)
{
    if (!isSet(v))
        return fallback;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return static_cast<int64_t>(std::min<uint64_t>(v->get_uint64(), std::numeric_limits<int64_t>::max()));
    if (v->is_double()) {
        const double d = std::trunc(v->get_double());
        if (std::isnan(d))
            return fallback;
        // Converting a double beyond the int64_t range is undefined, so the limits are applied
        // before the cast. 9.2e18 lies just under 2^63 (about 9.223e18), so whatever gets past
        // both tests fits.
        if (d >= 9.2e18)
            return std::numeric_limits<int64_t>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(d);
    }
    return parseWholeNumber(textForm(*v)).value_or(fallback);
}

// A missing or null value is 0, while a value whose text is not a whole number gives nothing, so
// the caller can tell the two apart.
std::optional<int64_t> readWholeText(const Value* v)
{
    if (!isSet(v))
        return 0;
    return parseWholeNumber(textForm(*v));
}

// ---- booleans --------------------------------------------------------------------------------

std::optional<bool> readStrictBool(const Value* v, bool def)
{
    if (!isSet(v))
        return def;
    if (v->is_bool())
        return v->get_bool();
    return std::nullopt;
}

bool readExactlyTrue(const Value* v)
{
    // Missing, null, 1 and the text "true" are all false here; in readNotExactlyFalse the same
    // four are all true. The choice between the two functions decides what an unset flag means.
    return v && v->is_bool() && v->get_bool();
}

bool readNotExactlyFalse(const Value* v)
{
    return !(v && v->is_bool() && !v->get_bool());
}

// ---- fractional numbers ----------------------------------------------------------------------

std::optional<Decimal> readStrictNumber(const Value* v, Decimal def)
{
    if (!isSet(v))
        return def;
    return numberAsDecimal(*v);
}

std::optional<int64_t> readStrictNumberTruncated(const Value* v)
{
    if (!isSet(v))
        return 0;
    if (!v->is_number())
        return std::nullopt;
    // Only JSON numbers get here, so the fallback of 0 matters for NaN alone. 7.9 gives 7 and -7.9
    // gives -7.
    return coerceToInt(v, 0);
}

std::optional<Decimal> readDecimalText(const Value* v)
{
    if (!isSet(v))
        return Decimal();
    if (auto n = numberAsDecimal(*v))
        return n;
    // Reached by values that are not numbers and by numbers a Decimal cannot hold. The latter fail
    // again as text, so 1e300 gives nothing here and 0 in readNumberOrParsedDecimal.
    return Decimal::parse(textForm(*v));
}

Decimal readNumberOrParsedDecimal(const Value* v)
{
    if (!isSet(v))
        return Decimal();
    if (auto n = numberAsDecimal(*v))
        return *n;
    return Decimal::parse(textForm(*v)).value_or(Decimal());
}

std::optional<double> readRealText(const Value* v, double def)
{
    if (!isSet(v))
        return def;
    if (v->is_double())
        return v->get_double();
    if (v->is_int64())
        return static_cast<double>(v->get_int64());
    if (v->is_uint64())
        return static_cast<double>(v->get_uint64());
    // Other kinds are tried by their text, so "2.5" gives 2.5, while a boolean or a list gives
    // nothing.
    const QString t = textForm(*v).trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Qt reads "nan" and "inf"; a non-finite value cannot be written back as JSON.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// ---- date-times ------------------------------------------------------------------------------

QDateTime dateTimeFromEpoch(int64_t value)
{
    // The size of the number tells its unit: up to 10^12 it counts seconds, above that
    // milliseconds. So 1700000000 and 1700000000000 are the same moment in November 2023. Negative
    // values are always seconds.
    if (value <= 1'000'000'000'000LL)
        return QDateTime::fromSecsSinceEpoch(value, Qt::UTC);
    return QDateTime::fromMSecsSinceEpoch(value, Qt::UTC);
}

QDateTime dateTimeFromSecondsMap(const Object& map)
{
    // "_seconds" is tried before "seconds". A key whose value is not a finite number is passed
    // over for the next one, and when neither gives a number the result is now. Fractions of a
    // second are dropped.
    for (const char* key : {"_seconds", "seconds"}) {
        const Value* v = find(map, key);
        if (!v)
            continue;
        if (v->is_int64())
            return QDateTime::fromSecsSinceEpoch(v->get_int64(), Qt::UTC);
        if (v->is_uint64())
            return QDateTime::fromSecsSinceEpoch(static_cast<int64_t>(v->get_uint64()), Qt::UTC);
        if (v->is_double() && std::isfinite(v->get_double())) {
            // A number beyond any date-time is no moment (and beyond int64_t it has no conversion).
            const double secs = std::trunc(v->get_double());
            // The invalid date-time returned here becomes "nothing" in jsonDateTimeInWireRange, so
            // readTimestamp refuses it instead of taking now.
            if (std::fabs(secs) > 9e18)
                return QDateTime();
            return QDateTime::fromSecsSinceEpoch(static_cast<int64_t>(secs), Qt::UTC);
        }
    }
    return now();
}

namespace {
// Declared ahead for parseIsoDateTime. The outer optional is empty when the text is not in the
// plain form and the general parser has to try; the inner one is empty when the form matches but
// names no valid moment, which is the final answer.
std::optional<std::optional<QDateTime>> readCanonicalUtcTimestamp(boost::json::string_view t);
} // namespace

std::optional<QDateTime> parseIsoDateTime(const QString& input)
{
    // The back end's usual form, read without the general parser when it is plain ASCII.
    if (input.size() >= 20 && input.size() <= 40) {
        // The bounds on the size come from the shortest plain form, "2025-03-01T10:00:00Z" with 20
        // characters, and from this buffer. Longer texts take the general parser.
        char bytes[40];
        bool ascii = true;
        for (qsizetype i = 0; i < input.size() && ascii; ++i) {
            const char16_t c = input[i].unicode();
            // Keeps to visible ASCII, for which the cast to char loses nothing. Text with a blank,
            // even one at its end, is left to the general parser, which trims.
            ascii = c > 0x20 && c < 0x7f;
            bytes[i] = char(c);
        }
        if (ascii)
            if (auto fast = readCanonicalUtcTimestamp(boost::json::string_view(bytes, size_t(input.size()))))
                return *fast;
    }
    // Built once and kept, as this can run for every date of a long list. It checks the shape
    // only: group 1 is the date, 2 to 5 are the time and its fraction, and 6 is the zone. Time and
    // zone are optional, as are the colons, and a blank may replace the "T".
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})(?:[T ](\d{2}):?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QString text = input.trimmed();
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern lets any digits through, so the calendar check happens here: 2025-02-30 matches
    // but is no date.
    const QDate date = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    int h = 0, mi = 0, s = 0, ms = 0;
    if (m.capturedLength(2)) {
        h = m.captured(2).toInt();
        mi = m.captured(3).toInt();
        s = m.capturedLength(4) ? m.captured(4).toInt() : 0;
        // The first three digits count as milliseconds, filled up with zeros on the right: ".5" is
        // 500 and ".123456" is 123.
        if (m.capturedLength(5))
            ms = m.captured(5).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    }
    const QTime time(h, mi, s, ms);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(6);
    QDateTime dt;
    // Without a zone the text is taken as wall-clock time of this machine, and a date alone as its
    // local midnight, so the resulting moment depends on the machine's zone.
    if (zone.isEmpty()) {
        dt = QDateTime(date, time, Qt::LocalTime);
    } else if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0) {
        dt = QDateTime(date, time, Qt::UTC);
    } else {
        QString digits = zone.mid(1);
        // Without the colon "+05:30" and "+0530" read alike, and "+05" simply has no minutes. For
        // "-03:30" the sum is 3 * 3600 + 30 * 60 = 12600, negated to -12600 seconds.
        digits.remove(QLatin1Char(':'));
        const int oh = digits.left(2).toInt();
        const int om = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        int offset = (oh * 3600 + om * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
        dt = QDateTime(date, time, QTimeZone(offset));
    }
    return jsonDateTimeInWireRange(dt);
}

namespace {

// The form the back end writes nearly always, "2025-03-01T10:00:00Z" or with a fraction
// ("…00.000Z"), also with an offset in place of the "Z" ("…00.000+05:00", as a moment of a zone
// is written), read straight from the bytes; nothing for any other form, which then takes the
// general parser (same result for this form).
std::optional<std::optional<QDateTime>> readCanonicalUtcTimestamp(boost::json::string_view t)
{
    // Reads `count` digits from `at` without a bounds check, so callers must have made sure that
    // the text is long enough.
    auto digits = [&t](size_t at, size_t count, int& out) {
        out = 0;
        for (size_t i = at; i < at + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    // The zone: "Z", or "+HH:MM" / "-HH:MM" within the fourteen hours a zone can be from UTC (the
    // general parser gives nothing beyond them).
    size_t end = 0;
    int offset = 0;
    if (!t.empty() && t.back() == 'Z') {
        // `end` is the index where the zone starts, so date, time and fraction lie before it. For
        // "2025-03-01T10:00:00Z" it is 19.
        end = t.size() - 1;
    } else if (t.size() >= 25 && (t[t.size() - 6] == '+' || t[t.size() - 6] == '-') && t[t.size() - 3] == ':') {
        int oh, om;
        if (!digits(t.size() - 5, 2, oh) || !digits(t.size() - 2, 2, om))
            return std::nullopt;
        // Seconds east of UTC, taken off again at the end: 10:00 at "+05:00" has an offset of
        // 18000 and becomes 05:00 UTC.
        offset = (oh * 3600 + om * 60) * (t[t.size() - 6] == '-' ? -1 : 1);
        if (offset > 14 * 3600 || offset < -14 * 3600)
            return std::nullopt;
        end = t.size() - 6;
    } else {
        return std::nullopt;
    }
    // The length test has to come first: it is what makes the fixed positions here and in the
    // digit reads below lie within the text.
    if (end < 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, sec, ms = 0;
    if (!digits(0, 4, y) || !digits(5, 2, mo) || !digits(8, 2, d) || !digits(11, 2, h) || !digits(14, 2, mi)
        || !digits(17, 2, sec))
        return std::nullopt;
    if (end > 19) {
        // A fraction: "." and one digit or more; the first three count, as milliseconds.
        if (t[19] != '.' || end < 21)
            return std::nullopt;
        // The digits run from index 20 up to `end`. For a time ending in "00.5Z" `end` is 21 and
        // the count is 1; the 5 is then multiplied by ten twice, giving 500 milliseconds.
        const size_t fraction = end - 20;
        int first3 = 0;
        // Digits after the third do not count but are still checked, so a stray character sends
        // the text to the general parser.
        for (size_t i = 0; i < fraction; ++i) {
            const char c = t[20 + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            if (i < 3)
                first3 = first3 * 10 + (c - '0');
        }
        for (size_t i = fraction; i < 3; ++i)
            first3 *= 10;
        ms = first3;
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec, ms);
    // A value such as month 13 has the right form but no meaning. The empty inner optional says
    // so, and the caller does not try the general parser.
    if (!date.isValid() || !time.isValid())
        return std::optional<QDateTime>();
    // The moment of that wall-clock time at that offset, held in UTC.
    return jsonDateTimeInWireRange(QDateTime(date, time, Qt::UTC).addSecs(-offset));
}

} // namespace

std::optional<QDateTime> readTimestamp(const Value* v)
{
    // Strings in the plain form are read from the bytes in place, without making a QString. The
    // test is on the outer optional, so a plain form with an invalid date returns nothing right
    // away.
    if (v && v->is_string())
        if (auto fast = readCanonicalUtcTimestamp(v->get_string()))
            return *fast;
    if (!isSet(v))
        return now();
    switch (v->kind()) {
    case boost::json::kind::string: return parseIsoDateTime(toQString(v->get_string()));
    case boost::json::kind::object: return jsonDateTimeInWireRange(dateTimeFromSecondsMap(v->get_object()));
    case boost::json::kind::int64: return jsonDateTimeInWireRange(dateTimeFromEpoch(v->get_int64()));
    case boost::json::kind::uint64:
        return jsonDateTimeInWireRange(
            dateTimeFromEpoch(static_cast<int64_t>(std::min<uint64_t>(v->get_uint64(), std::numeric_limits<int64_t>::max()))));
    case boost::json::kind::double_: {
        const double d = std::trunc(v->get_double());
        // Infinity and numbers too large for int64_t have no conversion and give now. A number
        // that converts but lies outside the years 1 to 9999 gives nothing instead.
        if (!std::isfinite(d) || std::fabs(d) > 9e18)
            return now();
        return jsonDateTimeInWireRange(dateTimeFromEpoch(static_cast<int64_t>(d)));
    }
    default: return now();
    }
}

std::optional<QDateTime> readDateTimeValue(const Value* v)
{
    if (!isSet(v))
        return now();
    // Booleans and lists are refused here, whereas readTimestamp by itself would answer now for
    // them.
    if (v->is_string() || v->is_object() || v->is_number())
        return readTimestamp(v);
    return std::nullopt;
}

std::optional<QDateTime> readDateTimeNoEpoch(const Value* v)
{
    // Only bare numbers are refused in addition; a map with seconds is still read.
    if (isSet(v) && v->is_number())
        return std::nullopt;
    return readDateTimeValue(v);
}

std::optional<QDateTime> readIsoDateOrNone(const Value* v)
{
    if (!isSet(v))
        return std::nullopt;
    if (const auto* s = v->if_string())
        return parseIsoDateTime(toQString(*s));
    // Other kinds are parsed by their text, so an epoch number gives nothing rather than a date:
    // its digits do not have the form of an ISO date. Unlike the readers above, this one never
    // answers now.
    return parseIsoDateTime(textForm(*v));
}

// ---- lists and maps --------------------------------------------------------------------------

const Array* listOrEmpty(const Object& map, std::string_view key, ReadStatus& status)
{
    // Shared by all calls and never changed, so a caller can loop over the result when the key is
    // missing. A null pointer therefore means one thing only: a failure was recorded.
    static const Array empty;
    const Value* v = find(map, key);
    if (!isSet(v))
        return &empty;
    if (const Array* list = v->if_array())
        return list;
    status.fail(key, QStringLiteral("expected a list"));
    return nullptr;
}

const Object* mapOrNone(const Object& map, std::string_view key, ReadStatus& status)
{
    const Value* v = find(map, key);
    // Null is returned both for an absent map and after a failure; only the status tells them
    // apart.
    if (!isSet(v))
        return nullptr;
    if (const Object* m = v->if_object())
        return m;
    status.fail(key, QStringLiteral("expected a map"));
    return nullptr;
}

Object readMapCopy(const Value* v)
{
    if (v && v->is_object())
        return v->get_object();
    return {};
}

std::optional<QStringList> readStrictTextList(const Value* v)
{
    if (!isSet(v))
        return QStringList();
    const auto* list = v->if_array();
    if (!list)
        return std::nullopt;
    QStringList out;
    out.reserve(static_cast<qsizetype>(list->size()));
    for (const Value& item : *list) {
        const auto* s = item.if_string();
        // One item that is not a text, a null included, refuses the whole list.
        if (!s)
            return std::nullopt;
        out.append(toQString(*s));
    }
    return out;
}

// Keeps one text for each item, so a null item becomes "null" and a nested list its JSON. Anything
// but a list gives an empty result.
QStringList readItemTexts(const Value* v)
{
    QStringList out;
    if (const auto* list = v ? v->if_array() : nullptr) {
        out.reserve(static_cast<qsizetype>(list->size()));
        for (const Value& item : *list)
            out.append(textForm(item));
    }
    return out;
}

std::vector<Decimal> readDecimalList(const Value* v)
{
    std::vector<Decimal> out;
    if (const auto* list = v ? v->if_array() : nullptr) {
        out.reserve(list->size());
        for (const Value& item : *list) {
            auto n = numberAsDecimal(item);
            // An unreadable item becomes 0 rather than being dropped, so positions still match the
            // source: ["1.5", true, 2] gives 1.5, 0, 2.
            out.push_back(n ? *n : Decimal::parse(textForm(item)).value_or(Decimal()));
        }
    }
    return out;
}

// Items that are not maps become empty maps, which keeps the positions. For a map, a number and a
// map this gives three entries, while readMapListSkippingOthers gives two.
std::vector<Object> readMapList(const Value* v)
{
    std::vector<Object> out;
    if (const auto* list = v ? v->if_array() : nullptr) {
        out.reserve(list->size());
        for (const Value& item : *list)
            out.push_back(item.is_object() ? item.get_object() : Object());
    }
    return out;
}

std::vector<Object> readMapListSkippingOthers(const Value* v)
{
    std::vector<Object> out;
    if (const auto* list = v ? v->if_array() : nullptr) {
        for (const Value& item : *list)
            if (item.is_object())
                out.push_back(item.get_object());
    }
    return out;
}

// ---- ObjectReader ----------------------------------------------------------------------------

QString ObjectReader::text(std::string_view key, const QString& def) const
{
    // The pattern of the readers below: a missing key yields the default without a failure, and a
    // refused value records one and still returns something usable. Callers must look at the
    // status to know whether the result counts.
    if (auto t = readStrictText(find(key), def))
        return *t;
    fail(key, QStringLiteral("expected text"));
    return def;
}

int64_t ObjectReader::strictInt(std::string_view key, int64_t def) const
{
    if (auto n = readStrictInt(find(key), def))
        return *n;
    fail(key, QStringLiteral("expected an integer"));
    return def;
}

int64_t ObjectReader::wholeText(std::string_view key) const
{
    if (auto n = readWholeText(find(key)))
        return *n;
    fail(key, QStringLiteral("expected a whole number"));
    return 0;
}

bool ObjectReader::strictBool(std::string_view key, bool def) const
{
    if (auto b = readStrictBool(find(key), def))
        return *b;
    fail(key, QStringLiteral("expected a boolean"));
    return def;
}

Decimal ObjectReader::decimalText(std::string_view key) const
{
    if (auto d = readDecimalText(find(key)))
        return *d;
    fail(key, QStringLiteral("expected a decimal number"));
    return Decimal();
}

double ObjectReader::realText(std::string_view key, double def) const
{
    if (auto d = readRealText(find(key), def))
        return *d;
    fail(key, QStringLiteral("expected a number"));
    return def;
}

QDateTime ObjectReader::timestamp(std::string_view key) const
{
    if (auto t = readTimestamp(find(key)))
        return *t;
    // A refused value yields now as well, just as a missing key does; only the recorded failure
    // marks the difference.
    fail(key, QStringLiteral("expected a date-time"));
    return now();
}

QStringList ObjectReader::strictTextList(std::string_view key) const
{
    if (auto l = readStrictTextList(find(key)))
        return *l;
    fail(key, QStringLiteral("expected a list of texts"));
    return {};
}

std::optional<QString> ObjectReader::optionalText(std::string_view key) const
{
    const Value* v = find(key);
    // The free function is named in full because inside the class `isSet` finds the member that
    // takes a key.
    if (!jsonio::isSet(v))
        return std::nullopt;
    if (const auto* s = v->if_string())
        return toQString(*s);
    fail(key, QStringLiteral("expected text"));
    return std::nullopt;
}

Decimal ObjectReader::strictNumber(std::string_view key, Decimal def) const
{
    if (auto d = readStrictNumber(find(key), def))
        return *d;
    fail(key, QStringLiteral("expected a number"));
    return def;
}

std::optional<Decimal> ObjectReader::optionalNumber(std::string_view key) const
{
    // Asked first because strictNumber would turn a missing key into its default. A value of the
    // wrong kind still goes there: the failure is recorded and the result is that default, not an
    // empty optional.
    if (!isSet(key))
        return std::nullopt;
    return strictNumber(key);
}

int64_t ObjectReader::numberTruncated(std::string_view key) const
{
    if (auto n = readStrictNumberTruncated(find(key)))
        return *n;
    fail(key, QStringLiteral("expected a number"));
    return 0;
}

std::optional<int64_t> ObjectReader::optionalNumberTruncated(std::string_view key) const
{
    if (!isSet(key))
        return std::nullopt;
    return numberTruncated(key);
}

QDateTime ObjectReader::dateTime(std::string_view key) const
{
    if (auto t = readDateTimeValue(find(key)))
        return *t;
    fail(key, QStringLiteral("expected a date-time"));
    return now();
}

std::optional<QDateTime> ObjectReader::optionalDateTime(std::string_view key) const
{
    // Without this test a missing key would come back as the current time, since dateTime answers
    // now for it.
    if (!isSet(key))
        return std::nullopt;
    return dateTime(key);
}

// Differs from optionalDateTime in the rule applied to a set value: a boolean or a list is now
// here, but a failure there.
std::optional<QDateTime> ObjectReader::optionalTimestamp(std::string_view key) const
{
    if (!isSet(key))
        return std::nullopt;
    return timestamp(key);
}

// The pointer leads into the map being read and is valid only while that is unchanged. Null stands
// for a missing key as well as for a recorded failure.
const Object* ObjectReader::optionalMap(std::string_view key) const
{
    const Value* v = find(key);
    if (!jsonio::isSet(v))
        return nullptr;
    if (const auto* o = v->if_object())
        return o;
    fail(key, QStringLiteral("expected a map"));
    return nullptr;
}

// Unlike listOrEmpty, a missing key gives null here, so callers must test the pointer before
// looping.
const Array* ObjectReader::optionalList(std::string_view key) const
{
    const Value* v = find(key);
    if (!jsonio::isSet(v))
        return nullptr;
    if (const auto* a = v->if_array())
        return a;
    fail(key, QStringLiteral("expected a list"));
    return nullptr;
}

} // namespace jsonio
