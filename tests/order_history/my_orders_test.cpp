// The customer's order list: which orders are past, the order of the list, how pages join it,
// the search by number, and the controller's loads over a scripted source (a failed load keeps
// what was listed, the cursor moves on, an empty page ends the paging).
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/role_scoped_order_list_fetch.h"
#include "app/modules/my_orders/shared/my_orders_controller.h"
#include "app/modules/my_orders/shared/my_orders_rules.h"
#include "app/modules/my_orders/shared/my_orders_source.h"
#include "framework/feedback.h"
#include "hive_box.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <deque>

namespace my_orders_test {

// Fills just the four fields that the list's rules and the controller tests read; lines, status
// logs and rider stay at their defaults, so the result also serves as a summary from the list. The
// time needs ISO form: a text that Qt cannot read gives an invalid date without an error. The
// trailing Z makes it UTC.
Order placed(QString id, int64_t serial, const char* state, const char* at)
{
    Order o;
    o.id = std::move(id);
    o.serialNo = serial;
    o.currentState = QString::fromLatin1(state);
    o.createdDate = QDateTime::fromString(QString::fromLatin1(at), Qt::ISODate);
    return o;
}

// Reduces a list to its order numbers in sequence, so one comparison checks both which orders are
// there and how they are sorted.
std::vector<int64_t> serials(const std::vector<Order>& orders)
{
    std::vector<int64_t> out;
    for (const Order& o : orders)
        out.push_back(o.serialNo);
    return out;
}

TEST(MyOrderRules, OnlyADeliveredOrderIsPastAndTheListIsNewestFirst)
{
    // The state is compared letter for letter here: "delivered" in small letters is not past.
    // Refunded, rejected and cancelled orders stay out of the past tab too, although nothing more
    // may happen to them.
    const struct {
        const char* state;
        bool past;
    } states[] = {{"DELIVERED", true},         {"delivered", false}, {"REFUNDED", false},
                  {"REJECTED_BY_ADMIN", false}, {"CANCELLED", false}, {"PENDING", false},
                  {"HOME_DELIVERY", false},     {"ACCEPTED", false},  {"ASSIGNED_TO_DELIVERY_PERSON", false}};
    for (const auto& s : states)
        EXPECT_EQ(my_orders::isPastOrder(placed("x", 1, s.state, "2026-06-01T09:00:00Z")), s.past) << s.state;

    // The date leads and the number only breaks a tie. In the past tab order 2 of 3 June stands
    // before order 4 of 1 June, although its number is lower.
    const my_orders::Tabs tabs = my_orders::splitTabs(
        {placed("a", 4, "DELIVERED", "2026-06-01T09:00:00Z"), placed("b", 7, "PENDING", "2026-06-02T09:00:00Z"),
         placed("c", 9, "PENDING", "2026-06-02T09:00:00Z"), placed("d", 2, "DELIVERED", "2026-06-03T09:00:00Z")});
    EXPECT_EQ(serials(tabs.active), (std::vector<int64_t>{9, 7})); // same time: the higher number first
    EXPECT_EQ(serials(tabs.past), (std::vector<int64_t>{2, 4}));
}

TEST(MyOrderRules, AnAppendedPageAddsOnlyOrdersNotListedAndNeverOnesWithoutAnId)
{
    const std::vector<Order> known = {placed("a", 3, "PENDING", "2026-06-03T09:00:00Z"),
                                      placed("", 2, "PENDING", "2026-06-02T09:00:00Z")};
    // Of the four orders on the page one is added. "a" is already listed, the one without an id is
    // dropped although its date is the newest, and "b" comes twice but is taken once. The order
    // without an id that was already listed stays, which gives 3, 2, 1.
    const std::vector<Order> joined = my_orders::appendPage(
        known,
        {placed("a", 3, "PENDING", "2026-06-03T09:00:00Z"), placed("", 5, "PENDING", "2026-06-05T09:00:00Z"),
         placed("b", 1, "PENDING", "2026-06-01T09:00:00Z"), placed("b", 1, "PENDING", "2026-06-01T09:00:00Z")});
    EXPECT_EQ(serials(joined), (std::vector<int64_t>{3, 2, 1}));
}

TEST(MyOrderRules, TheSearchFindsANumberWithOrWithoutItsZerosAndBlanksKeepEveryOrder)
{
    // The order numbered -1 shows that a blank search returns the list untouched, in its order,
    // whatever the numbers are. A lone "#" counts as blank, because the sign is not part of the
    // number looked for.
    const std::vector<Order> orders = {placed("a", 42, "PENDING", "2026-06-03T09:00:00Z"),
                                       placed("b", 7, "PENDING", "2026-06-02T09:00:00Z"),
                                       placed("c", -1, "PENDING", "2026-06-01T09:00:00Z")};
    const struct {
        const char* query;
        std::vector<int64_t> found;
    } cases[] = {{"42", {42}}, {"000042", {42}}, {"#42", {42}}, {"  ", {42, 7, -1}}, {"#", {42, 7, -1}}, {"9", {}}};
    for (const auto& k : cases)
        EXPECT_EQ(serials(my_orders::searchByNumber(orders, QString::fromLatin1(k.query))), k.found) << k.query;
}

TEST(MyOrderRules, TheListsWordOnWhereAnOrderStandsIsTakenWithoutItsLines)
{
    // The order on screen in full: two lines, one status log and a rider. A list entry carries
    // none of these, so they must survive when its status is taken over.
    Order shown = placed("a", 3, "PENDING", "2026-06-03T09:00:00Z");
    shown.cart.productsList.resize(2);
    shown.statusLogs.resize(1);
    shown.deliveryPersonInfo.id = QStringLiteral("usr-rider-1");
    shown.deliveryPersonInfo.name = QStringLiteral("Demo Rider");
    const struct {
        const char* name;
        void (*change)(Order&);
        bool differs;
    } cases[] = {
        {"the same, its rider left out", [](Order&) {}, false},
        {"status in other letters", [](Order& o) { o.currentState = QStringLiteral("pending"); }, false},
        {"accepted", [](Order& o) { o.currentState = QStringLiteral("ACCEPTED"); }, true},
        {"refunded", [](Order& o) { o.refundId = QStringLiteral("rf-1"); }, true},
        {"rejected for a reason", [](Order& o) { o.rejectionReasonCode = QStringLiteral("002"); }, true},
        {"given to a rider", [](Order& o) { o.deliveryPersonInfo.id = QStringLiteral("usr-rider"); }, true},
        {"given to another rider", [](Order& o) { o.deliveryPersonInfo.id = QStringLiteral("usr-rider-2"); }, true},
    };
    // Each case alters a bare summary and compares it with the full order. Letter case in the
    // status makes no difference here, unlike in isPastOrder. A rider's id counts as different
    // when it merely begins alike: "usr-rider" is not "usr-rider-1". A summary without a rider is
    // no difference at all.
    for (const auto& k : cases) {
        Order listed = placed("a", 3, "PENDING", "2026-06-03T09:00:00Z"); // a summary: no lines
        k.change(listed);
        EXPECT_EQ(my_orders::standsElsewhere(shown, listed), k.differs) << k.name;
        const Order merged = my_orders::withStandingOf(shown, listed);
        // Taking the standing has to settle the difference completely. If a field were compared
        // but not taken over, the same entry would look like a change again at the next load.
        EXPECT_FALSE(my_orders::standsElsewhere(merged, listed)) << k.name;
        EXPECT_EQ(merged.cart.productsList.size(), 2u) << k.name;
        EXPECT_EQ(merged.statusLogs.size(), 1u) << k.name;
        // A summary that leaves the rider out keeps the one shown.
        EXPECT_FALSE(merged.deliveryPersonInfo.id.isEmpty()) << k.name;
    }
}

TEST(RoleScopedOrderList, APayloadKeepsTheOrdersThatReadAndRefusesAnOrdersValueThatIsNoList)
{
    // The text has to be a JSON object: parse throws on broken JSON and as_object throws on any
    // other kind of value, before the parser under test is reached.
    auto payload = [](const char* text) { return jsonio::JsonMap(boost::json::parse(text).as_object()); };
    // A missing key and an explicit null both read as no orders, without an error.
    EXPECT_TRUE(RoleScopedOrderListFetch::parseOrdersPayload(payload(R"({})")).empty());
    EXPECT_TRUE(RoleScopedOrderListFetch::parseOrdersPayload(payload(R"({"Orders":null})")).empty());
    const std::vector<Order> read = RoleScopedOrderListFetch::parseOrdersPayload(
        payload(R"({"Orders":[{"id":"o1","serialNo":5},"not an order",{"id":"o2","serialNo":6}]})"));
    EXPECT_EQ(serials(read), (std::vector<int64_t>{5, 6}));
    // An object where the list belongs throws instead of reading as empty, so a malformed answer
    // cannot pass for a customer without orders. A bad entry inside a proper list, such as the
    // string above, costs only itself.
    EXPECT_THROW(RoleScopedOrderListFetch::parseOrdersPayload(payload(R"({"Orders":{"id":"o1"}})")), std::runtime_error);
}

// The receiver's pages as a script: each call takes the next answer and records its cursor.
class ScriptedPages final : public MyOrdersSource {
public:
    std::deque<Page> answers;
    QStringList calls;
    QCoro::Task<Page> page(QString receiverId, QString cursor) override
    {
        // The receiver and the cursor are joined by a bar, so a first page, which has no cursor
        // yet, is recorded with nothing after the bar.
        calls << receiverId + QLatin1Char('|') + cursor;
        // When the script has run out, a default Page is returned. The guards are needed because
        // front and pop_front on an empty deque are undefined; an extra call then shows up in
        // `calls`.
        Page next = answers.empty() ? Page{} : answers.front();
        if (!answers.empty())
            answers.pop_front();
        co_return next;
    }
};

class MyOrdersControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so it must not outlive it. The sink that was set before
        // is kept and put back in TearDown, which runs while the fixture's members still exist.
        m_previous = fw::setFeedbackSink({.toast = [this](fw::ToastKind, const QString&, const QString& m) { toasts << m; }});
        User customer;
        customer.id = QStringLiteral("usr-customer-004");
        customer.role = QStringLiteral("CUSTOMER");
        // The id stored here comes back as the receiver in the recorded calls, which shows that
        // the controller asks for the orders of the logged-in user.
        Session::storeLoggedInUser(customer);
        SharedPrefQuery::setDefaultState(QStringLiteral("user"));
        source = std::make_shared<ScriptedPages>();
    }
    void TearDown() override { fw::setFeedbackSink(m_previous); }
    static MyOrdersSource::Page page(std::vector<Order> orders, bool more, QString error = {})
    {
        return MyOrdersSource::Page{std::move(orders), more, std::move(error)};
    }
    orderhistorytest::HiveBox box;
    std::shared_ptr<ScriptedPages> source;
    QStringList toasts;

