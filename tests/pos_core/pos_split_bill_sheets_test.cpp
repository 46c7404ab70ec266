// The split bill sheets without widgets: the set-up sheet's state and confirm step, and the
// collect sheet and bar against a stateful split desk behind the fake back end on loopback.
#include "app/modules/pos/shared/controllers/pos_split_bill_pay_controller.h"
#include "app/modules/pos/shared/controllers/pos_split_bill_sheet_controller.h"
#include "remote/area_test_support.h"
#include "framework/async.h"
#include "support/async.h"

#include <boost/json.hpp>

#include <condition_variable>
#include <mutex>

namespace {

using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

// Builds cart lines as the JSON maps the sheet takes as input. Quantities are doubles, so whole
// ones and fractions such as 2.5 come in through the same path.
std::vector<jsonio::JsonMap> cartLines(std::initializer_list<std::pair<const char*, double>> lines)
{
    std::vector<jsonio::JsonMap> out;
    for (const auto& [name, qty] : lines)
        out.emplace_back(jsonio::Object{{"name", name}, {"qty", qty}});
    return out;
}

// Fixture for both sheets: it creates controllers, listens for how they close and reads back the
// toasts. The toasts and the fake back end come from AreaTest.
class SplitSheetTest : public areatest::AreaTest {
protected:
    // Creates a set-up sheet and subscribes to its closing before the test can touch it, so no
    // result is missed.
    std::shared_ptr<PosSplitBillSheetController> sheet(PosSplitBillSheetController::Inputs inputs)
    {
        auto c = std::make_shared<PosSplitBillSheetController>(std::move(inputs));
        // What the sheet would close with: the split for the checkout, or "saved" for an order.
        watches += c->done.subscribe([this, checkout = c->checkoutMode()](const std::optional<PosSplitBillConfigResult>& r) {
            // An empty optional means that the sheet has not closed with anything and is ignored.
            // The checkout flag was copied at subscription, so the callback does not need to keep
            // the controller alive.
            if (r && checkout)
                results.push_back(*r);
            else if (r)
                ++saved;
        });
        return c;
    }
    // Picks the messages of one kind in the order they were shown, which lets a test check the
    // order of toasts as well as their text.
    QStringList toastTexts(fw::ToastKind kind) const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == kind)
                out << t.message;
        return out;
    }

    // Splits handed to the checkout. A refused confirm must leave this empty, so its size tells
    // whether the sheet closed.
    std::vector<PosSplitBillConfigResult> results;
    int saved = 0;
    // Holds the subscriptions for the length of the test. Being declared after results and saved,
    // it is destroyed before them, and the callbacks write to both.
    fw::SubscriptionBag watches;
};

// ---- the set-up sheet ----

TEST_F(SplitSheetTest, OpensWithTheTablesGuestsKeptBetween2And20)
{
    const std::pair<int64_t, int> rows[] = {{0, 2}, {1, 2}, {3, 3}, {25, 20}};
    for (const auto& [table, guests] : rows) {
        SCOPED_TRACE(table);
        // Inputs that are not named keep their defaults. One starting number feeds all three guest
        // counts, so a table of 25 has to be cut to 20 in each of them.
        auto c = sheet({.orderTotal = Decimal::fromInt(1000), .startingGuests = table, .lines = cartLines({{"Tea", 1}})});
        EXPECT_EQ(c->equalCount.value(), guests);
        EXPECT_EQ(c->amountFields.value().size(), guests);
        EXPECT_EQ(c->itemGuestCount.value(), guests);
        EXPECT_EQ(c->tab.value(), PosSplitBillSheetController::Equal);
    }
}

