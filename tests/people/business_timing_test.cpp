#include "app/base/json/json_read.h"
#include "app/base/server_time.h"
#include "app/models/business.h"
#include "app/models/business_timing.h"
#include "framework/clock.h"
#include "support/device_zone.h"
#include "support/virtual_clock.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

// A business whose hours are read in `zone`, open every day from `open` to `close` (today's
// entry replaced by `today` when given).
Business hours(const char* open, const char* close, const char* zone = "UTC")
{
    Business b;
    b.timezone = QString::fromLatin1(zone);
    b.businessTimings.clear();
    for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
        b.businessTimings.push_back({QString::fromLatin1(day), QString::fromLatin1(open), QString::fromLatin1(close), true});
    return b;
}

// 2026-03-04 is a Wednesday.
QDateTime utc(int day, int h, int m, int month = 3)
{
    return QDateTime(QDate(2026, month, day), QTime(h, m), QTimeZone::utc());
}

struct StatusCase {
    const char* name;
    const char* open;
    const char* close;
    int h, m;
    const char* code;
};

TEST(BusinessTiming, StatusByMinutesLeftBeforeClosing)
{
    const StatusCase cases[] = {
        {"two hours left is open", "09:00", "22:00", 20, 0, "01"},
        {"sixty-one minutes left closes soon", "09:00", "22:00", 20, 59, "03"},
        {"thirty-one minutes left closes soon", "09:00", "22:00", 21, 29, "03"},
        {"thirty minutes left is about to close", "09:00", "22:30", 22, 0, "05"},
        {"fifteen minutes left is about to close", "09:00", "22:00", 21, 45, "05"},
        {"the closing minute itself", "09:00", "22:00", 22, 0, "05"},
        {"one minute after closing", "09:00", "22:00", 22, 1, "02"},
        {"before opening", "09:00", "22:00", 8, 59, "02"},
        {"the opening minute", "09:00", "22:00", 9, 0, "01"},
        {"across midnight, evening", "18:00", "02:00", 23, 0, "01"},
        {"across midnight, an hour left", "18:00", "02:00", 1, 0, "03"},
        {"across midnight, half an hour left", "18:00", "02:00", 1, 30, "05"},
        {"across midnight, afternoon gap", "18:00", "02:00", 12, 0, "02"},
        {"all day", "00:00", "00:00", 3, 0, "01"},
        {"equal non-zero hours are closed", "09:00", "09:00", 9, 0, "02"},
        {"single-digit hour", "9:30", "22:00", 9, 30, "01"},
        {"seconds in the time are ignored", "09:30:15", "22:00", 9, 30, "01"},
        {"unreadable opening time is closed", "nine", "22:00", 12, 0, "02"},
        {"empty closing time is closed", "09:00", "", 12, 0, "02"},
    };
    for (const auto& c : cases) {
        const auto s = hours(c.open, c.close).evaluateBusinessTiming(utc(4, c.h, c.m));
        EXPECT_EQ(s.id, QString::fromLatin1(c.code)) << c.name;
        EXPECT_EQ(s.lable, BusinessTimingStatus::labelFor(s.id)) << c.name;
    }
}

TEST(BusinessTiming, MissingTodayOrClosedDayOrTemporarilyClosedIsClosed)
{
    Business noToday = hours("09:00", "22:00");
    noToday.businessTimings.erase(noToday.businessTimings.begin() + 2); // Wednesday
    EXPECT_EQ(noToday.evaluateBusinessTiming(utc(4, 12, 0)).id, "02");
    EXPECT_EQ(noToday.evaluateBusinessTiming(utc(5, 12, 0)).id, "01"); // Thursday

    Business closedToday = hours("09:00", "22:00");
    closedToday.businessTimings[2].isOpen = false;
    EXPECT_EQ(closedToday.evaluateBusinessTiming(utc(4, 12, 0)).id, "02");

    Business paused = hours("09:00", "22:00");
    paused.isTemporarilyClosed = true;
    EXPECT_EQ(paused.evaluateBusinessTiming(utc(4, 12, 0)).id, "02");
    // Its next opening is still read from the week: tomorrow at nine.
    EXPECT_EQ(paused.getNextOpeningTime(utc(4, 12, 0)), utc(5, 9, 0));

    Business lowerCaseDays = hours("09:00", "22:00");
    for (auto& d : lowerCaseDays.businessTimings)
        d.dayName = d.dayName.toLower();
    EXPECT_EQ(lowerCaseDays.evaluateBusinessTiming(utc(4, 12, 0)).id, "01");
}

