// The refund desk's controller against a gateway the test answers by hand: a selection replaced
// before its lines arrive never fills the form, and the request carries the form's lines, the
// server-facing ids and one key per form.
#include "app/modules/refund/web/controllers/refund_web_controller.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/route_context.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "support/async.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <map>

namespace {

class HandGateway final : public RefundGateway {
public:
    std::map<QString, fw::Completer<std::optional<jsonio::Object>>> pending;
    std::vector<PosRefundRequest> sent;
    // The online orders as the back end keeps them, by id; what was read, as "business/order".
    std::map<QString, jsonio::Object> online;
    QStringList onlineReads;

    QCoro::Task<std::optional<jsonio::Object>> posOrder(QString orderId, bool) override
    {
        fw::Completer<std::optional<jsonio::Object>> completer;
        auto answer = completer.completion();
        pending[orderId] = std::move(completer);
        co_return co_await answer;
    }
    QCoro::Task<std::optional<jsonio::Object>> onlineOrder(QString businessId, QString orderId, bool) override
    {
        onlineReads << businessId + QLatin1Char('/') + orderId;
        const auto it = online.find(orderId);
        if (it == online.end())
            co_return std::nullopt;
        co_return it->second;
    }
    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> processRefund(PosRefundRequest request) override
    {
        sent.push_back(std::move(request));
        co_return remote::ApiResult<jsonio::JsonMap>::failure(
            remote::ApiError::local(QStringLiteral("NETWORK"), QStringLiteral("lost"), QStringLiteral("No answer.")));
    }
    // A copy each time: the list answers every whole fetch alike. A search is answered as the back
    // end does, from every order it holds, also those past the pages a whole listing brings.
    QCoro::Task<std::optional<std::vector<Order>>> deskOrders(QString, QString search) override
    {
        searches << search;
        if (search.isEmpty())
            co_return std::vector<Order>(listed);
        std::vector<Order> found;
        for (const auto* list : {&listed, &pastThePages})
            for (const Order& o : *list)
                if (QString::number(o.serialNo).contains(search))
                    found.push_back(o);
        co_return found;
    }
    QStringList searches;
    std::vector<Order> pastThePages;
    QCoro::Task<std::optional<RefundModel>> refundOf(QString) override { co_return std::nullopt; }
    std::vector<Order> listed;
};

class QuietDialogs final : public RefundDialogs {
public:
    QCoro::Task<void> error(QString, QString, QString) override { co_return; }
    QCoro::Task<void> success(QString, QString) override { co_return; }
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return false; }
    QCoro::Task<std::optional<std::vector<Product>>> pickAddOns(std::vector<Product>, Business) override
    {
        co_return std::nullopt;
    }
};

Order tillOrder(const QString& id, int64_t number)
{
    Order o = Order::empty();
    o.id = id;
    o.sourceOrderId = id;
    o.serialNo = number;
    o.orderType = QStringLiteral("OFFLINE");
    o.currentState = QStringLiteral("DELIVERED");
    o.senderInfo.id = QStringLiteral("biz-1");
    return o;
}

jsonio::Object posRecord(const QString& id, const char* product, int qty, int lineTotal)
{
    boost::json::object line{
        {"productId", product}, {"name", product}, {"qty", qty}, {"sellingPrice", lineTotal / qty}, {"lineTotal", lineTotal}};
    return boost::json::object{
        {"id", id.toStdString()}, {"businessId", "biz-1"}, {"orderNo", 1}, {"lines", boost::json::array{line}}};
}

// A delivered online order of the customer's cart: two burgers whose meal option the cart gives
// no price (the cart says 650 each) and a tea at 150. `copyId`: listed as its copy for the till,
// which names the order as its source.
Order onlineOrder(const QString& id, const QString& copyId = {})
{
    Order o = Order::empty();
    o.id = copyId.isEmpty() ? id : copyId;
    o.sourceOrderId = copyId.isEmpty() ? QString() : id;
    o.serialNo = 5;
    o.orderType = QStringLiteral("ONLINE");
    o.currentState = QStringLiteral("DELIVERED");
    o.senderInfo.id = QStringLiteral("biz-1");
    Product burger = Product::empty();
    burger.id = QStringLiteral("prd-001");
    burger.productName = QStringLiteral("Burger");
    burger.sellingPrice = 650;
    burger.selectedQuantity.set(2);
    OptionGroup meal;
    meal.id = QStringLiteral("og-meal");
    OptionItem fries;
    fries.id = QStringLiteral("meal-fries");
    fries.isSelected = true;
    meal.options.push_back(fries);
    burger.selectedOptionGroups.push_back(meal);
    Product tea = Product::empty();
    tea.id = QStringLiteral("tea");
    tea.productName = QStringLiteral("Tea");
    tea.sellingPrice = 150;
    tea.selectedQuantity.set(1);
    o.cart.productsList = {burger, tea};
    return o;
}

