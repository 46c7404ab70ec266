// The staff order detail on screen: the desktop panel beside a list, its status button opening
// the change-status dialog, a choice saved through the dialog, and the detail in both looks.
#include "workflow_fixture.h"

#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "app/modules/order_detail/shared/controllers/order_detail_screen.h"
#include "app/modules/order_detail/shared/widgets/order_detail_dialogs.h"
#include "app/modules/order_detail/web/views/order_detail_web_right_panel_view.h"
#include "app/modules/order_detail/mobile/views/order_detail_mob_view.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/theme_state.h"
#include "framework/async.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace workflowtest {

namespace {

struct PermittingScreen final : OrderDetailScreen {
    PermittingScreen() : OrderDetailScreen(nullptr, 0) {}
    bool hasTaskPermission(const QString&, const Business&) const override { return true; }
    QString taskRefusalText(const QString&, const Business&) const override { return {}; }
    QCoro::Task<void> printStatusReceipts(Order, QStringList, std::optional<bool>) override { co_return; }
};

OptionItem odsOption(const char* name, int64_t price)
{
    OptionItem o;
    o.name = QString::fromUtf8(name);
    o.price = price;
    o.quantity = 1;
    o.isSelected = true;
    return o;
}

} // namespace

class OrderDetailScreenTest : public WorkflowTest, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        WorkflowTest::backend.on("GET", "/api/v1/checkout/workflow-users",
                                 testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
        WorkflowTest::backend.on("PUT", "/api/v1/workflow/orders/ord-31/status",
                                 testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
    }
    void TearDown() override
    {
        controller.reset();
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
        WorkflowTest::TearDown();
    }

    Order richOrder() const
    {
        Order order = Order::empty();
        order.id = QStringLiteral("ord-31");
        order.serialNo = 31;
        order.orderType = QStringLiteral("OFFLINE");
        order.deliveryType = QStringLiteral("HOME_DELIVERY");
        order.currentState = QStringLiteral("ACCEPTED");
        order.paymentMethod = QStringLiteral("CASH");
        order.createdDate = QDateTime(QDate(2026, 3, 10), QTime(9, 5), Qt::UTC);
        order.senderInfo.id = businessId;
        order.receiverInfo.id = QStringLiteral("cust-1");
        order.receiverInfo.name = QStringLiteral("Ayesha Khan");
        order.receiverInfo.phoneNo = QStringLiteral("+92 300 1234567");
        order.shippingAddress.fullName = QStringLiteral("Ayesha Khan");
        order.shippingAddress.address = QStringLiteral("House 12, Street 4, F-7/2, Islamabad");
        order.specialInstruction = QStringLiteral("Ring the bell twice, please.");
        Product karahi;
        karahi.id = QStringLiteral("p1");
        karahi.productName = QStringLiteral("Chicken Karahi (Half)");
        karahi.baseCatalogProductName = QStringLiteral("Chicken Karahi");
        karahi.productType = QStringLiteral("G");
        karahi.sellingPrice = 1450;
        karahi.selectedQuantity = ObservableField<int64_t>(2);
        OptionGroup extras;
        extras.title = QStringLiteral("Extras");
        extras.options = {odsOption("Extra naan", 60), odsOption("Raita", 80)};
        karahi.selectedOptionGroups = {extras};
        karahi.specialInstructions = QStringLiteral("Less spicy");
        Product tea;
        tea.id = QStringLiteral("p2");
        tea.productName = QStringLiteral("Doodh Patti");
        tea.productType = QStringLiteral("G");
        tea.sellingPrice = 180;
        tea.selectedQuantity = ObservableField<int64_t>(1);
        order.cart.productsList = {karahi, tea};
        Deal deal;
        deal.id = QStringLiteral("d1");
        deal.name = QStringLiteral("Family Deal");
        deal.sellingPrice = 2400;
        deal.selectedQuantity = ObservableField<int64_t>(1);
        order.cart.dealsList = {deal};
        order.cart.productsTotalAmount = 5620;
        order.cart.deliveryCharges = 150;
        order.cart.discount = 200;
        order.cart.discountType = QStringLiteral("FIXED");
        order.cart.taxCalculatedAmount = 867;
        order.cart.salesTaxOnCash = Decimal::fromInt(16);
        order.cart.taxType = QStringLiteral("S");
        order.cart.cartGrandTotalAmount = 6437;
        return order;
    }

    void openPanel(const Order& order, bool dark)
    {
        installed_theme::apply(dark);
        auto dialogs = std::make_shared<OrderDetailDialogsOnScreen>(&navigator(), true);
        controller = std::make_shared<OrderDetailController>(OrderDetailController::Layout::Desktop,
                                                             std::make_shared<PermittingScreen>(), dialogs);
        dialogs->attach(controller);
        fw::Registry::instance().put(controller);
        OrderDetailOptions options;
        options.enablePersonAssignment = false;
        ASSERT_TRUE(testsupport::await(controller->initializeOrder(order, options)));
        showPage([this] {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("boardStandIn"));
            auto* row = new QHBoxLayout(page);
            row->setContentsMargins(0, 0, 0, 0);
            auto* list = new QLabel(QStringLiteral("Orders"), page);
            list->setAlignment(Qt::AlignCenter);
            row->addWidget(list, 1);
            auto* panel = new OrderDetailWebRightPanelView(controller, page);
            panel->setFixedWidth(480);
            row->addWidget(panel);
            return page;
        });
        settle();
        settle();
    }

    QString labelText(const char* name)
    {
        auto* label = find<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }

    std::shared_ptr<OrderDetailController> controller;
};

