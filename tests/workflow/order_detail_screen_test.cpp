// The staff order detail on screen: the desktop panel beside a list, its status button opening
// the change-status dialog, a choice saved through the dialog, and the detail in both looks.
#include "workflow_fixture.h"

#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "app/modules/order_detail/shared/controllers/order_detail_screen.h"
#include "app/modules/order_detail/shared/widgets/order_detail_dialogs.h"
#include "app/modules/order_detail/web/views/order_detail_web_right_panel_view.h"
#include "app/modules/order_detail/mobile/views/order_detail_mob_view.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"
#include "app/custom_widgets/text/custom_text.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <set>

namespace workflowtest {

namespace {

// Takes the place of the real screen behind the controller: it grants each task and has no refusal
// to tell, so no permission check can stop a status change in these tests.
struct PermittingScreen final : OrderDetailScreen {
    PermittingScreen() : OrderDetailScreen(nullptr, 0) {}
    bool hasTaskPermission(const QString&, const Business&) const override { return true; }
    QString taskRefusalText(const QString&, const Business&) const override { return {}; }
    // Finishes at once without printing, so a status change that asks for receipts needs no
    // printer and is not held up.
    QCoro::Task<void> printStatusReceipts(Order, QStringList, std::optional<bool>) override { co_return; }
};

// The option counts as chosen, once, so a group made of these stands for what the customer picked.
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
        // The base is set up first, and the replies common to these tests are then added to its
        // back end.
        WorkflowTest::SetUp();
        WorkflowTest::backend.on("GET", "/api/v1/checkout/workflow-users",
                                 testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
        // The path holds the id that richOrder gives its order. Changing the id in one place only
        // would leave the status change without its scripted answer.
        WorkflowTest::backend.on("PUT", "/api/v1/workflow/orders/ord-31/status",
                                 testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
    }
    void TearDown() override
    {
        // The fixture lets go of its controller before the base takes down what the controller was
        // built on.
        controller.reset();
        // The theme's mode and colours are shared by the whole process, so a dark test would
        // otherwise colour the tests that run after it.
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
        WorkflowTest::TearDown();
    }

    // The order fills each part of the detail: customer, address, note, a product with options, a
    // plain product, a deal and all the charges. Tests that need another case change a copy of it.
    Order richOrder() const
    {
        Order order = Order::empty();
        order.id = QStringLiteral("ord-31");
        // Shown padded to six digits, as "Order # 000031".
        order.serialNo = 31;
        order.orderType = QStringLiteral("OFFLINE");
        order.deliveryType = QStringLiteral("HOME_DELIVERY");
        order.currentState = QStringLiteral("ACCEPTED");
        order.paymentMethod = QStringLiteral("CASH");
        // A fixed moment in UTC, so the order does not change with the day of the run.
        order.createdDate = QDateTime(QDate(2026, 3, 10), QTime(9, 5), Qt::UTC);
        // The sender is the fixture's own business and the receiver is the customer, whose name
        // and number the panel shows.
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
        // The amounts are written in, not worked out here, so a changed price must be carried
        // through by hand. The products and the deal come to 2 * 1450 + 60 + 80 + 180 + 2400 =
        // 5620, with each option counted once and not once per karahi.
        order.cart.productsTotalAmount = 5620;
        order.cart.deliveryCharges = 150;
        order.cart.discount = 200;
        order.cart.discountType = QStringLiteral("FIXED");
        // 16 percent of the amount after the discount: 5620 - 200 = 5420, of which the tax is
        // 867.2, held as 867.
        order.cart.taxCalculatedAmount = 867;
        order.cart.salesTaxOnCash = Decimal::fromInt(16);
        order.cart.taxType = QStringLiteral("S");
        // 5620 + 150 for delivery - 200 discount + 867 tax = 6437, the total the panel is expected
        // to show.
        order.cart.cartGrandTotalAmount = 6437;
        return order;
    }

    // Builds the desktop detail from the theme up and leaves it on screen, ready to be clicked. It
    // can be called more than once in a test: each call replaces the controller and shows a new
    // page.
    void openPanel(const Order& order, bool dark, int panelWidth = 480)
    {
        // Applied before any widget is made, so the panel is built in the look asked for.
        installed_theme::apply(dark);
        // The controller and its dialogs need each other. The dialogs are made first, because the
        // controller takes them in its constructor, and attach then gives them the controller.
        auto dialogs = std::make_shared<OrderDetailDialogsOnScreen>(&navigator(), true);
        controller = std::make_shared<OrderDetailController>(OrderDetailController::Layout::Desktop,
                                                             std::make_shared<PermittingScreen>(), dialogs);
        dialogs->attach(controller);
        fw::Registry::instance().put(controller);
        OrderDetailOptions options;
        options.enablePersonAssignment = false;
        // Waits until the order is loaded, so the view is built over a controller that already
        // holds it. A failed ASSERT leaves only this method, not the test that called it.
        ASSERT_TRUE(testsupport::await(controller->initializeOrder(order, options)));
        showPage([this, panelWidth] {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("boardStandIn"));
            auto* row = new QHBoxLayout(page);
            row->setContentsMargins(0, 0, 0, 0);
            auto* list = new QLabel(QStringLiteral("Orders"), page);
            list->setAlignment(Qt::AlignCenter);
            // The list takes all the spare width and the panel has a fixed one, so the panel is
            // exactly panelWidth wide however large the window is.
            row->addWidget(list, 1);
            auto* panel = new OrderDetailWebRightPanelView(controller, page);
            panel->setFixedWidth(panelWidth);
            row->addWidget(panel);
            return page;
        });
        settle();
        settle();
    }

