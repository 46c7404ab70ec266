// Sales histories: the figures worked out from the loaded orders, the search, the windows of the
// periods, and the controller's loads over a scripted source (a newer period wins, a failed load
// keeps what was shown).
#include "app/core/money/day_money.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/modules/sales_history/shared/sales_history_logic.h"
#include "app/modules/sales_history/shared/sales_history_source.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "order_history/hive_box.h"
#include "support/async.h"

#include <QtCore/QTimeZone>

#include <boost/json.hpp>
#include <gtest/gtest.h>


namespace {

// Sets just the fields the totals read: number, status, payment method, grand total and, if given,
// the refund summary. With a null refund the summary keeps its default state, which the rows below
// tell apart from a summary that holds a zero. The ids, the reference and the creation time stay
// unset, so a test that needs them fills them in afterwards.
Order sale(int64_t serial, const char* state, int64_t total, const char* method = "CASH", const char* refund = nullptr)
{
    Order o;
    o.serialNo = serial;
    o.currentState = QString::fromUtf8(state);
    o.paymentMethod = QString::fromUtf8(method);
    o.cart.cartGrandTotalAmount = total;
    // The text must hold a JSON object, since a malformed text makes the parser throw and the test
    // fail instead of passing as an order without a refund.
    if (refund)
        o.refundSummary = jsonio::JsonMap(boost::json::parse(refund).as_object());
    return o;
}

TEST(SalesHistoryLogic, AddsUpDeliveredAndRefundedOrdersInWholeUnits)
{
    // The expected totals are compared as one value, so each row pins all the figures at once,
    // including those that must stay 0.
    struct Row {
        const char* name;
        std::vector<Order> orders;
        SalesHistoryTotals expected;
    };
    // The arguments run sales, cash, card, bank, refunds, net. The three method figures are not
    // lowered by refunds: 1000 sold in cash with 150 handed back is r(1000, 1000, 0, 0, 150, 850),
    // and only the last figure drops.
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
    // A usable refund amount above zero is what counts as refunded. Without one, a REFUNDED order
    // counts its whole total while a DELIVERED order counts no refund: 800 refunded with a zero
    // summary plus 500 delivered gives 1300 sold, 800 refunded and 500 net. Halves round up, so
    // 150.5 becomes 151 and leaves 849 of 1000. Net sales stop at 0, so 300 sold with 500 handed
    // back shows 0 and not -200, while the refunds still show 500.
    const Row rows[] = {
        {"nothing", {}, r(0, 0, 0, 0, 0, 0)},
        {"an order still being made counts nothing", {sale(1, "PREPARING", 900)}, r(0, 0, 0, 0, 0, 0)},
        {"statuses in any case",
         {sale(1, "completed", 100), sale(2, "Delivered", 200, "CREDIT_CARD")},
         r(300, 100, 200, 0, 0, 300)},
        {"refunded with only its refund amount is refunded that amount",
         {sale(1, "REFUNDED", 1000, "CASH", R"({"refundAmount":1000,"refundedAt":"2027-01-02T05:00:00Z"})")},
         r(1000, 1000, 0, 0, 1000, 0)},
        {"a partial refund takes what it handed back",
         {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":150,"refundedAt":"2027-01-02T05:00:00Z"})")},
         r(1000, 1000, 0, 0, 150, 850)},
        {"a decimal text reads as its whole units",
         {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":"150","refundedAt":"2027-01-02T05:00:00Z"})")},
         r(1000, 1000, 0, 0, 150, 850)},
        {"a text that is no number is no refund",
         {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":"abc","refundedAt":"2027-01-02T05:00:00Z"})")},
         r(1000, 1000, 0, 0, 0, 1000)},
        {"another payment method counts in the totals only", {sale(1, "DELIVERED", 700, "WALLET")}, r(700, 0, 0, 0, 0, 700)},
        {"refunded with no refund summary is refunded whole", {sale(1, "REFUNDED", 1200, "CREDIT_CARD")}, r(1200, 0, 1200, 0, 1200, 0)},
        {"refunded with a zero refund is refunded whole",
         {sale(1, "REFUNDED", 800, "CASH", R"({"netRefund":0,"refundedAt":"2027-01-02T05:00:00Z"})"), sale(2, "DELIVERED", 500)},
         r(1300, 1300, 0, 0, 800, 500)},
        {"a refunded order of 1500 with 500 handed back counts 1500 sold and 500 refunded",
         {sale(1, "REFUNDED", 1500, "BANK_TRANSFER", R"({"netRefund":500,"refundedAt":"2027-01-02T05:00:00Z"})")},
         r(1500, 0, 0, 1500, 500, 1000)},
        {"a net refund of 150.5 rounds to 151", {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":150.5})")},
         r(1000, 1000, 0, 0, 151, 849)},
        {"the text 150.5 rounds to 151 too", {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":"150.5"})")},
         r(1000, 1000, 0, 0, 151, 849)},
        {"a number written with an exponent is read as that number",
         {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":"1.5e2"})")},
         r(1000, 1000, 0, 0, 150, 850)},
        {"a flag is no number: no refund", {sale(1, "DELIVERED", 1000, "CASH", R"({"netRefund":true})")},
         r(1000, 1000, 0, 0, 0, 1000)},
        {"a refund of an order still being made counts nothing",
         {sale(1, "PREPARING", 900, "CASH", R"({"netRefund":900})"), sale(2, "DELIVERED", 400)},
         r(400, 400, 0, 0, 0, 400)},
        {"refunds over the sales leave net sales at 0",
         {sale(1, "DELIVERED", 300, "CASH", R"({"netRefund":500})")},
         r(300, 300, 0, 0, 500, 0)},
    };
    for (const Row& row : rows) {
        // Adds the row's name to a failure message. The check below does not stop the loop, so one
        // run reports every row that is wrong.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SalesHistoryLogic::aggregateOrders(row.orders), row.expected);
    }
}

