// The refund desk and the refund report on a computer whose zone is far from the business's:
// the device runs in Honolulu (UTC-10), the business keeps UTC+5, and the clock stands at 01:30
// on 1 February in Karachi, still 31 January in UTC and on the device. Dates are written on the
// business's clock with their year, and Today and This Month are the business's days.
#include "app/modules/refund/shared/widgets/refund_step_parts.h"
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/device_zone.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

namespace refund_clock_cases {
namespace {

class AskedSource final : public RefundReportSource {
public:
    std::vector<PosRefundFilter> asked;
    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> summary(PosRefundFilter filter) override
    {
        asked.push_back(filter);
        co_return remote::ApiResult<jsonio::JsonMap>::success(jsonio::JsonMap(jsonio::Object{}));
    }
    QCoro::Task<remote::ApiResult<std::vector<jsonio::JsonMap>>> list(PosRefundFilter filter) override
    {
        asked.push_back(filter);
        co_return remote::ApiResult<std::vector<jsonio::JsonMap>>::success({});
    }
    QCoro::Task<remote::ApiResult<PosOrder>> order(QString) override
    {
        co_return remote::ApiResult<PosOrder>::failure(
            remote::ApiError::local(QStringLiteral("NOT_FOUND"), QStringLiteral("none"), QStringLiteral("No order.")));
    }
};

QDateTime instant(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

class RefundClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.addressInfo.countryCode = QStringLiteral("PK");
        session->business = b;
        clock->setNow(instant(2026, 1, 31, 20, 30));
    }
    testsupport::DeviceZone zone{"HST10"};
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    fw::ScopedVirtualClock clock;
};

TEST_F(RefundClock, DatesAreTheBusinesssWallClockWithTheirYear)
{
    struct Row {
        std::optional<QDateTime> at;
        const char* shown;
    };
    const Row rows[] = {
        {instant(2026, 1, 31, 20, 30), "01 Feb 2026, 01:30 AM"},
        {instant(2026, 1, 31, 18, 59, 59), "31 Jan 2026, 11:59 PM"},
        {instant(2026, 12, 31, 19, 0), "01 Jan 2027, 12:00 AM"},
        {instant(2026, 6, 1, 11, 5), "01 Jun 2026, 04:05 PM"},
        {std::nullopt, "—"},
        {QDateTime(), "—"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(refund_parts::momentText(r.at, QStringLiteral("—")), QString::fromUtf8(r.shown));
    EXPECT_EQ(refund_parts::momentText(std::nullopt), QString()) << "the desk leaves a missing date blank";
}

TEST_F(RefundClock, TodayAndThisMonthAreTheBusinesssDays)
{
    auto source = std::make_shared<AskedSource>();
    RefundReportWebController report(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    // It opens on this month: February for the business, though the device is still in January.
    EXPECT_EQ(report.dateRange.value().start, instant(2026, 1, 31, 19, 0));
    EXPECT_EQ(report.dateRange.value().end, instant(2026, 2, 1, 18, 59, 59, 999));
    report.setPeriod(DateRangeKind::daily);
    EXPECT_EQ(report.dateRange.value().start, instant(2026, 1, 31, 19, 0));
    EXPECT_EQ(report.dateRange.value().end, instant(2026, 2, 1, 18, 59, 59, 999));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !source->asked.empty(); }));
    for (const PosRefundFilter& f : source->asked) {
        EXPECT_EQ(f.startDate, instant(2026, 1, 31, 19, 0));
        EXPECT_EQ(f.endDate, instant(2026, 2, 1, 18, 59, 59, 999));
    }
}

// A picked range is whole days of the business: from the first day's midnight in Karachi to the
// last day's end there, sent to the back end as such; a range ending before it starts, or with a
// day missing, leaves the period and its load as they were.
TEST_F(RefundClock, APickedRangeIsWholeDaysOfTheBusiness)
{
    auto source = std::make_shared<AskedSource>();
    RefundReportWebController report(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    struct Row {
        const char* what;
        QDate first;
        QDate last;
        QDateTime start; // none: the period stays
        QDateTime end;
    };
    const Row rows[] = {
        {"three days", QDate(2026, 1, 10), QDate(2026, 1, 12), instant(2026, 1, 9, 19, 0), instant(2026, 1, 12, 18, 59, 59, 999)},
        {"one day, today's", QDate(2026, 2, 1), QDate(2026, 2, 1), instant(2026, 1, 31, 19, 0),
         instant(2026, 2, 1, 18, 59, 59, 999)},
        {"across the year's end", QDate(2025, 12, 31), QDate(2026, 1, 1), instant(2025, 12, 30, 19, 0),
         instant(2026, 1, 1, 18, 59, 59, 999)},
        {"the end before the start", QDate(2026, 1, 12), QDate(2026, 1, 10), {}, {}},
        {"no last day", QDate(2026, 1, 10), QDate(), {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const DateRangeFilter before = report.dateRange.value();
        source->asked.clear();
        report.setCustomDays(r.first, r.last);
        if (!r.start.isValid()) {
            EXPECT_EQ(report.dateRange.value().start, before.start);
            EXPECT_EQ(report.dateRange.value().end, before.end);
            EXPECT_EQ(report.dateRange.value().kind, before.kind);
            EXPECT_TRUE(source->asked.empty()) << "nothing is loaded again";
            continue;
        }
        EXPECT_EQ(report.dateRange.value().kind, DateRangeKind::custom);
        EXPECT_EQ(report.dateRange.value().start, r.start);
        EXPECT_EQ(report.dateRange.value().end, r.end);
        ASSERT_TRUE(testsupport::waitUntil([&] { return source->asked.size() >= 2; }));
        for (const PosRefundFilter& f : source->asked) {
            EXPECT_EQ(f.startDate, r.start);
            EXPECT_EQ(f.endDate, r.end);
        }
    }
}

} // namespace
} // namespace refund_clock_cases
