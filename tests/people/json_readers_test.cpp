// The readers added for these records: strict numbers, the date-value rules and the
// false-only flag.
#include "app/base/json/json_read.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace jsonio;

// Each row runs through three readers, so one input shows where they agree and where they part.
struct Case {
    const char* json; // nullptr: key absent
    std::optional<Decimal> number;
    // Truncation drops the fraction toward zero, so -3.5 gives -3 and not -4.
    std::optional<int64_t> truncated;
    // Goes false for the JSON boolean alone; the text "false" still counts as not false.
    bool notFalse;
};

TEST(JsonReaders, StrictNumbersAndFalseOnlyFlag)
{
    const Case cases[] = {
        {nullptr, Decimal(), 0, true},
        {"null", Decimal(), 0, true},
        {"12", Decimal::fromInt(12), 12, true},
        {"12.9", Decimal::parse("12.9"), 12, true},
        {"-3.5", Decimal::parse("-3.5"), -3, true},
        {"\"12\"", std::nullopt, std::nullopt, true},
        {"true", std::nullopt, std::nullopt, true},
        {"false", std::nullopt, std::nullopt, false},
        {"\"false\"", std::nullopt, std::nullopt, true},
        {"[1]", std::nullopt, std::nullopt, true},
    };
    for (const auto& c : cases) {
        const Value v = c.json ? boost::json::parse(c.json) : Value();
        // A null pointer stands for an absent key, while the "null" row passes a pointer to a null
        // value. Both must read as zero.
        const Value* p = c.json ? &v : nullptr;
        const std::string label = c.json ? c.json : "<absent>";
        EXPECT_EQ(readStrictNumber(p), c.number) << label;
        EXPECT_EQ(readStrictNumberTruncated(p), c.truncated) << label;
        EXPECT_EQ(readNotExactlyFalse(p), c.notFalse) << label;
    }
}

TEST(JsonReaders, DateValueRules)
{
    // The clock has to stand before the table is built, because two rows store its time and
    // compare it exactly with what the readers return.
    fw::ScopedVirtualClock clock;
    const QDateTime instant = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    struct DateCase {
        const char* json;
        std::optional<QDateTime> value;
        // A bare number is refused here, in seconds or milliseconds, yet the same seconds inside a
        // _seconds object are accepted.
        std::optional<QDateTime> noEpoch;
    } const cases[] = {
        {"\"2023-11-14T22:13:20Z\"", instant, instant},
        {"1700000000", instant, std::nullopt},
        {"1700000000000", instant, std::nullopt},
        {"1700000000.9", instant, std::nullopt},
        {R"({"_seconds":1700000000})", instant, instant},
        {R"({"other":1})", clock->now(), clock->now()},
        {"null", clock->now(), clock->now()},
        {"\"not a date\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const Value v = boost::json::parse(c.json);
        EXPECT_EQ(readDateTimeValue(&v), c.value) << c.json;
        EXPECT_EQ(readDateTimeNoEpoch(&v), c.noEpoch) << c.json;
    }
    // Optional forms: absent and null give nothing, a failure is recorded.
    ReadStatus status;
    const Object map = boost::json::parse(R"({"a":null,"b":"2023-11-14T22:13:20Z","c":"bad","t":5})").as_object();
    ObjectReader r(map, status);
    EXPECT_FALSE(r.optionalDateTime("a").has_value());
    EXPECT_FALSE(r.optionalDateTime("missing").has_value());
    EXPECT_EQ(r.optionalDateTime("b"), instant);
    EXPECT_FALSE(r.optionalText("a").has_value());
    // Checked before the next read, which is meant to fail: "t" holds the number 5, and a number
    // is not turned into text.
    EXPECT_TRUE(status.ok());
    r.optionalText("t");
    EXPECT_FALSE(status.ok());
    ReadStatus other;
    // A second status is needed because the first already holds the failure of "t", and the path
    // checked below must be that of "c".
    ObjectReader r2(map, other);
    r2.optionalDateTime("c");
    EXPECT_EQ(other.error()->path, "c");
}

} // namespace