TEST_F(SplitSheetTest, GuestButtonsStopAtTheLimitsAndACountChangeStartsTheOtherTabsOver)
{
    // 1000 over 3 shows the two ways of dividing: the amount fields hold whole units that add up,
    // 333, 333 and 334, while the estimate for an equal split is only a rounded 333.33.
    auto c = sheet({.orderTotal = Decimal::fromInt(1000),
                    .startingGuests = 3,
                    .lines = cartLines({{"Burger", 2}, {"Pizza", 1}, {"Tea", 3}, {"Cake", 1}})});
    EXPECT_EQ(c->amountFields.value(), (QStringList{"333", "333", "334"}));
    EXPECT_EQ(c->estimateText(), QStringLiteral("~ Rs. 333.33 each"));
    // Lines 1 and 4 on guest 1, line 2 on guest 2, line 3 on guest 3.
    const std::vector<PosLineShares> start = {
        {{0, Decimal::fromInt(2)}}, {{1, Decimal::fromInt(1)}}, {{2, Decimal::fromInt(3)}}, {{0, Decimal::fromInt(1)}}};
    EXPECT_EQ(c->lineShares.value(), start);

    // Edits both of the other tabs before the count changes, so that the checks below can tell a
    // rebuild from fields that were merely cut short.
    c->setAmountText(0, QStringLiteral("900"));
    c->assignLine(2, 0);
    c->changeEqualCount(-1);
    EXPECT_EQ(c->equalCount.value(), 2);
    EXPECT_FALSE(c->canDecrease());
    EXPECT_EQ(c->amountFields.value(), (QStringList{"500", "500"})) << "typed amounts are discarded";
    EXPECT_EQ(c->itemGuestCount.value(), 2);
    // The lines are dealt out again over two guests: the index 2 goes to guest 2 % 2 = 0, with the
    // whole quantity of 3.
    EXPECT_EQ(c->lineShares.value()[2], (PosLineShares{{0, Decimal::fromInt(3)}}));
    c->changeEqualCount(-1);
    EXPECT_EQ(c->equalCount.value(), 2) << "never below 2";

    // Adding fields goes on from the two that are there, 2 + 17 = 19, which leaves room for
    // exactly one more before the limit.
    for (int i = 0; i < 17; ++i)
        c->addGuestField();
    EXPECT_EQ(c->amountFields.value().size(), 19);
    // A new guest starts at 0, so adding one does not disturb amounts that already match the
    // total.
    EXPECT_EQ(c->amountFields.value().back(), QStringLiteral("0"));
    EXPECT_TRUE(c->canAddGuest());
    c->addGuestField();
    EXPECT_EQ(c->amountFields.value().size(), 20);
    EXPECT_FALSE(c->canAddGuest());
    c->addGuestField();
    EXPECT_EQ(c->amountFields.value().size(), 20);
    // The fields that were added never changed the equal count, which is still 2. Raising it to 3
    // therefore takes the amounts from 20 fields to 3.
    c->changeEqualCount(+1);
    EXPECT_EQ(c->amountFields.value().size(), 3) << "a count change rebuilds exactly that many fields";

    // Ends only if canIncrease turns false at the limit; the call after the loop checks that the
    // limit holds even when the button's state is not asked.
    while (c->canIncrease())
        c->changeEqualCount(+1);
    EXPECT_EQ(c->equalCount.value(), 20);
    c->changeEqualCount(+1);
    EXPECT_EQ(c->equalCount.value(), 20);

    c->setItemGuestCount(4);
    EXPECT_EQ(c->itemGuestCount.value(), 4);
    EXPECT_EQ(c->equalCount.value(), 20) << "the item guests leave the equal count alone";
    EXPECT_EQ(c->amountFields.value().size(), 20);
}

