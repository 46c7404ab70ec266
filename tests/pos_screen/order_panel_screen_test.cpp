// The order panel on screen beside a sale of three lines: a cashier who never touches the mouse
// chooses the order type, types a fixed discount and takes cash, and the summary follows; the
// service charge's "Waive" and the line buttons with the mouse; screenshots of the panel with
// lines, a discount and a payment in light and dark mode.
#include "pos_core/pos_catalogue_test_support.h"
#include "pos_core/scripted_checkout_host.h"
#include "pos_screen/order_panel_bench.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/installed_theme.h"

#include "app/modules/pos/item_listings/widgets/pos_order_panel.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace order_panel_screen_test {

using order_panel_bench::PanelScreen;
using order_panel_bench::ScriptedDialogs;
using order_panel_bench::ScriptedPickers;

// Drives the order panel over a scripted controller and checks each action twice, in the label the
// cashier reads and in the sale behind it. SetUp fills the session, starts the controller, puts
// three lines into the sale, runs the controller's set-up steps and then builds the panel. The
// tests find widgets by object name and act through real key or mouse events, or call the
// controller directly. The sale, the translations and the theme are process-wide, so SetUp clears
// the first two, and TearDown puts the theme and the translations back for the next test.
class OrderPanelScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
        Business business;
        business.id = QStringLiteral("b1");
        business.name = QStringLiteral("Demo");
        business.posSettings = jsonio::JsonMap(
            boost::json::parse(R"({"dineInEnabled":true,"takeAwayEnabled":true,"deliveryEnabled":true})").as_object());
        // A fixed charge is the amount itself: rate 150 shows as "Rs. 150", whatever the subtotal.
        // It has to be waivable for the mouse test.
        business.serviceChargeConfig = jsonio::JsonMap(
            boost::json::parse(
                R"({"enabled":true,"name":"Service Charge","type":"fixed","rate":150,"appliesTo":"all","isWaivable":true})")
                .as_object());
        session->business = business;
        User user;
        user.id = QStringLiteral("u1");
        user.role = QStringLiteral("CASHIER");
        session->user = user;
        // The sale is a singleton, so lines left by an earlier test would spoil the subtotal of
        // 1300.
        sale()->clear();
        PosScreenPorts ports;
        ports.catalogue = std::make_shared<poscatalogue_test::FakeCatalogueSource>();
        ports.dialogs = std::make_shared<ScriptedDialogs>();
        ports.loyalty = std::make_shared<RestPosLoyaltySource>();
        ports.splitSheets = std::make_shared<poscheckout::RecordingSplitSheets>();
        screen = std::make_shared<PanelScreen>(std::move(ports));
        screen->granted = {QStringLiteral("POS_DISCOUNT_PERCENTAGE"), QStringLiteral("POS_DISCOUNT_FIXED"),
                           QStringLiteral("POS_PROMO_APPLY"), QStringLiteral("POS_EDIT_CART")};
        screen->start();
        screen->initValues();
        // The two rates differ on purpose: the percentage in the tax label then tells which
        // payment method the order was priced with, 10 for cash and 16 for card or bank transfer.
        sale()->currentOrder.update([](Order& o) {
            o.cart.izTaxAppliedOnProducts = true;
            o.cart.taxType = QStringLiteral("S");
            o.cart.salesTaxOnCash = Decimal::fromInt(10);
            o.cart.taxOnCardOrBankTransfer = Decimal::fromInt(16);
        });
        // 2 x 500 + 120 + 180 gives the subtotal of 1300 that the tests start from.
        line(QStringLiteral("burger"), QStringLiteral("Beef Burger"), 500, 2);
        line(QStringLiteral("tea"), QStringLiteral("Green Tea"), 120, 1);
        line(QStringLiteral("fries"), QStringLiteral("Fries"), 180, 1);
        // The lines went straight into the sale without passing the controller, so these steps
        // follow them; the panel is built last and shows the right subtotal from the start.
        screen->setUpOrderTypeAndAddress();
        screen->setUpPaymentType();
        screen->setUpDiscounts();
        screen->setUpPaymentMethod();
        // As the screen holds it: a column of the order panel's width that scrolls.
        ASSERT_NE(showPage([this] {
                      auto* page = new QWidget;
                      auto* layout = new QHBoxLayout(page);
                      auto* scroll = new QScrollArea;
                      // Lets the panel take the width of the column; without it the panel would
                      // keep a size of its own inside the scroll area.
                      scroll->setWidgetResizable(true);
                      scroll->setFixedWidth(480);
                      panel = new PosOrderPanel(screen);
                      scroll->setWidget(panel);
                      layout->addWidget(scroll);
                      layout->addStretch(1);
                      return page;
                  }),
                  nullptr);
    }
    void TearDown() override
    {
        screen->close();
        // The screenshot test ends in dark mode, which would otherwise carry over into the next
        // test.
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
        fw::Translations::instance().clear();
    }

    static std::shared_ptr<OfflineOrderUtilTest> sale() { return OfflineOrderUtilTest::getInstance(); }
    static const Cart& cart() { return sale()->currentOrder.value().cart; }

    // Writes to the sale's map under the line's id and recalculates nothing; whoever calls it
    // after SetUp must reprice the order.
    void line(const QString& id, const QString& name, int64_t price, int64_t quantity)
    {
        Product p = poscatalogue_test::product(id, name, price);
        p.taxApplied = true;
        p.selectedQuantity.set(quantity);
        sale()->selectedProducts.insert(id, p);
    }

    // A missing label reads as an empty text, so a comparison fails with a message instead of
    // crashing on null.
    QString shown(const QString& name) { return find<QLabel>(name) ? find<QLabel>(name)->text() : QString(); }

    // Tab through the panel until `name` has the focus; false when it never does.
    bool tabTo(const QString& name)
    {
        // The focus is checked before each press, so a widget that already has it costs no key.
        // The bound ends the search when no widget of that name can be reached.
        for (int i = 0; i < 80; ++i) {
            QWidget* focused = QApplication::focusWidget();
            if (focused && focused->objectName() == name)
                return true;
            press(Qt::Key_Tab);
        }
        return false;
    }
    // Types into whatever has the focus, so a successful tabTo must come first.
    void keys(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }

    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    testsupport::Registered<PosOrderPanelPickers, ScriptedPickers> pickers;
    std::shared_ptr<PanelScreen> screen;
    // Borrowed: the scroll area owns the panel once setWidget has taken it.
    QWidget* panel = nullptr;
};