private:
    fw::FeedbackSink m_previous;
};

TEST_F(MyOrdersControllerTest, PagesFollowTheCursorUntilTheBackEndEndsAndAFailedLoadKeepsWhatWasListed)
{
    // Four answers, of which the first three serve the paging and the last the failed reload. The
    // second page repeats o2 to show that an overlap between pages is not listed twice, and the
    // third is empty yet claims that more follow.
    source->answers = {
        page({placed("o3", 3, "PENDING", "2026-06-03T09:00:00Z"), placed("o2", 2, "DELIVERED", "2026-06-02T09:00:00Z")}, true),
        page({placed("o2", 2, "DELIVERED", "2026-06-02T09:00:00Z"), placed("o1", 1, "PENDING", "2026-06-01T09:00:00Z")}, true),
        page({}, true), page({}, false, QStringLiteral("No internet connection."))};
    MyOrderWorkflowWebController c(source);
    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    EXPECT_EQ(serials(c.activeOrders.value()), (std::vector<int64_t>{3}));
    EXPECT_EQ(serials(c.pastOrders.value()), (std::vector<int64_t>{2}));
    EXPECT_TRUE(testsupport::await(c.loadMoreOrders()));
    EXPECT_EQ(serials(c.allOrders()), (std::vector<int64_t>{3, 2, 1}));
    EXPECT_TRUE(c.hasMore.value());
    EXPECT_TRUE(testsupport::await(c.loadMoreOrders())); // an empty page ends the paging
    EXPECT_FALSE(c.hasMore.value());
    EXPECT_TRUE(testsupport::await(c.loadMoreOrders())); // nothing more is asked
    // Four loads have made three calls. The cursor is the id of the last order loaded so far:
    // none, then o2, then o1. The fourth load stopped at hasMore; had it asked, it would have used
    // up the failing answer that the reload below needs.
    EXPECT_EQ(source->calls, (QStringList{"usr-customer-004|", "usr-customer-004|o2", "usr-customer-004|o1"}));

    // This reload gets the page with an error. The await still yields true, so the failure is read
    // from loadError and the toast.
    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    EXPECT_EQ(serials(c.allOrders()), (std::vector<int64_t>{3, 2, 1}));
    EXPECT_EQ(c.loadError.value(), QStringLiteral("No internet connection."));
    EXPECT_EQ(toasts, (QStringList{"No internet connection."}));
    EXPECT_FALSE(c.isLoading.value());
}