// The back end's record of that order: it charged each burger 1,000 (650 and the meal's 350),
// on two lines of the burger's cart line id, and the tea 150.
jsonio::Object chargedRecord(const QString& id)
{
    return boost::json::object{
        {"id", id.toStdString()},
        {"chargedLines",
         boost::json::array{
             {{"lineId", "prd-001"}, {"productId", "prd-001"}, {"name", "Classic Beef Burger"}, {"qty", 1}, {"lineTotal", 1000}},
             {{"lineId", "tea"}, {"productId", "tea"}, {"name", "Tea"}, {"qty", 1}, {"lineTotal", 150}},
             {{"lineId", "prd-001"},
              {"productId", "prd-001"},
              {"name", "Classic Beef Burger"},
              {"qty", 1},
              {"lineTotal", 1000}}}}};
}

void pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The signed-in user is read from the program's box, opened in a folder of the test's own.
class RefundDesk : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testsupport::openTestBox(m_store, m_dir.path() + QStringLiteral("/appdata"))); }
    void TearDown() override { HiveServiceProbe::reset(); }

private:
    QTemporaryDir m_dir;
    InMemorySecureStore m_store;
};

} // namespace

TEST_F(RefundDesk, ALateReplyOfAnEarlierSelectionNeverFillsTheForm)
{
    auto gateway = std::make_shared<HandGateway>();
    auto desk = std::make_shared<RefundWebController>(gateway, std::make_shared<QuietDialogs>(), std::any());
    fw::spawn(desk->selectOrder(tillOrder(QStringLiteral("pos-A"), 1)), QStringLiteral("select A"));
    fw::spawn(desk->selectOrder(tillOrder(QStringLiteral("pos-B"), 2)), QStringLiteral("select B"));
    pump();
    ASSERT_EQ(gateway->pending.size(), 2u);
    // B answers first, then A's late reply arrives.
    gateway->pending[QStringLiteral("pos-B")].complete(posRecord(QStringLiteral("pos-B"), "tea", 2, 500));
    pump();
    gateway->pending[QStringLiteral("pos-A")].complete(posRecord(QStringLiteral("pos-A"), "burger", 3, 1950));
    pump();
    ASSERT_EQ(desk->lineStates.value().size(), 1u);
    EXPECT_EQ(desk->lineStates.value()[0].productId, QStringLiteral("tea"));
    EXPECT_EQ(desk->selectedOrder.value()->id, QStringLiteral("pos-B"));
    EXPECT_EQ(desk->resolveApiOrderId(), QStringLiteral("pos-B"));
    EXPECT_FALSE(desk->isLoading.value());
    EXPECT_EQ(desk->refundTotalAmount.value(), Decimal::fromInt(500));
}

TEST_F(RefundDesk, ClearingTheSelectionDropsTheLoadStillRunning)
{
    auto gateway = std::make_shared<HandGateway>();
    auto desk = std::make_shared<RefundWebController>(gateway, std::make_shared<QuietDialogs>(), std::any());
    fw::spawn(desk->selectOrder(tillOrder(QStringLiteral("pos-A"), 1)), QStringLiteral("select A"));
    pump();
    desk->clearSelection();
    gateway->pending[QStringLiteral("pos-A")].complete(posRecord(QStringLiteral("pos-A"), "burger", 3, 1950));
    pump();
    EXPECT_TRUE(desk->lineStates.value().empty());
    EXPECT_FALSE(desk->selectedOrder.value().has_value());
}