// The refunds are those of the orders counted, whenever they were handed back: an order sold in
// the window and refunded a week later counts its refund; a refund made in the window of an order
// sold before it is not among the orders and counts nothing.
TEST(SalesHistoryLogic, TheRefundsAreThoseOfTheCountedOrdersWhateverDayTheyWereMade)
{
    // Takes the order by value and returns the changed copy, replacing its whole refund summary.
    // The amount is stored as a JSON number here, while some rows of the table above store it as
    // text.
    const auto refunded = [](Order o, int64_t net, const char* when) {
        o.refundSummary = jsonio::JsonMap(boost::json::object{{"netRefund", net}, {"refundedAt", when}});
        return o;
    };
    // Sold on 2 January: A refunded whole on the 2nd, B 650 of 2,000 refunded on the 9th, C kept.
    const std::vector<Order> sold = {
        refunded(sale(1, "REFUNDED", 1160), 1160, "2027-01-02T05:00:00Z"),
        refunded(sale(2, "DELIVERED", 2000, "CREDIT_CARD"), 650, "2027-01-09T07:00:00Z"),
        sale(3, "DELIVERED", 900),
    };
    // The call is given the orders and no window, so a refund's date has nothing to be compared
    // with. What counts is decided earlier, by which orders are put in the list.
    const SalesHistoryTotals totals = SalesHistoryLogic::aggregateOrders(sold);
    // 1160 + 2000 + 900: the order refunded whole still counts as sold.
    EXPECT_EQ(totals.totalSales, 4060);
    // 1160 from the refunded order plus 900 from the kept one. The cash handed back lowers the net
    // figure and not this one.
    EXPECT_EQ(totals.totalAmountCash, 2060);
    EXPECT_EQ(totals.totalAmountCreditCard, 2000);
    // The 650 handed back on the 9th counts in full beside the 1160 of the 2nd, because both
    // orders are in the list.
    EXPECT_EQ(totals.totalRefunds, 1160 + 650);
    EXPECT_EQ(totals.netSales, 4060 - 1810);
}

