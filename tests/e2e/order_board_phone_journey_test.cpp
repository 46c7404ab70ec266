// A dine-in table's bill on the phone, on the local back end after the program's own start-up and
// sign-in steps: the cashier's till places the table's order with the bill still open; the
// owner's phone board lists it under "Dine-in" and its status and opens it; on the payment step
// the owner splits the bill between two guests (saved by the back end, which divides the order's
// own total) and collects both parts, then marks the order delivered, which the board's tabs then
// count. The back end ends with the order delivered, both parts paid and the order paid in full.
#include "app/app_entry.h"
#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/online_order/mobile/controllers/order_workflow_listing_mob_controller.h"
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"
#include "app/modules/pos/pos_feature.h"
#include "app/modules/pos/shared/controllers/pos_split_bill_pay_controller.h"
#include "app/modules/pos/shared/controllers/pos_split_bill_sheet_controller.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/users/users_api.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_recorded.h"
#include "e2e/journey_sales.h"
#include "e2e/second_till.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

// The owner on the phone: the program's own rights, the payment step handed over as the step
// closed, and no printer.
struct OwnerOnThePhone final : OrderWorkflowScreenPort {
    std::optional<jsonio::JsonMap> stepResult;
    bool hasTaskPermission(const QString& taskId, const Business& business) const override
    {
        return RoleBasedPermissions::hasTaskPermission(taskId, business);
    }
    QString taskRefusalText(const QString& taskId, const Business& business) const override
    {
        return RoleBasedPermissions::getTaskErrorMessage(taskId, business).value_or(QString());
    }
    void closeScreen(const jsonio::JsonMap&) override {}
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order) override { co_return stepResult; }
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool) override { co_return false; }
    QCoro::Task<void> printStatusReceipts(Order, QStringList, std::optional<bool>) override { co_return; }
    QCoro::Task<bool> printReceipt(ReceiptStation, Order) override { co_return true; }
    QCoro::Task<void> showSplitBillPaySheet(QString, QString, QString) override { co_return; }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments) override { co_return false; }
    QString currentRoute() const override { return QStringLiteral("/app/order/details"); }
    bool isLargeScreenBuild() const override { return false; }
};

struct PhoneScreens final : OrderWorkflowBoardPort {
    std::vector<Order> opened;
    void goBack() override {}
    QCoro::Task<void> moveToDashboard() override { co_return; }
    QCoro::Task<bool> openTabSettings() override { co_return false; }
    QCoro::Task<std::optional<jsonio::JsonMap>> openOrderScreen(Order order) override
    {
        opened.push_back(std::move(order));
        co_return std::nullopt;
    }
};

// The split sheets as the owner fills them in: an equal split, and every part paid in turn, each
// through the sheets' own controllers and the back end.
struct OwnerFillsTheSheets final : PosSplitBillSheets {
    int guests = 2;
    QCoro::Task<std::optional<PosSplitBillConfigResult>> configureForCheckout(std::vector<jsonio::JsonMap>, int64_t,
                                                                              Decimal) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<bool> configureExisting(QString businessId, std::vector<jsonio::JsonMap> lines, int64_t startingGuests,
                                        QString orderId, Decimal total) override
    {
        PosSplitBillSheetController::Inputs inputs;
        inputs.orderTotal = total;
        inputs.startingGuests = startingGuests;
        inputs.lines = std::move(lines);
        inputs.orderId = orderId;
        inputs.businessId = businessId;
        inputs.checkoutMode = false;
        auto sheet = std::make_shared<PosSplitBillSheetController>(inputs);
        sheet->start();
        sheet->changeEqualCount(guests - sheet->equalCount.value());
        auto confirm = sheet->confirm();
        co_await std::move(confirm);
        co_return sheet->done.value().has_value();
    }
    QCoro::Task<bool> collectPayments(QString businessId, QString orderId, QString paymentMethod) override
    {
        auto sheet = std::make_shared<PosSplitBillPayController>(businessId, orderId, paymentMethod);
        sheet->start();
        auto load = sheet->load();
        co_await std::move(load);
        // A copy: each payment replaces the split the sheet holds.
        const std::vector<PosSplitBillPart> parts = sheet->split.value().parts;
        for (const PosSplitBillPart& part : parts) {
            auto pay = sheet->pay(part.id);
            co_await std::move(pay);
        }
        co_return PosSplitBillUtil::allPaid(sheet->split.value().parts);
    }
};

