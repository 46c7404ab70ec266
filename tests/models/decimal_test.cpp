/*
 * Checks a fixed-point number whose raw value is a 64-bit count of ten-thousandths, so 12.5 is
 * held as 125000. Text and doubles are turned into that count first, and the formatting, rounding
 * and arithmetic tests then work from it. Halves round away from zero throughout, and results
 * beyond the range stop at the largest value, whereas a text beyond it is refused.
 */
#include "app/base/decimal.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    // Empty when the text must be refused; otherwise the expected count of ten-thousandths.
    std::optional<int64_t> raw;
};

TEST(Decimal, ParsesTextExactlyAndRoundsBeyondFourPlaces)
{
    // Half of the last place decides the rounding: 0.00005 becomes raw 1 and 0.00004 becomes 0.
    // The last two rows sit on either side of the limit: 922337203685477 times 10000 still fits in
    // 64 bits, and one more does not.
    const ParseCase cases[] = {
        {"12.5", 125000},
        {" 3 ", 30000},
        {"-0.0625", -625},
        {"+7", 70000},
        {".5", 5000},
        {"5.", 50000},
        {"1.5e3", 15000000},
        {"25E-2", 2500},
        {"0.00005", 1},
        {"0.00004", 0},
        {"-0.00005", -1},
        {"1.23455", 12346},
        {"0.1", 1000},
        {"", std::nullopt},
        {"ten", std::nullopt},
        {"1.2.3", std::nullopt},
        {"NaN", std::nullopt},
        {"1e", std::nullopt},
        {"-", std::nullopt},
        {"1e400", std::nullopt},
        {"922337203685478", std::nullopt},
        {"922337203685477", 9223372036854770000},
    };
    for (const auto& c : cases) {
        const auto d = Decimal::parse(std::string_view(c.text));
        // Once both sides agree on having a value, a parsed result also proves that the expected
        // raw value is there to dereference.
        ASSERT_EQ(d.has_value(), c.raw.has_value()) << c.text;
        if (d) {
            EXPECT_EQ(d->raw(), *c.raw) << c.text;
        }
    }
}

TEST(Decimal, FromDoubleUsesTheShortestDecimalText)
{
    EXPECT_EQ(Decimal::fromDouble(0.1)->raw(), 1000);
    EXPECT_EQ(Decimal::fromDouble(10.5)->raw(), 105000);
    EXPECT_EQ(Decimal::fromDouble(2.675)->raw(), 26750); // not 2.67499999…
    // A value too small for four places becomes zero and is not refused, whereas NaN gives no
    // value.
    EXPECT_EQ(Decimal::fromDouble(1e-7)->raw(), 0);
    EXPECT_FALSE(Decimal::fromDouble(std::nan("")).has_value());
}

TEST(Decimal, FormatsAndRoundsHalfAwayFromZero)
{
    EXPECT_EQ(Decimal::fromRaw(125000).toString(), "12.5");
    EXPECT_EQ(Decimal::fromRaw(-625).toString(), "-0.0625");
    EXPECT_EQ(Decimal::fromInt(3).toString(), "3");
    // Raw 20050 is 2.005, and its half goes up to 2.01; the negative twin moves away from zero to
    // -2.01.
    EXPECT_EQ(Decimal::fromRaw(20050).toFixed(2), "2.01");
    EXPECT_EQ(Decimal::fromRaw(-20050).toFixed(2), "-2.01");
    EXPECT_EQ(Decimal::fromRaw(5).toFixed(0), "0");
    EXPECT_EQ(Decimal::fromRaw(25000).roundedHalfAwayFromZero(), 3);
    EXPECT_EQ(Decimal::fromRaw(-25000).roundedHalfAwayFromZero(), -3);
    EXPECT_EQ(Decimal::fromRaw(24999).roundedHalfAwayFromZero(), 2);
    // Truncation drops the fraction of -12.9 and moves toward zero, where rounding would give -13.
    EXPECT_EQ(Decimal::fromRaw(-129000).truncated(), -12);
}

TEST(Decimal, ArithmeticIsExactOrRoundedAsDocumented)
{
    const Decimal a = *Decimal::parse("0.1"), b = *Decimal::parse("0.2");
    EXPECT_EQ(a + b, *Decimal::parse("0.3"));
    EXPECT_EQ((*Decimal::parse("1.5") * *Decimal::parse("2.25")).toString(), "3.375");
    // 0.0005 * 0.5 = 0.00025 -> 0.0003 (half away from zero)
    EXPECT_EQ((*Decimal::parse("0.0005") * *Decimal::parse("0.5")).raw(), 3);
    EXPECT_EQ((Decimal::fromInt(1) / Decimal::fromInt(3)).toString(), "0.3333");
    EXPECT_EQ((Decimal::fromInt(2) / Decimal::fromInt(3)).toString(), "0.6667");
    EXPECT_EQ((Decimal::fromInt(-2) / Decimal::fromInt(3)).toString(), "-0.6667");
    // Division by zero gives zero, so callers get an ordinary value and no failure.
    EXPECT_EQ((Decimal::fromInt(5) / Decimal()).raw(), 0);
    EXPECT_EQ((*Decimal::parse("12.5") * int64_t(4)).toString(), "50");
    // Saturates instead of wrapping.
    const Decimal big = Decimal::fromRaw(std::numeric_limits<int64_t>::max());
    EXPECT_EQ((big + Decimal::fromInt(1)).raw(), std::numeric_limits<int64_t>::max());
    EXPECT_LT(Decimal::fromInt(-1), Decimal());
}

// A share of a whole amount is rounded once: rounding the quotient to four places first would
// carry 12.49995 up to 12.5 and then to 13.
TEST(Decimal, TimesWholeRoundsOnceHalfAwayFromZero)
{
    // The first row is 1.15 x 1000 / 100 = 11.5, which rounds to 12. A divisor of 0 gives 0, and
    // the last product is too large for 64 bits, so it stops at the maximum.
    const struct {
        const char* value;
        int64_t whole;
        int64_t divisor;
        int64_t expected;
    } rows[] = {
        {"1.15", 1000, 100, 12},  {"0.35", 1000, 100, 4},    {"12.5", 100, 100, 13},
        {"10", 45, 100, 5},       {"2.5", 3, 1, 8},          {"-2.5", 3, 1, -8},
        {"24.9999", 50, 100, 12}, {"12.4999", 100, 100, 12}, {"0.0001", 5000, 1, 1},
        {"3", 7, 0, 0},           {"0.5", -3, 1, -2},        {"922337203685477", 1000000, 1, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Decimal::parse(r.value)->timesWholeRounded(r.whole, r.divisor), r.expected)
            << r.value << " x " << r.whole << " / " << r.divisor;
}

} // namespace