TEST(BusinessTiming, DefaultWeekOpensWeekdaysAllDayAndMondayAfterWeekend)
{
    Business b;
    b.timezone = QStringLiteral("UTC");
    EXPECT_EQ(b.evaluateBusinessTiming(utc(4, 3, 0)).id, "01");
    EXPECT_EQ(b.evaluateBusinessTiming(utc(7, 12, 0)).id, "02"); // Saturday
    EXPECT_EQ(b.getNextOpeningTime(utc(7, 12, 0)), utc(9, 0, 0));
}

TEST(BusinessTiming, HoursAreReadInTheBusinessTimeZone)
{
    // 06:00 UTC is 11:00 in Karachi (UTC+5): open there, still closed in UTC.
    EXPECT_EQ(hours("09:00", "22:00", "Asia/Karachi").evaluateBusinessTiming(utc(4, 6, 0)).id, "01");
    EXPECT_EQ(hours("09:00", "22:00", "UTC").evaluateBusinessTiming(utc(4, 6, 0)).id, "02");
    // 20:30 UTC Wednesday is 01:30 Thursday in Karachi: closed, opens at 09:00 Karachi time.
    const Business k = hours("09:00", "22:00", "Asia/Karachi");
    EXPECT_EQ(k.evaluateBusinessTiming(utc(4, 20, 30)).id, "02");
    EXPECT_EQ(k.getNextOpeningTime(utc(4, 20, 30)), utc(5, 4, 0));
    // The weekday is the business's: Saturday 20:30 UTC is Sunday in Karachi.
    Business weekdaysOnly = hours("09:00", "22:00", "Asia/Karachi");
    weekdaysOnly.businessTimings[5].isOpen = false; // Saturday
    EXPECT_EQ(weekdaysOnly.evaluateBusinessTiming(utc(7, 6, 0)).id, "02");
    EXPECT_EQ(weekdaysOnly.evaluateBusinessTiming(utc(8, 6, 0)).id, "01");
}

// A business that names no valid zone is judged on its country's offset, never on the device's
// zone: no caller wants the device's zone for a business's hours, and two devices in different
// zones must agree on whether it is open.
TEST(BusinessTiming, UnknownZoneFallsBackToTheCountrysOffsetNotTheDevices)
{
    testsupport::DeviceZone device("America/Los_Angeles");
    struct Case {
        const char* zone;
        const char* country;
        int offsetHours;
    };
    const Case cases[] = {{"Not/AZone", "PK", 5}, {"", "AE", 4}, {" ", "", 5}, {"Not/AZone", "us", -5}};
    for (const Case& c : cases) {
        Business b = hours("00:00", "00:00", c.zone);
        b.addressInfo.countryCode = c.country;
        EXPECT_EQ(b.timeZone(), QTimeZone(c.offsetHours * 3600)) << c.zone << " / " << c.country;
    }
    // 20:30 UTC Wednesday is 01:30 Thursday in Pakistan, still Wednesday afternoon on the device:
    // open 09:00-22:00 reads closed, whatever the device's zone.
    Business pk = hours("09:00", "22:00", "Not/AZone");
    pk.addressInfo.countryCode = "PK";
    EXPECT_EQ(pk.evaluateBusinessTiming(utc(4, 20, 30)).id, "02");
    EXPECT_EQ(pk.getNextOpeningTime(utc(4, 20, 30)), utc(5, 4, 0));
}

