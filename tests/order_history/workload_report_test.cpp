// The packaging and preparing reports: which bucket each status counts in for each role, the
// chart's slices, the title, and the controller's loads over a scripted source (nobody named asks
// nothing, a failure shows no figures of an earlier period, a search reads the loaded orders).
#include "app/modules/sales_history/shared/rider_report.h"
#include "app/modules/sales_history/shared/workload_report.h"
#include "app/modules/sales_history/shared/workload_report_controller.h"
#include "app/modules/sales_history/shared/workload_report_source.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "framework/registry.h"
#include "hive_box.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

#include <deque>

namespace workload_report_test {

// The id is built from the number, so order 42 is "o42" and orders with different numbers never
// share an id. The amount, payment method and creation time stay at their defaults.
Order inState(int64_t serial, const char* state, QString reference = {})
{
    Order o;
    o.id = QStringLiteral("o") + QString::number(serial);
    o.serialNo = serial;
    o.currentState = QString::fromLatin1(state);
    o.reference = std::move(reference);
    return o;
}

TEST(WorkloadReport, EachStatusCountsInTheBucketOfTheRolesStep)
{
    enum Bucket { none, completed, inProgress, rejected };
    // A role's step sorts the statuses. Those before it count in no bucket, those at it are in
    // progress and those past it are completed, so an order in PACKAGING is in progress for
    // packaging and already completed for preparing. A rejection counts only for the role that
    // made it. The lower-case "refunded" shows that case does not matter here.
    const struct {
        const char* state;
        Bucket packaging;
        Bucket preparing;
    } cases[] = {
        {"PACKAGING", inProgress, completed},
        {"ASSIGNED_TO_PACKAGING", inProgress, completed},
        {"PREPARING", none, inProgress},
        {"ASSIGNED_TO_PREPARING", none, inProgress},
        {"PREPARING_COMPLETED", none, completed},
        {"PACKAGING_COMPLETED", completed, completed},
        {"ASSIGNED_TO_DELIVERY_PERSON", completed, completed},
        {"DELIVERED", completed, completed},
        {"refunded", completed, completed},
        {"REJECTED_BY_PACKAGING", rejected, none},
        {"REJECTED_BY_PREPARING", none, rejected},
        {"SERVED", none, none},
        {"REJECTED_BY_DELIVERY_PERSON", none, none},
        {"PENDING", none, none},
    };
    // The total is 1 even for the bucket "none", so the three buckets may add up to less than the
    // total. Each comparison gives 1 for the matching bucket and 0 for the others.
    auto expected = [](Bucket b) {
        WorkloadCounts c;
        c.total = 1;
        c.completed = b == completed;
        c.inProgress = b == inProgress;
        c.rejected = b == rejected;
        return c;
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.state);
        EXPECT_EQ(workload_report::count(WorkloadRole::packaging, {inState(1, k.state)}), expected(k.packaging));
        EXPECT_EQ(workload_report::count(WorkloadRole::preparing, {inState(1, k.state)}), expected(k.preparing));
    }
}

TEST(WorkloadReport, TheChartHoldsTheBucketsAboveZeroInOrderAndTheTitleNamesTheMember)
{
    // The values are total, completed, in progress and rejected. The buckets hold 3 + 0 + 1 = 4 of
    // the 5 orders, and the fifth has a status that fits none of them.
    const WorkloadCounts counts{5, 3, 0, 1};
    // The zero bucket gets no slice, and neither does the total or the order outside the buckets.
    const std::vector<std::pair<QString, double>> chart = workload_report::statusChart(counts);
    ASSERT_EQ(chart.size(), 2u);
    EXPECT_EQ(chart[0], (std::pair<QString, double>{"Completed", 3.0}));
    EXPECT_EQ(chart[1], (std::pair<QString, double>{"Rejected", 1.0}));
    // Four orders that fit no bucket leave the chart empty.
    EXPECT_TRUE(workload_report::statusChart(WorkloadCounts{4, 0, 0, 0}).empty());
    EXPECT_EQ(workload_report::reportTitle(WorkloadRole::packaging, QStringLiteral("Bilal")), "Bilal - Packaging Report");
    // Without a name the separating dash is dropped as well.
    EXPECT_EQ(workload_report::reportTitle(WorkloadRole::preparing, QString()), "Preparing Report");
}

