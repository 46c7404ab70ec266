/*
 * Checks how waste, expense and drop-down records are read and written, and how lists of waste and
 * expenses become chart data and growth cards. The chart builders group records by year, month,
 * week, day and hour: graphFilters holds these as a nested tree, and each key in it names an entry
 * of graphData. The growth functions total two neighbouring periods of equal length and compare
 * them. Dates are given in UTC and the chart tests fix the default locale, so the results do not
 * depend on the machine.
 */
#include "app/base/json/json_write.h"
#include "app/models/drop_down.h"
#include "app/models/expense.h"
#include "app/models/waste.h"
#include "models/model_test_util.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace {

using modeltest::obj;
using modeltest::readError;
using modeltest::readOk;

QDateTime utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc());
}

// A record counts in charts and totals as quantity times amount, so tests that need a plain total
// pass a quantity of 1.
Waste waste(const QDateTime& at, int64_t qty, int64_t amount)
{
    Waste w;
    w.createdDate = at;
    w.wasteQuantity = qty;
    w.wasteAmount = amount;
    return w;
}

// Returns a reference into the chart, so the chart must be a named object that outlives it. A
// missing key makes at() throw, which fails the test.
const jsonio::Object& entry(const jsonio::Object& chart, const char* key)
{
    return chart.at("graphData").as_object().at(key).as_object();
}

// Month names, AM and PM and the comma in 1,200 come from the default locale, which the whole
// process shares. It is therefore fixed for each test and handed back to the system's locale
// afterwards.
class ChartsInEnglish : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(ChartsInEnglish, OneEntryBuildsTheFilterChainAndBars)
{
    // One record at 14:20 on 12 March 2024, worth 3 x 50 = 150, has to create each level from year
    // to hour.
    const auto chart = Waste::prepareGraphDataForWaste({waste(utc(2024, 3, 12, 14, 20), 3, 50)}, QTimeZone::utc());
    const auto& years = chart.at("graphFilters").as_object().at("filtersList").as_array();
    ASSERT_EQ(years.size(), 1u);
    const auto& year = years[0].as_object();
    EXPECT_EQ(year.at("key").as_string(), "year2024");
    const auto& month = year.at("filters").as_array()[0].as_object();
    EXPECT_EQ(month.at("key").as_string(), "Mar2024");
    EXPECT_EQ(month.at("value").as_string(), "Mar 2024");
    const auto& week = month.at("filters").as_array()[0].as_object();
    // Weeks count within the month: day 12 is in week 2, which agrees with blocks of seven days
    // from the 1st (8 to 14) and not with calendar weeks starting on Monday.
    EXPECT_EQ(week.at("key").as_string(), "week2Mar2024");
    EXPECT_EQ(week.at("value").as_string(), "Week 2 Mar 2024");
    const auto& day = week.at("filters").as_array()[0].as_object();
    EXPECT_EQ(day.at("key").as_string(), "12032024");
    EXPECT_EQ(day.at("value").as_string(), "12-03-2024");
    const auto& hour = day.at("filters").as_array()[0].as_object();
    // The key is the hour with its minutes set to 00, then day, month and year: 1400 and 12032024.
    // The 20 minutes are lost, which is what lets records of one hour share a bar.
    EXPECT_EQ(hour.at("key").as_string(), "140012032024");
    EXPECT_EQ(hour.at("value").as_string(), "02:00 PM");
    // The hour is the last level, so it has no filters member at all rather than an empty list.
    EXPECT_FALSE(hour.contains("filters"));
    // With a single record each level above the hour has one bar of 150. The top of the scale
    // leaves a tenth of headroom: 150 x 1.1 = 165.
    for (const char* key : {"year2024", "Mar2024", "week2Mar2024", "12032024"}) {
        const auto& e = entry(chart, key);
        ASSERT_EQ(e.at("data").as_array().size(), 1u) << key;
        EXPECT_EQ(e.at("data").as_array()[0].at("barValue").as_array()[0].at("value").as_int64(), 150) << key;
        EXPECT_DOUBLE_EQ(e.at("maxValue").to_number<double>(), 165.0) << key;
    }
    // The hour does have an entry, but an empty one, as there is nothing finer to draw. Were the
    // entry missing, the lookup itself would throw.
    EXPECT_TRUE(entry(chart, "140012032024").empty());
    // Without records the outer shape stays complete, with an empty list and an empty object.
    EXPECT_EQ(jsonio::toJsonText(Waste::prepareGraphDataForWaste({}, QTimeZone::utc())),
              R"({"graphFilters":{"type":"barChart","filtersList":[]},"graphData":{}})");
}