// The request is the form: its lines with their parts, the reason and trimmed notes, the ids of
// the point-of-sale order; a resend of the same form carries the same key, a new form a new one.
TEST_F(RefundDesk, TheRequestCarriesTheFormAndOneKeyPerForm)
{
    auto gateway = std::make_shared<HandGateway>();
    auto desk = std::make_shared<RefundWebController>(gateway, std::make_shared<QuietDialogs>(), std::any());
    fw::spawn(desk->selectOrder(tillOrder(QStringLiteral("pos-A"), 7)), QStringLiteral("select A"));
    pump();
    gateway->pending[QStringLiteral("pos-A")].complete(posRecord(QStringLiteral("pos-A"), "burger", 3, 100));
    pump();
    desk->typeChoice.input(RefundFlowLogic::kPartial);
    desk->reasonChoice.input(QStringLiteral("Damaged item"));
    desk->notes.input(QStringLiteral("  cold  "));
    desk->toggleLine(0, true);
    desk->setLineQty(0, Decimal::fromInt(2));
    desk->setLineDisposition(0, QStringLiteral("split"));
    EXPECT_EQ(desk->refundTotalAmount.value(), Decimal::fromInt(67)) << "two of three units of 100, rounded once";

    (void)testsupport::await(desk->processRefundApi());
    (void)testsupport::await(desk->processRefundApi());
    ASSERT_EQ(gateway->sent.size(), 2u);
    // A copy: the send of the new form below grows the gateway's list and moves what it holds.
    const PosRefundRequest r = gateway->sent[0];
    EXPECT_EQ(r.orderId, QStringLiteral("pos-A"));
    EXPECT_EQ(r.businessId, QStringLiteral("biz-1"));
    EXPECT_EQ(r.type, QStringLiteral("partial"));
    EXPECT_EQ(r.reason, QStringLiteral("Damaged item"));
    EXPECT_EQ(r.notes, QStringLiteral("cold"));
    ASSERT_EQ(r.refundLines.size(), 1u);
    EXPECT_EQ(r.refundLines[0].qty, Decimal::fromInt(2));
    EXPECT_EQ(r.refundLines[0].disposition, QStringLiteral("split"));
    EXPECT_EQ(r.refundLines[0].inventoryQty, Decimal::fromInt(1));
    EXPECT_EQ(r.refundLines[0].wasteQty, Decimal::fromInt(1));
    EXPECT_TRUE(r.customerPayment.get().empty());
    EXPECT_EQ(boost::json::serialize(PosRefundPayload::forRefund(gateway->sent[1])),
              boost::json::serialize(PosRefundPayload::forRefund(r)))
        << "a resend of the same form";

    desk->resetRefundForm();
    (void)testsupport::await(desk->processRefundApi());
    ASSERT_EQ(gateway->sent.size(), 3u);
    EXPECT_TRUE(gateway->sent[2].refundLines.empty()) << "a new form starts with no line chosen";
}

TEST_F(RefundDesk, AFormWithoutItsIdsIsRefusedBeforeAnythingIsSent)
{
    // No ids at all, then an order whose business is known nowhere: one refusal, nothing sent.
    for (const bool withOrder : {false, true}) {
        SCOPED_TRACE(withOrder ? "order without business" : "no order");
        auto gateway = std::make_shared<HandGateway>();
        auto desk = std::make_shared<RefundWebController>(gateway, std::make_shared<QuietDialogs>(), std::any());
        if (withOrder) {
            Order o = tillOrder(QStringLiteral("pos-9"), 9);
            o.senderInfo.id = QStringLiteral("  ");
            desk->order = o;
        }
        const auto result = testsupport::await(desk->processRefundApi());
        ASSERT_TRUE(result.has_value());
        ASSERT_TRUE(result->isFailure());
        EXPECT_EQ(result->error()->code(), QStringLiteral("BAD_REQUEST"));
        EXPECT_EQ(result->error()->userMessage(), QStringLiteral("Order id is required."));
        EXPECT_TRUE(gateway->sent.empty());
    }
}

