// The refund desk's controller against a gateway the test answers by hand: a selection replaced
// before its lines arrive never fills the form, and the request carries the form's lines, the
// server-facing ids and one key per form.
#include "app/modules/refund/web/controllers/refund_web_controller.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "support/async.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <map>

namespace {

class HandGateway final : public RefundGateway {
public:
    std::map<QString, fw::Completer<std::optional<jsonio::Object>>> pending;
    std::vector<PosRefundRequest> sent;

    QCoro::Task<std::optional<jsonio::Object>> posOrder(QString orderId, bool) override
    {
        fw::Completer<std::optional<jsonio::Object>> completer;
        auto answer = completer.completion();
        pending[orderId] = std::move(completer);
        co_return co_await answer;
    }
    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> processRefund(PosRefundRequest request) override
    {
        sent.push_back(std::move(request));
        co_return remote::ApiResult<jsonio::JsonMap>::failure(
            remote::ApiError::local(QStringLiteral("NETWORK"), QStringLiteral("lost"), QStringLiteral("No answer.")));
    }
    QCoro::Task<std::optional<std::vector<Order>>> deskOrders(QString) override { co_return listed; }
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
    EXPECT_FALSE(r.idempotencyKey.isEmpty());
    EXPECT_EQ(gateway->sent[1].idempotencyKey, r.idempotencyKey) << "a resend of the same form";

    desk->resetRefundForm();
    (void)testsupport::await(desk->processRefundApi());
    ASSERT_EQ(gateway->sent.size(), 3u);
    EXPECT_NE(gateway->sent[2].idempotencyKey, r.idempotencyKey) << "a new form";
}

TEST_F(RefundDesk, AFormWithoutItsIdsIsRefusedBeforeAnythingIsSent)
{
    auto gateway = std::make_shared<HandGateway>();
    auto desk = std::make_shared<RefundWebController>(gateway, std::make_shared<QuietDialogs>(), std::any());
    const auto result = testsupport::await(desk->processRefundApi());
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->isFailure());
    EXPECT_EQ(result->error()->userMessage(), QStringLiteral("Order id is required."));
    EXPECT_TRUE(gateway->sent.empty());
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