TEST_F(ChartsInEnglish, SameHourAddsUpAndHoursListNewestFirst)
{
    const auto chart =
        Waste::prepareGraphDataForWaste({waste(utc(2024, 3, 12, 9, 10), 1, 10), waste(utc(2024, 3, 12, 14, 20), 1, 20),
                                         waste(utc(2024, 3, 12, 14, 50), 2, 20), waste(utc(2024, 3, 12, 0, 5), 0, 99)},
                                        QTimeZone::utc());
    const auto& data = entry(chart, "12032024").at("data").as_array();
    // Four records make three bars: 09 holds 1 x 10 = 10, 14 holds 20 + 2 x 20 = 60 and 00 holds 0
    // x 99 = 0.
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0].at("key").as_string(), "000012032024"); // reversed order of first appearance
    EXPECT_EQ(data[0].at("title").as_string(), "12:00 AM");
    // A record worth 0 still gets its bar; it is not dropped as if it had no amount.
    EXPECT_EQ(data[0].at("barValue").as_array()[0].at("value").as_int64(), 0);
    EXPECT_EQ(data[1].at("barValue").as_array()[0].at("value").as_int64(), 60);
    EXPECT_EQ(data[2].at("key").as_string(), "090012032024");
    // The scale follows the tallest bar, 60 x 1.1 = 66, and not the day's sum of 70.
    EXPECT_DOUBLE_EQ(entry(chart, "12032024").at("maxValue").to_number<double>(), 66.0);
}

TEST_F(ChartsInEnglish, PeriodsFollowTheGivenZone)
{
    // 23:30 UTC on 31 March is 04:30 on 1 April in Karachi.
    const std::vector<Waste> list{waste(utc(2024, 3, 31, 23, 30), 1, 5)};
    // The same record is charted twice and only the zone differs. The zone moves the hour, day,
    // week and month together, so a key built from the UTC date would show up in the second chart.
    const auto inUtc = Waste::prepareGraphDataForWaste(list, QTimeZone::utc());
    EXPECT_TRUE(inUtc.at("graphData").as_object().contains("week5Mar2024"));
    EXPECT_TRUE(inUtc.at("graphData").as_object().contains("31032024"));
    const auto inKarachi = Waste::prepareGraphDataForWaste(list, QTimeZone("Asia/Karachi"));
    EXPECT_TRUE(inKarachi.at("graphData").as_object().contains("week1Apr2024"));
    EXPECT_TRUE(inKarachi.at("graphData").as_object().contains("040001042024"));
}

TEST_F(ChartsInEnglish, ExpensesWithoutAnAmountStayOutOfBarsAndTotals)
{
    // This record never gets an amount. The reader marks a missing amount as -1 (see ExpenseRecord
    // below); added up as a number, that would turn the bar of 500 into 499.
    Expense blank = Expense::empty();
    blank.createdDate = utc(2024, 3, 12, 10, 0);
    Expense paid = blank;
    paid.amount = 500;
    const auto chart = Expense::prepareGraphDataForExpense({blank, paid}, QTimeZone::utc());
    const auto& bar = entry(chart, "12032024").at("data").as_array()[0].at("barValue").as_array()[0];
    EXPECT_EQ(bar.at("tag").as_string(), "Expense");
    EXPECT_EQ(bar.at("value").as_int64(), 500);
    // Alone, such a record does not even open a period: graphData stays empty.
    const auto onlyBlank = Expense::prepareGraphDataForExpense({blank}, QTimeZone::utc());
    EXPECT_TRUE(onlyBlank.at("graphData").as_object().empty());
}