// The channel drop-down narrows both lists to the till's sales or shows every order; "online" is
// never kept. Rows: the filter chosen, the mode, the order numbers shown.
TEST_F(RefundDesk, TheChannelNarrowsTheListsToTheTillsSalesOrShowsAll)
{
    auto gateway = std::make_shared<HandGateway>();
    auto online = [](const char* id, int64_t number, const char* state) {
        Order o = tillOrder(QString::fromLatin1(id), number);
        o.orderType = QStringLiteral("ONLINE");
        o.sourceOrderId = QStringLiteral("cus_biz-1_%1").arg(number);
        o.currentState = QString::fromLatin1(state);
        return o;
    };
    Order refundedSale = tillOrder(QStringLiteral("pos-3"), 3);
    refundedSale.currentState = QStringLiteral("REFUNDED");
    gateway->listed = {tillOrder(QStringLiteral("pos-1"), 1), online("copy-2", 2, "DELIVERED"), refundedSale,
                       online("copy-4", 4, "REFUNDED")};
    // Working for the business, not on the personal profile.
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-1");
    ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(business));
    SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);
    auto desk = std::make_shared<RefundWebController>(gateway, std::make_shared<QuietDialogs>(), std::any());
    (void)testsupport::await(desk->fetchOrders());
    using F = RefundWebController::OrderFilter;
    using M = RefundWebController::Mode;
    struct Row {
        F filter;
        M mode;
        std::vector<int64_t> shown;
        F kept;
    };
    const std::vector<Row> rows = {
        {F::all, M::newRefund, {1, 2}, F::all},    {F::pos, M::newRefund, {1}, F::pos},
        {F::pos, M::alreadyRefunded, {3}, F::pos}, {F::online, M::alreadyRefunded, {3, 4}, F::all},
        {F::online, M::newRefund, {1, 2}, F::all},
    };
    for (const Row& row : rows) {
        desk->setScreenMode(row.mode);
        desk->setOrderFilter(row.filter);
        std::vector<int64_t> shown;
        for (const Order& o : desk->visibleOrders.value())
            shown.push_back(o.serialNo);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, row.shown)
            << RefundWebController::orderFilterLabel(row.filter).toStdString() << " / "
            << RefundWebController::screenModeTabLabel(row.mode == M::alreadyRefunded ? 1 : 0).toStdString();
        EXPECT_EQ(desk->orderFilter.value(), row.kept);
    }
}

// An online order's form shows what the back end charged for each line, not the cart's prices
// (which leave out what the options cost), whether it is listed as itself or as its copy for the
// till; the request names each line as the back end does. A record without charged lines, or
// none at all, leaves the cart's lines.
TEST_F(RefundDesk, AnOnlineOrderIsShownAndSentAtWhatTheBackEndCharged)
{
    const QString id = QStringLiteral("cus_biz-1_5");
    struct Case {
        const char* name;
        QString copyId;
        std::optional<jsonio::Object> record;
        Decimal burgerTotal;
        Decimal wholeRefund;
    };
    const std::vector<Case> cases = {
        {"listed as itself", {}, chargedRecord(id), Decimal::fromInt(2000), Decimal::fromInt(2150)},
        {"listed as its copy for the till", QStringLiteral("copy-5"), chargedRecord(id), Decimal::fromInt(2000),
         Decimal::fromInt(2150)},
        {"a record without charged lines", {}, jsonio::Object{{"id", id.toStdString()}}, Decimal(), Decimal::fromInt(1450)},
        {"no record", {}, std::nullopt, Decimal(), Decimal::fromInt(1450)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto gateway = std::make_shared<HandGateway>();
        if (k.record)
            gateway->online[id] = *k.record;
        auto desk = std::make_shared<RefundWebController>(gateway, std::make_shared<QuietDialogs>(), std::any());
        fw::spawn(desk->selectOrder(onlineOrder(id, k.copyId)), QStringLiteral("select online"));
        pump();
        // The copy names the online order as its source, which the till's orders never hold:
        // no till sale is asked for, copy or not.
        EXPECT_TRUE(gateway->pending.empty()) << "an online order is no till sale";
        EXPECT_EQ(gateway->onlineReads, QStringList{QStringLiteral("biz-1/") + id});
        EXPECT_FALSE(desk->isLoading.value());
        const std::vector<RefundLineState> lines = desk->lineStates.value();
        ASSERT_EQ(lines.size(), 2u) << "one line a charged line id";
        EXPECT_EQ(lines[0].productId, QStringLiteral("prd-001"));
        EXPECT_EQ(lines[0].name, QStringLiteral("Burger")) << "named as the cart names it";
        EXPECT_EQ(lines[0].orderedQty, Decimal::fromInt(2));
        EXPECT_EQ(lines[0].lineTotal, k.burgerTotal);
        EXPECT_EQ(lines[1].productId, QStringLiteral("tea"));
        EXPECT_EQ(desk->refundTotalAmount.value(), k.wholeRefund);
        EXPECT_EQ(desk->resolveApiOrderId(), id) << "the refund goes to the order itself";

        // One burger back: half of what the two were charged.
        desk->typeChoice.input(RefundFlowLogic::kPartial);
        desk->toggleLine(0, true);
        (void)testsupport::await(desk->processRefundApi());
        ASSERT_EQ(gateway->sent.size(), 1u);
        ASSERT_EQ(gateway->sent[0].refundLines.size(), 1u);
        const RefundLineItem& sent = gateway->sent[0].refundLines[0];
        EXPECT_EQ(sent.productId, QStringLiteral("prd-001"));
        EXPECT_EQ(sent.qty, Decimal::fromInt(1));
        EXPECT_EQ(sent.lineTotal, k.burgerTotal > Decimal() ? Decimal::fromInt(1000) : Decimal::fromInt(650));
        EXPECT_EQ(desk->refundTotalAmount.value(), sent.lineTotal);
    }
}

// The orders table pages ten at a time: 23 orders make three pages, the third of three; the same
// list reloaded keeps its page, a list with another count or end starts on the first; another
// page size starts there too, and a page past a shorter list of the same ends comes back to its
// last page.
TEST_F(RefundDesk, TheOrdersTablePagesByTenAndANewListStartsOnItsFirstPage)
{
    fw::ScopedVirtualClock clock;
    auto gateway = std::make_shared<HandGateway>();
    const auto orders = [](int count, int first = 1) {
        std::vector<Order> out;
        for (int n = first; n < first + count; ++n)
            out.push_back(tillOrder(QStringLiteral("pos-%1").arg(n), n));
        return out;
    };
    gateway->listed = orders(23);
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-1");
    ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(business));
    SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);
    auto desk = std::make_shared<RefundWebController>(gateway, std::make_shared<QuietDialogs>(), std::any());
    (void)testsupport::await(desk->fetchOrders());
    ASSERT_EQ(desk->visibleOrders.value().size(), 23u);
    EXPECT_EQ(desk->ordersPageSize.value(), 10);
    EXPECT_EQ(desk->ordersPageCount(), 3);
    const auto numbers = [&] {
        std::vector<int64_t> out;
        for (const Order& o : desk->ordersOnPage())
            out.push_back(o.serialNo);
        return out;
    };
    EXPECT_EQ(numbers().size(), 10u);
    desk->ordersPage.set(2);
    EXPECT_EQ(numbers(), (std::vector<int64_t>{21, 22, 23}));

    // The same orders again keep the page.
    (void)testsupport::await(desk->fetchOrders());
    EXPECT_EQ(desk->visibleOrders.value().size(), 23u);
    EXPECT_EQ(desk->ordersPage.value(), 2);
    // A search that leaves another list starts on the first page.
    desk->filterBySearch(QStringLiteral("2"));
    clock->advance(fw::Millis(400));
    EXPECT_EQ(desk->ordersPage.value(), 0);
    desk->filterBySearch(QString());
    clock->advance(fw::Millis(400));
    desk->ordersPage.set(2);
    // Another page size starts on the first page and shows them all.
    desk->setOrdersPageSize(25);
    EXPECT_EQ(desk->ordersPage.value(), 0);
    EXPECT_EQ(desk->ordersPageCount(), 1);
    EXPECT_EQ(numbers().size(), 23u);
    // No orders: no page.
    gateway->listed.clear();
    (void)testsupport::await(desk->fetchOrders());
    EXPECT_EQ(desk->ordersPageCount(), 0);
    EXPECT_TRUE(desk->ordersOnPage().empty());
}