TEST_F(SplitSheetTest, LineSharesThroughTheGuestSelectorAndTheQuantitySplit)
{
    auto c = sheet({.orderTotal = Decimal::fromInt(1000), .startingGuests = 3, .lines = cartLines({{"Burger", 3}, {"Tea", 1}})});
    EXPECT_TRUE(c->canSplitLine(0));
    EXPECT_FALSE(c->canSplitLine(1)) << "a line of quantity 1 has no quantity split";
    // The prefill has a field for each guest, with the whole quantity under the one who holds the
    // line now.
    EXPECT_EQ(c->quantityPrefill(0), (QStringList{"3", "0", "0"}));

    EXPECT_TRUE(c->applyQuantitySplit(0, {"2", "1", ""}));
    EXPECT_EQ(PosSplitBillUtil::lineSubtitle(c->lineShares.value()[0], Decimal::fromInt(3)),
              QStringLiteral("Qty 3.0 · split across guests"));
    EXPECT_EQ(PosSplitBillUtil::mainGuest(c->lineShares.value()[0]), 0);

    // Takes a copy of the shares, not a reference, so the comparison after the refused split is
    // against the old state.
    const auto before = c->lineShares.value();
    EXPECT_FALSE(c->applyQuantitySplit(0, {"1", "1.5", "0"}));
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{"Assigned qty (2.5) must equal line qty (3.0)"});
    EXPECT_EQ(c->lineShares.value(), before) << "a refused split changes nothing";

    // Choosing a guest replaces the earlier shares altogether: the 2 and 1 from the quantity split
    // become 3 on guest 1.
    c->assignLine(0, 1);
    EXPECT_EQ(c->lineShares.value()[0], (PosLineShares{{1, Decimal::fromInt(3)}}));

    // A fractional quantity is written with two decimals in each field. No starting guests are
    // given, and the sheet still opens with the minimum of two.
    auto fractional = sheet({.orderTotal = Decimal::fromInt(100), .lines = cartLines({{"Rice kg", 2.5}})});
    EXPECT_EQ(fractional->quantityPrefill(0), (QStringList{"2.50", "0.00"}));
}

TEST_F(SplitSheetTest, ConfirmHandsTheActiveTabsSplitToTheCheckoutOrShowsTheRefusal)
{
    struct Row {
        const char* name;
        int tab;
        std::function<void(PosSplitBillSheetController&)> edit;
        const char* refusal; // empty: a result
        QString mode;
        int seats;
    };
    // The negative row keeps the sum right, -10 + 333 + 677 = 1000, so that only the sign can be
    // the reason for the refusal. The starting lines give 2 seats although three guests were set,
    // because two lines can reach only two of them.
    const Row rows[] = {
        {"equal", PosSplitBillSheetController::Equal, [](auto&) {}, "", "equal", 3},
        {"the prefilled amounts", PosSplitBillSheetController::ByAmount, [](auto&) {}, "", "by_amount", 3},
        {"amounts short of the total", PosSplitBillSheetController::ByAmount,
         [](auto& c) { c.setAmountText(2, QStringLiteral("300")); }, "Amounts (Rs. 966.00) must equal total (Rs. 1,000.00)", "",
         0},
        {"a negative amount", PosSplitBillSheetController::ByAmount,
         [](auto& c) {
             c.setAmountText(0, QStringLiteral("-10"));
             c.setAmountText(2, QStringLiteral("677"));
         },
         "Guest amounts cannot be below 0", "", 0},
        {"the starting lines", PosSplitBillSheetController::ByItem, [](auto&) {}, "", "by_item", 2},
        {"every line on guest 1", PosSplitBillSheetController::ByItem,
         [](auto& c) {
             c.assignLine(0, 0);
             c.assignLine(1, 0);
         },
         "Assign items to at least 2 guests", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        results.clear();
        // Each row gets a fresh sheet, so an edit in one cannot carry over into the next.
        auto c =
            sheet({.orderTotal = Decimal::fromInt(1000), .startingGuests = 3, .lines = cartLines({{"Burger", 2}, {"Tea", 1}})});
        // Confirm reads only the active tab, so the tab is chosen first; the other tabs keep their
        // starting values and must not influence the outcome.
        c->tab.set(row.tab);
        row.edit(*c);
        const auto fieldsBefore = c->amountFields.value();
        ASSERT_TRUE(testsupport::await(c->confirm()));
        EXPECT_EQ(toastTexts(fw::ToastKind::Error), row.refusal[0] ? QStringList{row.refusal} : QStringList{});
        // A refusal must leave the sheet open with no result, and an accepted split must close it
        // exactly once.
        ASSERT_EQ(results.size(), row.refusal[0] ? 0u : 1u);
        if (!results.empty()) {
            EXPECT_EQ(results[0].mode, row.mode);
            EXPECT_EQ(results[0].seatCount, row.seats);
        }
        EXPECT_EQ(c->amountFields.value(), fieldsBefore);
        EXPECT_TRUE(backend.requests().empty()) << "checkout mode sends nothing";
    }
}

TEST_F(SplitSheetTest, AnExistingOrderIsSavedOnTheBackEndAndAFailureKeepsTheSheetOpen)
{
    // The order id holds a slash, which has to travel as %2F; sent as it is, it would split the
    // path and miss this route.
    const std::string path = "/api/v1/pos/orders/o%2F1/splits";
    // The replies are used in order: the first save is refused with a 409 and the second, with the
    // same input, succeeds.
    backend.onSequence("PUT", path,
                       {ScriptedReply::json(409, areatest::refusal("SPLIT_ALREADY_PAID", "Money was already collected.")),
                        ScriptedReply::json(200, areatest::envelope(R"({"id":"o/1","splitMode":"by_amount"})"))});
    auto c = sheet({.orderTotal = Decimal::fromInt(1000),
                    .startingGuests = 2,
                    .lines = cartLines({{"Tea", 1}}),
                    .orderId = QStringLiteral("o/1"),
                    .businessId = QStringLiteral(" b1 "),
                    .checkoutMode = false});
    EXPECT_EQ(c->confirmText(), QStringLiteral("Save split"));
    c->tab.set(PosSplitBillSheetController::ByAmount);
    c->setAmountText(0, QStringLiteral("400"));
    c->setAmountText(1, QStringLiteral("600"));

    ASSERT_TRUE(testsupport::await(c->confirm()));
    EXPECT_EQ(saved, 0);
    // The saving flag must be down again after a failure, or the second confirm below could not go
    // through.
    EXPECT_FALSE(c->saving.value());
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{"Money was already collected."});
    EXPECT_EQ(c->amountFields.value(), (QStringList{"400", "600"}));

    ASSERT_TRUE(testsupport::await(c->confirm()));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{"Split bill configured"});
    const auto sent = backend.requestsTo("PUT", path);
    ASSERT_EQ(sent.size(), 2u);
    // The second request carries the amounts kept from the failed attempt, as numbers and not as
    // text, and the business id without its spaces.
    EXPECT_EQ(areatest::canonicalJson(sent[1].body),
              areatest::canonicalJson(R"({"businessId":"b1","mode":"by_amount","seatCount":2,"amounts":[400,600]})"));

    // The order and business ids are left out while checkout mode is off. Confirm must still
    // finish, and the count stays at the two requests sent before.
    auto withoutIds = sheet({.orderTotal = Decimal::fromInt(1000), .lines = cartLines({{"Tea", 1}}), .checkoutMode = false});
    ASSERT_TRUE(testsupport::await(withoutIds->confirm()));
    EXPECT_EQ(backend.requestsTo("PUT", path).size(), 2u) << "nothing is sent without the order's ids";
}

