// Held orders: how a list reply reads, the order and search of the list, and the controller's
// delete, selection, paging and opening over a scripted store.
#include "app/modules/held_orders/shared/held_order_rules.h"
#include "app/modules/held_orders/shared/held_order_questions.h"
#include "app/modules/held_orders/shared/held_orders_controller.h"
#include "app/modules/held_orders/shared/held_orders_source.h"
#include "framework/completer.h"
#include "app/core/services/till_sale_port.h"
#include "data/remote/remote_env.h"
#include "framework/feedback.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/fake_realtime_source.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

// Builds a hold with the few fields the list, the search and the delete read. The cart holds a
// bare count of two and no product lines, and every order shares one sender name, so a search for
// that name matches all orders made here.
Order held(int64_t serial, QString holdId, QString customer = {}, int64_t total = 1000)
{
    Order o;
    o.serialNo = serial;
    o.holdId = std::move(holdId);
    o.senderInfo.name = QStringLiteral("Demo Restaurant");
    o.receiverInfo.name = std::move(customer);
    o.cart.cartGrandTotalAmount = total;
    o.cart.totalItemInCart = 2;
    return o;
}

// Reduces a list to its order numbers in list order, so one comparison checks both which orders
// are present and how they are sorted.
std::vector<int64_t> serials(const std::vector<Order>& orders)
{
    std::vector<int64_t> out;
    for (const Order& o : orders)
        out.push_back(o.serialNo);
    return out;
}

TEST(HeldOrderRules, ListRepliesKeepTheEntriesThatReadAndFindTheirHoldIds)
{
    // Six entries go in and four come out: the bare string is no record, and the last entry is
    // dropped because its serialNo is text. Neither spoils the reply for the others, which keep
    // the order they were sent in.
    const auto data = boost::json::parse(R"({"HoldOrders":[
        {"holdId":"h-1","serialNo":7},
        "not a map",
        {"id":"from-id","serialNo":8},
        {"_docId":"from-doc","serialNo":9},
        {"holdId":"  ","id":"blank-falls-back","serialNo":10},
        {"holdId":"h-bad","serialNo":"seven"}
    ]})")
                          .as_object();
    const auto parsed = held_orders::parseHeldOrders(data);
    ASSERT_TRUE(parsed.has_value());
    const std::vector<Order>& orders = *parsed;
    // Fatal on purpose: the checks below index up to orders[3], which would read past the end of a
    // shorter list.
    ASSERT_EQ(serials(orders), (std::vector<int64_t>{7, 8, 9, 10}));
    EXPECT_EQ(orders[0].holdId, "h-1");
    EXPECT_EQ(orders[1].holdId, "from-id");
    EXPECT_EQ(orders[2].holdId, "from-doc");
    // A blank "holdId" is no id: the record stays reachable under its "id".
    EXPECT_EQ(orders[3].holdId, "blank-falls-back");
    // No "HoldOrders" lists none; one that is no list is a reply that cannot be read.
    for (const char* reply : {R"({"other":[]})", R"({"HoldOrders":null})", R"({"holds":[{"holdId":"h"}]})"}) {
        // The third reply carries a filled list under another key, so an empty result there shows
        // that the name "HoldOrders" itself is what is looked up.
        SCOPED_TRACE(reply);
        const auto none = held_orders::parseHeldOrders(boost::json::parse(reply).as_object());
        ASSERT_TRUE(none.has_value());
        EXPECT_TRUE(none->empty());
    }
    // An object where the list belongs gives no value at all rather than an empty list, so a
    // caller can tell an unreadable reply from a till without holds.
    EXPECT_FALSE(held_orders::parseHeldOrders(boost::json::parse(R"({"HoldOrders":{"h":1}})").as_object()).has_value());
}