TEST_F(MyOrdersControllerTest, TheSearchSplitsTheTabsAndAnAppendedPageKeepsTheSearch)
{
    source->answers = {
        page({placed("o42", 42, "PENDING", "2026-06-03T09:00:00Z"), placed("o7", 7, "DELIVERED", "2026-06-02T09:00:00Z")}, true),
        page({placed("o142", 142, "DELIVERED", "2026-06-01T09:00:00Z")}, false)};
    MyOrderWorkflowWebController c(source);
    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    // The search matches part of a number: "42" finds 42 here and 142 on the page that is loaded
    // next, while 7 is hidden and leaves the past tab empty.
    c.filterList(QStringLiteral("42"));
    EXPECT_EQ(serials(c.activeOrders.value()), (std::vector<int64_t>{42}));
    EXPECT_TRUE(c.pastOrders.value().empty());
    EXPECT_TRUE(testsupport::await(c.loadMoreOrders()));
    EXPECT_EQ(serials(c.pastOrders.value()), (std::vector<int64_t>{142}));
    // Lifting the search brings 7 back from what was loaded, with no new request. It stands before
    // 142 because its date is a day later.
    c.filterList(QString());
    EXPECT_EQ(serials(c.pastOrders.value()), (std::vector<int64_t>{7, 142}));
    // There is no tab 5, and the index reads 0 afterwards. Tab 1 is the past orders, as shownTab
    // confirms below.
    c.setMyOrdersTabIndex(5);
    EXPECT_EQ(c.myOrdersTabIndex.value(), 0);
    c.setMyOrdersTabIndex(1);
    EXPECT_EQ(serials(c.shownTab()), (std::vector<int64_t>{7, 142}));
}

