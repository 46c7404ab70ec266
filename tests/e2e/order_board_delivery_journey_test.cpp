// A sale from the counter to its delivery, on the local back end after the program's own
// start-up and sign-in steps: the cashier's till places the sale (a plain HTTP client with the
// cashier's own token, as a second till sends it); the owner's board lists it in its tab; the
// owner opens it, accepts it, gives it to the kitchen, marks it delivered on the payment step
// with the card as the method. The back end's change log holds each change once. Then the owner's
// status right is taken away on the back end: the next change shows the server's refusal and
// the order stays exactly as it was.
#include "app/app_entry.h"
#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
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
#include <QtCore/QUuid>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

using CounterTill = e2e::SecondTill;

// The owner at the board: the program's own rights, a payment step driven as the owner drives
// it (the card chip, then "Mark as Delivered"), and no printer.
struct OwnerAtTheBoard final : OrderWorkflowScreenPort, std::enable_shared_from_this<OwnerAtTheBoard> {
    int pickMethod = 1;
    std::vector<jsonio::JsonMap> closed;
    // What the payment step showed once the method was picked.
    QString shownTotal;
    QStringList shownLines;
    bool hasTaskPermission(const QString& taskId, const Business& business) const override
    {
        return RoleBasedPermissions::hasTaskPermission(taskId, business);
    }
    QString taskRefusalText(const QString& taskId, const Business& business) const override
    {
        return RoleBasedPermissions::getTaskErrorMessage(taskId, business).value_or(QString());
    }
    void closeScreen(const jsonio::JsonMap& result) override { closed.push_back(result); }
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order order) override
    {
        std::optional<jsonio::JsonMap> outcome;
        auto step = std::make_shared<OrderWorkflowDeliveredCpmController>(
            shared_from_this(), std::move(order),
            [&outcome](std::optional<jsonio::JsonMap> result) { outcome = std::move(result); });
        step->selectedPaymentIndex.set(pickMethod);
        step->onPaymentMethodChange();
        shownTotal = step->grandTotalText.value();
        shownLines = step->lineItemTexts.value();
        co_await step->handleChangingOrderStatus();
        co_return outcome;
    }
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool) override { co_return false; }
    QCoro::Task<void> printStatusReceipts(Order, QStringList, std::optional<bool>) override { co_return; }
    QCoro::Task<bool> printReceipt(ReceiptStation, Order) override { co_return true; }
    QCoro::Task<void> showSplitBillPaySheet(QString, QString, QString) override { co_return; }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments) override { co_return false; }
    QString currentRoute() const override { return QStringLiteral("/orders/workflow"); }
    bool isLargeScreenBuild() const override { return true; }
};

struct NoWhereToGo final : OrderWorkflowBoardPort {
    void goBack() override {}
    QCoro::Task<void> moveToDashboard() override { co_return; }
    QCoro::Task<bool> openTabSettings() override { co_return false; }
    QCoro::Task<std::optional<jsonio::JsonMap>> openOrderScreen(Order) override { co_return std::nullopt; }
};

// The order's status step as the detail panel runs it: the board's base controller.
class StatusStep final : public OrderWorkflowBaseController {
public:
    using OrderWorkflowBaseController::OrderWorkflowBaseController;
};

std::string serialized(const Order& order)
{
    return boost::json::serialize(order.toMap());
}

} // namespace