TEST(BusinessTiming, NextOpeningAcrossDaylightSavingKeepsTheWallClockTime)
{
    // Berlin moves to summer time on Sunday 29 March 2026. Closed at weekends; on Saturday
    // night the next opening is Monday 09:00 local, which is 07:00 UTC (not 08:00).
    Business b = hours("09:00", "17:00", "Europe/Berlin");
    b.businessTimings[5].isOpen = false;
    b.businessTimings[6].isOpen = false;
    const QDateTime saturdayNight = utc(28, 22, 0);
    const auto next = b.getNextOpeningTime(saturdayNight);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->toUTC(), utc(30, 7, 0));
    EXPECT_EQ(b.getMinutesUntilNextOpening(saturdayNight), 33 * 60);
    EXPECT_EQ(b.getOpeningTimeMessage(saturdayNight), QStringLiteral("Opening in 2 days"));
}

TEST(BusinessTiming, OpeningMessageByMinutesToGo)
{
    struct Case {
        int minutes;
        const char* message; // nullptr: none
    } const cases[] = {
        {1, "Opening in 1 min"},     {59, "Opening in 59 mins"},
        {60, "Opening in 1 hour"},   {90, "Opening in 2 hours"},
        {120, "Opening in 2 hours"}, {719, "Opening in 12 hours"},
        {720, "Opening in 1 day"},   {1500, "Opening in 2 days"},
        {2880, "Opening in 2 days"}, {2881, nullptr},
    };
    // Opening every day at 10:00; now is `minutes` before the first opening after it.
    for (const auto& c : cases) {
        Business b = hours("10:00", "11:00");
        const QDateTime opening = utc(6, 10, 0);
        const QDateTime now = opening.addSecs(-60LL * c.minutes);
        // Keep every opening between now and the target closed, so the target is the next one.
        for (auto& d : b.businessTimings)
            d.isOpen = d.dayName == QLatin1String("Friday");
        const auto msg = b.getOpeningTimeMessage(now);
        if (c.message)
            EXPECT_EQ(msg, QString::fromLatin1(c.message)) << c.minutes;
        else
            EXPECT_FALSE(msg.has_value()) << c.minutes;
    }
}

TEST(BusinessTiming, NextOpeningIsLaterTodayOrTheNextOpenDay)
{
    const Business b = hours("10:00", "20:00");
    EXPECT_EQ(b.getNextOpeningTime(utc(4, 8, 0)), utc(4, 10, 0));
    EXPECT_EQ(b.getMinutesUntilNextOpening(utc(4, 9, 59)), 1);
    EXPECT_EQ(b.getNextOpeningTime(utc(4, 21, 0)), utc(5, 10, 0));
    // While open there is no next opening.
    EXPECT_FALSE(b.getNextOpeningTime(utc(4, 12, 0)).has_value());
    // A week without a readable opening time has none.
    Business unreadable = hours("10", "20:00");
    EXPECT_FALSE(unreadable.getNextOpeningTime(utc(4, 8, 0)).has_value());
}

TEST(BusinessTiming, EvaluatesAtTheMomentOfTheCallWithTheServerOffset)
{
    fw::ScopedVirtualClock clock;
    clock->setNow(utc(4, 21, 50)); // ten minutes before closing on the device clock
    const Business b = hours("09:00", "22:00");
    EXPECT_EQ(b.evaluateBusinessTiming().id, "05");
    server_time::setOffset(std::chrono::minutes(15)); // the server is a quarter of an hour ahead
    EXPECT_EQ(b.evaluateBusinessTiming().id, "02");
    server_time::setOffset(std::chrono::milliseconds(0));
    clock->advance(std::chrono::minutes(11));
    EXPECT_EQ(b.evaluateBusinessTiming().id, "02");
}

TEST(BusinessTiming, StatusRecordReadsAndWritesItsTwoKeys)
{
    QString error;
    const auto s =
        jsonio::readRecord<BusinessTimingStatus>(boost::json::parse(R"({"id":"03","lable":"Closes soon"})").as_object(), &error);
    ASSERT_TRUE(s.has_value()) << error.toStdString();
    EXPECT_EQ(s->id, "03");
    EXPECT_EQ(s->lable, "Closes soon"); // the stored label as it was written
    EXPECT_EQ(boost::json::serialize(s->toMap()), R"({"id":"03","lable":"Closes soon"})");
    EXPECT_FALSE(jsonio::readRecord<BusinessTimingStatus>(boost::json::parse(R"({"id":3})").as_object()).has_value());
}

} // namespace