TEST_F(OrderPanelScreen, KeyboardOnlyChoosesTakeAwayTypesAFixedDiscountAndTakesCash)
{
    // Subtotal 1,300 + fixed service charge 150 + 10 % sales tax on the products.
    ASSERT_EQ(shown(QStringLiteral("subTotalText")), QStringLiteral("Rs. 1300"));
    // Gives Tab a known starting point; from here each search goes on from where the last step
    // left the focus.
    panel->setFocus();

    ASSERT_TRUE(tabTo(QStringLiteral("orderType_TAKE_AWAY")));
    press(Qt::Key_Space);
    EXPECT_EQ(sale()->currentOrder.value().deliveryType, QStringLiteral("TAKE_AWAY"));
    EXPECT_NE(find<QWidget>(QStringLiteral("referenceField")), nullptr);

    // Option 3 is the fixed amount, option 2 the percentage. It is chosen before its field is
    // looked for.
    ASSERT_TRUE(tabTo(QStringLiteral("discountOption3")));
    press(Qt::Key_Space);
    ASSERT_TRUE(tabTo(QStringLiteral("PointOfSaleSelectItemsListingWebViewfixedDiscountFieldInput")));
    // A letter never gets into the field (it empties what no longer reads as digits); the amount
    // counts as it is typed.
    keys(QStringLiteral("2x"));
    // The 2 typed before the letter is gone as well, so the next keys start from an empty field
    // and give 250, not 2250.
    EXPECT_EQ(screen->etFixedDiscount.text.value(), QString());
    EXPECT_EQ(cart().discount, 0);
    keys(QStringLiteral("250"));
    EXPECT_EQ(screen->etFixedDiscount.text.value(), QStringLiteral("250"));
    EXPECT_EQ(cart().discount, 250);
    EXPECT_EQ(shown(QStringLiteral("discountText")), QStringLiteral("Rs. 250"));

    ASSERT_TRUE(tabTo(QStringLiteral("paymentMethod_BANK_TRANSFER")));
    press(Qt::Key_Return);
    EXPECT_EQ(sale()->currentOrder.value().paymentMethod, QStringLiteral("BANK_TRANSFER"));
    EXPECT_TRUE(shown(QStringLiteral("taxAmountText")).endsWith(QStringLiteral("(16%)")));
    ASSERT_TRUE(tabTo(QStringLiteral("paymentMethod_CASH")));
    press(Qt::Key_Space);
    EXPECT_EQ(sale()->currentOrder.value().paymentMethod, QStringLiteral("CASH"));
    EXPECT_TRUE(shown(QStringLiteral("taxAmountText")).endsWith(QStringLiteral("(10%)")));
    // Compared with the cart, not with a written number: this checks that the label follows the
    // order.
    EXPECT_EQ(shown(QStringLiteral("totalText")), QStringLiteral("Rs. ") + QString::number(cart().cartGrandTotalAmount));
}

