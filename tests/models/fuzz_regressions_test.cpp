// Inputs found by fuzzing the record readers, kept as regression cases.
#include "model_test_util.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/cart.h"
#include "app/models/promo_code.h"
#include "app/models/vendor_info.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

// A date-time that reads must be written in a form that reads back to the same moment, or a
// record stored by us could never be loaded again. The wire text has four-digit years, so a
// moment outside the years 1 to 9999 is not a date-time (like text that does not parse).
TEST(FuzzRegressions, DateTimesThatReadSurviveAWriteAndReadBack)
{
    fw::ScopedVirtualClock clock;
    struct Case {
        const char* json;
        bool reads;
    };
    const Case cases[] = {
        {"253402300799999", true}, // 9999-12-31T23:59:59.999Z in milliseconds
        {"-62135596800", true},    // 0001-01-01T00:00:00Z in seconds
        {"\"9999-12-31T23:59:59.999Z\"", true},
        {"{\"_seconds\": 253402300799}", true},
        {"17000000000000000", false}, // year 540678
        {"253402300800000", false},   // year 10000
        {"-62135596801", false},      // before the year 1
        {"9223372036854775807", false},
        {"-9223372036854775808", false}, // outside what a date-time can hold
        {"18446744073709551615", false},
        {"-1.7e16", false},
        {"{\"_seconds\": 9223372036854775807}", false},
        {"{\"seconds\": -9.2e15}", false},
        {"{\"_seconds\": 1.04e28}", false},
        {"\"0001-01-01T00:00:00+14:00\"", false}, // the year 0 in UTC
        {"\"9999-12-31T23:00:00-05:00\"", false}, // the year 10000 in UTC
    };
    for (const auto& c : cases) {
        const jsonio::Value v = boost::json::parse(c.json);
        const auto read = jsonio::readTimestamp(&v);
        ASSERT_EQ(read.has_value(), c.reads) << c.json;
        if (!read)
            continue;
        const jsonio::Value written = jsonio::timestampValue(*read);
        const auto back = jsonio::readTimestamp(&written);
        ASSERT_TRUE(back.has_value()) << c.json << " written as " << boost::json::serialize(written);
        EXPECT_EQ(*back, *read) << c.json;
    }
}

// The record the fuzzer stopped on: an epoch number in the year 540678 read as a date, was
// written as "540678-07-22T06:13:20.000Z" and the written record no longer read.
TEST(FuzzRegressions, RecordWithAnEpochBeyondTheYear9999IsRefused)
{
    fw::ScopedVirtualClock clock;
    EXPECT_TRUE(modeltest::readError<VendorInfo>(R"({"createdDate": 17000000000000000})").contains("createdDate"));
    const VendorInfo ok = modeltest::readOk<VendorInfo>(R"({"createdDate": 1740823200000})");
    EXPECT_EQ(modeltest::readOk<VendorInfo>(ok.toMap()).createdDate, ok.createdDate);
}

// The promotion usage counters read their dates by the same rule: a seconds map far beyond the
// year 9999 (1e28 seconds had no conversion to an integer at all) is refused, not carried.
TEST(FuzzRegressions, PromoUsageDatesFollowTheDateTimeRange)
{
    fw::ScopedVirtualClock clock;
    for (const char* json : {R"({"lastUsedAt": {"_seconds": 1.04e28}})", R"({"lastUsedAt": {"_seconds": 1000000000000}})",
                             R"({"lastUsedAt": "0001-01-01T00:00:00+14:00"})"})
        EXPECT_TRUE(modeltest::readError<PromoUsageTracking>(json).contains("lastUsedAt")) << json;
    const auto ok = modeltest::readOk<PromoUsageTracking>(R"({"lastUsedAt": {"_seconds": 1740823200}})");
    EXPECT_EQ(ok.lastUsedAt, QDateTime::fromSecsSinceEpoch(1740823200, Qt::UTC));
    EXPECT_EQ(modeltest::readOk<PromoUsageTracking>(ok.toMap()).lastUsedAt, ok.lastUsedAt);
}

// Fractional amounts: an integer beyond the decimal range is refused like a text or a fraction
// beyond it (it used to be cut to the largest value, which was then written as a number just
// beyond the range and refused on the next read); the values next to the largest one survive
// the trip through a JSON number.
TEST(FuzzRegressions, DecimalAmountsAtTheEdgeOfTheRangeSurviveAWriteAndReadBack)
{
    EXPECT_TRUE(modeltest::readError<Cart>(R"({"percentageDiscount": 222222222222222222})").contains("percentageDiscount"));
    EXPECT_TRUE(modeltest::readError<Cart>(R"({"percentageDiscount": -922337203685478})").contains("percentageDiscount"));
    for (const char* json :
         {R"({"percentageDiscount": "922337203685477.5807"})", R"({"percentageDiscount": "-922337203685477.5807"})",
          R"({"percentageDiscount": 922337203685477})", R"({"percentageDiscount": 922337203685477.625})"}) {
        const Cart first = modeltest::readOk<Cart>(json);
        const Cart second = modeltest::readOk<Cart>(first.toMap());
        EXPECT_EQ(second.percentageDiscount.toString(), first.percentageDiscount.toString()) << json;
    }
}
