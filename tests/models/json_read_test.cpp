/*
 * Runs small JSON texts through the lenient and strict readers, then through the writers, and
 * compares results with tables. The readers take a pointer to a parsed value, where a null pointer
 * stands for an absent key, and most strict ones answer with an empty optional when they refuse a
 * value. Object and list readers instead record a refusal in a shared ReadStatus that the caller
 * checks afterwards. The write tests go the other way: they compare the written text, or parse it
 * again, to show that nothing was lost.
 */
#include "app/base/json/json_indented.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace jsonio;

// Parses one JSON value written in a test table.
Value val(const char* json)
{
    // The parser throws on malformed text, so a mistake in a table row ends the test with an
    // exception instead of passing as a null value.
    return boost::json::parse(json);
}

// The kind of number shows in its text: 12 is held as an integer and stays "12", while 12.0 is
// held as a double and keeps its point. A text loses its quotes at the top level but keeps them
// inside an array, which is written as JSON.
TEST(JsonRead, TextFormMatchesTheBackEndNumberTexts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12"},      {"12.0", "12.0"}, {"12.5", "12.5"},   {"-0.25", "-0.25"}, {"1e-7", "1e-7"},
        {"1e21", "1e+21"}, {"true", "true"}, {"\"a b\"", "a b"}, {"null", "null"},   {"[1,\"x\"]", "[1,\"x\"]"},
    };
    for (const auto& [json, text] : cases)
        EXPECT_EQ(textForm(val(json)), QString::fromUtf8(text)) << json;
}

// One input with the answers of four readers. An empty optional means the reader refuses the
// value; the two plain integers cannot say so and fall to 0 instead.
struct IntCase {
    const char* json; // nullptr: key absent
    std::optional<int64_t> strict;
    int64_t intOrParsed;
    // Fractions are cut toward zero, so 7.9 gives 7 and -7.9 gives -7, where intOrParsed gives 0
    // for both.
    int64_t coerced; // fallback 0
    // Takes an integer or a text holding a whole integer, blanks around it and a plus sign
    // allowed. It refuses 4.0 although that has no fractional part.
    std::optional<int64_t> wholeText;
};