TEST(SalesHistoryLogic, FindsOrdersByNumberOrReferenceOnly)
{
    // This order has a customer name as well, so that the query "sara" finding nothing shows that
    // names are not searched.
    Order numbered = sale(123, "DELIVERED", 100);
    numbered.receiverInfo.name = QStringLiteral("Sara");
    // The -1 lets the expected lists name this order, which can be found by its reference alone.
    Order referenced = sale(-1, "DELIVERED", 100);
    referenced.reference = QStringLiteral("TABLE-AB-9");
    const std::vector<Order> orders = {numbered, referenced};
    struct Row {
        const char* query;
        std::vector<int64_t> found;
    };
    // The hash sign and the leading zeros do not matter, so three spellings find order 123. "ab"
    // matches inside TABLE-AB-9 whatever its case. A query of hash signs or blanks alone narrows
    // nothing and returns the whole list.
    const Row rows[] = {{"#000123", {123}}, {"000123", {123}},  {"123", {123}},   {"ab", {-1}},
                        {"sara", {}},       {"###", {123, -1}}, {"  ", {123, -1}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        std::vector<int64_t> found;
        for (const Order& o : SalesHistoryLogic::filterOrdersBySearch(orders, QString::fromUtf8(row.query)))
            found.push_back(o.serialNo);
        // The vectors are compared in order, so the search must also keep the orders in the
        // sequence it was given.
        EXPECT_EQ(found, row.found);
    }
}

// A listing's finished orders are taken once each, the first read winning: the same sale may come
// back by number, by its till order id or by its own id, and either id may match the other.
TEST(SalesHistoryLogic, EachFinishedOrderIsTakenOnceWhicheverWayItComesBack)
{
    // The tag is stored as the reference, which the test uses to name the orders taken. Every
    // order totals 100, as the amount plays no part here.
    auto order = [](const char* tag, int64_t serial, const char* state, const char* id, const char* source) {
        Order o = sale(serial, state, 100);
        o.id = QString::fromUtf8(id);
        o.sourceOrderId = QString::fromUtf8(source);
        o.reference = QString::fromUtf8(tag);
        return o;
    };
    struct Row {
        const char* name;
        std::vector<Order> read;
        std::vector<std::string> taken; // by reference, in the order read
    };
    // A number counts as an identity when it is not 0, and an id when something is left after
    // trimming: " p1 " equals "p1", while a blank id matches nothing. Without those exceptions,
    // two different sales with number 0 or no ids would merge into one. In the last row the
    // unfinished order 5 is refused and must not reserve its number or ids, or the delivered order
    // 5 after it would be lost.
    const Row rows[] = {
        {"same number", {order("a", 7, "DELIVERED", "o1", ""), order("b", 7, "DELIVERED", "o2", "")}, {"a"}},
        {"same till order id", {order("a", 0, "DELIVERED", "o1", "p1"), order("b", 0, "DELIVERED", "o2", " p1 ")}, {"a"}},
        {"till id of one is the id of the other",
         {order("a", 0, "DELIVERED", "o1", "p1"), order("b", 0, "REFUNDED", "p1", "")},
         {"a"}},
        {"id of one is the till id of the other",
         {order("a", 0, "DELIVERED", "p1", ""), order("b", 0, "DELIVERED", "o2", "p1")},
         {"a"}},
        {"number 0 tells nothing", {order("a", 0, "DELIVERED", "o1", ""), order("b", 0, "DELIVERED", "o2", "")}, {"a", "b"}},
        {"empty ids tell nothing", {order("a", 0, "DELIVERED", "", ""), order("b", 0, "DELIVERED", " ", " ")}, {"a", "b"}},
        {"only finished orders", {order("a", 1, "PREPARING", "o1", ""), order("b", 2, "refunded", "o2", ""),
                                  order("c", 3, "Delivered", "o3", "")},
         {"b", "c"}},
        {"an order not taken leaves its ids free",
         {order("a", 5, "PREPARING", "o1", "p1"), order("b", 5, "DELIVERED", "o1", "p1")},
         {"b"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The collector remembers what it has taken from one offer to the next, so each row needs
        // a fresh one. Ids such as "o1" recur in several rows and would be refused as duplicates
        // otherwise.
        FinishedOrderCollector collector;
        std::vector<std::string> taken;
        for (const Order& o : row.read) {
            // The call both decides and records: offering the same finished order a second time
            // gives false. The orders therefore go in once each, in the order read.
            if (collector.offer(o)) {
                taken.push_back(o.reference.toStdString());
            }
        }
        EXPECT_EQ(taken, row.taken);
    }
}

TEST(SalesHistoryLogic, PeriodsRunFromMidnightToTheEndOfTodayInTheBusinessZone)
{
    // A fixed offset of five hours, with no daylight saving to shift a midnight.
    const QTimeZone zone(5 * 3600);
    // 20:30 UTC is already the next day at +5.
    const QDateTime now(QDate(2026, 3, 1), QTime(20, 30), Qt::UTC);
    struct Row {
        const char* key;
        const char* label;
        // The first day is counted back from 2 March, the business's today: 7 days for the week,
        // 30 for the month (31 January) and 180 for the six months (3 September). The months are
        // fixed numbers of days and not calendar months.
        QDate first;
    };
    // The presets in button order; "1 Week" covers eight calendar days.
    const Row rows[] = {{"TODAY", "Today", QDate(2026, 3, 2)},
                        {"1W", "1 Week", QDate(2026, 2, 23)},
                        {"1M", "1 Month", QDate(2026, 1, 31)},
                        {"6M", "6 Months", QDate(2025, 9, 3)}};
    const std::vector<SalesPeriod>& presets = SalesHistoryLogic::periods();
    // Stops the test on a different number of presets, since the loop indexes the rows by the
    // preset's position.
    ASSERT_EQ(presets.size(), std::size(rows));
    for (size_t i = 0; i < presets.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.key);
        EXPECT_EQ(presets[i].key, QString::fromUtf8(row.key));
        EXPECT_EQ(presets[i].label, QString::fromUtf8(row.label));
        const auto [start, end] = SalesHistoryLogic::dateRangeForPeriod(presets[i], now, zone);
        EXPECT_EQ(start, QDateTime(row.first, QTime(0, 0), zone));
        // Every preset ends at the last millisecond of today and not at the current time, so the
        // end is the same in all four rows.
        EXPECT_EQ(end, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59, 999), zone));
        // A sale made in the first minute of the first day is one of the period's sales.
        const QDateTime firstMinute(row.first, QTime(0, 0, 30), zone);
        EXPECT_TRUE(start <= firstMinute && firstMinute <= end);
    }
}