TEST_F(ChartsInEnglish, GrowthAgainstThePreviousPeriod)
{
    // The current period runs from 8 to 15 March; the previous one is the seven days before it, 1
    // to 8 March.
    const QDateTime start = utc(2024, 3, 8, 0, 0);
    const QDateTime end = utc(2024, 3, 15, 0, 0);
    // The percentage is the change over the previous total, to one decimal: 3 to 4 is 1 / 3, so
    // 33.3, and 3 to 5 is 2 / 3, so 66.7. A previous total of 0 cannot be divided by, so growth
    // from nothing is set to 100.0 with a trend of its own, and two zeros give no_data.
    struct Case {
        int64_t previous, current;
        const char* percent;
        const char* trend;
        const char* value;
    } const cases[] = {
        {1000, 1200, "20.0", "increase", "1,200"}, {0, 500, "100.0", "new_growth", "500"}, {0, 0, "0.0", "no_data", "0"},
        {800, 600, "-25.0", "decrease", "600"},    {300, 300, "0.0", "no_change", "300"}, {3, 4, "33.3", "increase", "4"},
        {3, 0, "-100.0", "decrease", "0"},         {3, 5, "66.7", "increase", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " -> " + std::to_string(c.current));
        std::vector<Waste> list;
        // A total of 0 is made by leaving the record out, so these cases also cover a period
        // without records.
        if (c.previous)
            list.push_back(waste(utc(2024, 3, 3, 12, 0), 1, c.previous));
        if (c.current)
            list.push_back(waste(utc(2024, 3, 10, 12, 0), 1, c.current));
        // Waste takes end, start, list, while the expense function below takes end, list, start.
        // In both the end comes before the start, and two swapped dates would still compile.
        const auto card = Waste::calculateWasteGrowth(end, start, list);
        EXPECT_EQ(card.at("growthPercent").as_string(), c.percent);
        EXPECT_EQ(card.at("trend").as_string(), c.trend);
        EXPECT_EQ(card.at("value").as_string(), c.value);
        // The length of the period in days, as text.
        EXPECT_EQ(card.at("duration").as_string(), "7");
        EXPECT_EQ(card.at("title").as_string(), "Total Waste");
        EXPECT_EQ(card.at("icon").as_string(), "assets/common/images/ic_credit_top_card.png");
        EXPECT_EQ(card.at("growthColor").as_string(), "#212121");

        std::vector<Expense> expenses;
        for (const Waste& w : list) {
            Expense e = Expense::empty();
            e.createdDate = w.createdDate;
            // The waste value becomes the expense amount, so both cards must reach the same
            // percentage and trend from the same totals.
            e.amount = w.value();
            expenses.push_back(e);
        }
        const auto expenseCard = Expense::calculateExpenseGrowth(end, expenses, start);
        EXPECT_EQ(expenseCard.at("growthPercent").as_string(), c.percent);
        EXPECT_EQ(expenseCard.at("trend").as_string(), c.trend);
        EXPECT_EQ(expenseCard.at("title").as_string(), "Total Expense");
        EXPECT_EQ(expenseCard.at("icon").as_string(), "assets/common/images/ic_expense_top_card.png");
    }
    // The value is the record's amount times its quantity.
    EXPECT_EQ(Waste::calculateWasteGrowth(end, start, {waste(utc(2024, 3, 10, 12, 0), 3, 50)}).at("value").as_string(), "150");
}