TEST(HeldOrderRules, NewestNumberFirstAndTheSearchReadsNumbersNamesAndBareAmounts)
{
    // The sort runs from the highest number down, and a negative number is an ordinary value that
    // lands last: 7, -1, 12 becomes 12, 7, -1.
    EXPECT_EQ(serials(held_orders::newestFirst({held(7, "a"), held(-1, "b"), held(12, "c")})), (std::vector<int64_t>{12, 7, -1}));
    // The two orders differ in number, customer and total but share the sender name, so each query
    // below can be traced to the field it matched.
    const std::vector<Order> list = {held(42, "a", QStringLiteral("Sara Khan"), 1760), held(5, "b", {}, 420)};
    struct Row {
        const char* query;
        std::vector<int64_t> found;
    };
    // The query is trimmed and letter case is ignored. "1760" finds the order by its plain total,
    // while "Rs" finds nothing because the currency prefix is no part of the searched text. A
    // query of blanks filters nothing and returns both orders in their given order.
    const Row rows[] = {
        {"  #000042  ", {42}}, {"000042", {42}}, {"sara", {42}},   {"SARA KHAN", {42}},
        {"1760", {42}},        {"Rs", {}},       {"   ", {42, 5}}, {"demo restaurant", {42, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        EXPECT_EQ(serials(held_orders::filterHeldOrders(list, QString::fromUtf8(row.query))), row.found);
    }
}

TEST(HeldOrderRules, RowsShowTheItemsTheNumberAndThePromoRule)
{
    Order o = held(0, "a");
    // With the stored count at zero the item count has to come from the product lines, here three.
    // A serial number of zero counts as no number and shows as a dash.
    o.cart.totalItemInCart = 0;
    o.cart.productsList.resize(3);
    EXPECT_EQ(held_orders::itemCount(o), 3);
    EXPECT_EQ(held_orders::orderNumberText(o), QStringLiteral("—"));
    // The discount type alone does not block a hold; the order also needs a promo code. The same
    // order is checked before and after the code is set, so the code is the one difference.
    o.cart.discountType = QStringLiteral("PROMO_CODE");
    EXPECT_FALSE(held_orders::blocksHoldDueToPromo(o));
    o.cart.promoCode.code = QStringLiteral("SAVE10");
    EXPECT_TRUE(held_orders::blocksHoldDueToPromo(o));
    Order dealOnly;
    // A cart with a deal and no products still has items. The default order below has neither and
    // counts as empty.
    dealOnly.cart.dealsList.resize(1);
    EXPECT_TRUE(held_orders::cartHasItems(dealOnly));
    EXPECT_FALSE(held_orders::cartHasItems(Order{}));
}

// The back end's holds as a script: what is listed, which deletes fail, what happened.
class ScriptedHolds final : public HeldOrdersSource {
public:
    // Shared state of the script: remove() erases from it and list() copies from it, so a reload
    // after a delete shows what the deletes really left.
    std::vector<Order> stored;
    QStringList failingDeletes;
    // One entry per list, load, release and delete, in the order they arrive. Tests compare the
    // whole list, so an extra or misplaced request fails them too.
    QStringList calls;
    int loads = 0;
    // Holds back load() while gateLoads is set, which lets a test act while an order is still
    // being opened.
    fw::Completer<bool> loadGate;
    bool gateLoads = false;
    std::optional<Order> full; // what a load reads; none: the order cannot be read

    QCoro::Task<Listing> list(QString) override
    {
        calls << QStringLiteral("list");
        co_return Listing{stored, {}};
    }
    QCoro::Task<std::optional<Order>> load(QString holdId, QString) override
    {
        // Counted and logged before the wait at the gate, so a load that is still held back
        // already shows in both.
        ++loads;
        calls << QStringLiteral("load ") + holdId;
        if (gateLoads)
            co_await loadGate.completion();
        co_return full;
    }
    // Answers with an empty string on success and with the message for the cashier on failure. The
    // attempt is logged first, so a refused delete appears in calls, while its record stays in
    // stored.
    QCoro::Task<QString> remove(QString holdId, bool) override
    {
        calls << QStringLiteral("delete ") + holdId;
        if (failingDeletes.contains(holdId))
            co_return QStringLiteral("Held order not found.");
        std::erase_if(stored, [&](const Order& o) { return o.holdId == holdId; });
        co_return QString();
    }
    // Logs a single entry with the hold ids joined by commas, so a test can tell one release for a
    // whole batch from a release per order.
    QCoro::Task<void> releaseTables(std::vector<Order> orders) override
    {
        QStringList ids;
        for (const Order& order : orders)
            ids << order.holdId;
        calls << QStringLiteral("release ") + ids.join(QLatin1Char(','));
        co_return;
    }
};

class HeldOrdersControllerTest : public ::testing::Test {
protected:
    // The feedback sink is global to the program. This one captures the fixture and keeps only the
    // message text of each toast, so the previous sink is kept and put back in TearDown before the
    // fixture is gone.
    void SetUp() override
    {
        m_previous = fw::setFeedbackSink({.toast = [this](fw::ToastKind, const QString&, const QString& m) { toasts << m; }});
        source = std::make_shared<ScriptedHolds>();
    }
    void TearDown() override { fw::setFeedbackSink(m_previous); }
    // Builds a new controller over the same source and replaces questions with a fresh object.
    // Answers other than agree must therefore be set after this call, and whatever an earlier
    // controller was asked is no longer in questions.
    std::shared_ptr<HeldOrdersController> make(bool agree = true)
    {
        questions = std::make_shared<ScriptedQuestions>();
        questions->agree = agree;
        return std::make_shared<HeldOrdersController>(source, Business{}, questions);
    }
    // Answers for the cashier and records what was asked.
    struct ScriptedQuestions final : HeldOrderQuestions {
        QCoro::Task<bool> confirmDelete(QString message) override
        {
            asked << message;
            co_return agree;
        }
        QCoro::Task<std::optional<bool>> holdOrDiscard(QString message) override
        {
            asked << message;
            co_return holdAnswer;
        }
        bool agree = true;
        // Three answers in one: true holds the sale, false discards it, and no value, which is the
        // default, stands for a dismissed question.
        std::optional<bool> holdAnswer;
        QStringList asked;
    };
    // Shared with the controller, so a test can still change the answers and read what was asked
    // once the controller exists.
    std::shared_ptr<ScriptedQuestions> questions;
    std::shared_ptr<ScriptedHolds> source;
    QStringList toasts;

private:
    fw::FeedbackSink m_previous;
};

TEST_F(HeldOrdersControllerTest, ABatchFreesItsTablesFirstThenStopsAtTheFirstFailedDelete)
{
    // All three are selected, and the middle one in list order refuses its delete. That gives one
    // order deleted, one failed and one not reached.
    source->stored = {held(3, "a"), held(2, "b"), held(1, "c")};
    source->failingDeletes = {QStringLiteral("b")};
    auto c = make();
    testsupport::await(c->refresh());
    // The first row turns selection mode on and is selected by that same call; the rows after it
    // are toggled. Toggling the first one as well would take it out of the selection again.
    for (const Order& o : c->orders.rows.value())
        c->selectionMode.value() ? c->toggleSelection(o) : c->enableSelectionMode(o);
    testsupport::await(c->deleteSelectedOrders());
    // The tables of all three orders are released in one call before any delete. After "b" fails,
    // "c" is not tried, and the closing "list" is the reload that follows even a partly failed
    // batch.
    EXPECT_EQ(source->calls, (QStringList{"list", "release a,b,c", "delete a", "delete b", "list"}));
    EXPECT_EQ(toasts.last(), QStringLiteral("Held order not found."));
    // The list shows what is left at the back end; what is still there stays selected.
    EXPECT_EQ(serials(c->orders.rows.value()), (std::vector<int64_t>{2, 1}));
    // "a" was deleted and so leaves the selection, while the failed "b" and the untried "c" stay
    // in it, ready for another attempt.
    EXPECT_EQ(c->selectedHoldIds.value(), (QStringList{"b", "c"}));
    EXPECT_TRUE(c->selectionMode.value());
}

TEST_F(HeldOrdersControllerTest, RefusalsDeleteNothing)
{
    struct Row {
        const char* name;
        bool agree;
        QString holdId;
        QString toast;
    };
    const Row rows[] = {
        {"the confirmation is cancelled", false, QStringLiteral("a"), QString()},
        {"a selected order has no hold id", true, QString(),
         QStringLiteral("Some selected orders are missing hold ids. Pull to refresh and try again.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The source and the toasts outlive a row of the table, so both records start empty for
        // each.
        source->calls.clear();
        toasts.clear();
        source->stored = {held(3, row.holdId)};
        auto c = make(row.agree);
        testsupport::await(c->refresh());
        testsupport::await(c->deleteHoldOrder(c->orders.rows.value().front()));
        // The single "list" comes from the refresh above. Tables are not released either, so a
        // refusal comes before the first change at the back end.
        EXPECT_EQ(source->calls, (QStringList{"list"}));
        // last() must not be called on an empty list, and the cancelled confirmation is expected
        // to leave no toast at all.
        EXPECT_EQ(toasts.isEmpty() ? QString() : toasts.last(), row.toast);
        EXPECT_TRUE(c->selectionMode.value()) << "the row stays selected for another try";
    }
    // A new controller has nothing selected, so the batch delete ends with a message instead of a
    // question or a request.
    auto c = make();
    toasts.clear();
    testsupport::await(c->deleteSelectedOrders());
    EXPECT_EQ(toasts, (QStringList{"No orders selected for deletion."}));
}

TEST_F(HeldOrdersControllerTest, PagesAreCutFromTheLoadedListAndAShorterListNeverLeavesAPagePastItsEnd)
{
    // Numbers 1 to 4 belong to Sara and 5 to 25 to Omar. They are stored in ascending order, so
    // the descending result below comes from the controller's own sorting.
    for (int i = 1; i <= 25; ++i)
        source->stored.push_back(held(i, QString::number(i), i <= 4 ? QStringLiteral("Sara") : QStringLiteral("Omar")));
    auto c = make();
    testsupport::await(c->refresh());
    // Pages are counted from zero and hold ten rows: 25 orders make 10, 10 and 5, so index 2 is
    // the last page and shows five.
    EXPECT_EQ(c->orders.pageCount(), 3);
    c->orders.page.set(2);
    testsupport::await(c->orders.reload());
    EXPECT_EQ(c->orders.rows.value().size(), 5u);
    // A search runs on the loaded list: no request, back to a page that exists.
    c->orders.search.set(QStringLiteral("sara"));
    // Four matches fill one page, so the third page no longer exists and the reload has to move
    // back to page 0, or the list would show nothing.
    testsupport::await(c->orders.reload());
    EXPECT_EQ(serials(c->orders.rows.value()), (std::vector<int64_t>{4, 3, 2, 1}));
    EXPECT_EQ(c->orders.page.value(), 0);
    // The two reloads and the search after the refresh sent no request of their own.
    EXPECT_EQ(source->calls.count(QStringLiteral("list")), 1);
}

TEST_F(HeldOrdersControllerTest, TheOpenListReadsTheHoldsAgainWhenTheRealtimeChannelIsBackAndAClosedOneDoesNot)
{
    auto channel = std::make_shared<testsupport::FakeRealtimeSource>();
    // The channel has to be registered and connected before start(), so that the later drop and
    // return are what the controller reacts to.
    fw::Registry::instance().put<RealtimeEventSource>(channel);
    channel->establish();
    source->stored = {held(1, "a")};
    auto c = make();
    c->start();
    testsupport::await(c->refresh());
    ASSERT_EQ(c->orders.rows.value().size(), 1u);

    // Held at another till while the channel was down: the list learns of it when it is back.
    channel->drop();
    // Placed straight into the scripted store without telling the controller, so the order can
    // reach the list by another read alone.
    source->stored.insert(source->stored.begin(), held(2, "b"));
    channel->establish();
    // The read after the reconnection runs on its own with no task to await, so the test polls the
    // rows.
    ASSERT_TRUE(testsupport::waitUntil([&] { return c->orders.rows.value().size() == 2; }));
    EXPECT_EQ(serials(c->orders.rows.value()), (std::vector<int64_t>{2, 1}));
    EXPECT_EQ(source->calls, (QStringList{"list", "list"}));

    c->close();
    channel->drop();
    channel->establish();
    // Gives queued work a chance to run, so a read started by the second reconnection would be
    // counted below.
    QCoreApplication::processEvents();
    EXPECT_EQ(source->calls.size(), 2);
    // The registry is shared by the whole program, so the channel is taken out again before other
    // tests run.
    fw::Registry::instance().remove<RealtimeEventSource>({}, fw::Registry::RemoveMode::Force);
}

TEST_F(HeldOrdersControllerTest, ASecondPressWhileAnOrderOpensIsIgnoredAndAnUnreadableOrderIsNotResumed)
{
    // With the gate shut the first open stays suspended inside load(), which is the moment a
    // second press has to meet.
    source->gateLoads = true;
    auto c = make();
    auto first = c->open(held(5, "h-5"));
    auto second = c->open(held(5, "h-5"));
    // Awaited before the gate opens: a second press that waited for the same load would not finish
    // here.
    EXPECT_TRUE(testsupport::await(std::move(second)));
    source->loadGate.complete(true);
    EXPECT_TRUE(testsupport::await(std::move(first)));
    EXPECT_EQ(source->loads, 1);
    // The script's full order was left empty, so the load reads nothing. The message appears once
    // although open() was called twice, and the first call still reports true.
    EXPECT_EQ(toasts, (QStringList{"Could not load held order. Pull to refresh and try again."}));
}

// The till's sale as the held-orders screen sees it, and the business-day gate that every
// opening of the point of sale passes first (closed here, so the test sees the attempt and
// nothing opens).
class ScriptedTill final : public TillSaleInProgress {
public:
    bool inProgress = false;
    bool holdSucceeds = true;
    // Counts attempts, so a refused hold is included; the result is decided by holdSucceeds after
    // the count.
    int holds = 0;
    bool hasSaleInProgress() const override { return inProgress; }
    QCoro::Task<bool> holdCopyOfSaleInProgress() override
    {
        ++holds;
        co_return holdSucceeds;
    }
};
class ClosedDay final : public remote::BusinessDayGate {
public:
    // Tells whether a resume was attempted: the gate is asked on the way to the point of sale, and
    // its answer of true stops the opening there.
    int asked = 0;
    void signalBusinessDayNotOpen() override {}
    void signalPendingEodCompletion() override {}
    QCoro::Task<bool> blockIfDayClosed(bool, bool) override
    {
        ++asked;
        co_return true;
    }
    QCoro::Task<void> refreshActiveDay(bool, bool) override { co_return; }
};

TEST_F(HeldOrdersControllerTest, ASaleAtTheTillIsHeldOrDiscardedOnlyAsAnsweredBeforeTheHeldOrderIsResumed)
{
    struct Case {
        const char* name;
        bool inProgress;
        std::optional<bool> answer; // none: the question was dismissed
        bool holdSucceeds;
        bool asked;
        int holds;
        bool resumed;
    };
    const Case cases[] = {
        {"empty till: no question", false, true, true, false, 0, true},
        {"hold, then resume", true, true, true, true, 1, true},
        {"hold refused: nothing resumed", true, true, false, true, 1, false},
        {"discard: nothing held", true, false, true, true, 0, true},
        {"dismissed: nothing at all", true, std::nullopt, true, true, 0, false},
    };
    auto& registry = fw::Registry::instance();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto till = registry.put<TillSaleInProgress>(std::make_shared<ScriptedTill>());
        // The registry hands back the interface, while the script's switches and counter are on
        // the concrete class. The cast relies on the object registered in the line above.
        auto* scripted = static_cast<ScriptedTill*>(till.get());
        scripted->inProgress = k.inProgress;
        scripted->holdSucceeds = k.holdSucceeds;
        auto day = std::make_shared<ClosedDay>();
        registry.put<remote::BusinessDayGate>(day);
        // Gives load() an order to return, so that every case gets past the reading and the till
        // alone decides the outcome.
        source->full = held(7, "h-7");
        auto c = make();
        // Set after make(), which has just replaced the questions object.
        questions->holdAnswer = k.answer;
        // The result is true in all five cases, including the dismissed question and the refused
        // hold, so the counters below are what tells the cases apart.
        EXPECT_TRUE(testsupport::await(c->open(held(7, "h-7"))));
        EXPECT_EQ(questions->asked.size(), k.asked ? 1 : 0);
        if (k.asked) {
            EXPECT_EQ(questions->asked.front(),
                      "You have an active order in the Point of Sale. Would you like to hold it or discard it?");
        }
        EXPECT_EQ(scripted->holds, k.holds);
        // One question to the day gate means the resume was reached. For a refused hold it must
        // stay at zero, because resuming would replace a sale that has not been put away.
        EXPECT_EQ(day->asked, k.resumed ? 1 : 0);
        registry.remove<TillSaleInProgress>();
        registry.remove<remote::BusinessDayGate>();
    }
}

} // namespace
