// Sales histories: the figures worked out from the loaded orders, the search, the windows of the
// periods, and the controller's loads over a scripted source (a newer period wins, a failed load
// keeps what was shown).
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/modules/sales_history/shared/sales_history_logic.h"
#include "app/modules/sales_history/shared/sales_history_source.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "order_history/hive_box.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

Order sale(int64_t serial, const char* state, int64_t total, const char* method = "CASH", const char* refund = nullptr)
{
    Order o;
    o.serialNo = serial;
    o.currentState = QString::fromUtf8(state);
    o.paymentMethod = QString::fromUtf8(method);
    o.cart.cartGrandTotalAmount = total;
    if (refund)
        o.refundSummary = jsonio::JsonMap(boost::json::parse(refund).as_object());
    return o;
}

TEST(SalesHistoryLogic, AddsUpDeliveredAndRefundedOrdersInWholeUnits)
{
    struct Row {
        const char* name;
        std::vector<Order> orders;
        SalesHistoryTotals expected;
    };
    auto r = [](int64_t sales, int64_t cash, int64_t card, int64_t bank, int64_t refunds, int64_t net) {
        SalesHistoryTotals out;
        out.totalSales = sales;
        out.totalAmountCash = cash;
        out.totalAmountCreditCard = card;
        out.totalAmountBankTransfer = bank;
        out.totalRefunds = refunds;
        out.netSales = net;
        return out;
    };
    const Row rows[] = {
        {"nothing", {}, r(0, 0, 0, 0, 0, 0)},
        {"an order still being made counts nothing", {sale(1, "PREPARING", 900)}, r(0, 0, 0, 0, 0, 0)},
        {"statuses in any case",
         {sale(1, "completed", 100), sale(2, "Delivered", 200, "CREDIT_CARD")},
         r(300, 100, 200, 0, 0, 300)},
        {"refunded without a net refund is refunded whole", {sale(1, "REFUNDED", 1000)}, r(1000, 1000, 0, 0, 1000, 0)},
        {"a number rounds half away from zero",
         {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":150.5})")},
         r(1000, 1000, 0, 0, 151, 849)},
        {"a decimal text reads the same",
         {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":"150.5"})")},
         r(1000, 1000, 0, 0, 151, 849)},
        {"a text that is no number is no refund",
         {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":"abc"})")},
         r(1000, 1000, 0, 0, 0, 1000)},
        {"a refund above its order takes only the order",
         {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":1200})"), sale(2, "DELIVERED", 500, "BANK_TRANSFER")},
         r(1500, 1000, 0, 500, 1000, 500)},
        {"another payment method counts in the totals only", {sale(1, "DELIVERED", 700, "WALLET")}, r(700, 0, 0, 0, 0, 700)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SalesHistoryLogic::aggregateOrders(row.orders), row.expected);
    }
}

TEST(SalesHistoryLogic, FindsOrdersByNumberOrReferenceOnly)
{
    Order numbered = sale(123, "DELIVERED", 100);
    numbered.receiverInfo.name = QStringLiteral("Sara");
    Order referenced = sale(-1, "DELIVERED", 100);
    referenced.reference = QStringLiteral("TABLE-AB-9");
    const std::vector<Order> orders = {numbered, referenced};
    struct Row {
        const char* query;
        std::vector<int64_t> found;
    };
    const Row rows[] = {{"#000123", {123}}, {"000123", {123}},  {"123", {123}},   {"ab", {-1}},
                        {"sara", {}},       {"###", {123, -1}}, {"  ", {123, -1}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        std::vector<int64_t> found;
        for (const Order& o : SalesHistoryLogic::filterOrdersBySearch(orders, QString::fromUtf8(row.query)))
            found.push_back(o.serialNo);
        EXPECT_EQ(found, row.found);
    }
}

TEST(SalesHistoryLogic, PeriodsRunFromMidnightToTheEndOfTodayInTheBusinessZone)
{
    const QTimeZone zone(5 * 3600);
    // 20:30 UTC is already the next day at +5.
    const QDateTime now(QDate(2026, 3, 1), QTime(20, 30), Qt::UTC);
    struct Row {
        const char* key;
        int days;
        QDate first;
    };
    const Row rows[] = {{"TODAY", 0, QDate(2026, 3, 2)}, {"1W", 7, QDate(2026, 2, 23)}, {"1M", 30, QDate(2026, 1, 31)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const auto [start, end] = SalesHistoryLogic::dateRangeForPeriod({QString::fromUtf8(row.key), {}, row.days}, now, zone);
        EXPECT_EQ(start, QDateTime(row.first, QTime(0, 0), zone));
        EXPECT_EQ(end, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59, 999), zone));
    }
}