// ---- collecting the parts ----

// A split desk: the order's parts, paid through the pay route, read through the order route; the
// pay route can be held so a payment is still running while the test acts.
struct SplitDesk {
    struct Part {
        std::string id, label;
        int64_t total, paid;
        std::string status;
    };
    // Taken by orderJson, pay and release, as requests to the back end and the test can reach the
    // desk at the same time.
    std::mutex lock;
    std::condition_variable released;
    // While true, each payment waits inside pay with its request already recorded. Set it before
    // the payment starts, and call release to let it go on.
    bool holdPayments = false;
    bool failPayments = false;
    std::vector<Part> parts;
    std::string mode = "equal";

    std::string orderJson()
    {
        std::lock_guard guard(lock);
        boost::json::array splits;
        // The order total is worked out from the parts, so a test sets only the parts and the two
        // cannot disagree.
        int64_t total = 0;
        for (const Part& p : parts) {
            total += p.total;
            splits.push_back(boost::json::object{
                {"id", p.id}, {"label", p.label}, {"status", p.status}, {"allocatedTotal", p.total}, {"paidAmount", p.paid}});
        }
        return boost::json::serialize(boost::json::object{
            {"id", "o 1"}, {"splitMode", mode}, {"totals", boost::json::object{{"total", total}}}, {"splits", splits}});
    }