TEST(LocalBackendJourney, ASaleGoesFromTheCounterToItsDeliveryOnTheBoardAndARefusedChangeMovesNothing)
{
    testsupport::LocalBackend backend(testsupport::LocalBackend::Options{.testControls = true});
    backend.expectRefusal({"PATCH", "pos/orders/*", 403, "the change of a role without the right"});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime::currentDateTimeUtc());
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;

    // The owner signs in as the sign-in screen does it, without the screens.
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

    // The owner has opened the day; the cashier sells at the counter.
    ASSERT_TRUE(e2e::openDemoDay(backend.apiRoot()));
    CounterTill till(backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("cashier")));
    // Both burgers made a meal: the option's price is part of every amount from here on.
    const int64_t number = till.sell({.workflowState = "PENDING",
                                      .deliveryType = "TAKE_AWAY",
                                      .terminalId = "till-1",
                                      .optionGroupId = "og-001-meal",
                                      .optionId = "meal-fries",
                                      .optionName = "Fries and drink",
                                      .optionPrice = 350});
    ASSERT_GT(number, 0);

    // The owner's board lists it under its delivery type and its status.
    auto owner = std::make_shared<OwnerAtTheBoard>();
    auto board = std::make_shared<OrderWorkflowWebController>(owner, std::make_shared<NoWhereToGo>());
    board->start();
    ASSERT_TRUE(testsupport::await(board->ready(), std::chrono::seconds(60)));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();
    board->clickTopValue(QStringLiteral("TAKE_AWAY"));
    board->clickStatusValue(QStringLiteral("PENDING"));
    const auto listedHere = [&] {
        for (const auto& row : board->workflowFilteredViewItems)
            if (row.orderNo == number)
                return true;
        return false;
    };
    ASSERT_TRUE(testsupport::waitUntil(listedHere)) << "not listed under Take Away";

    // The owner opens it beside the list.
    WorkflowViewOrder row;
    for (const auto& r : board->workflowFilteredViewItems)
        if (r.orderNo == number)
            row = r;
    ASSERT_TRUE(testsupport::await(board->onClick(row)));
    EXPECT_EQ(board->selectedOrderTitle.value(), QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(number));

    // Accept, to the kitchen, delivered with the card: each through the order's status step.
    auto step = std::make_shared<StatusStep>(owner);
    step->order = board->order;
    ASSERT_TRUE(testsupport::await(step->changeStatus(TabStatus{{}, QStringLiteral("ACCEPTED")}, User{})));
    User kitchen;
    kitchen.id = QStringLiteral("usr-kitchen-004");
    kitchen.name = QStringLiteral("Kitchen");
    kitchen.role = QStringLiteral("ORDER_PREPARATION");
    ASSERT_TRUE(testsupport::await(step->changeStatus(TabStatus{{}, QStringLiteral("ASSIGNED_TO_PREPARING")}, kitchen)));
    ASSERT_TRUE(testsupport::await(step->changeStatus(TabStatus{{}, QStringLiteral("DELIVERED")}, User{})));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(step->order.paymentMethod, QStringLiteral("CREDIT_CARD"));
    EXPECT_EQ(step->order.preparingPersonInfo.id, kitchen.id);

    // The back end's log: each change once, the payment method with the delivery.
    CounterTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const auto changes = [&] {
        const auto [status, reply] = ownersView.call("GET", QStringLiteral("workflow/order-changes?businessId=biz-demo-001"));
        boost::json::array mine;
        if (status == 200)
            for (const auto& c : reply.at("data").as_array())
                if (jsonio::readTrimmedText(jsonio::find(c.as_object(), "orderId")) == board->order.sourceOrderId.trimmed()
                    || jsonio::readTrimmedText(jsonio::find(c.as_object(), "orderId")) == board->order.id)
                    mine.push_back(c);
        return mine;
    };
    const boost::json::array log = changes();
    ASSERT_EQ(log.size(), 3u) << boost::json::serialize(log);
    EXPECT_EQ(log[0].at("to").as_string(), "ACCEPTED");
    EXPECT_EQ(log[1].at("to").as_string(), "ASSIGNED_TO_PREPARING");
    EXPECT_EQ(log[1].at("assignedUserId").as_string(), "usr-kitchen-004");
    EXPECT_EQ(log[2].at("to").as_string(), "DELIVERED");
    EXPECT_EQ(log[2].at("paymentMethod").at("to").as_string(), "CREDIT_CARD");

    // What the back end recorded: the same two meals, now taxed at the card's 5 % (100, not the
    // cash's 320), the card as the method, and each step in the order's status log. The payment
    // step showed the owner that same total and the line with its option's price.
    const journey::Recorded sale = journey::recordedSale(ownersView, board->order.sourceOrderId.trimmed());
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.lines(), (std::vector<std::string>{"2 × Classic Beef Burger (Fries and drink) = 2000"}));
    EXPECT_EQ(sale.whole("/totals/items"), 2000);
    EXPECT_EQ(sale.whole("/totals/discount"), 0);
    EXPECT_EQ(sale.whole("/totals/tax"), journey::demoTax(2000, QStringLiteral("CREDIT_CARD")));
    EXPECT_EQ(sale.whole("/totals/total"), 2000 + journey::demoTax(2000, QStringLiteral("CREDIT_CARD")));
    EXPECT_EQ(owner->shownTotal, AppUtils::getAmountWithCurrency(QString::number(sale.whole("/totals/total"))));
    EXPECT_EQ(owner->shownLines,
              QStringList{QStringLiteral("2 × Classic Beef Burger (Fries and drink)  ")
                          + AppUtils::getAmountWithCurrency(QStringLiteral("2000"))});
    EXPECT_EQ(sale.whole("/totals/paid"), sale.whole("/totals/total"));
    EXPECT_EQ(sale.text("/payment/method"), "CREDIT_CARD");
    EXPECT_EQ(sale.statusTrail(), (std::vector<std::string>{"PENDING", "ACCEPTED", "ASSIGNED_TO_PREPARING", "DELIVERED"}));
    EXPECT_EQ(sale.text("/preparingPersonInfo/id"), "usr-kitchen-004");
    EXPECT_EQ(step->order.cart.taxCalculatedAmount, sale.whole("/totals/tax"));
    EXPECT_EQ(step->order.cart.cartGrandTotalAmount, sale.whole("/totals/total"));

    // The owner's status right is taken away on the back end; the program still thinks it has it.
    CounterTill control(backend.apiRoot());
    const boost::json::value taken{
        {"businessId", "biz-demo-001"}, {"taskId", "ORDERS_CHANGE_STATUS"}, {"roles", boost::json::array{}}};
    ASSERT_EQ(control.call("POST", QStringLiteral("test/business-task-roles"), &taken).first, 200);
    const std::string before = serialized(step->order);
    errors.clear();
    ASSERT_TRUE(testsupport::await(step->changeStatus(TabStatus{{}, QStringLiteral("REFUNDED")}, User{})));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors[0].isEmpty());
    std::cout << "[journey] the refusal shown: " << errors[0].toStdString() << "\n";
    EXPECT_EQ(serialized(step->order), before);
    EXPECT_EQ(changes().size(), 3u);

    step.reset();
    board.reset();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