TEST_F(MyOrdersControllerTest, TheOrderShownTakesTheStatusEachLoadGivesAndTheAskedOrderOpensAfterTheFirst)
{
    // One page for each of the three loads: both orders pending, then o3 accepted and o2
    // delivered, then a page that lacks o2.
    source->answers = {page({placed("o3", 3, "PENDING", "2026-06-03T09:00:00Z"), placed("o2", 2, "PENDING", "2026-06-02T09:00:00Z")}, false),
                       page({placed("o3", 3, "ACCEPTED", "2026-06-03T09:00:00Z"), placed("o2", 2, "DELIVERED", "2026-06-02T09:00:00Z")}, false),
                       page({placed("o3", 3, "ACCEPTED", "2026-06-03T09:00:00Z")}, false)};
    // Handed over after a checkout: shown as the first page lists it.
    MyOrderWorkflowWebController c(source, placed("o3", 3, "PENDING", "2026-06-03T09:00:00Z"));
    // The order handed to the constructor is not shown straight away; it opens once the first load
    // has listed it.
    EXPECT_FALSE(c.order.value());
    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    ASSERT_TRUE(c.order.value());
    EXPECT_EQ(c.order.value()->id, QStringLiteral("o3"));
    EXPECT_EQ(c.selectedOrderTitle.value(), QStringLiteral("Order # 000003"));
    // The next load says it was accepted: the order shown says so too, at once.
    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    ASSERT_TRUE(c.order.value());
    EXPECT_EQ(c.order.value()->currentState, QStringLiteral("ACCEPTED"));
    // The list and the opened order must agree on the status. o3 is at the front because it is the
    // newest, and o2 has by now moved to the past tab.
    EXPECT_EQ(c.activeOrders.value().front().currentState, c.order.value()->currentState);
    // A page without the order shown leaves it as it is; the order asked for is not opened again.
    EXPECT_TRUE(testsupport::await(c.onClick(placed("o2", 2, "DELIVERED", "2026-06-02T09:00:00Z"))));
    EXPECT_TRUE(testsupport::await(c.fetchAllOrders()));
    // Had the order from the constructor been opened again by this load, o3 would be shown here,
    // since the page lists it.
    EXPECT_EQ(c.order.value()->id, QStringLiteral("o2"));
    EXPECT_EQ(c.order.value()->currentState, QStringLiteral("DELIVERED"));
}

} // namespace my_orders_test