    ScriptedReply pay(const RecordedRequest& request)
    {
        // Waiting on the condition needs a unique_lock, which gives up the mutex while asleep.
        // Otherwise a held payment would block orderJson, and release could never clear the flag.
        std::unique_lock guard(lock);
        released.wait(guard, [this] { return !holdPayments; });
        // Checked after the wait and before any part is touched, so a declined payment leaves the
        // part as it was.
        if (failPayments)
            return ScriptedReply::json(422, areatest::refusal("PAYMENT_DECLINED", "Payments are down."));
        const auto body = boost::json::parse(request.body).as_object();
        for (Part& p : parts)
            if (request.path.find("/splits/" + p.id + "/pay") != std::string::npos) {
                // Adds the amount sent to what was already paid: 400 and then 600 make 1000. The
                // part is marked paid whatever the amount, so the tests check the amount in the
                // request itself.
                p.paid += body.at("amount").to_number<int64_t>();
                p.status = "paid";
            }
        // Worked out after the update, so the payment that settles the last open part is the one
        // answered with allPaid true.
        const bool all = std::all_of(parts.begin(), parts.end(), [](const Part& p) { return p.status == "paid"; });
        return ScriptedReply::json(200, areatest::envelope(all ? R"({"allPaid":true})" : R"({"allPaid":false})"));
    }

    void release()
    {
        {
            // The flag changes under the mutex, so a payment about to wait cannot miss it. The
            // lock ends with this block, before the waiters are woken to take it themselves.
            std::lock_guard guard(lock);
            holdPayments = false;
        }
        released.notify_all();
    }
};

class SplitPayTest : public SplitSheetTest {
protected:
    // The order id "o 1" as it appears in a path, with its space encoded. It has to match the id
    // given in payController.
    static constexpr const char* kOrder = "/api/v1/pos/orders/o%201";
    void SetUp() override
    {
        SplitSheetTest::SetUp();
        // The desk is read when a request comes in, so a test can change its parts after this
        // set-up. Only the parts a and b have pay routes, so tests must use those ids.
        backend.onRequest("GET", kOrder, [this](const RecordedRequest&) {
            return ScriptedReply::json(200, areatest::envelope(desk->orderJson()));
        });
        backend.onRequest("POST", "/api/v1/pos/orders/o%201/splits/a/pay",
                          [this](const RecordedRequest& r) { return desk->pay(r); });
        backend.onRequest("POST", "/api/v1/pos/orders/o%201/splits/b/pay",
                          [this](const RecordedRequest& r) { return desk->pay(r); });
    }
    void TearDown() override
    {
        // Comes before the base tear-down, so that a test which stopped early on a failed
        // assertion leaves no payment waiting in the desk.
        desk->release();
        SplitSheetTest::TearDown();
    }
    std::shared_ptr<PosSplitBillPayController> payController(const QString& method = QString())
    {
        auto c = std::make_shared<PosSplitBillPayController>(QStringLiteral("b1"), QStringLiteral("o 1"), method);
        // Records each close with its answer: true when all parts are paid, false otherwise. An
        // empty optional is not a close.
        watches += c->finished.subscribe([this](const std::optional<bool>& allPaid) {
            if (allPaid)
                closedWith.push_back(*allPaid);
        });
        return c;
    }
    // Reads the recorded payments of one part. A request held by the desk is counted too, which is
    // how tests know that a payment has reached it.
    std::vector<boost::json::object> payBodies(const char* part) const
    {
        std::vector<boost::json::object> out;
        for (const auto& r : backend.requestsTo("POST", std::string("/api/v1/pos/orders/o%201/splits/") + part + "/pay"))
            out.push_back(boost::json::parse(r.body).as_object());
        return out;
    }

    std::shared_ptr<SplitDesk> desk = std::make_shared<SplitDesk>();
    std::vector<bool> closedWith;
};