TEST_F(OrderDetailScreenTest, PanelShowsTheOrderAndItsStatusDialogSavesAChoice)
{
    openPanel(richOrder(), false);
    EXPECT_EQ(labelText("orderNumberValue"), QStringLiteral("Order # 000031"));
    EXPECT_EQ(labelText("customerNameValue"), QStringLiteral("Ayesha Khan"));
    EXPECT_EQ(labelText("summaryTotalValue"), QStringLiteral("Rs. 6437"));
    EXPECT_EQ(labelText("summaryDeliveryValue"), QStringLiteral("Rs. 150"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("callCustomerButton")));
    screenshot(QStringLiteral("order_detail_panel_light"));

    click(QStringLiteral("changeStatusButton"));
    settle();
    ASSERT_TRUE(find<QWidget>(QStringLiteral("statusChip_PREPARING")));
    click(QStringLiteral("odDialogSave"));
    settle();
    EXPECT_EQ(errorToasts(), QStringList{OrderDetailController::kSelectOption});
    click(QStringLiteral("statusChip_PREPARING"));
    settle();
    screenshot(QStringLiteral("order_detail_status_dialog_light"));
    click(QStringLiteral("odDialogSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->timelineRevision.value() == 1; }));
    settle();
    settle();
    EXPECT_EQ(controller->order.currentState, QStringLiteral("PREPARING"));
    EXPECT_EQ(WorkflowTest::backend.requestsTo("PUT", "/api/v1/workflow/orders/ord-31/status").size(), 1u);
    EXPECT_EQ(controller->currentStateLabel.value(), QStringLiteral("Preparing"));
}

TEST_F(OrderDetailScreenTest, DarkPanelAndDialog)
{
    openPanel(richOrder(), true);
    screenshot(QStringLiteral("order_detail_panel_dark"));
    click(QStringLiteral("changeStatusButton"));
    settle();
    click(QStringLiteral("statusChip_ASSIGNED_TO_PREPARING"));
    settle();
    screenshot(QStringLiteral("order_detail_status_dialog_dark"));
}

TEST_F(OrderDetailScreenTest, NoNumberNoCallButton)
{
    Order order = richOrder();
    order.receiverInfo.phoneNo.clear();
    openPanel(order, false);
    EXPECT_EQ(labelText("customerPhoneValue"), QStringLiteral("\u260E ----"));
    const auto calls = window()->findChildren<QWidget*>(QStringLiteral("callCustomerButton"));
    EXPECT_TRUE(calls.empty());
}

} // namespace workflowtest