TEST(RiderReport, OnlyDeliveredOrdersCountAndEachDayIsTheDateTheOrderWasCreatedOn)
{
    // The time is ISO text ending in Z, so it is read as UTC.
    auto paid = [](int64_t serial, const char* state, const char* method, int64_t amount, const char* at) {
        Order o = inState(serial, state);
        o.paymentMethod = QString::fromLatin1(method);
        o.cart.cartGrandTotalAmount = amount;
        o.createdDate = QDateTime::fromString(QString::fromLatin1(at), Qt::ISODate);
        return o;
    };
    const std::vector<Order> orders = {
        paid(1, "DELIVERED", "CASH", 1000, "2026-03-06T10:00:00Z"),
        paid(2, "DELIVERED", "CREDIT_CARD", 500, "2026-03-05T23:30:00Z"),
        paid(3, "DELIVERED", "BANK_TRANSFER", 250, "2026-03-05T08:00:00Z"),
        paid(4, "ASSIGNED_TO_DELIVERY_PERSON", "CASH", 900, "2026-03-06T11:00:00Z"),
        paid(5, "ASSIGNED_TO_DELIVERY_PERSON", "CASH", 900, "2026-03-06T11:30:00Z"),
        paid(6, "delivered", "CASH", 700, "2026-03-04T11:30:00Z"),
        paid(7, "REFUNDED", "CASH", 700, "2026-03-04T11:30:00Z"),
        paid(8, "DELIVERED", "WALLET", 80, "2026-03-07T09:00:00Z"),
    };
    const RiderTotals totals = rider_report::totals(orders);
    // 1000 + 500 + 250 + 80 = 1830, where the 80 paid by WALLET has no figure of its own. The
    // status is matched exactly: the order marked "delivered" in lower case is left out, unlike in
    // the workload counts above, which ignore case. The refunded one is left out as well.
    EXPECT_EQ(totals, (RiderTotals{1830, 1000, 500, 250})) << "another method raises the total alone";
    const auto breakdown = rider_report::paymentBreakdown(totals);
    // One entry for each of the three methods, so the parts add up to 1750 and not to the total of
    // 1830.
    ASSERT_EQ(breakdown.size(), 3u);
    EXPECT_EQ(breakdown[0].first, "Cash");
    EXPECT_EQ(breakdown[2].first, "Bank Transfer");
    // Methods with a zero amount are dropped, which leaves cash alone.
    EXPECT_EQ(rider_report::paymentBreakdown(RiderTotals{300, 300, 0, 0}).size(), 1u);
    // The days come out in date order although the list begins with the 6th. The 4th is missing
    // because neither of its two orders counts.
    const std::vector<std::pair<QString, int>> days = rider_report::deliveriesByDay(orders);
    // Days of the UTC calendar the orders hold: 23:30 UTC on the 5th stays on the 5th, though it
    // is the 6th on the business's clock (UTC+5).
    EXPECT_EQ(days, (std::vector<std::pair<QString, int>>{{"Mar 5", 2}, {"Mar 6", 1}, {"Mar 7", 1}}));
    EXPECT_EQ(rider_report::reportTitle(QStringLiteral("Rider")), "Rider - Rider Report");
}

// Answers at once, taking the scripted loads from the front. Nothing is held back, so a load over
// this source never waits for the test.
class ScriptedWorkload final : public WorkloadReportSource {
public:
    std::deque<Load> answers;
    QStringList calls;
    QCoro::Task<Load> assigned(QString businessId, QDate from, QDate to, AssignedAs role, QString personId) override
    {
        // Each call becomes one text of five parts: business, first day, last day, role and
        // person. The tests split it at the bar and read the parts by position, so a new part
        // belongs at the end.
        calls << QStringList{businessId, from.toString(Qt::ISODate), to.toString(Qt::ISODate),
                             role == AssignedAs::packaging       ? QStringLiteral("packaging")
                                 : role == AssignedAs::preparing ? QStringLiteral("preparing")
                                                                 : QStringLiteral("delivery"),
                             personId}
                     .join(QLatin1Char('|'));
        // With no script left the load is empty and has no error, so a test that looks only at the
        // calls need not prepare any answers.
        Load next = answers.empty() ? Load{} : answers.front();
        if (!answers.empty())
            answers.pop_front();
        co_return next;
    }
};

class WorkloadControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Toasts are swallowed here, as these tests read the controller's error value instead.
        // TearDown puts the earlier sink back for the tests that follow.
        m_previous = fw::setFeedbackSink({.toast = [](fw::ToastKind, const QString&, const QString&) {}});
        source = std::make_shared<ScriptedWorkload>();
        business.id = QStringLiteral("biz-1");
        packer.id = QStringLiteral("usr-packer-1");
        packer.name = QStringLiteral("Bilal");
    }
    void TearDown() override { fw::setFeedbackSink(m_previous); }
    // As the first member it is built before the source and destroyed after it.
    orderhistorytest::HiveBox box;
    std::shared_ptr<ScriptedWorkload> source;
    Business business;
    User packer;

private:
    fw::FeedbackSink m_previous;
};

TEST_F(WorkloadControllerTest, NobodyNamedAsksNothingAndShowsZeros)
{
    // The user has no id, so there is nobody to ask about, and the report falls back to the role's
    // name.
    PackagingReportsMobController c(source, business, User{});
    EXPECT_EQ(c.reportPersonName(), "Packaging");
    // Having nothing to ask counts as a load that succeeded.
    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    EXPECT_TRUE(source->calls.isEmpty());
    EXPECT_EQ(c.topData.value(), WorkloadCounts{});
    EXPECT_TRUE(c.orders.rows.value().empty());
}

TEST_F(WorkloadControllerTest, ALoadCountsTheMembersOrdersAFailureShowsNoEarlierFiguresAndTheSearchReadsTheLoad)
{
    WorkloadReportSource::Load first;
    first.orders = {inState(42, "PACKAGING", QStringLiteral("T7")), inState(43, "DELIVERED"),
                    inState(44, "REJECTED_BY_PACKAGING"), inState(45, "SERVED")};
    WorkloadReportSource::Load failed;
    failed.error = QStringLiteral("No internet connection.");
    // The first fetch gets the good load and the second the failure, so the order here matters.
    source->answers = {first, failed};
    PackagingReportsMobController c(source, business, packer);
    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    ASSERT_EQ(source->calls.size(), 1);
    const QStringList call = source->calls.front().split(QLatin1Char('|'));
    EXPECT_EQ(call[0], "biz-1");
    EXPECT_EQ(call[1], call[2]); // "Today": one day
    EXPECT_EQ(call[3], "packaging");
    EXPECT_EQ(call[4], "usr-packer-1");
    // Four orders: the delivered one is completed, the one in PACKAGING in progress and the third
    // rejected. The SERVED one counts in the total alone.
    EXPECT_EQ(c.topData.value(), (WorkloadCounts{4, 1, 1, 1}));
    EXPECT_EQ(c.statusChartData.value().size(), 3u);

    // The lower-case text finds the reference T7, so the search ignores case.
    c.orders.setSearch(QStringLiteral("t7"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !c.orders.loading.value(); }));
    ASSERT_EQ(c.orders.rows.value().size(), 1u);
    EXPECT_EQ(c.orders.rows.value().front().serialNo, 42);
    EXPECT_EQ(source->calls.size(), 1); // the search asked nothing

    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    EXPECT_EQ(c.orders.error.value(), "No internet connection.");
    // A failed load clears the figures here, while the sales history controller keeps the ones it
    // showed. Keeping them would put an earlier period's numbers under the period just chosen.
    EXPECT_EQ(c.topData.value(), WorkloadCounts{});
    EXPECT_TRUE(c.statusChartData.value().empty());
}