TEST_F(SplitPayTest, OpeningClosesAtOnceWhenNothingIsLeftToCollect)
{
    struct Row {
        const char* name;
        std::vector<SplitDesk::Part> parts;
        std::vector<bool> closedWith;
        QStringList errors;
    };
    // An order without parts closes with false and an error, not with true, so it is not taken for
    // one that is settled. With one part open the sheet stays, and nothing is recorded.
    const Row rows[] = {
        {"every part paid", {{"a", "Guest 1", 500, 500, "paid"}, {"b", "Guest 2", 500, 500, "paid"}}, {true}, {}},
        {"no parts", {}, {false}, {"No split bill on this order"}},
        {"a part open", {{"a", "Guest 1", 500, 500, "paid"}, {"b", "Guest 2", 500, 0, "open"}}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        closedWith.clear();
        desk->parts = row.parts;
        auto c = payController();
        ASSERT_TRUE(testsupport::await(c->load()));
        EXPECT_FALSE(c->loading.value());
        EXPECT_EQ(closedWith, row.closedWith);
        EXPECT_EQ(toastTexts(fw::ToastKind::Error), row.errors);
    }
}

TEST_F(SplitPayTest, PaysWhatThePartStillOwesOnceAndClosesWhenAllArePaid)
{
    // Part a is already paid in part, so 1000 - 400 = 600 is what the button shows and what must
    // be sent, not the full 1000. The header's total is 1000 + 800.
    desk->parts = {{"a", "Guest 1", 1000, 400, "open"}, {"b", "Guest 2", 800, 0, "open"}};
    auto c = payController(QStringLiteral("  "));
    ASSERT_TRUE(testsupport::await(c->load()));
    const auto& parts = c->split.value().parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(PosSplitBillTexts::sheetHeader(c->split.value()), QStringLiteral("Total Rs. 1,800.00 · 0/2 paid"));
    EXPECT_EQ(PosSplitBillTexts::partSubtitle(parts[0]), QStringLiteral("Rs. 400.00 / Rs. 1,000.00"));
    EXPECT_EQ(PosSplitBillTexts::payText(parts[0]), QStringLiteral("Pay Rs. 600.00"));
    EXPECT_EQ(c->actionText(), QStringLiteral("Close"));

    ASSERT_TRUE(testsupport::await(c->pay(QStringLiteral("a"))));
    const auto sentA = payBodies("a");
    ASSERT_EQ(sentA.size(), 1u);
    EXPECT_EQ(sentA[0].at("amount").to_number<int64_t>(), 600);
    EXPECT_EQ(sentA[0].at("method").as_string(), "CASH") << "a blank method is sent as cash";
    // Reads the split from the controller again instead of using the earlier reference, because
    // the payment is followed by a reload that sets a new value.
    EXPECT_EQ(c->split.value().parts[0].status, QStringLiteral("paid")) << "the order is read again";
    EXPECT_TRUE(closedWith.empty());

    ASSERT_TRUE(testsupport::await(c->pay(QStringLiteral("a"))));
    EXPECT_EQ(payBodies("a").size(), 1u) << "a paid part is not paid again";

    ASSERT_TRUE(testsupport::await(c->pay(QStringLiteral("b"))));
    // The last payment shows two messages, its own and then the closing one, and the sheet closes
    // by itself with true.
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), (QStringList{"Guest 1 paid", "Guest 2 paid", "All splits paid"}));
    EXPECT_EQ(closedWith, std::vector<bool>{true});
}

TEST_F(SplitPayTest, OnlyOnePaymentRunsAtATime)
{
    desk->parts = {{"a", "Guest 1", 500, 0, "open"}, {"b", "Guest 2", 500, 0, "open"}};
    desk->holdPayments = true;
    auto c = payController(QStringLiteral("CREDIT_CARD"));
    ASSERT_TRUE(testsupport::await(c->load()));

    // Started without awaiting it, since the held payment cannot finish until release is called
    // further down.
    fw::spawn(c->pay(QStringLiteral("a")), QStringLiteral("test.pay.a"));
    // Waits until the desk has the request, so that the second payment is surely tried while the
    // first is running.
    ASSERT_TRUE(testsupport::waitUntil([&] { return payBodies("a").size() == 1; }));
    EXPECT_TRUE(c->paying.value());
    ASSERT_TRUE(testsupport::await(c->pay(QStringLiteral("b"))));
    c->closeWithState();
    EXPECT_TRUE(closedWith.empty()) << "the action button does nothing while paying";

    desk->release();
    // Waits for the reload as well as for the flag, as the part shows as paid only once the order
    // has been read again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->paying.value() && c->split.value().parts[0].isPaid(); }));
    EXPECT_TRUE(payBodies("b").empty()) << "the second payment was ignored, not queued";
    EXPECT_EQ(payBodies("a")[0].at("method").as_string(), "CREDIT_CARD");
    // The same action works once the payment is over; part b is still open, so the sheet closes
    // with false.
    c->closeWithState();
    EXPECT_EQ(closedWith, std::vector<bool>{false});
}