class PhoneStatusStep final : public OrderWorkflowBaseController {
public:
    using OrderWorkflowBaseController::OrderWorkflowBaseController;
};

} // namespace

TEST(LocalBackendJourney, ATablesBillIsSplitAndCollectedOnThePhoneBeforeTheOrderIsDelivered)
{
    testsupport::LocalBackend backend(testsupport::LocalBackend::Options{.testControls = true});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime::currentDateTimeUtc());
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;

    const auto signedIn = testsupport::await(
        UsersApi::loginWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    const UsersLoginResult login = *signedIn->data();
    const auto session = testsupport::await(LoginAuthFinalize::ensureV1Session(login.user));
    ASSERT_TRUE(session && session->ok);
    ASSERT_TRUE(testsupport::await(LoginAppConfigLoader::applyToSession(session->user.role)).value_or(false));
    Session::storeLoggedInUser(session->user);
    DefaultProfileUtils::applySavedDefaultProfile(session->user, login.businesses);
    ASSERT_EQ(SharedPrefQuery::getDefaultState(), SharedPrefQuery::kBusiness);

    // The day is open; the table's order, its bill still open.
    ASSERT_TRUE(e2e::openDemoDay(backend.apiRoot()));
    e2e::SecondTill till(backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("cashier")));
    const int64_t number =
        till.sell({.workflowState = "SERVED", .deliveryType = "IN_STORE", .terminalId = "till-1", .paid = false});
    ASSERT_GT(number, 0);

    // The phone board lists it under "Dine-in" and "Served".
    auto owner = std::make_shared<OwnerOnThePhone>();
    auto phone = std::make_shared<PhoneScreens>();
    auto board = std::make_shared<OrderWorkflowListingMobController>(owner, phone);
    board->start();
    ASSERT_TRUE(testsupport::await(board->ready(), std::chrono::seconds(60)));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();
    const auto at = [](const std::vector<TabStatus>& tabs, const char* value) {
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i].value == QLatin1String(value))
                return int(i);
        return -1;
    };
    board->tapTopAt(at(board->topTabs(), "IN_STORE"));
    board->tapSecondLevelAt(at(board->secondLevelTabs(), "SERVED"));
    const auto listed = [&]() -> std::optional<WorkflowViewOrder> {
        for (const auto& row : board->workflowFilteredViewItems)
            if (row.orderNo == number)
                return row;
        return std::nullopt;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return listed().has_value(); })) << "not listed under Dine-in, Served";
    ASSERT_TRUE(testsupport::await(board->onClick(*listed())));
    ASSERT_EQ(phone->opened.size(), 1u);
    const Order opened = phone->opened[0];
    ASSERT_FALSE(opened.sourceOrderId.trimmed().isEmpty());

    // The payment step: split between two guests, both parts collected, then delivered.
    auto sheets = std::make_shared<OwnerFillsTheSheets>();
    std::optional<jsonio::JsonMap> closedWith;
    auto step = std::make_shared<OrderWorkflowDeliveredCpmController>(
        owner, opened, [&closedWith](std::optional<jsonio::JsonMap> result) { closedWith = std::move(result); });
    step->setSplitSheets(sheets);
    step->start();
    ASSERT_TRUE(step->showSplitBillSection());
    ASSERT_TRUE(testsupport::await(step->openSplitBillConfigurator()));
    EXPECT_TRUE(step->splitBillActive.value());
    EXPECT_EQ(step->splitBillProgress.value(), QStringLiteral("0/2 paid"));
    ASSERT_TRUE(testsupport::await(step->openSplitBillPayments()));
    EXPECT_EQ(step->splitBillProgress.value(), QStringLiteral("2/2 paid"));
    ASSERT_TRUE(testsupport::await(step->handleChangingOrderStatus()));
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_TRUE(jsonio::readExactlyTrue(jsonio::find(closedWith->get(), "splitBillActive")));

    auto status = std::make_shared<PhoneStatusStep>(owner);
    status->order = opened;
    owner->stepResult = closedWith;
    ASSERT_TRUE(testsupport::await(status->changeStatus(TabStatus{{}, QStringLiteral("DELIVERED")}, User{})));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();

    // The phone board's tabs count what this sign-in moved: the order under "Delivered" and its
    // kind, "Served" (which it left) its label alone.
    const auto textOf = [](const std::vector<TabStatus>& tabs, const char* value, const auto& text) {
        for (const TabStatus& tab : tabs)
            if (tab.value == QLatin1String(value))
                return std::make_pair(tab.resId, text(tab));
        return std::make_pair(QString(), QString());
    };
    const auto top = [&](const TabStatus& tab) { return board->topTabText(tab); };
    const auto second = [&](const TabStatus& tab) { return board->secondLevelTabText(tab); };
    const auto [dineIn, dineInText] = textOf(board->topTabs(), "IN_STORE", top);
    EXPECT_EQ(dineInText, dineIn + QStringLiteral(" (1)"));
    const auto [delivered, deliveredText] = textOf(board->secondLevelTabs(), "DELIVERED", second);
    EXPECT_EQ(deliveredText, delivered + QStringLiteral(" (1)"));
    const auto [served, servedText] = textOf(board->secondLevelTabs(), "SERVED", second);
    EXPECT_FALSE(served.isEmpty());
    EXPECT_EQ(servedText, served);

    // The back end's order: delivered, both parts paid, the order paid in full.
    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const auto [code, reply] = ownersView.call("GET", QStringLiteral("pos/orders/") + opened.sourceOrderId.trimmed());
    ASSERT_EQ(code, 200);
    const auto& stored = reply.at("data").as_object();
    EXPECT_EQ(stored.at("workflowState").as_string(), "DELIVERED");
    EXPECT_EQ(stored.at("payment").as_object().at("status").as_string(), "paid");
    EXPECT_EQ(stored.at("totals").as_object().at("paid").to_number<int64_t>(),
              stored.at("totals").as_object().at("total").to_number<int64_t>());
    const auto& parts = stored.at("splits").as_array();
    ASSERT_EQ(parts.size(), 2u);
    for (const auto& part : parts)
        EXPECT_EQ(part.as_object().at("status").as_string(), "paid");
    // The table's two burgers with their cash tax, unchanged by the split, its two parts adding up
    // to the total, and the delivery in its status log.
    const journey::Recorded sale{reply.at("data")};
    const int64_t tax = journey::demoTax(1300, QStringLiteral("CASH"));
    EXPECT_EQ(sale.lines(), (std::vector<std::string>{"2 × Classic Beef Burger = 1300"}));
    EXPECT_EQ(sale.whole("/totals/items"), 1300);
    EXPECT_EQ(sale.whole("/totals/tax"), tax);
    EXPECT_EQ(sale.whole("/totals/total"), 1300 + tax);
    EXPECT_EQ(sale.text("/payment/method"), "CASH");
    EXPECT_EQ(journey::Recorded{parts[0]}.whole("/paidAmount") + journey::Recorded{parts[1]}.whole("/paidAmount"), 1300 + tax);
    EXPECT_EQ(sale.statusTrail(), (std::vector<std::string>{"SERVED", "DELIVERED"}));

    status.reset();
    step.reset();
    board.reset();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