    // A label that is not there gives an empty text, so a comparison reports it as a mismatch
    // instead of following a null pointer.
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
    // Saving with nothing chosen raises one error toast and leaves the dialog open, since the chip
    // clicked next must still be in it.
    click(QStringLiteral("odDialogSave"));
    settle();
    EXPECT_EQ(errorToasts(), QStringList{OrderDetailController::kSelectOption});
    click(QStringLiteral("statusChip_PREPARING"));
    settle();
    screenshot(QStringLiteral("order_detail_status_dialog_light"));
    click(QStringLiteral("odDialogSave"));
    // The save is answered asynchronously. The controller raises this revision when the change has
    // been applied, so the order is read only after that.
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->timelineRevision.value() == 1; }));
    settle();
    settle();
    EXPECT_EQ(controller->order.currentState, QStringLiteral("PREPARING"));
    // Save was clicked twice, but a single request went out: the refused one never reached the
    // back end.
    EXPECT_EQ(WorkflowTest::backend.requestsTo("PUT", "/api/v1/workflow/orders/ord-31/status").size(), 1u);
    EXPECT_EQ(controller->currentStateLabel.value(), QStringLiteral("Preparing"));
}

// The reason dialog's Save goes to the controller's save of it: refused without a reason, the
// dialog stays open; with one, the rejection is sent with the order holding that reason, and the
// dialog closes.
TEST_F(OrderDetailScreenTest, TheReasonDialogClosesOnlyOnASaveTheControllerTakes)
{
    openPanel(richOrder(), false);
    // The reasons are put straight into the controller before the dialog opens, so that it has
    // something to list. Two are needed to see that choosing one leaves the other unchecked.
    for (const auto& [id, label] : {std::pair{"002", "Out of Stock items"}, std::pair{"004", "Kitchen closed"}}) {
        DropDown reason;
        reason.id = QString::fromLatin1(id);
        reason.label = QString::fromLatin1(label);
        controller->rejectionReasons.push_back(reason);
    }
    // A second set of dialogs over the same controller, so the reason dialog can be opened
    // directly, without going through the status dialog.
    auto dialogs = std::make_shared<OrderDetailDialogsOnScreen>(&navigator(), true);
    dialogs->attach(controller);
    bool closed = false;
    // openReasonDialog returns only when the dialog is closed. It therefore runs as a task of its
    // own while the test goes on clicking, and the flag turns true at the moment the dialog has
    // gone.
    fw::spawn(
        [dialogs, &closed]() -> QCoro::Task<void> {
            co_await dialogs->openReasonDialog();
            closed = true;
        },
        QStringLiteral("test.reasonDialog"));
    settle();
    auto* dialog = find<QWidget>(QStringLiteral("orderDetailDialog"));
    ASSERT_NE(dialog, nullptr);
    // The property, not the object name, tells which of the dialogs is open.
    EXPECT_EQ(dialog->property("dialogKind").toString(), QStringLiteral("reason"));

    click(QStringLiteral("odDialogSave"));
    settle();
    EXPECT_EQ(errorToasts(), QStringList{OrderDetailController::kSelectOption});
    EXPECT_FALSE(closed);
    // The refusal comes before any request is made, so nothing may have been sent yet.
    EXPECT_TRUE(WorkflowTest::backend.requestsTo("PUT", "/api/v1/workflow/orders/ord-31/status").empty());

    click(QStringLiteral("odReason_004"));
    settle();
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("odReason_004"))->isChecked());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("odReason_002"))->isChecked());
    screenshot(QStringLiteral("order_detail_reason_dialog"));
    // Read before the click, so that the wait below is for a change from this value and does not
    // depend on how often the order was updated earlier.
    const int revisionBefore = controller->timelineRevision.value();
    click(QStringLiteral("odDialogSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return closed; }));
    // The dialog closes as soon as its Save is taken; the rejection goes to the back end after
    // that, and is applied when its answer came.
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->timelineRevision.value() != revisionBefore; }));
    settle();
    const auto sent = WorkflowTest::backend.requestsTo("PUT", "/api/v1/workflow/orders/ord-31/status");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent.front().body.find("REJECTED_BY_ADMIN"), std::string::npos) << sent.front().body;
    // The order keeps the id of the reason, "004", and not its label.
    EXPECT_EQ(controller->order.rejectionReasonCode, QStringLiteral("004"));
}