TEST_F(OrderPanelScreen, LineButtonsAndTheServiceChargeFollowTheMouse)
{
    ASSERT_EQ(shown(QStringLiteral("serviceChargeText")), QStringLiteral("Rs. 150"));
    click(QStringLiteral("serviceChargeWaiveButton"));
    EXPECT_TRUE(screen->serviceChargeWaived.value());
    EXPECT_EQ(cart().serviceChargeAmount, 0);
    EXPECT_EQ(shown(QStringLiteral("serviceChargeText")), QStringLiteral("Rs. 0"));
    EXPECT_EQ(find<QToolButton>(QStringLiteral("serviceChargeWaiveButton"))->text(), QStringLiteral("Restore"));

    // The plus of the tea line: one more tea in the sale and in the summary.
    QWidget* tea = find<QWidget>(QStringLiteral("orderLine_tea"));
    ASSERT_NE(tea, nullptr);
    // Looked up inside the tea row, because the button's name does not say which line it belongs
    // to.
    auto* plus = tea->findChild<QToolButton*>(QStringLiteral("linePlus"));
    ASSERT_NE(plus, nullptr);
    QTest::mouseClick(plus, Qt::LeftButton);
    settle();
    EXPECT_EQ(sale()->selectedProducts.find(QStringLiteral("tea"))->selectedQuantity.value(), 2);
    // 1300 + 120 for the third unit of drink and sides: the click reprices the order without
    // further help.
    EXPECT_EQ(shown(QStringLiteral("subTotalText")), QStringLiteral("Rs. 1420"));
    // Beside its quantity a line shows the price of one unit with its options: two teas at 120,
    // two burgers at 500, three wraps of 400 with a cheese of 50 at 450 (not 1350).
    Product wrap = poscatalogue_test::product(QStringLiteral("wrap"), QStringLiteral("Wrap"), 400);
    OptionGroup extras;
    extras.id = QStringLiteral("g-wrap");
    extras.title = QStringLiteral("Extras");
    OptionItem cheese;
    cheese.id = QStringLiteral("cheese");
    cheese.name = QStringLiteral("Cheese");
    cheese.price = 50;
    cheese.isSelected = true;
    cheese.isAvailable = true;
    extras.options = {cheese};
    wrap.optionGroups = {extras};
    wrap.selectedOptionGroups = {extras};
    // The line gets an id of its own, made of product and option, and that id is both its key in
    // the sale and the end of its row's name.
    wrap.id = QStringLiteral("wrap_opt_cheese");
    wrap.selectedQuantity.set(3);
    sale()->selectedProducts.insert(wrap.id, wrap);
    // The wrap was inserted behind the controller's back, so the order is repriced by hand here,
    // unlike after the click on plus.
    screen->setUpOrderCalculations();
    settle();
    // 1420 + 3 x (400 + 50) = 2770.
    EXPECT_EQ(shown(QStringLiteral("subTotalText")), QStringLiteral("Rs. 2770"));
    for (auto [id, amount] : {std::pair{"tea", "Rs. 120"}, std::pair{"burger", "Rs. 500"}, std::pair{"fries", "Rs. 180"},
                              std::pair{"wrap_opt_cheese", "Rs. 450"}}) {
        QWidget* row = find<QWidget>(QStringLiteral("orderLine_") + QString::fromUtf8(id));
        ASSERT_NE(row, nullptr) << id;
        auto* price = row->findChild<QLabel*>(QStringLiteral("linePrice"));
        ASSERT_NE(price, nullptr) << id;
        EXPECT_EQ(price->text(), QString::fromUtf8(amount)) << id;
    }
}

TEST_F(OrderPanelScreen, ScreenshotsOfThePanelWithLinesADiscountAndAPayment)
{
    screen->onDiscountButtonSelection(2);
    screen->etPercentage.input(QStringLiteral("10"));
    screen->setUpOrderCalculations();
    screen->choosePaymentMethod(QStringLiteral("CREDIT_CARD"));
    for (const bool dark : {false, true}) {
        installed_theme::apply(dark);
        settle();
        // 10 % of the 1300 subtotal is 130; with the service charge of 150 in the base it would be
        // 145.
        EXPECT_EQ(shown(QStringLiteral("discountText")), QStringLiteral("Rs. 130 (10%)"));
        screenshot(dark ? QStringLiteral("pos_order_panel_dark") : QStringLiteral("pos_order_panel_light"), panel);
    }
}

} // namespace order_panel_screen_test