// A staff report's load shows every order it brought, whatever the search box still holds; the
// next edit of the search narrows the loaded orders again.
TEST_F(WorkloadControllerTest, ANewLoadShowsEveryOrderUntilTheSearchChangesAgain)
{
    WorkloadReportSource::Load week;
    week.orders = {inState(42, "PACKAGING", QStringLiteral("T7")), inState(43, "DELIVERED"), inState(44, "SERVED")};
    // The same load is scripted twice, so any difference in the rows comes from the search and not
    // from the data.
    source->answers = {week, week};
    PackagingReportsMobController c(source, business, packer);
    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    c.orders.setSearch(QStringLiteral("t7"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !c.orders.loading.value(); }));
    ASSERT_EQ(c.orders.rows.value().size(), 1u);

    // The search text "t7" is still set when this load runs, and it would leave one row of the
    // three if it were applied.
    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    EXPECT_EQ(source->calls.size(), 2);
    EXPECT_EQ(c.orders.rows.value().size(), 3u) << "the reload lists every order it brought";
    // Only the number 43 contains this text, so one row is left, picked from the orders the second
    // load brought.
    c.orders.setSearch(QStringLiteral("43"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !c.orders.loading.value(); }));
    ASSERT_EQ(c.orders.rows.value().size(), 1u);
    EXPECT_EQ(c.orders.rows.value().front().serialNo, 43);
    EXPECT_EQ(source->calls.size(), 2) << "the search asked nothing";
}

// Each preset covers whole days of the business's calendar ending today: the business (UTC+5) is
// already on the 11th while UTC and the device are still on the 10th. The same preset chosen
// again loads again.
TEST_F(WorkloadControllerTest, EachPresetAsksForWholeBusinessDaysEndingTodayOnTheBusinesssClock)
{
    // The dates below hold for this offset alone, so the test stops here if the business has
    // another.
    ASSERT_EQ(BusinessDateTime::offsetHoursForBusiness(), 5) << "the fixture's business keeps UTC+5";
    fw::ScopedVirtualClock clock;
    // 20:30 UTC is 01:30 on the 11th at +5, which is why every window below ends on the 11th.
    clock->setNow(QDateTime(QDate(2026, 3, 10), QTime(20, 30), QTimeZone::utc()));
    PackagingReportsMobController c(source, business, packer);
    struct Case {
        const char* key;
        const char* from;
        const char* to;
    };
    // The first day lies 0, 7, 30 or 180 days before 11 March: 7 gives 4 March, 30 gives 9
    // February and 180 gives 12 September. The last preset is repeated to show that choosing it
    // again makes another call.
    const Case cases[] = {
        {"TODAY", "2026-03-11", "2026-03-11"},
        {"1W", "2026-03-04", "2026-03-11"},
        {"1M", "2026-02-09", "2026-03-11"},
        {"6M", "2025-09-12", "2026-03-11"},
        {"6M", "2025-09-12", "2026-03-11"},
    };
    int asked = 0;
    for (const Case& p : cases) {
        SCOPED_TRACE(p.key);
        c.handleTopLevelFilterSelection(QString::fromLatin1(p.key));
        ++asked;
        // Both conditions are needed. The flag alone could be clear before the load has begun, and
        // the call alone is recorded before the controller has taken in the answer.
        ASSERT_TRUE(testsupport::waitUntil([&] { return source->calls.size() == asked && !c.orders.loading.value(); }));
        const QStringList call = source->calls.back().split(QLatin1Char('|'));
        EXPECT_EQ(call[1], p.from);
        EXPECT_EQ(call[2], p.to);
        // The window's ends as instants: the business's midnight and last millisecond.
        const auto [start, end] = c.window();
        // Midnight at +5 is 19:00 UTC on the day before, hence the step back of one day.
        EXPECT_EQ(start.toUTC(), QDateTime(QDate::fromString(QString::fromLatin1(p.from), Qt::ISODate).addDays(-1), QTime(19, 0),
                                           QTimeZone::utc()));
        // 23:59:59.999 at +5 is 18:59:59.999 UTC on the same date. The end does not depend on the
        // preset.
        EXPECT_EQ(end.toUTC(), QDateTime(QDate(2026, 3, 11), QTime(18, 59, 59, 999), QTimeZone::utc()));
    }
}