// Takes the pictures of the dark look. A chip is chosen but not saved, so the order keeps its
// state.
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

TEST_F(OrderDetailScreenTest, MobileScreenOfARefundedOrder)
{
    Order order = richOrder();
    // The order arrives as delivered but with a refund id. Loading it must bring in the refund and
    // turn the state to refunded, which is checked before the page is built.
    order.currentState = QStringLiteral("DELIVERED");
    order.refundId = QStringLiteral("ref-1");
    // The order itself carries just this summary; the reason, the lines and who processed the
    // refund come from the refund request.
    order.refundSummary = jsonio::JsonMap(boost::json::parse(R"({"type":"partial","refundAmount":450,"netRefund":450,)"
                                                             R"("customerPayment":{"method":"CASH"}})")
                                              .as_object());
    // Scripted before the order is loaded, because the refund detail is expected as soon as
    // loading ends. Its lines add up to the refund: 180 + 270 = 450.
    WorkflowTest::backend.on(
        "GET", "/api/v1/pos/orders/ord-31/refund",
        testsupport::ScriptedReply::json(
            200,
            areatest::envelope(R"({"id":"ref-1","type":"partial","reason":"Late delivery","refundAmount":450,)"
                               R"("netRefund":450,"refundLines":[{"name":"Doodh Patti","qty":1,"lineTotal":180,)"
                               R"("disposition":"waste"},{"name":"Raita","qty":2,"lineTotal":270}],)"
                               R"("customerPayment":{"method":"CASH"},"processedBy":{"name":"Sam","role":"SUPER_ADMIN"}})")));
    installed_theme::apply(false);
    // The steps of openPanel are written out here, because that method always builds the desktop
    // layout with the desktop panel.
    auto dialogs = std::make_shared<OrderDetailDialogsOnScreen>(&navigator(), false);
    controller = std::make_shared<OrderDetailController>(OrderDetailController::Layout::Mobile,
                                                         std::make_shared<PermittingScreen>(), dialogs);
    dialogs->attach(controller);
    fw::Registry::instance().put(controller);
    ASSERT_TRUE(testsupport::await(controller->initializeOrder(order)));
    EXPECT_TRUE(controller->refundDetail.has_value());
    EXPECT_EQ(controller->order.currentState, QStringLiteral("REFUNDED"));
    showPage([this] {
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        auto* view = new OrderDetailMobView(controller, page);
        view->setFixedWidth(420);
        // The equal stretches on both sides keep the 420 wide view in the middle of the window.
        row->addStretch(1);
        row->addWidget(view);
        row->addStretch(1);
        return page;
    });
    settle();
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("orderRefundSection")));
    // A refunded order offers no status change, and its kitchen ticket can no longer be printed.
    EXPECT_TRUE(window()->findChildren<QWidget*>(QStringLiteral("orderDetailFooter")).empty());
    auto* kitchen = find<QWidget>(QStringLiteral("printKitchenButton"));
    ASSERT_TRUE(kitchen);
    EXPECT_FALSE(kitchen->isEnabled());
    // Brings the refund section into the picture taken next; the checks are already done by now.
    if (auto* scroll = find<QScrollArea>(QStringLiteral("orderDetailScroll")))
        scroll->ensureWidgetVisible(find<QWidget>(QStringLiteral("orderRefundSection")), 0, 0);
    settle();
    screenshot(QStringLiteral("order_detail_mobile_refunded"));
}

