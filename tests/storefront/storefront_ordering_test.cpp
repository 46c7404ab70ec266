// Whether a restaurant is open now, as every storefront screen reads it: its own switch (closed for
// the moment) and its hours at the time now, and the words of the badge and of the checkout's
// refusal for each reason.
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
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StorefrontOrdering,
    ::testing::Values(
        Row{"AllDay", kAllDay, "", Reason::none, "Open", true, ""},
        // The back end's word on its day is its own refusal of the order, not the badge's: the
        // restaurant open by its hours reads "Open".
        Row{"AllDayWithItsDayNotStartedAtTheBackEnd", kAllDay,
            R"(,"orderingStatus":{"takingOrders":false,"reason":"BUSINESS_DAY_NOT_OPEN"})", Reason::none, "Open", true, ""},
        Row{"ClosedForTheMoment", kAllDay, R"(,"isTemporarilyClosed":true)", Reason::temporarilyClosed, "Temporarily Closed",
            false, "Business Temporarily Closed"},
        Row{"ClosedForTheMomentOutsideItsHours", kEvenings, R"(,"isTemporarilyClosed":true)", Reason::temporarilyClosed,
            "Temporarily Closed", false, "Business Temporarily Closed"},
        Row{"OutsideItsHoursOpeningToday", kEvenings, "", Reason::closedNow, "Opening in 6 hours", false, "Branch is Closed"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