TEST_F(ChartsInEnglish, GrowthTrendComparesTheRawTotals)
{
    const QDateTime start = utc(2024, 3, 8, 0, 0);
    const QDateTime end = utc(2024, 3, 15, 0, 0);
    // One more in thirty million rounds to 0.0 percent, yet the trend must still say increase. It
    // therefore has to come from the totals and not from the rounded text. A 32-bit float could
    // not tell these two totals apart either.
    struct Case {
        int64_t previous, current;
        const char* percent;
        const char* trend;
    } const cases[] = {
        {30'000'000, 30'000'001, "0.0", "increase"},
        {30'000'001, 30'000'000, "0.0", "decrease"},
        {30'000'000, 30'000'000, "0.0", "no_change"},
    };
    for (const auto& c : cases) {
        const auto card = Waste::calculateWasteGrowth(
            end, start, {waste(utc(2024, 3, 3, 12, 0), 1, c.previous), waste(utc(2024, 3, 10, 12, 0), 1, c.current)});
        EXPECT_EQ(card.at("trend").as_string(), c.trend) << c.previous << " -> " << c.current;
        EXPECT_EQ(card.at("growthPercent").as_string(), c.percent) << c.previous << " -> " << c.current;
    }
}

TEST_F(ChartsInEnglish, GrowthPeriodsLeaveTheirBoundariesOut)
{
    const QDateTime start = utc(2024, 3, 8, 0, 0);
    const QDateTime end = utc(2024, 3, 15, 0, 0);
    // Seven days before the start, the same length as the current period.
    const QDateTime previousStart = utc(2024, 3, 1, 0, 0);
    const qint64 ms = 1;
    // Both periods are open at both ends. A record exactly at the start belongs to neither and
    // gives no_data, while one millisecond later it is current and one millisecond earlier it is
    // previous.
    struct Case {
        const char* name;
        QDateTime at;
        const char* trend; // one record of 100: "new_growth" when current, "decrease" when previous
    } const cases[] = {
        {"exactly at the start", start, "no_data"},
        {"just after the start", start.addMSecs(ms), "new_growth"},
        {"just before the end", end.addMSecs(-ms), "new_growth"},
        {"exactly at the end", end, "no_data"},
        {"just before the start", start.addMSecs(-ms), "decrease"},
        {"just after the previous start", previousStart.addMSecs(ms), "decrease"},
        {"exactly at the previous start", previousStart, "no_data"},
        {"before the previous period", previousStart.addDays(-1), "no_data"},
    };
    // Each case holds a single record, so the trend alone shows which period counted it.
    for (const auto& c : cases)
        EXPECT_EQ(Waste::calculateWasteGrowth(end, start, {waste(c.at, 1, 100)}).at("trend").as_string(), c.trend) << c.name;
    // Only whole days count: 36 hours give 1, not 1.5 or 2.
    const auto thirtySixHours = Waste::calculateWasteGrowth(utc(2024, 3, 9, 12, 0), start, {});
    EXPECT_EQ(thirtySixHours.at("duration").as_string(), "1");
}

