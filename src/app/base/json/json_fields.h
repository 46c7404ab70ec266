// Reading and writing a record's members by their types. A record declares its members once,
// with BOOST_DESCRIBE_STRUCT next to the struct, in the order its map is written; each member is
// read from the key of its own name, and written under it, by the rule of its type.
//
// A family of records shares one set of reading rules, a type with static overloads
// `read(source, key, member)`: the source is the map (lenient families) or an ObjectReader
// (families that record failures in a ReadStatus). A rule reads the key into the member, and
// the member's value before the read (the record's default) is what a missing key leaves. A
// family whose rules differ from a set below derives from it and adds or hides overloads.
//
// Members whose key differs from their name, that fall back to other keys or follow a rule of
// their own are named in an Except list: the generic step leaves them alone and the record reads
// them itself after it. The writer writes every described member by its type; a record writes
// a member differently by assigning its key after writeFields (the key keeps its place), and a
// member whose type has no writing rule is named in an Except list of the writer.
#pragma once

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace jsonio {

// The members a record reads itself: `Except<&Record::a, &Record::b>{}`.
template <auto... Members>
struct Except {
    template <auto Member>
    static constexpr bool has()
    {
        return (sameMember<Member, Members>() || ...);
    }

private:
    template <auto A, auto B>
    static constexpr bool sameMember()
    {
        if constexpr (std::is_same_v<decltype(A), decltype(B)>)
            return A == B;
        else
            return false;
    }
};

template <typename T>
using DescribedMembers = boost::describe::describe_members<T, boost::describe::mod_public>;

// Reads each described member of `record` (but those in `Skip`) from `source` by `Rules`.
template <typename Rules, typename Source, typename T, typename Skip = Except<>>
void readFields(const Source& source, T& record, Skip = {})
{
    boost::mp11::mp_for_each<DescribedMembers<T>>([&](auto member) {
        using M = decltype(member);
        if constexpr (!Skip::template has<M::pointer>())
            Rules::read(source, M::name, record.*M::pointer);
    });
}

// A whole record read by `Rules`: from the map itself (lenient rules) or through an ObjectReader
// that records failures in `status` (strict rules).
template <typename Rules, typename T, typename Skip = Except<>>
T readRecordFields(const Object& map, Skip skip = {})
{
    T record;
    readFields<Rules>(map, record, skip);
    return record;
}

template <typename Rules, typename T, typename Skip = Except<>>
T readRecordFields(const Object& map, ReadStatus& status, Skip skip = {})
{
    T record;
    readFields<Rules>(ObjectReader(map, status), record, skip);
    return record;
}

// A record with its own lenient reader `fromMap(const Object&)`.
template <typename T>
concept LenientRecord = std::same_as<decltype(T::fromMap(std::declval<const Object&>())), T>;

// A record with its own strict reader `fromMap(const Object&, ReadStatus&)`.
template <typename T>
concept StrictRecord = std::same_as<decltype(T::fromMap(std::declval<const Object&>(), std::declval<ReadStatus&>())), T>;

// The lenient rules: never fail; a missing or null key keeps the member's default.
//   text       any value's text form (a number reads as its digits)
//   integer    an integer as it is; another value's text parsed as a whole number; a fraction
//              or text that does not parse keeps the default
//   boolean    a JSON boolean taken; any other value (also "true" as text) keeps the default
//   text list  a list gives each item's text form; anything else keeps the default
//   optional text   absent or null gives nothing, any other value its text form
//   optional date   ISO-8601 text, else nothing
//   record     the map under the key read by the record's own reader (anything else reads as
//              an empty map)
//   number     a number as it is; another value's text parsed as a decimal number, 0 when it
//              does not parse
//   optional number   absent or null gives nothing, any other value by the number rule
//   records    the maps of a list, each by the record's reader; other items and a key that is
//              not a list give none
struct LenientRules {
    static void read(const Object& map, const char* key, QString& member) { member = readAnyAsText(find(map, key), member); }
    static void read(const Object& map, const char* key, int64_t& member)
    {
        member = readIntOrParsedText(find(map, key), member);
    }
    static void read(const Object& map, const char* key, bool& member)
    {
        if (const Value* v = find(map, key); v && v->is_bool())
            member = v->get_bool();
    }
    static void read(const Object& map, const char* key, QStringList& member)
    {
        if (const Value* v = find(map, key); v && v->is_array())
            member = readItemTexts(v);
    }
    static void read(const Object& map, const char* key, std::optional<QString>& member)
    {
        const Value* v = find(map, key);
        member = isSet(v) ? std::optional<QString>(textForm(*v)) : std::nullopt;
    }
    static void read(const Object& map, const char* key, std::optional<QDateTime>& member)
    {
        member = readIsoDateOrNone(find(map, key));
    }
    static void read(const Object& map, const char* key, Decimal& member)
    {
        if (const Value* v = find(map, key); isSet(v))
            member = readNumberOrParsedDecimal(v);
    }
    static void read(const Object& map, const char* key, std::optional<Decimal>& member)
    {
        const Value* v = find(map, key);
        member = isSet(v) ? std::optional<Decimal>(readNumberOrParsedDecimal(v)) : std::nullopt;
    }
    template <LenientRecord R>
    static void read(const Object& map, const char* key, R& member)
    {
        member = R::fromMap(findObject(map, key));
    }
    template <LenientRecord R>
    static void read(const Object& map, const char* key, std::vector<R>& member)
    {
        member.clear();
        if (const Value* v = find(map, key); v && v->is_array())
            for (const Value& item : v->get_array())
                if (item.is_object())
                    member.push_back(R::fromMap(item.get_object()));
    }
};

// The lenient rules, with numbers coerced to whole ones: an integer as it is, a fraction truncated
// toward zero (7.9 gives 7), another value's text parsed as a whole number, else the default.
struct CoercingRules : LenientRules {
    using LenientRules::read;
    static void read(const Object& map, const char* key, int64_t& member) { member = coerceToInt(find(map, key), member); }
};

// The strict rules, through an ObjectReader: a value of the wrong kind records a failure; a
// missing or null key keeps the member's default.
//   text            must be a text
//   integer         must be a JSON integer (not 3.0, not "3")
//   boolean         must be true or false
//   number          must be a JSON number (integer or fraction), held as a Decimal
//   optional text / integer / number / date   absent or null gives nothing, else the rule of
//                   its kind (dates by the date-value rule: ISO-8601 text, a seconds map or an
//                   epoch)
//   record          absent or null keeps the default; must be a map, read by the record's reader
//   optional record absent or null gives nothing; must be a map, read by the record's reader
//   text list       must be a list of texts
//   records         a list whose items must be maps, each read by the record's reader; absent
//                   or null gives none
// Plain date-times have no rule here: families differ in what a missing one means.
struct StrictRules {
    static void read(const ObjectReader& r, const char* key, QString& member) { member = r.text(key, member); }
    static void read(const ObjectReader& r, const char* key, int64_t& member) { member = r.strictInt(key, member); }
    static void read(const ObjectReader& r, const char* key, bool& member) { member = r.strictBool(key, member); }
    static void read(const ObjectReader& r, const char* key, Decimal& member) { member = r.strictNumber(key, member); }
    static void read(const ObjectReader& r, const char* key, std::optional<QString>& member) { member = r.optionalText(key); }
    static void read(const ObjectReader& r, const char* key, std::optional<int64_t>& member)
    {
        member = r.isSet(key) ? std::optional<int64_t>(r.strictInt(key)) : std::nullopt;
    }
    static void read(const ObjectReader& r, const char* key, std::optional<Decimal>& member) { member = r.optionalNumber(key); }
    static void read(const ObjectReader& r, const char* key, std::optional<QDateTime>& member)
    {
        member = r.optionalDateTime(key);
    }
    static void read(const ObjectReader& r, const char* key, QStringList& member) { member = r.strictTextList(key); }
    template <StrictRecord R>
    static void read(const ObjectReader& r, const char* key, R& member)
    {
        if (std::optional<R> record = nested<R>(r, key))
            member = std::move(*record);
    }
    template <StrictRecord R>
    static void read(const ObjectReader& r, const char* key, std::optional<R>& member)
    {
        member = nested<R>(r, key);
    }
    template <StrictRecord R>
    static void read(const ObjectReader& r, const char* key, std::vector<R>& member)
    {
        member.clear();
        if (const Array* list = r.optionalList(key))
            member = readObjectList<R>(*list, key, r.status(),
                                       [](const Object& item, ReadStatus& status) { return R::fromMap(item, status); });
    }

private:
    // The record in the map under `key`, read inside the key's scope; nothing when absent or null.
    template <StrictRecord R>
    static std::optional<R> nested(const ObjectReader& r, const char* key)
    {
        const Object* map = r.optionalMap(key);
        if (!map)
            return std::nullopt;
        ReadStatus::Scope scope(r.status(), key);
        return R::fromMap(*map, r.status());
    }
};

// The strict rules with date-times by the timestamp rule: a missing or null one is now; ISO-8601
// text, a seconds map or an epoch number is read; another kind fails.
struct TimestampRules : StrictRules {
    using StrictRules::read;
    static void read(const ObjectReader& r, const char* key, QDateTime& member) { member = r.timestamp(key); }
};

// The timestamp rules with integers coerced and never failing: an integer as it is, a fraction
// truncated toward zero, another value's text parsed as a whole number, else the default (the
// prices and stock of products and their variants).
struct CoercedTimestampRules : TimestampRules {
    using TimestampRules::read;
    static void read(const ObjectReader& r, const char* key, int64_t& member) { member = r.coerceInt(key, member); }
};

// The strict rules, but texts are any value's text (a number reads as its digits).
struct AnyTextRules : StrictRules {
    using StrictRules::read;
    static void read(const ObjectReader& r, const char* key, QString& member) { member = r.anyText(key, member); }
};

// ---- writing ---------------------------------------------------------------------------------

template <typename T>
Object writeFields(const T& record);

// A record with its own writer `toMap()`.
template <typename T>
concept WritableRecord = std::same_as<decltype(std::declval<const T&>().toMap()), Object>;

// A described part of a record without a writer of its own (a pair of coordinates): written as
// the map of its members.
template <typename T>
concept DescribedPart = boost::describe::has_describe_members<T>::value && !WritableRecord<T>;

// The JSON value of one member by its type: texts and numbers as themselves, a Decimal as a
// number, a date-time as its timestamp (null when never set), an optional as null when empty,
// a text list as a list, a carried map as it is, a record by its toMap (a described part without
// one as the map of its members) and a list as the list of its items' values.
inline Value fieldValue(const QString& v)
{
    return str(v);
}
inline Value fieldValue(int64_t v)
{
    return v;
}
inline Value fieldValue(double v)
{
    return v;
}
inline Value fieldValue(bool v)
{
    return v;
}
inline Value fieldValue(const Decimal& v)
{
    return decimalValue(v);
}
inline Value fieldValue(const QDateTime& v)
{
    return timestampValue(v);
}
inline Value fieldValue(const std::optional<QString>& v)
{
    return optionalTextValue(v);
}
inline Value fieldValue(const std::optional<QDateTime>& v)
{
    return optionalTimestampValue(v);
}
inline Value fieldValue(const std::optional<Decimal>& v)
{
    return v ? decimalValue(*v) : Value(nullptr);
}
inline Value fieldValue(const std::optional<int64_t>& v)
{
    return v ? Value(*v) : Value(nullptr);
}
inline Value fieldValue(const QStringList& v)
{
    return textList(v);
}
template <WritableRecord R>
Value fieldValue(const R& v)
{
    return v.toMap();
}
template <DescribedPart R>
Value fieldValue(const R& v)
{
    return writeFields(v);
}
inline Value fieldValue(const std::optional<JsonMap>& v)
{
    return v ? Value(v->get()) : Value(nullptr);
}
template <typename T>
concept WrittenAsMap = WritableRecord<T> || DescribedPart<T>;

template <WrittenAsMap R>
Value fieldValue(const std::optional<R>& v)
{
    return v ? fieldValue(*v) : Value(nullptr);
}
inline Value fieldValue(const JsonMap& v)
{
    return v.get();
}
template <typename R>
Value fieldValue(const std::vector<R>& v)
{
    Array out;
    out.reserve(v.size());
    for (const R& item : v)
        out.emplace_back(fieldValue(item));
    return out;
}

// The map of each described member of `record` under its name, in the described order. A member
// in `Skip` has no rule of its type: its key is written as null to keep its place, and the record
// assigns it after.
template <typename T, typename Skip>
Object writeFields(const T& record, Skip)
{
    Object map;
    map.reserve(boost::mp11::mp_size<DescribedMembers<T>>::value);
    boost::mp11::mp_for_each<DescribedMembers<T>>([&](auto member) {
        using M = decltype(member);
        if constexpr (Skip::template has<M::pointer>())
            map[M::name] = nullptr;
        else
            map[M::name] = fieldValue(record.*M::pointer);
    });
    return map;
}

template <typename T>
Object writeFields(const T& record)
{
    return writeFields(record, Except<>{});
}

} // namespace jsonio