// The orders of each UTC calendar day of their times, whatever zone the business or computer
// keeps: the earliest 14 days that have orders, in date order.
TEST(SalesHistoryLogic, OrdersPerDayAreTheEarliestFourteenUtcDays)
{
    std::vector<Order> orders;
    // Twenty days, more than the fourteen that are kept, so the cut has something to drop.
    for (int day = 1; day <= 20; ++day) {
        Order o = sale(day, "DELIVERED", 10);
        o.createdDate = QDateTime(QDate(2026, 3, day), QTime(20, 0), Qt::UTC); // the next day at +5
        orders.push_back(o);
    }
    // 23:30 and 00:30 UTC of consecutive days: two days, though one day at +5.
    Order late = sale(21, "PREPARING", 10);
    // This order is still being made, yet it raises the count of its day: the status is not looked
    // at here. At +5 its time would be 04:30 on the 2nd.
    late.createdDate = QDateTime(QDate(2026, 3, 1), QTime(23, 30), Qt::UTC);
    Order early = sale(22, "DELIVERED", 10);
    early.createdDate = QDateTime(QDate(2026, 3, 2), QTime(0, 30), Qt::UTC).toTimeZone(QTimeZone(5 * 3600));
    // The two orders of the earliest days come last in the list, so grouping by arrival would not
    // give the expected result.
    orders.push_back(late);
    orders.push_back(early);
    const auto days = SalesHistoryLogic::ordersByDayLabels(orders);
    // Days 15 to 20 are dropped. The 1st holds its order from the loop plus the one at 23:30, and
    // the 2nd its own plus the one at 00:30, hence the two counts of 2 below.
    ASSERT_EQ(days.size(), 14u);
    EXPECT_EQ(days.front(), (std::pair<QString, int>{QStringLiteral("01/03"), 2}));
    EXPECT_EQ(days.at(1), (std::pair<QString, int>{QStringLiteral("02/03"), 2}));
    EXPECT_EQ(days.back().first, QStringLiteral("14/03"));
    EXPECT_TRUE(SalesHistoryLogic::ordersByDayLabels({}).empty());
}

