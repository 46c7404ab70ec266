#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/base/date_pattern.h"
#include "app/base/decimal.h"
#include "app/core/utils/timestamp_utils.h"
#include "framework/clock.h"
#include "support/device_zone.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/virtual_clock.h"

#include <QtCore/QLocale>
#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <ctime>

namespace {

using ScopedTimeZone = testsupport::DeviceZone;

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

TEST(OrderNumbers, Formats)
{
    struct Case {
        qint64 n;
        const char* database;
        const char* hash;
    };
    const Case cases[] = {{-1, "-----", "\u2014"},
                          {0, "000000", "\u2014"},
                          {7, "000007", "#000007"},
                          {42, "000042", "#000042"},
                          {1234567, "1234567", "#1234567"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AppUtils::formatDatabaseNumber(c.n), QString::fromUtf8(c.database)) << c.n;
        EXPECT_EQ(AppUtils::formatOrderNumberWithHash(c.n), QString::fromUtf8(c.hash)) << c.n;
    }
    EXPECT_EQ(AppUtils::formatOrderNumberDisplay(0, QStringLiteral("  abcdefghijkl  ")), QStringLiteral("#abcdefgh"));
    EXPECT_EQ(AppUtils::formatOrderNumberDisplay(0, QStringLiteral("abcde")), QStringLiteral("#abcde"));
    EXPECT_EQ(AppUtils::formatOrderNumberDisplay(-1, QStringLiteral("  ")), QStringLiteral("\u2014"));
    EXPECT_EQ(AppUtils::formatOrderNumberDisplay(42, QStringLiteral("abc")), QStringLiteral("#000042"));

    EXPECT_EQ(AppUtils::orderNumberSearchText(42), QStringLiteral("42 000042 #000042"));
    EXPECT_EQ(AppUtils::orderNumberSearchText(0), QString());
    struct Match {
        qint64 n;
        const char* query;
        bool matches;
    };
    const Match matches[] = {{42, "#000042", true}, {42, "42", true}, {42, " ", true}, {42, "#", true},
                             {42, "43", false},     {0, "", true},    {0, "0", false}, {1234567, "#1234567", true}};
    for (const auto& m : matches)
        EXPECT_EQ(AppUtils::orderNumberMatchesQuery(m.n, QString::fromUtf8(m.query)), m.matches) << m.n << " " << m.query;
}

TEST(Numbers, CurrencyGroupingIsWrittenOut)
{
    struct Case {
        double amount;
        const char* text;
    };
    const Case cases[] = {{1234567, "Rs. 12,34,567.00"},
                          {1234.5, "Rs. 1,234.50"},
                          {0, "Rs. 0.00"},
                          {999, "Rs. 999.00"},
                          {100000, "Rs. 1,00,000.00"},
                          {123456789.125, "Rs. 12,34,56,789.13"},
                          {-1234567.4, "Rs. -12,34,567.40"},
                          {0.004, "Rs. 0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(AppUtils::formatCurrency(c.amount), QString::fromUtf8(c.text)) << c.amount;
    // Fractional amounts held exactly: a half hundredth rounds away from zero, which the binary
    // 2.005 (2.00499…) would not.
    const std::pair<const char*, const char*> exact[] = {{"1234567.4", "Rs. 12,34,567.40"},
                                                         {"2.005", "Rs. 2.01"},
                                                         {"-2.005", "Rs. -2.01"},
                                                         {"-0.004", "Rs. 0.00"},
                                                         {"0.0049", "Rs. 0.00"},
                                                         {"99999.995", "Rs. 1,00,000.00"}};
    for (const auto& [amount, text] : exact)
        EXPECT_EQ(AppUtils::formatCurrency(*Decimal::parse(amount)), QString::fromUtf8(text)) << amount;
    EXPECT_EQ(AppUtils::formatCurrency(qint64(10000000)), QStringLiteral("Rs. 1,00,00,000.00"));
    EXPECT_EQ(AppUtils::formatCurrency(qint64(-5)), QStringLiteral("Rs. -5.00"));
    EXPECT_EQ(AppUtils::formatIndianNumber(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(AppUtils::formatIndianNumber(-1000), QStringLiteral("-1,000"));
    EXPECT_EQ(AppUtils::formatIndianNumber(999), QStringLiteral("999"));
    EXPECT_EQ(AppUtils::getAmountWithCurrency(QStringLiteral("150")), QStringLiteral("Rs. 150"));
    EXPECT_EQ(AppUtils::getAmountWithCurrency(QStringLiteral("150"), false), QStringLiteral("150"));
}

TEST(Numbers, SmallFormats)
{
    const std::pair<double, const char*> doubles[] = {{12.0, "12"},       {12.5, "12.50"},  {12.25, "12.25"}, {0.1, "0.10"},
                                                      {12.345, "12.345"}, {0.125, "0.125"}, {-3.0, "-3"}};
    for (const auto& [v, text] : doubles)
        EXPECT_EQ(AppUtils::formatDouble(v), QString::fromUtf8(text)) << v;
    EXPECT_EQ(AppUtils::formatTaxAmount(QStringLiteral("GST"), 17), QStringLiteral("GST (17%)"));
    EXPECT_EQ(AppUtils::formatTaxAmount(QStringLiteral("GST"), 12.5), QStringLiteral("GST (12.50%)"));
    EXPECT_EQ(AppUtils::getStringOrEmpty(0), QString());
    EXPECT_EQ(AppUtils::getStringOrEmpty(-1), QString());
    EXPECT_EQ(AppUtils::getStringOrEmpty(5), QStringLiteral("5"));
    EXPECT_EQ(AppUtils::parseAmount(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(AppUtils::parseAmount(QStringLiteral("abc"), 3), 3);
    EXPECT_EQ(AppUtils::parseAmount(true), 0);
    EXPECT_EQ(AppUtils::parseAmount(QVariant(), 7), 7);
    EXPECT_EQ(AppUtils::parseAmount(qint64(9)), 9);
    EXPECT_EQ(AppUtils::coerceToInt(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(AppUtils::coerceToInt(-7.9), -7);
    EXPECT_EQ(AppUtils::coerceToInt(QStringLiteral("1.5"), -1), -1);
}

TEST(Dates, PatternsAsWritten)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime t = utc(2024, 3, 5, 14, 7, 9, 120);
    struct Case {
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {{"EEE, d MMM \u00b7 hh:mm a", "Tue, 5 Mar \u00b7 02:07 PM"},
                          {"hh:mm a", "02:07 PM"},
                          {"EEE, dd MMM yyyy", "Tue, 05 Mar 2024"},
                          {"MMM d, yyyy", "Mar 5, 2024"},
                          {"dd-MM-yyyy", "05-03-2024"},
                          {"dd/MM/yyyy", "05/03/2024"},
                          {"yyyyMMdd", "20240305"},
                          {"EEEE, MMMM d, yyyy", "Tuesday, March 5, 2024"},
                          {"HH:mm:ss.SSS 'at' h", "14:07:09.120 at 2"}};
    for (const auto& c : cases)
        EXPECT_EQ(date_pattern::format(t, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern;
    EXPECT_EQ(AppUtils::formatDateWithLocale(t), QStringLiteral("Tuesday, March 5, 2024"));
    EXPECT_EQ(AppUtils::formatDateWithLocale(t, QStringLiteral("de")), QStringLiteral("Dienstag, März 5, 2024"));
}

TEST(Dates, BusinessLocalTimeFollowsTheCountryOffset)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime t = utc(2024, 3, 5, 22, 30);
    struct Case {
        const char* country;
        const char* text;
    };
    const Case cases[] = {{"PK", "Wed, 6 Mar \u00b7 03:30 AM"}, {" in ", "Wed, 6 Mar \u00b7 03:30 AM"},
                          {"GB", "Tue, 5 Mar \u00b7 10:30 PM"}, {"us", "Tue, 5 Mar \u00b7 05:30 PM"},
                          {"FR", "Wed, 6 Mar \u00b7 03:30 AM"}, {"AU", "Wed, 6 Mar \u00b7 08:30 AM"}};
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    session->business = Business::empty(BusinessConfigDefaults::builtIn());
    for (const auto& c : cases) {
        session->business->addressInfo.countryCode = QString::fromUtf8(c.country);
        EXPECT_EQ(BusinessDateTime::formatDateTime(t), QString::fromUtf8(c.text)) << c.country;
        // The device's own zone plays no part.
        ScopedTimeZone zone("America/New_York");
        EXPECT_EQ(BusinessDateTime::formatDateTime(t.toLocalTime()), QString::fromUtf8(c.text)) << c.country;
    }
    session->business->addressInfo.countryCode = QStringLiteral("PK");
    EXPECT_EQ(BusinessDateTime::formatTime(t), QStringLiteral("03:30 AM"));
    EXPECT_EQ(BusinessDateTime::formatDate(t), QStringLiteral("Wed, 06 Mar 2024"));
    EXPECT_EQ(BusinessDateTime::formatDateTime(std::nullopt), QString());
    // Without a default business the offset is that of an unknown country.
    session->business.reset();
    EXPECT_EQ(BusinessDateTime::offsetHoursForBusiness(), 5);
}

TEST(Dates, ApiDayBoundsAreBusinessDaysWhateverTheDeviceZone)
{
    // No default business: the business's clock is UTC+5. The device's zone, even one with a
    // clock change that day, moves no bound.
    struct Case {
        const char* zone;
        QDate from, to;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {"Asia/Karachi", QDate(2024, 3, 5), QDate(2024, 3, 5), "2024-03-04T19:00:00.000Z", "2024-03-05T18:59:59.999Z"},
        {"America/New_York", QDate(2024, 3, 5), QDate(2024, 3, 5), "2024-03-04T19:00:00.000Z", "2024-03-05T18:59:59.999Z"},
        {"America/New_York", QDate(2024, 3, 10), QDate(2024, 3, 10), "2024-03-09T19:00:00.000Z", "2024-03-10T18:59:59.999Z"},
        {"Pacific/Honolulu", QDate(2024, 1, 1), QDate(2024, 1, 31), "2023-12-31T19:00:00.000Z", "2024-01-31T18:59:59.999Z"},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        const auto params = BusinessDateTime::startEndRangeApiParams(c.from, c.to);
        ASSERT_EQ(params.size(), 2);
        EXPECT_EQ(params[0], qMakePair(QStringLiteral("startDate"), QString::fromLatin1(c.start))) << c.zone;
        EXPECT_EQ(params[1], qMakePair(QStringLiteral("endDate"), QString::fromLatin1(c.end))) << c.zone;
        const auto created = BusinessDateTime::createdRangeApiParams(c.from, c.to);
        ASSERT_EQ(created.size(), 2);
        EXPECT_EQ(created[0], qMakePair(QStringLiteral("createdFrom"), QString::fromLatin1(c.start))) << c.zone;
        EXPECT_EQ(created[1], qMakePair(QStringLiteral("createdTo"), QString::fromLatin1(c.end))) << c.zone;
    }
}

TEST(Dates, TodayIsTheLocalDate)
{
    fw::ScopedVirtualClock clock;
    clock->setNow(utc(2024, 3, 5, 21, 0)); // already the 6th in Karachi
    {
        ScopedTimeZone zone("Asia/Karachi");
        const auto range = BusinessDateTime::roleDashboardCalendarRange();
        EXPECT_EQ(range.first.date(), QDate(2023, 3, 7));
        EXPECT_EQ(range.first.time(), QTime(0, 0));
    }
}

TEST(Timestamps, WrittenAsUtcText)
{
    EXPECT_EQ(AppUtils::toMapTimeStamp(utc(2024, 3, 5, 14, 7, 9, 120)), QStringLiteral("2024-03-05T14:07:09.120Z"));
    {
        ScopedTimeZone zone("Asia/Karachi");
        EXPECT_EQ(AppUtils::toMapTimeStamp(QDateTime(QDate(2024, 3, 5), QTime(19, 7, 9), Qt::LocalTime)),
                  QStringLiteral("2024-03-05T14:07:09.000Z"));
    }
    fw::ScopedVirtualClock clock;
    clock->setNow(utc(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(TimestampUtils::convertToDateTimeToMap(), QStringLiteral("2024-01-02T03:04:05.000Z"));
    EXPECT_EQ(TimestampUtils::convertToDateTimeToMap(utc(2023, 12, 31, 23, 59, 59)), QStringLiteral("2023-12-31T23:59:59.000Z"));
}

TEST(OrderNumbers, AnyValueReadAsANumber)
{
    const std::pair<QVariant, const char*> cases[] = {
        {QStringLiteral("42"), "#000042"}, {42.9, "#000042"},         {qint64(1234567), "#1234567"},
        {QStringLiteral("x"), "\u2014"},   {QVariant(), "\u2014"},    {0, "\u2014"},
        {-1, "\u2014"},                     {QStringLiteral("0"), "\u2014"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(AppUtils::formatOrderNumberFromDynamic(value), QString::fromUtf8(text)) << value.toString().toStdString();
}

TEST(Numbers, RealOrEmpty)
{
    const std::pair<double, const char*> cases[] = {{0.0, ""},     {-1.0, ""},    {12.5, "12.5"}, {12.0, "12.0"},
                                                    {-2.0, "-2.0"}, {0.25, "0.25"}, {-1.5, "-1.5"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(AppUtils::getStringOrEmptyValue(value), QString::fromLatin1(text)) << value;
}

TEST(Dates, TodayBoundsAndStampAreOnTheDeviceClock)
{
    fw::ScopedVirtualClock clock;
    clock->setNow(utc(2024, 3, 5, 21, 0)); // already the 6th in Karachi, still the 5th in New York
    struct Case {
        const char* zone;
        QDate day;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {"Asia/Karachi", QDate(2024, 3, 6), "2024-03-05T19:00:00.000Z", "2024-03-06T18:59:59.999Z"},
        {"America/New_York", QDate(2024, 3, 5), "2024-03-05T05:00:00.000Z", "2024-03-06T04:59:59.999Z"},
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(AppUtils::getCurrentDateStamp(), clock->now()) << c.zone;
        EXPECT_EQ(AppUtils::getCurrentDateStamp().timeSpec(), Qt::LocalTime) << c.zone;
        EXPECT_EQ(AppUtils::getDayStartTime().date(), c.day) << c.zone;
        EXPECT_EQ(AppUtils::toMapTimeStamp(AppUtils::getDayStartTime()), QString::fromLatin1(c.start)) << c.zone;
        EXPECT_EQ(AppUtils::toMapTimeStamp(AppUtils::getDayEndTime()), QString::fromLatin1(c.end)) << c.zone;
    }
}

TEST(Timestamps, StoredValuesAreRead)
{
    fw::ScopedVirtualClock clock;
    clock->setNow(utc(2024, 1, 2, 3, 4, 5));
    const QDateTime expected = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    // Both readers give the same moment for these forms.
    const boost::json::value same[] = {boost::json::value(1700000000),
                                       boost::json::value(1700000000000LL),
                                       boost::json::value(1700000000.9),
                                       boost::json::parse(R"({"_seconds": 1700000000, "_nanoseconds": 5})"),
                                       boost::json::parse(R"({"seconds": 1700000000})"),
                                       boost::json::parse(R"({"_seconds": 1700000000, "seconds": 5})"),
                                       boost::json::value("2023-11-14T22:13:20.000Z"),
                                       boost::json::value("2023-11-15T03:13:20+05:00")};
    for (const auto& v : same) {
        for (auto read : {TimestampUtils::convertToDateTimeFromMap(v), TimestampUtils::fromMapTimeStamp(v)}) {
            ASSERT_TRUE(read) << boost::json::serialize(v);
            EXPECT_EQ(*read, expected) << boost::json::serialize(v);
        }
    }
    // 1,000,000,000,000 itself counts as seconds.
    EXPECT_EQ(TimestampUtils::convertToDateTimeFromMap(boost::json::value(1000000000000LL))->toMSecsSinceEpoch(),
              1000000000000LL * 1000);
    EXPECT_EQ(TimestampUtils::fromMapTimeStamp(boost::json::value(1000000000001LL))->toMSecsSinceEpoch(), 1000000000001LL);

    // Where the two differ: the stored reader keeps text in its own zone and reads absent values
    // as local time; the UTC reader converts, and reads other kinds as now where the stored
    // reader refuses them.
    ScopedTimeZone zone("Asia/Karachi");
    struct Case {
        const char* name;
        boost::json::value value;
        std::optional<QDateTime> stored; // convertToDateTimeFromMap; nullopt: refused
        std::optional<QDateTime> inUtc;  // fromMapTimeStamp
        Qt::TimeSpec storedSpec;
        Qt::TimeSpec utcSpec;
    };
    const Case cases[] = {
        {"text without a zone is local time", boost::json::value("2024-03-05T19:07:09"), utc(2024, 3, 5, 14, 7, 9),
         utc(2024, 3, 5, 14, 7, 9), Qt::LocalTime, Qt::UTC},
        {"text with an offset", boost::json::value("2024-03-05T19:07:09+05:00"), utc(2024, 3, 5, 14, 7, 9),
         utc(2024, 3, 5, 14, 7, 9), Qt::OffsetFromUTC, Qt::UTC},
        {"null", boost::json::value(nullptr), clock->now(), clock->now(), Qt::LocalTime, Qt::UTC},
        {"a map without seconds", boost::json::parse(R"({"other": 1})"), clock->now(), clock->now(), Qt::LocalTime,
         Qt::LocalTime},
        {"a map whose seconds are text", boost::json::parse(R"({"_seconds": "1700000000"})"), clock->now(), clock->now(),
         Qt::LocalTime, Qt::LocalTime},
        {"a boolean", boost::json::value(true), std::nullopt, clock->now(), Qt::UTC, Qt::UTC},
        {"an array", boost::json::parse("[1700000000]"), std::nullopt, clock->now(), Qt::UTC, Qt::UTC},
        {"text that is not ISO", boost::json::value("05/03/2024"), std::nullopt, std::nullopt, Qt::UTC, Qt::UTC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stored = TimestampUtils::convertToDateTimeFromMap(c.value);
        const auto inUtc = TimestampUtils::fromMapTimeStamp(c.value);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(inUtc, c.inUtc);
        if (stored && c.stored) {
            EXPECT_EQ(stored->timeSpec(), c.storedSpec);
        }
        if (inUtc && c.inUtc) {
            EXPECT_EQ(inUtc->timeSpec(), c.utcSpec);
        }
    }
}