TEST(SalesHistoryLogic, OrdersPerDayAreTheLatestFourteenBusinessDays)
{
    std::vector<Order> orders;
    for (int day = 1; day <= 20; ++day) {
        Order o = sale(day, "DELIVERED", 10);
        o.createdDate = QDateTime(QDate(2026, 3, day), QTime(20, 0), Qt::UTC); // the next day at +5
        orders.push_back(o);
    }
    const auto days = SalesHistoryLogic::ordersByDayLabels(orders, QTimeZone(5 * 3600));
    ASSERT_EQ(days.size(), 14u);
    EXPECT_EQ(days.front().first, QStringLiteral("08/03"));
    EXPECT_EQ(days.back().first, QStringLiteral("21/03"));
}

// Loads that finish when the test says so.
class ScriptedSales final : public SalesHistorySource {
public:
    struct Pending {
        fw::Completer<bool> gate;
        Load reply;
    };
    std::vector<std::shared_ptr<Pending>> pending;
    QStringList asked;

    QCoro::Task<Load> delivered(QString, QDateTime from, QDateTime, SalesStaffFilter) override
    {
        auto p = std::make_shared<Pending>();
        pending.push_back(p);
        asked << from.toString(Qt::ISODate);
        co_await p->gate.completion();
        co_return p->reply;
    }
    void answer(size_t i, std::vector<Order> orders, QString error = {})
    {
        pending[i]->reply.orders = std::move(orders);
        pending[i]->reply.error = std::move(error);
        pending[i]->gate.complete(true);
    }
};

class SalesHistoryControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = fw::setFeedbackSink({.toast = [this](fw::ToastKind, const QString&, const QString& m) { toasts << m; }});
        source = std::make_shared<ScriptedSales>();
        c = std::make_shared<SalesHistoryController>(source, Business{});
    }
    void TearDown() override { fw::setFeedbackSink(m_previous); }
    int64_t kpi(const QString& key)
    {
        for (const SalesKpi& k : c->kpis.value())
            if (k.key == key)
                return k.value;
        return -1;
    }
    orderhistorytest::HiveBox box;
    std::shared_ptr<ScriptedSales> source;
    std::shared_ptr<SalesHistoryController> c;
    QStringList toasts;

private:
    fw::FeedbackSink m_previous;
};

TEST_F(SalesHistoryControllerTest, OnlyTheNewestPeriodsReplyIsShown)
{
    auto today = c->fetchAllOrders();
    c->handleTopLevelFilterSelection(QStringLiteral("1W"));
    ASSERT_EQ(source->pending.size(), 2u);
    source->answer(1, {sale(2, "DELIVERED", 500)});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->orders.loading.value(); }));
    source->answer(0, {sale(1, "DELIVERED", 9999)});
    testsupport::await(std::move(today));
    EXPECT_EQ(kpi(QStringLiteral("totalSales")), 500);
    ASSERT_EQ(c->orders.rows.value().size(), 1u);
    EXPECT_EQ(c->orders.rows.value().front().serialNo, 2);
}

TEST_F(SalesHistoryControllerTest, AFailedLoadKeepsTheFiguresShownAndSaysSo)
{
    auto first = c->fetchAllOrders();
    source->answer(0, {sale(1, "DELIVERED", 800, "CREDIT_CARD")});
    testsupport::await(std::move(first));
    auto second = c->fetchAllOrders();
    source->answer(1, {}, QStringLiteral("Network error"));
    testsupport::await(std::move(second));
    EXPECT_EQ(kpi(QStringLiteral("totalSalesCreditCard")), 800);
    EXPECT_EQ(c->orders.rows.value().size(), 1u);
    EXPECT_EQ(c->orders.error.value(), QStringLiteral("Network error"));
    EXPECT_EQ(toasts, (QStringList{"Failed to load sales history."}));
}

} // namespace