TEST(WasteRecord, ReadingRules)
{
    // Quantities must be whole JSON numbers: a fraction is refused, and so is a number written as
    // text.
    EXPECT_FALSE(readError<Waste>(R"({"wasteQuantity":2.5})").isEmpty());
    EXPECT_FALSE(readError<Waste>(R"({"wasteQuantity":"2"})").isEmpty());
    EXPECT_FALSE(readError<Waste>(R"({"wasteSource":7})").isEmpty());
    // The customer name is lenient and turns 42 into text, and an absent source is read as manual.
    const Waste w = readOk<Waste>(R"({"customerName":42,"reasonCode":"EXPIRED"})");
    EXPECT_EQ(w.customerName, "42");
    EXPECT_EQ(w.wasteSource, "manual");

    // The first configured reason of the code gives the label; none for a code the list leaves out.
    const std::vector<DropDown> reasons{{QStringLiteral("DAMAGED"), QStringLiteral("Damaged")},
                                        {QStringLiteral("EXPIRED"), QStringLiteral("Expired")},
                                        {QStringLiteral("EXPIRED"), QStringLiteral("Out of date")}};
    // The code is matched exactly, case included, so "expired" finds nothing and gives an empty
    // label.
    const std::pair<const char*, const char*> labels[] = {
        {"EXPIRED", "Expired"}, {"DAMAGED", "Damaged"}, {"FROM_REFUND", ""}, {"", ""}, {"expired", ""}};
    for (const auto& [code, label] : labels) {
        Waste r = w;
        r.reasonCode = QString::fromLatin1(code);
        EXPECT_EQ(r.getReasonLabel(reasons), QString::fromLatin1(label)) << code;
    }
    EXPECT_EQ(w.getReasonLabel({}), QString());

    // Unlike a waste record, a shortage is read leniently: the text "3" becomes 3, and 4.9 is cut
    // to 4, not rounded to 5. The display name is the product name, else the product id, else the
    // word item, with blanks counting as missing.
    const auto shortage =
        WasteSkuShortage::fromMap(obj(R"({"productId":"  ","productName":" ","available":"3","requested":4.9})"));
    EXPECT_EQ(shortage.displayName(), "item");
    EXPECT_EQ(shortage.available, 3);
    EXPECT_EQ(shortage.requested, 4);
    EXPECT_EQ(WasteSkuShortage::fromMap(obj(R"({"productId":" p1 "})")).displayName(), "p1");
}

TEST(ExpenseRecord, ReadingAndWriting)
{
    // With no businessId, the trimmed postedBy takes its place; further down, a record with both
    // keeps its businessId.
    const Expense e = readOk<Expense>(R"({"postedBy":" b7 ","createdDate":"2025-01-01T00:00:00Z"})");
    EXPECT_EQ(e.businessId, "b7");
    // -1 stands for no amount, which keeps it apart from a real 0. It is written back as -1,
    // whereas an unset paidDate is left out.
    EXPECT_EQ(e.amount, -1);
    EXPECT_FALSE(e.paidDate.has_value());
    const auto m = e.toMap();
    EXPECT_FALSE(m.contains("paidDate"));
    EXPECT_EQ(m.at("amount").as_int64(), -1);
    EXPECT_EQ(readOk<Expense>(R"({"businessId":"b1","postedBy":"b7"})").businessId, "b1");
    EXPECT_FALSE(readError<Expense>(R"({"amount":10.5})").isEmpty());
    EXPECT_FALSE(readError<Expense>(R"({"imageUrls":[1]})").isEmpty());
    const Expense paid = readOk<Expense>(R"({"paidDate":"2025-01-02T00:00:00Z","amount":300,"imageUrls":["r.png"]})");
    // Reading back what was written and writing it again must change nothing, the optional date
    // and the images included.
    EXPECT_EQ(readOk<Expense>(paid.toMap()).toMap(), paid.toMap());
}

TEST(DropDownRecord, KeepsDataOfAnyKind)
{
    const DropDown d = readOk<DropDown>(R"({"id":"c1","label":"Lahore","data":{"code":"LHE","areas":[1,2]}})");
    EXPECT_TRUE(d.description.isEmpty());
    // The value is optional and has to be there before the text below can show it.
    ASSERT_TRUE(d.data);
    // Comparing the text also fixes the order of the members, and shows that a missing description
    // is written as an empty string while nested data passes through unchanged.
    EXPECT_EQ(jsonio::toJsonText(d.toMap()),
              R"({"id":"c1","label":"Lahore","description":"","data":{"code":"LHE","areas":[1,2]}})");
    EXPECT_FALSE(readError<DropDown>(R"({"id":1})").isEmpty());
}

} // namespace
