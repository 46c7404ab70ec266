// Whether a restaurant takes orders now, as every storefront screen reads it: the back end's
// answer on the record joined with the restaurant's own hours at the time now, and the words of
// the badge, the notice and the checkout's refusal for each reason.
#include "app/base/json/json_read.h"
#include "app/models/business.h"
#include "app/models/config/default_config_data.h"
#include "app/modules/storefront/shared/controllers/storefront_ordering.h"
#include "framework/translations.h"
#include "l10n/english.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

using storefront_ordering::Reason;

// 1 June 2026 (a Monday), 12:00 in Karachi.
const QDateTime kNoon(QDate(2026, 6, 1), QTime(7, 0), QTimeZone(0));

// The restaurant as the back end sends it, with its week and its answer.
Business restaurantFrom(const char* week, const char* extra)
{
    const std::string text = std::string(R"({"id":"b1","name":"Demo Grill House","timezone":"Asia/Karachi","businessTimings":)")
        + week + extra + "}";
    jsonio::ReadStatus status;
    Business b = Business::fromMap(boost::json::parse(text).as_object(), status, BusinessConfigDefaults::builtIn());
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return b;
}

const char* kAllDay = R"([{"dayName":"Monday","openingTime":"00:00","closingTime":"00:00","isOpen":true}])";
const char* kEvenings = R"([{"dayName":"Monday","openingTime":"18:00","closingTime":"23:00","isOpen":true}])";

struct Row {
    const char* name;
    const char* week;
    const char* extra;
    Reason reason;
    const char* badge;
    bool badgeOpen;
    const char* refusalTitle;
};

class StorefrontOrdering : public ::testing::TestWithParam<Row> {
protected:
    // The status labels are the program's own texts ("Open", "Closed").
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
    void TearDown() override { fw::Translations::instance().clear(); }
};

TEST_P(StorefrontOrdering, TheReasonTheBadgeAndTheRefusalAgree)
{
    const Row& row = GetParam();
    const Business b = restaurantFrom(row.week, row.extra);
    EXPECT_EQ(storefront_ordering::reasonOf(b, kNoon), row.reason);
    const storefront_ordering::Badge badge = storefront_ordering::badgeOf(b, kNoon);
    EXPECT_EQ(badge.text, QString::fromUtf8(row.badge));
    EXPECT_EQ(badge.open, row.badgeOpen);
    EXPECT_EQ(badge.closed, row.reason != Reason::none);
    EXPECT_EQ(storefront_ordering::refusalOf(row.reason).title, QString::fromUtf8(row.refusalTitle));
    EXPECT_EQ(storefront_ordering::noticeOf(row.reason).isEmpty(), row.reason == Reason::none);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StorefrontOrdering,
    ::testing::Values(
        Row{"AllDayAndTakingOrders", kAllDay, R"(,"orderingStatus":{"takingOrders":true,"reason":""})", Reason::none, "Open",
            true, ""},
        Row{"AnAnswerThatSaysNothingTakesOrdersByTheHours", kAllDay, "", Reason::none, "Open", true, ""},
        // The complaint: open all day by its hours, its day not started. Not "Open", not "Closed".
        Row{"AllDayWithItsDayNotStarted", kAllDay,
            R"(,"orderingStatus":{"takingOrders":false,"reason":"BUSINESS_DAY_NOT_OPEN"})", Reason::dayNotStarted,
            "Not taking orders", false, "Not Taking Orders"},
        Row{"ClosedForTheMoment", kAllDay,
            R"(,"isTemporarilyClosed":true,"orderingStatus":{"takingOrders":false,"reason":"BUSINESS_CLOSED"})",
            Reason::temporarilyClosed, "Temporarily Closed", false, "Business Temporarily Closed"},
        // The hours at the time now outrank an older answer about the day.
        Row{"OutsideItsHoursWithItsDayNotStarted", kEvenings,
            R"(,"orderingStatus":{"takingOrders":false,"reason":"BUSINESS_DAY_NOT_OPEN"})", Reason::closedNow,
            "Opening in 6 hours", false, "Branch is Closed"},
        // The back end judged it closed by its hours, whatever the program's clock says.
        Row{"ClosedByItsHoursAtTheBackEnd", kAllDay,
            R"(,"orderingStatus":{"takingOrders":false,"reason":"BUSINESS_CLOSED_NOW"})", Reason::closedNow, "Closed",
            false, "Branch is Closed"},
        Row{"SwitchedOff", kAllDay, R"(,"orderingStatus":{"takingOrders":false})", Reason::inactive, "Not taking orders",
            false, "Not Taking Orders"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StorefrontOrderingCodes, EachRefusalOfTheBackEndIsAReasonAndNoOtherCodeIs)
{
    const std::pair<const char*, Reason> rows[] = {{"BUSINESS_DAY_NOT_OPEN", Reason::dayNotStarted},
                                                   {"BUSINESS_CLOSED_NOW", Reason::closedNow},
                                                   {"BUSINESS_CLOSED", Reason::temporarilyClosed},
                                                   {"BUSINESS_INACTIVE", Reason::inactive},
                                                   {"OUTSIDE_DELIVERY_AREA", Reason::none},
                                                   {"", Reason::none}};
    for (const auto& [code, reason] : rows)
        EXPECT_EQ(storefront_ordering::reasonOfCode(QString::fromLatin1(code)), reason) << code;
}

} // namespace