// Completes each order only when the test says, so the order of the answers is the test's.
class HeldCompletion final : public OrderDetailLoader {
public:
    // What one completion was asked for, with the gate that lets it go on. The gate is shared with
    // the waiting coroutine, so it stays valid when a second call makes the vector grow.
    struct Call {
        QString id;
        bool loader;
        std::shared_ptr<fw::Completer<bool>> gate;
    };
    std::vector<Call> calls;
    // The call is recorded before the wait, so a test sees it while it is still held. The order is
    // taken by value, and the coroutine keeps its own copy for as long as the gate is closed.
    QCoro::Task<Order> ensureFullAny(Order order, bool showLoading) override
    {
        auto gate = std::make_shared<fw::Completer<bool>>();
        calls.push_back({order.id, showLoading, gate});
        co_await gate->completion();
        // Marks the completed order, so the test can tell it from the listed one, whose
        // instruction is empty.
        order.specialInstruction = QStringLiteral("full");
        co_return order;
    }
};

// The sales histories (the order taker's among them) show a tapped order beside the list at once
// and complete it without the loader; the staff workload reports complete it behind the loader
// first. Either way an order tapped earlier whose completion answers last is not shown.
TEST_F(WorkloadControllerTest, AnOpenedOrderShowsAsItsReportSaysAndTheLastTapWins)
{
    auto loader = std::make_shared<HeldCompletion>();
    // The reports below are not handed the loader, so it is registered before any of them is made.
    fw::Registry::instance().put<OrderDetailLoader>(loader);
    struct Case {
        const char* name;
        // A function and not a finished report, so each one is built when its own case runs.
        std::function<std::shared_ptr<OrderReportController>()> make;
        bool listedAtOnce;
    };
    const Case cases[] = {
        {"order_taker",
         [&] {
             // No source is given, as this test opens orders and never loads a history.
             return std::make_shared<SalesHistoryController>(nullptr, business, SalesHistoryScope::orderTaker, packer,
                                                             QStringLiteral("ORDER_TAKER"));
         },
         true},
        {"packaging", [&] { return std::make_shared<PackagingReportsMobController>(source, business, packer); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loader is shared by the cases, and the checks below read calls 0 and 1 as the two
        // taps of the current one.
        loader->calls.clear();
        const std::shared_ptr<OrderReportController> report = c.make();
        // Started without waiting, because each tap stays suspended until its gate is completed.
        // Awaiting the first would keep the second from ever being made.
        fw::spawn(report->onClick(inState(41, "DELIVERED"), true), QStringLiteral("test.open"));
        fw::spawn(report->onClick(inState(42, "DELIVERED"), true), QStringLiteral("test.open"));
        ASSERT_TRUE(testsupport::waitUntil([&] { return loader->calls.size() == 2; }));
        // A report that shows the order at once has no need of the loader, so the flag is the
        // opposite of listedAtOnce.
        EXPECT_EQ(loader->calls[0].loader, !c.listedAtOnce);
        EXPECT_EQ(loader->calls[1].loader, !c.listedAtOnce);
        if (c.listedAtOnce) {
            ASSERT_TRUE(report->selected.value().has_value());
            EXPECT_EQ(report->selected.value()->serialNo, 42) << "the listed order shows at once";
            // An empty instruction shows that this is the order as listed and not yet the
            // completed one.
            EXPECT_TRUE(report->selected.value()->specialInstruction.isEmpty());
        } else {
            EXPECT_FALSE(report->selected.value().has_value()) << "nothing shows before the order is complete";
        }
        // The later tap is answered first, so that the earlier one's answer arrives when a newer
        // order is already showing.
        loader->calls[1].gate->complete(true);
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return report->selected.value() && report->selected.value()->specialInstruction == "full"; }));
        loader->calls[0].gate->complete(true);
        // A dropped answer changes nothing that could be waited for. A few passes of the event
        // loop give it the chance to replace order 42 before the checks.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(report->selected.value().has_value());
        EXPECT_EQ(report->selected.value()->serialNo, 42) << "the earlier tap's late answer is dropped";
    }
    // The registry outlives this test, so the held loader is taken out. Left there, a later test
    // could be given it and wait on a gate nobody completes.
    fw::Registry::instance().remove<OrderDetailLoader>({}, fw::Registry::RemoveMode::Force);
}

} // namespace workload_report_test