// The receipt buttons at the panel's top: each carries its icon and its whole label inside the
// panel, however narrow the panel beside a list is (the board gives it about 300 at 1280 wide
// with the side menu open); those that do not fit beside the others go on to a second row, and
// the order's first card starts below them.
TEST_F(OrderDetailScreenTest, TheReceiptButtonsKeepTheirLabelsInANarrowPanel)
{
    struct Case {
        int width;
        int rows; // of buttons
    };
    // Each width gets a newly opened panel, so no round starts from the layout of the one before.
    for (const Case& k : {Case{480, 1}, Case{300, 2}, Case{240, 2}}) {
        SCOPED_TRACE(k.width);
        openPanel(richOrder(), false, k.width);
        QWidget* strip = find<QWidget>(QStringLiteral("orderPrintActions"));
        ASSERT_NE(strip, nullptr);
        auto* panel = find<QWidget>(QStringLiteral("orderDetailScroll"));
        ASSERT_NE(panel, nullptr);
        // Positions are mapped to the window, so that widgets with different parents can be
        // compared. The strip's rectangle is the room the buttons must stay in.
        const QRect room(strip->mapTo(window(), QPoint()), strip->size());
        // Buttons of one row share the same top, so the number of different tops is the number of
        // rows.
        std::set<int> rowTops;
        for (const char* label : {"Guest", "Kitchen", "Packaging", "Invoice"}) {
            // The invoice button has a name of its own; the others follow their label, as in
            // "printGuestButton". The std::string makes this a comparison of text and not of
            // pointers.
            const QString name = label == std::string("Invoice") ? QStringLiteral("downloadInvoiceButton")
                                                                 : QStringLiteral("print%1Button").arg(QString::fromLatin1(label));
            auto* button = find<QPushButton>(name);
            ASSERT_NE(button, nullptr) << label;
            const QRect placed(button->mapTo(window(), QPoint()), button->size());
            EXPECT_TRUE(room.contains(placed)) << label << " stands past the panel's edge";
            EXPECT_EQ(button->text(), QString::fromLatin1(label));
            EXPECT_FALSE(button->icon().isNull()) << label;
            // The size hint is the width a button needs for its icon and label, so anything
            // narrower would cut into them.
            EXPECT_GE(button->width(), button->sizeHint().width()) << label << " is squeezed, its label cut";
            rowTops.insert(placed.top());
        }
        EXPECT_EQ(int(rowTops.size()), k.rows);
        // QRect's bottom() is the last row of pixels inside it, top + height - 1, so cards placed
        // directly under the strip start one past it.
        EXPECT_GE(panel->mapTo(window(), QPoint()).y(), room.bottom()) << "the order's cards start below the buttons";
        screenshot(QStringLiteral("order_detail_panel_receipts_%1").arg(k.width));
    }
}