// The list follows the search once typing has paused for 400 ms, with the text typed last; each
// change before then starts the pause again. An emptied search shows every order loaded again.
TEST_F(RefundDesk, TheSearchAppliesOnceTypingPausesForTheTextTypedLast)
{
    fw::ScopedVirtualClock clock;
    auto gateway = std::make_shared<HandGateway>();
    for (int n : {5, 12, 123, 31})
        gateway->listed.push_back(tillOrder(QStringLiteral("pos-%1").arg(n), n));
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-1");
    ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(business));
    SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);
    auto desk = std::make_shared<RefundWebController>(gateway, std::make_shared<QuietDialogs>(), std::any());
    (void)testsupport::await(desk->fetchOrders());
    const auto shown = [&] {
        std::vector<int64_t> out;
        for (const Order& o : desk->visibleOrders.value())
            out.push_back(o.serialNo);
        std::sort(out.begin(), out.end());
        return out;
    };
    ASSERT_EQ(shown(), (std::vector<int64_t>{5, 12, 31, 123}));
    ASSERT_EQ(gateway->searches, QStringList{QString()});
    // Order 1230 is past the pages the whole listing brings: only the back end's search finds it.
    gateway->pastThePages.push_back(tillOrder(QStringLiteral("pos-1230"), 1230));
    for (const char* typed : {"1", "12", "123"}) {
        desk->filterBySearch(QString::fromLatin1(typed));
        clock->advance(fw::Millis(300));
        EXPECT_EQ(shown().size(), 4u) << "the list is left alone while typing goes on, after " << typed;
    }
    clock->advance(fw::Millis(99)); // 399 ms after the last letter
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_EQ(gateway->searches.size(), 1) << "nothing is asked while typing goes on";
    clock->advance(fw::Millis(1));
    EXPECT_EQ(gateway->searches, (QStringList{QString(), QStringLiteral("123")})) << "one search, for the text typed last";
    EXPECT_EQ(shown(), (std::vector<int64_t>{123, 1230}));

    // The channel or the tab changed under a standing search asks for it again.
    desk->setOrderFilter(RefundWebController::OrderFilter::pos);
    EXPECT_EQ(gateway->searches.back(), QStringLiteral("123"));
    EXPECT_EQ(shown(), (std::vector<int64_t>{123, 1230}));

    desk->filterBySearch(QStringLiteral("  "));
    clock->advance(fw::Millis(400));
    EXPECT_EQ(gateway->searches.back(), QString()) << "a cleared search loads the lists whole again";
    EXPECT_EQ(shown(), (std::vector<int64_t>{5, 12, 31, 123})) << "a blank search is no search";
    const qsizetype asked = gateway->searches.size();
    desk->setOrderFilter(RefundWebController::OrderFilter::all);
    EXPECT_EQ(gateway->searches.size(), asked) << "with no search standing, a filter change asks nothing";
}