TEST(JsonRead, IntegerRulesDifferOnFractionsAndTexts)
{
    // An absent key and a null read as 0 under all four rules, not as a refusal. The 20-digit text
    // is larger than int64_t can hold and must count as unreadable, never wrap round to some other
    // number.
    const IntCase cases[] = {
        {nullptr, 0, 0, 0, 0},
        {"null", 0, 0, 0, 0},
        {"4", 4, 4, 4, 4},
        {"-3", -3, -3, -3, -3},
        {"4.0", std::nullopt, 0, 4, std::nullopt},
        {"7.9", std::nullopt, 0, 7, std::nullopt},
        {"-7.9", std::nullopt, 0, -7, std::nullopt},
        {"\"12\"", std::nullopt, 12, 12, 12},
        {"\" 12 \"", std::nullopt, 12, 12, 12},
        {"\"+5\"", std::nullopt, 5, 5, 5},
        {"\"12.5\"", std::nullopt, 0, 0, std::nullopt},
        {"\"x\"", std::nullopt, 0, 0, std::nullopt},
        {"true", std::nullopt, 0, 0, std::nullopt},
        {"\"99999999999999999999\"", std::nullopt, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const Value v = c.json ? val(c.json) : Value();
        // For an absent key the reader gets a null pointer, not a pointer to a null value, so the
        // first two rows test different paths even though their answers agree.
        const Value* p = c.json ? &v : nullptr;
        const std::string label = c.json ? c.json : "<absent>";
        EXPECT_EQ(readStrictInt(p), c.strict) << label;
        EXPECT_EQ(readIntOrParsedText(p), c.intOrParsed) << label;
        EXPECT_EQ(coerceToInt(p), c.coerced) << label;
        EXPECT_EQ(readWholeText(p), c.wholeText) << label;
    }
    // Fallbacks are used only where the rule says so.
    const Value abc = val("\"abc\"");
    // With the table's fallback of 0, a fallback cannot be told from a parsed 0; -1 makes the
    // difference visible.
    EXPECT_EQ(coerceToInt(&abc, -1), -1);
    EXPECT_EQ(coerceToInt(nullptr, -1), -1);
}

TEST(JsonRead, TextAndBooleanRules)
{
    const Value n = val("5"), s = val("\" a \""), t = val("true"), ts = val("\"true\""), nul = val("null");
    EXPECT_EQ(readStrictText(nullptr, "d"), QString("d"));
    EXPECT_EQ(readStrictText(&nul), QString());
    // The strict reader keeps the blanks around a text; readTrimmedText below removes them from
    // the same value.
    EXPECT_EQ(readStrictText(&s), QString(" a "));
    EXPECT_FALSE(readStrictText(&n).has_value());
    EXPECT_EQ(readAnyAsText(&n), "5");
    // Null takes the fallback here, whereas textForm spells it out as "null".
    EXPECT_EQ(readAnyAsText(&nul, "none"), "none");
    EXPECT_EQ(readTrimmedText(&s), "a");
    // The fallback is lowered too, so callers get lower case even for an absent key.
    EXPECT_EQ(readLowerText(nullptr, "Order"), "order");

    EXPECT_EQ(readStrictBool(&t), true);
    EXPECT_EQ(readStrictBool(nullptr, true), true);
    EXPECT_FALSE(readStrictBool(&ts).has_value());
    // This reader returns a plain bool, so false, a wrong type and an absent key cannot be told
    // apart by its caller.
    EXPECT_TRUE(readExactlyTrue(&t));
    EXPECT_FALSE(readExactlyTrue(&ts));
    EXPECT_FALSE(readExactlyTrue(nullptr));
}

TEST(JsonRead, FractionalRules)
{
    // Expected values are texts so that the exact digits are compared: 0.1 must come back as
    // "0.1", without the tail of its binary form.
    struct Case {
        const char* json;
        std::optional<const char*> decimalText; // strict
        // Never empty: what cannot be read, such as "abc" or true, becomes 0.
        const char* numberOrParsed;             // lenient
        // Accepts numbers and null only, so the text "3" is refused here while decimalText takes
        // it.
        std::optional<const char*> strictNumber;
    };
    // 1e20 is a valid JSON number, yet both strict readers refuse it and the lenient one gives 0.
    const Case cases[] = {
        {"2.5", "2.5", "2.5", "2.5"},
        {"\"3\"", "3", "3", std::nullopt},
        {"\"10.5\"", "10.5", "10.5", std::nullopt},
        {"\"abc\"", std::nullopt, "0", std::nullopt},
        {"null", "0", "0", "0"},
        {"true", std::nullopt, "0", std::nullopt},
        {"0.1", "0.1", "0.1", "0.1"},
        {"450", "450", "450", "450"},
        {"1e20", std::nullopt, "0", std::nullopt},
    };
    for (const auto& c : cases) {
        const Value v = val(c.json);
        const auto strict = readDecimalText(&v);
        // An assertion that stops the test, because the lines after it dereference the optional on
        // the table's side.
        ASSERT_EQ(strict.has_value(), c.decimalText.has_value()) << c.json;
        if (strict) {
            EXPECT_EQ(strict->toString(), QString::fromUtf8(*c.decimalText)) << c.json;
        }
        EXPECT_EQ(readNumberOrParsedDecimal(&v).toString(), QString::fromUtf8(c.numberOrParsed)) << c.json;
        const auto number = readStrictNumber(&v);
        ASSERT_EQ(number.has_value(), c.strictNumber.has_value()) << c.json;
        if (number) {
            EXPECT_EQ(number->toString(), QString::fromUtf8(*c.strictNumber)) << c.json;
        }
    }
    const Value r = val("\"4.5\""), bad = val("\"x\"");
    EXPECT_DOUBLE_EQ(*readRealText(&r), 4.5);
    EXPECT_FALSE(readRealText(&bad).has_value());
    EXPECT_DOUBLE_EQ(*readRealText(nullptr, 1.5), 1.5);
    // A non-finite number would be written back as invalid JSON: such texts read as nothing.
    for (const char* text : {"\"NaN\"", "\"nan\"", "\"inf\"", "\"-inf\"", "\"Infinity\""}) {
        const Value nonFinite = val(text);
        EXPECT_FALSE(readRealText(&nonFinite).has_value()) << text;
    }
    // An absent key is not a refusal: it gives the same zero as null does in the table.
    EXPECT_EQ(readStrictNumber(nullptr), Decimal());
}

TEST(JsonRead, TimestampRuleAcceptsIsoSecondsMapsAndEpochNumbers)
{
    // Must be in place before now is read. The rows that fall back to the current time are
    // compared with it exactly, which a running clock would break.
    fw::ScopedVirtualClock clock;
    const QDateTime now = clock->now();
    struct Case {
        const char* json;
        std::optional<QDateTime> expected;
    };
    const QDateTime t0(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
    // Numbers up to 10^12 are seconds and larger ones milliseconds, so 1740823200 and
    // 1740823200000 both give t0. Fractions of a second in a number are dropped, as in
    // 1740823200.7. Null, a boolean or a map without seconds gives the current time, but a text
    // that is no valid date gives nothing.
    const Case cases[] = {
        {"\"2025-03-01T10:00:00.000Z\"", t0},
        {"\"2025-03-01T12:00:00+02:00\"", t0},
        {"\"2025-03-01 10:00:00Z\"", t0},
        {"\"2025-03-01T10:00:00.123456Z\"", t0.addMSecs(123)},
        {"{\"_seconds\": 1740823200, \"_nanoseconds\": 5}", t0},
        {"{\"seconds\": 1740823200.9}", t0},
        {"{\"other\": 1}", now},
        {"1740823200", t0},
        {"1740823200000", t0},
        {"1740823200.7", t0},
        // 10^12 is still seconds: the year 33658, which no date-time text can carry (as
        // milliseconds it would have read as a day in 2001).
        {"1000000000000", std::nullopt},
        {"1000000000001", QDateTime::fromMSecsSinceEpoch(1000000000001LL, Qt::UTC)},
        {"null", now},
        {"true", now},
        {"\"not a date\"", std::nullopt},
        {"\"2025-02-30\"", std::nullopt},
    };
    for (const auto& c : cases) {
        const Value v = val(c.json);
        const auto got = readTimestamp(&v);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.json;
        if (got) {
            EXPECT_EQ(*got, *c.expected) << c.json;
            // QDateTime equality compares moments whatever their zone, so the UTC form needs a
            // check of its own.
            EXPECT_EQ(got->timeSpec(), Qt::UTC) << c.json;
        }
    }
    EXPECT_EQ(readTimestamp(nullptr), now);
    // A text without a zone is a wall-clock time of this machine.
    const Value local = val("\"2025-03-01T10:00:00\"");
    // The expected time is built from local time as well, so the check holds in whatever zone the
    // machine is set to.
    EXPECT_EQ(*readTimestamp(&local), QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::LocalTime).toUTC());
    // The lenient ISO reader gives nothing instead of failing.
    const Value bad = val("\"x\""), num = val("5");
    EXPECT_FALSE(readIsoDateOrNone(&bad).has_value());
    EXPECT_FALSE(readIsoDateOrNone(nullptr).has_value());
    // A number is refused here, although readTimestamp would take 5 as epoch seconds.
    EXPECT_FALSE(readIsoDateOrNone(&num).has_value());
}

// The back end's usual spelling is read by a shortcut; each row pairs it with the same moment in
// a spelling only the general reader takes: both must give the same time (or both nothing).
TEST(JsonRead, IsoTextInTheUsualSpellingReadsAsTheGeneralReaderDoes)
{
    const std::pair<const char*, const char*> rows[] = {
        {"2025-03-01T10:00:00Z", "2025-03-01 10:00:00+00:00"},
        {"2025-03-01T10:00:00.5Z", "2025-03-01T10:00:00,5Z"},
        {"2025-03-01T10:00:00.05Z", "2025-03-01 10:00:00.05Z"},
        {"2025-03-01T10:00:00.123456Z", " 2025-03-01T10:00:00.123456Z"},
        {"2025-03-01T23:59:59.999Z", "2025-03-02T01:59:59.999+02:00"},
        {"2025-02-30T10:00:00Z", "2025-02-30 10:00:00Z"},
        {"2025-03-01T24:00:00Z", "2025-03-01 24:00:00Z"},
        {"2025-03-01T10:00:60Z", "2025-03-01 10:00:60Z"},
        {"2025-03-02T01:59:59.999+02:00", "2025-03-02 01:59:59.999+0200"},
        {"2025-03-01T10:00:00.000+00:00", "2025-03-01T10:00:00.000+0000"},
        {"2025-03-01T10:00:00-00:00", "2025-03-01 10:00:00Z"},
        {"2025-03-01T00:30:00.5-11:00", "2025-03-01 00:30:00,5-11"},
        {"2025-02-28T23:30:00+14:00", "2025-02-28 23:30:00+1400"},
        {"2025-02-28T23:30:00-14:00", "2025-02-28 23:30:00-1400"},
        {"2025-02-28T23:30:00+14:01", "2025-02-28 23:30:00+1401"},
        {"2025-02-28T23:30:00-14:30", "2025-02-28 23:30:00-1430"},
        {"2025-02-28T23:30:00+05:75", "2025-02-28 23:30:00+0575"},
        {"2025-02-29T10:00:00+05:00", "2025-02-29 10:00:00+0500"},
        {"0001-01-01T00:30:00+01:00", "0001-01-01 00:30:00+0100"},
        {"9999-12-31T23:30:00-01:00", "9999-12-31 23:30:00-0100"},
    };
    for (const auto& [usual, general] : rows) {
        const auto got = parseIsoDateTime(QString::fromLatin1(usual));
        const auto expected = parseIsoDateTime(QString::fromLatin1(general));
        ASSERT_EQ(got.has_value(), expected.has_value()) << usual;
        if (got) {
            EXPECT_EQ(*got, *expected) << usual;
            EXPECT_EQ(got->timeSpec(), Qt::UTC) << usual;
        }
    }
    // The table shows only that two spellings agree, and both could be wrong alike; these checks
    // fix the actual moments. The fraction .5 means 500 ms, not 5.
    EXPECT_EQ(*parseIsoDateTime(QStringLiteral("2025-03-01T10:00:00.5Z")),
              QDateTime(QDate(2025, 3, 1), QTime(10, 0, 0, 500), Qt::UTC));
    // A negative offset is added to reach UTC: 00:30 at -11:00 is 11:30 the same day.
    EXPECT_EQ(*parseIsoDateTime(QStringLiteral("2025-03-01T00:30:00.5-11:00")),
              QDateTime(QDate(2025, 3, 1), QTime(11, 30, 0, 500), Qt::UTC));
    EXPECT_EQ(*parseIsoDateTime(QStringLiteral("2025-02-28T23:30:00+14:00")),
              QDateTime(QDate(2025, 2, 28), QTime(9, 30), Qt::UTC));
    // The first offset is one minute past 14 hours. The other two are valid locally but leave the
    // years 1 to 9999 once turned into UTC: 00:30 less an hour falls before year 1, and 23:30 plus
    // an hour falls in year 10000.
    for (const char* beyond : {"2025-02-28T23:30:00+14:01", "0001-01-01T00:30:00+01:00", "9999-12-31T23:30:00-01:00"})
        EXPECT_FALSE(parseIsoDateTime(QString::fromLatin1(beyond)).has_value()) << beyond;
}

TEST(JsonRead, ListAndMapRules)
{
    const Value texts = val("[12, \"T2\", null]"), strs = val("[\"a\", \"b\"]"), mixed = val("[\"a\", 1]");
    const Value nums = val("[\"10.5\", 3, \"x\"]"), maps = val("[{\"a\": 1}, \"x\", 5]"), text = val("\"x\"");
    EXPECT_EQ(readItemTexts(&texts), QStringList({"12", "T2", "null"}));
    EXPECT_TRUE(readItemTexts(&text).isEmpty());
    EXPECT_EQ(*readStrictTextList(&strs), QStringList({"a", "b"}));
    // One item of the wrong type refuses the whole list, while an absent list below reads as an
    // empty one.
    EXPECT_FALSE(readStrictTextList(&mixed).has_value());
    EXPECT_FALSE(readStrictTextList(&text).has_value());
    EXPECT_TRUE(readStrictTextList(nullptr)->isEmpty());
    const auto decimals = readDecimalList(&nums);
    ASSERT_EQ(decimals.size(), 3u);
    EXPECT_EQ(decimals[0].toString(), "10.5");
    EXPECT_EQ(decimals[1].toString(), "3");
    // An unreadable item becomes 0 rather than being left out, so the positions still match the
    // source list.
    EXPECT_EQ(decimals[2].toString(), "0");
    EXPECT_EQ(readMapList(&maps).size(), 3u);
    // Items that are not maps keep their place as empty maps here; readMapListSkippingOthers drops
    // them, leaving one of three.
    EXPECT_TRUE(readMapList(&maps)[1].empty());
    EXPECT_EQ(readMapListSkippingOthers(&maps).size(), 1u);
    EXPECT_TRUE(readMapCopy(&text).empty());

    // A nested object is read in place; anything else under the key reads as an empty object.
    const Value holder = val(R"({"o": {"n": 1}, "s": "x", "a": [1], "z": null})");
    // Comparing addresses proves that no copy is made, so the returned reference is good only as
    // long as holder lives.
    EXPECT_EQ(&findObject(holder.as_object(), "o"), &holder.as_object().at("o").as_object());
    for (const char* key : {"s", "a", "z", "missing"})
        EXPECT_TRUE(findObject(holder.as_object(), key).empty()) << key;
}

TEST(JsonRead, ObjectReaderKeepsTheFirstFailureWithItsPath)
{
    const Value v = val(R"({"a": "x", "b": 1.5, "c": "y", "list": [{"n": 1}, {"n": "2"}]})");
    ReadStatus st;
    ObjectReader r(v.get_object(), st);
    EXPECT_EQ(r.text("a"), "x");
    EXPECT_TRUE(st.ok());
    // A failed read still returns the fallback, 7 for the fraction 1.5, so a caller can read on
    // and check the status once at the end.
    EXPECT_EQ(r.strictInt("b", 7), 7);
    EXPECT_FALSE(st.ok());
    r.strictBool("c");
    // "c" fails as well, being a text, but must not replace the path already recorded for "b".
    EXPECT_EQ(st.error()->path, "b");

    ReadStatus st2;
    ObjectReader r2(v.get_object(), st2);
    const auto items = readObjectList<int64_t>(*r2.optionalList("list"), "list", st2,
                                               [](const Object& m, ReadStatus& s) { return ObjectReader(m, s).strictInt("n"); });
    // The first item reads well, yet one failing item empties the whole result. The message joins
    // the list name, the index counted from 0 and the key inside the item.
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(st2.message(), "list[1].n: expected an integer");
}

TEST(JsonWrite, TimestampsAreUtcWithMilliseconds)
{
    // The zone is 7200 seconds, two hours, ahead of UTC, so 12:00:05.007 must be written as
    // 10:00:05.007 with the milliseconds padded to three digits.
    const QDateTime t(QDate(2025, 3, 1), QTime(12, 0, 5, 7), QTimeZone(7200));
    EXPECT_EQ(toMapTimeStamp(t), "2025-03-01T10:00:05.007Z");
    const Value written = timestampValue(t);
    EXPECT_EQ(*readTimestamp(&written), t);
    // Decimals survive a trip through a JSON number.
    const Decimal d = *Decimal::parse("1234.5678");
    const Value dv = decimalValue(d);
    // Going through text, not just through the value, also shows any digits lost in printing or
    // parsing.
    const auto text = toJsonText(dv);
    const Value back = *parseText(text);
    EXPECT_EQ(readNumberOrParsedDecimal(&back), d);
}

TEST(JsonWrite, TextsAreEscapedWhereverTheCharacterFallsAndReadBackTheSame)
{
    // Each raw text beside what the compact writer gives for it: escapes at the start, in the
    // middle, at the end and side by side, control characters named and unnamed, and the bytes
    // of UTF-8 (and DEL) passed through untouched.
    const std::pair<std::string, std::string> cases[] = {
        {"", R"("")"},
        {"Plain tea", R"("Plain tea")"},
        {"\"quoted\"", R"("\"quoted\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"ends in a tab\t", R"("ends in a tab\t")"},
        {"\n\r\b\f", R"("\n\r\b\f")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"\x01\x1f x", R"("\u0001\u001f x")"},
        {"\x7f", "\"\x7f\""},
        {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        {"\\\"\\", R"("\\\"\\")"},
    };
    for (const auto& [raw, text] : cases) {
        const Value written = boost::json::string(raw);
        EXPECT_EQ(toJsonText(written).toStdString(), text) << text;
        EXPECT_EQ(*parseText(toJsonText(written)), written) << text;
        // A key is written by the same rules.
        boost::json::object keyed;
        keyed[raw] = 1;
        EXPECT_EQ(toJsonText(keyed).toStdString(), "{" + text + ":1}") << text;
    }
}

// Each level indents by two spaces, and empty objects and arrays stay on one line.
TEST(JsonWrite, IndentedTextIsLaidOutForEditingAndReadsBackTheSame)
{
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "{}"},
        {"[]", "[]"},
        {"{\"a\":{},\"b\":[]}", "{\n  \"a\": {},\n  \"b\": []\n}"},
        {"{\"A\":[{\"key\":\"X\"},2]}", "{\n  \"A\": [\n    {\n      \"key\": \"X\"\n    },\n    2\n  ]\n}"},
        // Keys and texts escaped as in the compact text; fractions with a point, never an exponent.
        {"{\"say \\\"hi\\\"\":\"line\\nnext\"}", "{\n  \"say \\\"hi\\\"\": \"line\\nnext\"\n}"},
        {"[10.0,0.0001,-3,true,null]", "[\n  10.0,\n  0.0001,\n  -3,\n  true,\n  null\n]"},
    };
    for (const auto& [json, text] : cases) {
        const QString indented = toIndentedJsonText(val(json));
        EXPECT_EQ(indented.toStdString(), text) << json;
        // The point in 10.0 matters here: written as 10 it would read back as an integer, which
        // does not equal the double it came from.
        EXPECT_EQ(*parseText(indented.toUtf8()), val(json)) << json;
    }
}

} // namespace