// The phone's order screen at 390 wide: the receipt buttons stand whole inside the bar, and the
// title takes what they leave, on one line, ending in an ellipsis where it does not fit.
TEST_F(OrderDetailScreenTest, ThePhoneScreensReceiptButtonsStandWholeAndTheTitleTakesTheRest)
{
    Order order = richOrder();
    // Six digits need no padding, and they make the title long enough not to fit beside the
    // buttons.
    order.serialNo = 123456;
    installed_theme::apply(false);
    auto dialogs = std::make_shared<OrderDetailDialogsOnScreen>(&navigator(), false);
    controller = std::make_shared<OrderDetailController>(OrderDetailController::Layout::Mobile,
                                                         std::make_shared<PermittingScreen>(), dialogs);
    dialogs->attach(controller);
    fw::Registry::instance().put(controller);
    ASSERT_TRUE(testsupport::await(controller->initializeOrder(order)));
    // The window gets its size before the page is shown, so the first layout is already made for
    // 390.
    window()->setFixedSize(390, 844);
    showPage([this] { return new OrderDetailMobView(controller); });
    settle();
    settle();
    // The cast gives null both when there is no title and when it is another kind of widget, so
    // one check covers both.
    auto* title = dynamic_cast<CustomText*>(find<QWidget>(QStringLiteral("appBarTitle")));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->shownText(), QStringLiteral("Order # 123456"));
    QWidget* strip = find<QWidget>(QStringLiteral("appBarActions"));
    ASSERT_NE(strip, nullptr);
    const QRect room(strip->mapTo(window(), QPoint()), strip->size());
    // The point at width() is one pixel past the title, so equality means the title and the
    // buttons meet with neither a gap nor an overlap.
    EXPECT_EQ(title->mapTo(window(), QPoint(title->width(), 0)).x(), room.left()) << "the title ends where the buttons start";
    // shownText still gives the whole title above, so the shortening has to be asked for
    // separately.
    EXPECT_TRUE(title->isTruncated()) << "three receipt buttons leave the title less than its width";
    for (const char* name : {"printGuestButton", "printKitchenButton", "printPackagingButton"}) {
        auto* button = find<QPushButton>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        const QRect placed(button->mapTo(window(), QPoint()), button->size());
        EXPECT_TRUE(room.contains(placed)) << name << " stands past the bar's edge";
        EXPECT_GE(button->width(), button->sizeHint().width()) << name << " is squeezed";
    }
    screenshot(QStringLiteral("order_detail_phone_title"));
}

TEST_F(OrderDetailScreenTest, NoNumberNoCallButton)
{
    Order order = richOrder();
    // Only the customer's number is cleared, in this test's copy; the name and address stay, so
    // the missing button comes from the number alone.
    order.receiverInfo.phoneNo.clear();
    openPanel(order, false);
    // The line for the number is kept, with dashes in place of the digits.
    EXPECT_EQ(labelText("customerPhoneValue"), QStringLiteral("\u260E ----"));
    // Searching for a list gives an empty one when there is no such button, so its absence can be
    // checked directly.
    const auto calls = window()->findChildren<QWidget*>(QStringLiteral("callCustomerButton"));
    EXPECT_TRUE(calls.empty());
}

} // namespace workflowtest