// The desk opens on what it was handed: an order selected as it is, or an order id looked up
// among the refundable orders by its id or its till copy's, then among the refunded ones, a
// refunded match opening the "Already Refunded" tab; an id that matches nothing selects nothing.
TEST_F(RefundDesk, TheDeskOpensTheOrderItIsHandedOrNamed)
{
    User user = User::empty();
    user.id = QStringLiteral("usr-1");
    user.role = QStringLiteral("STORE_MANAGER");
    ASSERT_TRUE(Session::storeLoggedInUser(user));
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-1");
    ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(business));
    SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);

    Order refunded = tillOrder(QStringLiteral("pos-3"), 3);
    refunded.id = QStringLiteral("app-3");
    refunded.currentState = QStringLiteral("REFUNDED");
    using M = RefundWebController::Mode;
    struct Row {
        const char* what;
        std::any arguments;
        const char* selected; // none: nothing selected
        M mode;
    };
    fw::ArgMap byId;
    byId[QStringLiteral("orderId")] = QStringLiteral("pos-1");
    fw::ArgMap bySource;
    bySource[QStringLiteral("orderId")] = QStringLiteral("pos-3");
    fw::ArgMap unknown;
    unknown[QStringLiteral("orderId")] = QStringLiteral("pos-404");
    fw::ArgMap handed;
    handed[QStringLiteral("order")] = tillOrder(QStringLiteral("pos-2"), 2);
    const std::vector<Row> rows = {{"a refundable order's id", std::any(byId), "pos-1", M::newRefund},
                                   {"a refunded order's till copy", std::any(bySource), "app-3", M::alreadyRefunded},
                                   {"an id of no listed order", std::any(unknown), nullptr, M::newRefund},
                                   {"an order handed over", std::any(handed), "pos-2", M::newRefund},
                                   {"nothing", std::any(), nullptr, M::newRefund}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto gateway = std::make_shared<HandGateway>();
        gateway->listed = {tillOrder(QStringLiteral("pos-1"), 1), tillOrder(QStringLiteral("pos-2"), 2), refunded};
        auto desk = std::make_shared<RefundWebController>(gateway, std::make_shared<QuietDialogs>(), row.arguments);
        QWidget view;
        desk->attachView(&view);
        view.show();
        // The start runs from the event loop once the view shows; every reply here is at hand.
        for (int turn = 0; turn < 4; ++turn)
            pump();
        const std::optional<Order>& chosen = desk->selectedOrder.value();
        if (row.selected) {
            ASSERT_TRUE(chosen.has_value());
            EXPECT_EQ(chosen->id, QString::fromLatin1(row.selected));
        } else {
            EXPECT_FALSE(chosen.has_value());
        }
        EXPECT_EQ(desk->hasSelectedOrder.value(), row.selected != nullptr);
        EXPECT_EQ(desk->screenMode.value(), row.mode);
        EXPECT_EQ(desk->newRefundOrders.size(), 2u);
        EXPECT_EQ(desk->refundedOrders.size(), 1u);
    }
}