TEST_F(SplitPayTest, APaymentAnsweredAfterTheSheetClosedIsDropped)
{
    desk->parts = {{"a", "Guest 1", 500, 0, "open"}, {"b", "Guest 2", 500, 0, "open"}};
    desk->holdPayments = true;
    auto c = payController();
    ASSERT_TRUE(testsupport::await(c->load()));
    auto running = c->pay(QStringLiteral("a"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return payBodies("a").size() == 1; }));
    c->close();
    desk->release();
    // Waits for the held payment to run to its end. Without this the checks below could pass
    // simply because the answer had not arrived yet.
    ASSERT_TRUE(testsupport::waitUntil([&] { return running.isReady(); }));
    EXPECT_TRUE(toastTexts(fw::ToastKind::Success).isEmpty());
    // close() by itself reports no answer through finished, unlike closeWithState, and the late
    // payment must not add one.
    EXPECT_TRUE(closedWith.empty());
    // The single read is the one made by load.
    EXPECT_EQ(backend.requestsTo("GET", kOrder).size(), 1u) << "no reload after the sheet closed";
}

TEST_F(SplitPayTest, AFailedPaymentLeavesThePartOpenToPayAgain)
{
    desk->parts = {{"a", "Guest 1", 500, 0, "open"}, {"b", "Guest 2", 500, 0, "open"}};
    desk->failPayments = true;
    auto c = payController();
    ASSERT_TRUE(testsupport::await(c->load()));
    ASSERT_TRUE(testsupport::await(c->pay(QStringLiteral("a"))));
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{"Payments are down."});
    EXPECT_FALSE(c->paying.value());
    EXPECT_FALSE(c->split.value().parts[0].isPaid());

    desk->failPayments = false;
    ASSERT_TRUE(testsupport::await(c->pay(QStringLiteral("a"))));
    // The failed attempt and the retry both reached the desk: a failure must not mark the part as
    // done or leave the controller blocked.
    EXPECT_EQ(payBodies("a").size(), 2u);
    EXPECT_TRUE(c->split.value().parts[0].isPaid());
}

TEST_F(SplitPayTest, TheCollectBarShowsOnlyAnActiveSplit)
{
    struct Row {
        const char* name;
        std::string mode;
        std::vector<SplitDesk::Part> parts;
        bool shown;
        const char* text;
    };
    // The bar needs both an active mode and at least one part, and the first two rows each lack
    // one of them. Its amount is the total of the order, 500 + 700, and not the 700 still owed.
    const Row rows[] = {
        {"no split", "none", {{"a", "Guest 1", 500, 0, "open"}}, false, ""},
        {"a split without parts", "equal", {}, false, ""},
        {"one of two paid",
         "equal",
         {{"a", "Guest 1", 500, 500, "paid"}, {"b", "Guest 2", 700, 0, "open"}},
         true,
         "Split bill: 1/2 paid · Rs. 1,200.00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        desk->mode = row.mode;
        desk->parts = row.parts;
        auto bar = std::make_shared<PosSplitBillCollectBarController>(QStringLiteral("b1"), QStringLiteral("o 1"), QString());
        EXPECT_FALSE(bar->shown()) << "hidden while loading";
        ASSERT_TRUE(testsupport::await(bar->load()));
        EXPECT_EQ(bar->shown(), row.shown);
        // The text is checked only for a visible bar, since a hidden one has no text to show.
        if (row.shown) {
            EXPECT_EQ(PosSplitBillTexts::barText(bar->split.value()), QString::fromUtf8(row.text));
        }
    }
}

} // namespace
