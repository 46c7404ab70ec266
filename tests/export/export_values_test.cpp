/*
 * Pins down how the exports turn loose JSON values into text, numbers and dates. Several readers
 * treat the same input differently on purpose of their callers' formats: one keeps the received
 * form, one truncates and parses text, one refuses what is not a number. Table rows put these
 * rules side by side, including null, missing, wrong-kind and out-of-range values.
 */
#include "app/core/export/export_values.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using report_export::NamedCounts;
using report_export::NamedReals;

jsonio::Value parsed(const char* json)
{
    return boost::json::parse(json);
}

TEST(ExportNumberForms, WholeNumbersRoundHalfAwayFromZeroAndNeverShowMinusZero)
{
    // Halves go away from zero, so 2.5 gives 3 where rounding to even would give 2. -0.4 must lose
    // its sign, which plain "%.0f" formatting would keep as "-0". NaN reads as 0, and 1e20 is held
    // at the int64_t limit, since casting it unchecked is undefined in C++.
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {0.5, "1"},
        {2.5, "3"},
        {-1.5, "-2"},
        {99.49, "99"},
        {1234.5, "1235"},
        {-0.4, "0"},
        {-0.0, "0"},
        {0.0, "0"},
        {40.0, "40"},
        {-7.0, "-7"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {1e20, "9223372036854775807"},
        {-1e20, "-9223372036854775808"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(report_export::fmtWhole(row.value), QString::fromLatin1(row.text)) << row.value;
}

TEST(ExportNumberForms, ValuesWrittenAsReceivedKeepTheirOwnForm)
{
    // 2 and 2.0 are different JSON number kinds, and the text must still show which one came in.
    // Null and missing both read as 0.
    const struct {
        const char* json; // the value under "v"; "{}" for a missing one
        const char* text;
    } rows[] = {
        {R"({"v":2})", "2"},
        {R"({"v":2.0})", "2.0"},
        {R"({"v":1500.0})", "1500.0"},
        {R"({"v":12.345})", "12.345"},
        {R"({"v":"abc"})", "abc"},
        {R"({"v":null})", "0"},
        {R"({})", "0"},
        {R"({"v":-3})", "-3"},
    };
    for (const auto& row : rows) {
        const jsonio::Value map = parsed(row.json);
        EXPECT_EQ(report_export::asReceived(jsonio::find(map.as_object(), "v")), QString::fromLatin1(row.text)) << row.json;
    }
}

TEST(ExportNumberForms, ReadIntTruncatesParsesTextAndSaturates)
{
    // Truncation goes toward zero, so -7.9 gives -7 and not -8. Text counts only when it is a
    // whole number: "7" gives 7, but "12.5" gives 0 and not 12.
    const struct {
        const char* json;
        int64_t value;
    } rows[] = {
        {R"({"v":"7"})", 7},
        {R"({"v":7.9})", 7},
        {R"({"v":-7.9})", -7},
        {R"({"v":"abc"})", 0},
        {R"({})", 0},
        {R"({"v":null})", 0},
        {R"({"v":"12.5"})", 0},
        {R"({"v":true})", 0},
        {R"({"v":1e20})", std::numeric_limits<int64_t>::max()},
        {R"({"v":-1e20})", std::numeric_limits<int64_t>::min()},
    };
    for (const auto& row : rows) {
        const jsonio::Value map = parsed(row.json);
        EXPECT_EQ(report_export::exportReadInt(jsonio::find(map.as_object(), "v")), row.value) << row.json;
    }
}

TEST(ExportReaders, MapsKeepSourceOrderAndReadWrongKindsAsZero)
{
    const jsonio::Value reals = parsed(R"({"cash":100,"card":"50","bank":2.5})");
    // Text is 0 in the map of reals, while the map of counts below parses "4" as 4. The order
    // cash, card, bank is that of the source; a sorted map would put bank first. The outer
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(report_export::toStrDoubleMap(&reals),
              (NamedReals{{QStringLiteral("cash"), 100.0}, {QStringLiteral("card"), 0.0}, {QStringLiteral("bank"), 2.5}}));
    const jsonio::Value counts = parsed(R"({"PENDING":3.9,"DONE":"4","BAD":"x"})");
    EXPECT_EQ(report_export::toStrIntMap(&counts),
              (NamedCounts{{QStringLiteral("PENDING"), 3}, {QStringLiteral("DONE"), 4}, {QStringLiteral("BAD"), 0}}));
    const jsonio::Value list = parsed(R"([1,2])");
    EXPECT_TRUE(report_export::toStrDoubleMap(&list).empty());
    EXPECT_TRUE(report_export::toStrIntMap(&list).empty());
    EXPECT_TRUE(report_export::toStrIntMap(nullptr).empty());
}

TEST(ExportReaders, StrictFiguresReadMissingAsZeroAndRefuseOtherKinds)
{
    // The result is an optional: missing and null count as 0, but any other kind gives no value,
    // so a caller can tell a wrong figure from an absent one.
    const jsonio::Value map = parsed(R"({"n":12.5,"i":7.9,"nul":null,"text":"12","list":[],"flag":true})");
    const auto& o = map.as_object();
    EXPECT_EQ(report_export::readNumber(o, "n"), 12.5);
    EXPECT_EQ(report_export::readNumber(o, "absent"), 0.0);
    EXPECT_EQ(report_export::readNumber(o, "nul"), 0.0);
    EXPECT_EQ(report_export::readInteger(o, "i"), 7);
    for (const char* key : {"text", "list", "flag"}) {
        EXPECT_FALSE(report_export::readNumber(o, key).has_value()) << key;
        EXPECT_FALSE(report_export::readInteger(o, key).has_value()) << key;
    }
}

TEST(ExportDates, DatesAreEnglishWithoutTimeOfDay)
{
    // One minute before midnight must still give the same day.
    const QDateTime late(QDate(2025, 1, 5), QTime(23, 59));
    EXPECT_EQ(report_export::dateStr(late), QStringLiteral("Jan 5, 2025"));
    DateRangeFilter march{QDateTime(QDate(2025, 3, 1), QTime(0, 0)), QDateTime(QDate(2025, 3, 31), QTime(23, 59)),
                          DateRangeKind::monthly};
    EXPECT_EQ(report_export::periodText(march), QStringLiteral("Mar 1, 2025 \u2013 Mar 31, 2025"));
    EXPECT_EQ(report_export::generatedLine(QDateTime(QDate(2025, 3, 14), QTime(9, 5))),
              QStringLiteral("Generated Mar 14, 2025 09:05"));
}

} // namespace