// Loads that finish when the test says so.
class ScriptedSales final : public SalesHistorySource {
public:
    // One load in flight. The test and the suspended load share it by pointer, so the load's hold
    // on it stays good when the vector grows for a later request.
    struct Pending {
        fw::Completer<bool> gate;
        Load reply;
    };
    // An entry stays after it is answered, so an index is the position of the request: 0 for the
    // first load started, 1 for the second.
    std::vector<std::shared_ptr<Pending>> pending;
    QStringList asked;

    // The request is recorded before the wait, and a QCoro task starts running when it is called.
    // A test can therefore count the pending loads right after triggering one, without running the
    // event loop.
    QCoro::Task<Load> delivered(QString, QDateTime from, QDateTime, SalesStaffFilter) override
    {
        auto p = std::make_shared<Pending>();
        pending.push_back(p);
        asked << from.toString(Qt::ISODate);
        co_await p->gate.completion();
        co_return p->reply;
    }
    // The reply is filled in before the gate is completed, because the resumed load reads it from
    // there. In the other order it could return an empty reply.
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
        // The sink writes into this fixture's list, so the earlier sink is kept and put back in
        // TearDown. Otherwise a later toast would reach a fixture that no longer exists.
        m_previous = fw::setFeedbackSink({.toast = [this](fw::ToastKind, const QString&, const QString& m) { toasts << m; }});
        source = std::make_shared<ScriptedSales>();
        // The controller and the fixture hold the same source, which is how a test answers the
        // loads the controller starts.
        c = std::make_shared<SalesHistoryController>(source, Business{});
    }
    void TearDown() override { fw::setFeedbackSink(m_previous); }
    // Looks a figure up by its key and gives -1 when there is none, so a missing key fails the
    // comparison instead of reading as a zero figure.
    int64_t kpi(const QString& key)
    {
        for (const SalesKpi& k : c->kpis.value())
            if (k.key == key)
                return k.value;
        return -1;
    }
    // Declared first, so it is built before the source and the controller and destroyed after
    // them.
    orderhistorytest::HiveBox box;
    std::shared_ptr<ScriptedSales> source;
    std::shared_ptr<SalesHistoryController> c;
    QStringList toasts;

private:
    fw::FeedbackSink m_previous;
};

TEST_F(SalesHistoryControllerTest, OnlyTheNewestPeriodsReplyIsShown)
{
    // The task is kept and not awaited yet: its load has no answer, so waiting here would never
    // end.
    auto today = c->fetchAllOrders();
    c->handleTopLevelFilterSelection(QStringLiteral("1W"));
    ASSERT_EQ(source->pending.size(), 2u);
    // The newer request is answered first, which makes the older one the late reply.
    source->answer(1, {sale(2, "DELIVERED", 500)});
    // The loading flag has to clear on the newer reply alone, while the older load is still
    // waiting.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->orders.loading.value(); }));
    source->answer(0, {sale(1, "DELIVERED", 9999)});
    // Lets the older load run to its end before the checks. Without this they could pass merely
    // because the 9999 had not arrived yet.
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
    // The failed load brought no orders, so an 800 here can only be what the first load left.
    EXPECT_EQ(kpi(QStringLiteral("totalSalesCreditCard")), 800);
    EXPECT_EQ(c->orders.rows.value().size(), 1u);
    EXPECT_EQ(c->orders.error.value(), QStringLiteral("Network error"));
    // Comparing the whole list means exactly one toast, and none for the load that succeeded. The
    // toast has a general text, while the source's own message goes to the error field.
    EXPECT_EQ(toasts, (QStringList{"Failed to load sales history."}));
}

} // namespace
