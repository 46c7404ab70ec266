// Sales on the phone layout's point of sale, in the program's own phone-sized window against the
// local back end: the owner signs in on the sign-in page, opens the Point of Sale from the phone
// menu and signs out; the cashier signs in, opens it the same way and sells, every step a click
// or a key: a take-away with a dish whose options are chosen in the product pop-up, reviewed in
// the selected items; a dine-in sale at a table for two; a delivery to a customer found by phone
// at an address added for her; a take-away with a promo code typed in; and a sale held at
// checkout, resumed from the held orders' screen and placed. Each sale is placed exactly once,
// and the back end's record of it holds what the phone's checkout showed: its lines with names
// and options, the tax, the discount, the total, the payment and the status chosen.
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/mobile/widgets/pos_mob_catalogue_list.h"
#include "e2e/journey_recorded.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/program_journey.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pos_phone_sales_journey {

using namespace std::chrono_literals;

// The whole number a money text shows ("Rs. 1234", "58 (16%)": the first number); -1 for none.
int64_t amountIn(const QString& text)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("-?\\d+")).match(text);
    return m.hasMatch() ? m.captured(0).toLongLong() : -1;
}

// What the phone's checkout shows of the sale.
struct ShownSale {
    std::vector<std::string> lines; // "2 × Fresh Lime = 460", as the checkout lists them
    int64_t subTotal = -1;
    int64_t discount = -1;
    int64_t tax = -1;
    int64_t total = -1;
};

class PhoneTillJourney : public journey::ProgramJourney {
protected:
    PhoneTillJourney() { m_phoneLayout = true; }

    // What the picker clicks settle the events with.
    struct Hands {
        PhoneTillJourney* journey;
        void settle() { journey->settle(); }
    };
    Hands m_hands{this};

    std::shared_ptr<PosItemsListingMobController> till() { return navigator().registry().find<PosItemsListingMobController>(); }

    static int64_t quantityOf(const QString& productId)
    {
        int64_t n = 0;
        for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
            if (id == productId || id.startsWith(productId + QLatin1Char('_')))
                n += line.selectedQuantity.value();
        return n;
    }

    // The sign-in page with the demo PIN; the phone's shell shows its menu button then.
    void signInOnThePhone(const QString& loginId)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("loginIdFieldInput")) != nullptr; })) << route().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), loginId);
        click(QStringLiteral("usePinSegment"));
        typeInto(QStringLiteral("otpFieldInput"), testsupport::LocalBackend::demoPin(loginId));
        click(QStringLiteral("logInButton"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("phoneMenuButton")) != nullptr; }))
            << route().toStdString() << " " << toastText().toStdString();
    }

    // The phone menu's button pressed, the group `groupId` opened in it and its entry `entryId`
    // clicked, as a finger does it. The menu runs its own loop while it is open: the clicks in it
    // are made from inside that loop.
    void openFromPhoneMenu(const QString& groupId, const QString& entryId)
    {
        bool clicked = false;
        const auto shownMenu = [](const QString& name) -> QMenu* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible() && menu->objectName() == name)
                    return menu;
            return nullptr;
        };
        const auto clickAction = [](QMenu* menu, const QString& actionName) {
            for (QAction* action : menu->actions())
                if (action->objectName() == actionName || (action->menu() && action->menu()->objectName() == actionName)) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return true;
                }
            return false;
        };
        QStringList seen;
        // The group's menu opens from the pointer's click on its row; the entry is clicked once it
        // shows. Whatever is not found, the menus close, so the journey goes on to say so.
        std::function<void(int)> inGroup = [&](int triesLeft) {
            if (QMenu* group = shownMenu(groupId)) {
                clicked = clickAction(group, entryId);
            } else if (triesLeft > 0) {
                QTimer::singleShot(20, m_window.get(), [&inGroup, triesLeft] { inGroup(triesLeft - 1); });
                return;
            }
            if (!clicked)
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
        };
        QTimer::singleShot(0, m_window.get(), [&] {
            QMenu* top = shownMenu(QStringLiteral("phoneMenu"));
            for (QAction* action : top ? top->actions() : QList<QAction*>())
                seen << action->objectName() + (action->menu() ? QLatin1Char('/') + action->menu()->objectName() : QString());
            if (top && clickAction(top, groupId)) {
                // An entry of the menu itself closes it as it is clicked.
                if (entryId.isEmpty()) {
                    clicked = true;
                    return;
                }
                inGroup(100);
                return;
            }
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        click(QStringLiteral("phoneMenuButton"));
        ASSERT_TRUE(clicked) << "no " << entryId.toStdString() << " under " << groupId.toStdString()
                             << " in the phone menu: " << seen.join(u' ').toStdString();
    }

    // Back from the catalogue by its app bar's arrow, to the shell and its menu; then the phone
    // menu's Logout, confirmed; the sign-in page again.
    void signOutOnThePhone()
    {
        QWidget* catalogue = shown(QStringLiteral("posMobCatalogue"));
        ASSERT_NE(catalogue, nullptr);
        auto* bar = catalogue->findChild<CustomAppBarCustom*>();
        ASSERT_NE(bar, nullptr);
        click(bar->backButton());
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("phoneMenuButton")) != nullptr; })) << route().toStdString();
        ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_PARENT_LOGOUT"), {}));
        QAbstractButton* confirm = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Yes, Logout"))) != nullptr; }));
        // The question reads whole across the phone, not a letter or two per line.
        auto* question = dynamic_cast<dialog_parts::TextBlock*>(shown(QStringLiteral("dialogMessage")));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->shownLines().join(u' ').simplified(), question->text().simplified());
        EXPECT_LE(question->shownLines().size(), 2) << question->shownLines().join(u'|').toStdString();
        screenshot(QStringLiteral("phone_logout_confirmation"));
        click(confirm);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("loginIdFieldInput")) != nullptr; })) << route().toStdString();
    }

    // The catalogue from the phone menu, loaded, in its list mode.
    void openTheTill()
    {
        ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS")));
        ASSERT_TRUE(settleUntil(
            [&] {
                auto sale = till();
                return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING && sale && !sale->isLoading.value()
                    && !sale->tabRows.empty() && shown(QStringLiteral("posMobProductList")) != nullptr;
            },
            60s))
            << route().toStdString() << " " << toastText().toStdString();
        if (till()->displayMode.value() != PosItemsListingMobController::kList)
            click(QStringLiteral("posMobDisplayList"));
    }

    // The card of `productId` found by `query`: its add control, or its pill's plus once the
    // product is in the sale. The pop-up of a product with choices opens instead of an add.
    bool tapCard(const QString& query, const QString& productId)
    {
        if (shown(QStringLiteral("posMobProductSearchClear")))
            click(QStringLiteral("posMobProductSearchClear"));
        typeInto(QStringLiteral("posMobProductSearchInput"), query);
        if (!settleUntil([&] { return till()->localSearchesRunning() == 0; }))
            return false;
        auto* list = shown<PosMobCatalogueListView>(QStringLiteral("posMobProductList"));
        for (int row = 0; list && row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const PosCatalogueRowPtr shownRow = list->rowOf(index);
            if (!shownRow || shownRow->front().id != productId)
                continue;
            if (list->controlAt(index).first.shown == pos_catalogue::QuantityShown::circle) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->controlAt(index).second.whole.center().toPoint());
                settle();
            }
            const auto [control, parts] = list->controlAt(index);
            const QRectF target = parts.plus.isEmpty() ? parts.whole : parts.plus;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, target.center().toPoint());
            settle();
            return true;
        }
        return false;
    }
    bool addFromCard(const QString& query, const QString& productId, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            const int64_t before = quantityOf(productId);
            if (!tapCard(query, productId) || !settleUntil([&] { return quantityOf(productId) == before + 1; }))
                return false;
        }
        return true;
    }

    // From the catalogue to checkout by its bottom bar's Proceed.
    void proceedToCheckout()
    {
        click(QStringLiteral("posMobProceed"));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::POS_POS_S3 && shown(QStringLiteral("orderType_TAKE_AWAY")) != nullptr;
        })) << route().toStdString()
            << " " << toastText().toStdString();
    }

    // The checkout's lines and money rows as the cashier reads them.
    ShownSale shownSale()
    {
        ShownSale out;
        for (QWidget* line : m_window->findChildren<QWidget*>()) {
            if (!line->objectName().startsWith(QLatin1String("orderLine_")) || !line->isVisible())
                continue;
            const auto label = [line](const char* name) {
                auto* l = line->findChild<QLabel*>(QLatin1String(name));
                return l ? l->text() : QString();
            };
            out.lines.push_back(label("lineQuantity").toStdString() + " × " + label("lineName").toStdString() + " = "
                                + std::to_string(amountIn(label("linePrice"))));
        }
        const auto money = [this](const char* name) {
            auto* l = shown<QLabel>(QLatin1String(name));
            return l ? amountIn(l->text()) : -1;
        };
        out.subTotal = money("subTotalText");
        out.discount = money("discountText");
        out.tax = money("taxAmountText");
        out.total = money("totalText");
        return out;
    }

    // Checkout, the status dialog's option `status` and Save; then the phone is back on an empty
    // catalogue.
    void checkoutAs(const QString& status)
    {
        click(QStringLiteral("posMobCheckoutButton"));
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("posChangeStatusSave")) != nullptr; }))
            << toastText().toStdString();
        click(shownAnywhere(QStringLiteral("posStatusOption_") + status));
        screenshot(QStringLiteral("phone_sale_status_dialog"));
        click(shownAnywhere(QStringLiteral("posChangeStatusSave")));
        ASSERT_TRUE(settleUntil(
            [&] {
                auto sale = till();
                return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING && sale && !sale->isLoading.value()
                    && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
            },
            60s))
            << route().toStdString() << " " << toastText().toStdString();
    }

    // The screen at the phone's size in the light and the dark look, switched as the program's
    // own theme switch does it.
    void screenshotsLightAndDark(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        AppSettings::changeTheme();
        settle();
        screenshot(name + QStringLiteral("_dark"));
        AppSettings::changeTheme();
        settle();
    }

    int salesCount(e2e::SecondTill& reader)
    {
        const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100&page=1"));
        return status == 200 ? int(reply.at("data").as_array().size()) : -1;
    }

    // One more sale than before, recorded with what the phone showed, paid in cash and placed
    // under `status`.
    journey::Recorded expectPlacedOnceAsShown(e2e::SecondTill& reader, int salesBefore, const ShownSale& shown,
                                              const std::vector<std::string>& recordedLines, const char* status)
    {
        EXPECT_EQ(salesCount(reader), salesBefore + 1) << "placed exactly once";
        journey::Recorded recorded = journey::newestRecordedSale(reader, kDemoBusiness);
        EXPECT_TRUE(recorded.found());
        EXPECT_EQ(recorded.lines(), recordedLines) << boost::json::serialize(recorded.order);
        EXPECT_EQ(recorded.whole("/totals/items"), shown.subTotal);
        EXPECT_EQ(recorded.whole("/totals/discount"), shown.discount);
        EXPECT_EQ(recorded.whole("/totals/tax"), shown.tax);
        EXPECT_EQ(recorded.whole("/totals/total"), shown.total);
        EXPECT_EQ(recorded.text("/payment/method"), "CASH");
        EXPECT_EQ(recorded.statusTrail(), std::vector<std::string>{status});
        return recorded;
    }
};

TEST_F(PhoneTillJourney, TheCashierSellsWithOptionsAtATableToADeliveryAndWithAPromoFromThePhone)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    // The owner's phone reaches the point of sale from its menu too; after the owner signs out,
    // the cashier's phone menu holds the cashier's menus.
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    screenshot(QStringLiteral("phone_sale_owner_catalogue"));
    ASSERT_NO_FATAL_FAILURE(signOutOnThePhone());
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    ASSERT_EQ(m_window->size(), QSize(412, 860)) << "the phone-sized window";
    screenshotsLightAndDark(QStringLiteral("phone_sale_catalogue"));

    // ---- take-away: Chicken Tikka as a roll with raita, chosen in the pop-up, and two limes ----
    int before = salesCount(reader);
    ASSERT_TRUE(tapCard(QStringLiteral("Tikka"), QStringLiteral("prd-018")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("option_og-018-serving_serve-roll")) != nullptr; }));
    screenshotsLightAndDark(QStringLiteral("phone_sale_product_popup"));
    click(shownAnywhere(QStringLiteral("option_og-018-serving_serve-roll")));
    click(shownAnywhere(QStringLiteral("option_og-018-sides_side-raita")));
    click(shownAnywhere(QStringLiteral("addToCartButton")));
    ASSERT_TRUE(settleUntil([&] { return quantityOf(QStringLiteral("prd-018")) == 1; })) << toastText().toStdString();
    ASSERT_TRUE(addFromCard(QStringLiteral("Lime"), QStringLiteral("prd-022"), 2)) << toastText().toStdString();
    // The selected items from the app bar's menu: one more lime there.
    click(QStringLiteral("posMobMenuButton"));
    QMenu* more = nullptr;
    ASSERT_TRUE(
        settleUntil([&] { return (more = qobject_cast<QMenu*>(shownAnywhere(QStringLiteral("posMobMenu")))) != nullptr; }));
    for (QAction* action : more->actions())
        if (action->objectName() == QLatin1String("selected_items"))
            QTest::mouseClick(more, Qt::LeftButton, {}, more->actionGeometry(action).center());
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::POINT_OF_SALE_SELECTED_ITEMS_LISTING && shown(QStringLiteral("posMobLine_prd-022")) != nullptr;
    })) << route().toStdString();
    click(shown(QStringLiteral("posMobLine_prd-022"))->findChild<QWidget*>(QStringLiteral("linePlus")));
    ASSERT_TRUE(settleUntil([&] { return quantityOf(QStringLiteral("prd-022")) == 3; }));
    ASSERT_TRUE(settleUntil([&] {
        auto* total = shown<QLabel>(QStringLiteral("posMobSelectedTotal"));
        return total && total->text() == QStringLiteral("Rs. %1").arg(1550 + 120 + 80 + 3 * 230);
    }));
    screenshotsLightAndDark(QStringLiteral("phone_sale_selected_items"));
    click(QStringLiteral("posMobSelectedProceed"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::POS_POS_S3 && shown(QStringLiteral("orderType_TAKE_AWAY")); }));
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    ShownSale sale = shownSale();
    EXPECT_EQ(sale.subTotal, 1750 + 690);
    EXPECT_EQ(sale.lines, (std::vector<std::string>{"1 × Chicken Tikka = 1750", "3 × Fresh Lime = 690"}));
    screenshotsLightAndDark(QStringLiteral("phone_sale_checkout"));
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    journey::Recorded placed = expectPlacedOnceAsShown(
        reader, before, sale, {"1 × Chicken Tikka (Roll paratha, Raita) = 1750", "3 × Fresh Lime = 690"}, "ACCEPTED");
    EXPECT_EQ(placed.text("/deliveryType"), "TAKE_AWAY");

    // ---- dine-in: two Mint Margaritas at table T4 for two guests ----
    before = salesCount(reader);
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), QStringLiteral("prd-021"), 2)) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("orderType_IN_STORE"));
    click(QStringLiteral("dineInTableTile"));
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("tablePicker"), QStringLiteral("tbl-04")));
    screenshotsLightAndDark(QStringLiteral("phone_sale_table_picker"));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("tablePicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("guestCountField")) != nullptr; }));
    QTest::keyClicks(shownAnywhere(QStringLiteral("guestCountField")), QStringLiteral("2"));
    click(shownAnywhere(QStringLiteral("guestCountOk")));
    ASSERT_TRUE(settleUntil([&] { return till()->selectedTable.value().id == QLatin1String("tbl-04"); }));
    click(QStringLiteral("paymentMethod_CASH"));
    sale = shownSale();
    EXPECT_EQ(sale.lines, std::vector<std::string>{"2 × Mint Margarita = 360"});
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    placed = expectPlacedOnceAsShown(reader, before, sale, {"2 × Mint Margarita = 360"}, "ACCEPTED");
    EXPECT_EQ(placed.text("/deliveryType"), "IN_STORE");
    EXPECT_EQ(placed.text("/restaurantTableId"), "tbl-04");
    EXPECT_EQ(placed.whole("/tableGuestCount"), 2);

    // ---- delivery: two Mango Shakes to Ayesha Khan, found by phone, at an address added for her ----
    before = salesCount(reader);
    ASSERT_TRUE(addFromCard(QStringLiteral("Mango"), QStringLiteral("prd-023"), 2)) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("customerEditButton"));
    ASSERT_TRUE(
        e2e::typeInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("customerPicker"), QStringLiteral("cus-ayesha-002")));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return till()->selectedCustomer.value().id == QLatin1String("cus-ayesha-002"); }));
    click(QStringLiteral("orderType_HOME_DELIVERY"));
    click(QStringLiteral("deliveryAddressEdit"));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("addressPicker"), QStringLiteral("pickAddNew")));
    ASSERT_TRUE(e2e::typeInPicker(m_hands, QStringLiteral("addressPicker"), QStringLiteral("pickField_address"),
                                  QStringLiteral("House 9, Street 2")));
    ASSERT_TRUE(
        e2e::typeInPicker(m_hands, QStringLiteral("addressPicker"), QStringLiteral("pickField_area"), QStringLiteral("F-7/2")));
    ASSERT_TRUE(e2e::typeInPicker(m_hands, QStringLiteral("addressPicker"), QStringLiteral("pickField_latitude"),
                                  QStringLiteral("33.7210")));
    ASSERT_TRUE(e2e::typeInPicker(m_hands, QStringLiteral("addressPicker"), QStringLiteral("pickField_longitude"),
                                  QStringLiteral("73.0560")));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("addressPicker"), QStringLiteral("pickFormSave")));
    const auto saved = reader.call("GET", QStringLiteral("shipping-addresses?linkedWithId=cus-ayesha-002"));
    ASSERT_EQ(saved.first, 200);
    const auto& addresses = saved.second.at("data").at("ShippingAddresses").as_array();
    ASSERT_EQ(addresses.size(), 1u) << "the address, stored once";
    const QString addressId = QString::fromStdString(std::string(addresses.front().at("id").as_string()));
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("addressPicker"), addressId));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("addressPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return till()->selectedAddress.value().id == addressId; })) << toastText().toStdString();
    click(QStringLiteral("paymentMethod_CASH"));
    sale = shownSale();
    EXPECT_EQ(sale.lines, std::vector<std::string>{"2 × Mango Shake = 560"});
    screenshotsLightAndDark(QStringLiteral("phone_sale_delivery_checkout"));
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    placed = expectPlacedOnceAsShown(reader, before, sale, {"2 × Mango Shake = 560"}, "ACCEPTED");
    EXPECT_EQ(placed.text("/deliveryType"), "HOME_DELIVERY");
    EXPECT_EQ(placed.text("/customer/id"), "cus-ayesha-002");
    EXPECT_EQ(placed.text("/shippingAddress/id"), addressId.toStdString());
    EXPECT_EQ(placed.text("/shippingAddress/address"), "House 9, Street 2");

    // ---- take-away with the code WELCOME10 typed in: ten percent off six Mint Margaritas ----
    before = salesCount(reader);
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), QStringLiteral("prd-021"), 6)) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("customerEditButton"));
    ASSERT_TRUE(
        e2e::typeInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("customerPicker"), QStringLiteral("cus-ayesha-002")));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return till()->selectedCustomer.value().id == QLatin1String("cus-ayesha-002"); }));
    click(QStringLiteral("discountOption4"));
    QLineEdit* code = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (QLineEdit* edit : m_window->findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->objectName().endsWith(QLatin1String("promoCodeFieldInput")))
                code = edit;
        return code != nullptr;
    }));
    code->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(code, QStringLiteral("WELCOME10"));
    click(QStringLiteral("applyPromoButton"));
    ASSERT_TRUE(settleUntil([&] {
        const Cart cart = OfflineOrderUtilTest::getInstance()->currentOrder.value().cart;
        return cart.discountType == QLatin1String("PROMO_CODE") && cart.discount > 0;
    })) << toastText().toStdString();
    click(QStringLiteral("paymentMethod_CASH"));
    sale = shownSale();
    EXPECT_EQ(sale.lines, std::vector<std::string>{"6 × Mint Margarita = 1080"});
    EXPECT_EQ(sale.discount, 108) << "ten percent of 6 × 180";
    screenshotsLightAndDark(QStringLiteral("phone_sale_promo_checkout"));
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    placed = expectPlacedOnceAsShown(reader, before, sale, {"6 × Mint Margarita = 1080"}, "ACCEPTED");
    EXPECT_EQ(placed.text("/deliveryType"), "TAKE_AWAY");
    EXPECT_EQ(placed.text("/discount/cartDiscountType"), "PROMO_CODE");
    EXPECT_EQ(placed.text("/discount/promoCodeLabel"), "WELCOME10");

    // ---- a Kheer held at checkout, found again under the menu's "Previous held orders" on the
    // held orders' own screen, resumed and placed ----
    const auto heldNow = [&reader] {
        const auto [status, reply] = reader.call("GET", QStringLiteral("workflow/order-holds?businessId=biz-demo-001"));
        return status == 200 ? int(reply.at("data").at("holds").as_array().size()) : -1;
    };
    const int heldBefore = heldNow();
    before = salesCount(reader);
    ASSERT_TRUE(addFromCard(QStringLiteral("Kheer"), QStringLiteral("prd-028"))) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("posMobHoldOrder"));
    QAbstractButton* ok = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (ok = buttonWithText(QStringLiteral("OK"))) != nullptr; }));
    click(ok);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING && till() && !till()->isLoading.value()
            && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << toastText().toStdString();
    ASSERT_EQ(heldNow(), heldBefore + 1) << "held once";
    EXPECT_EQ(salesCount(reader), before) << "a hold is not a sale";
    click(QStringLiteral("posMobMenuButton"));
    ASSERT_TRUE(
        settleUntil([&] { return (more = qobject_cast<QMenu*>(shownAnywhere(QStringLiteral("posMobMenu")))) != nullptr; }));
    for (QAction* action : more->actions())
        if (action->objectName() == QLatin1String("previous_holded_orders"))
            QTest::mouseClick(more, Qt::LeftButton, {}, more->actionGeometry(action).center());
    QWidget* heldCard = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        if (route() != Routes::MANAGE_ON_HOLD_ORDERS)
            return false;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName().startsWith(QLatin1String("heldOrder_")))
                heldCard = w;
        return heldCard != nullptr;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    screenshotsLightAndDark(QStringLiteral("phone_sale_held_orders"));
    click(heldCard);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING && till() && !till()->isLoading.value()
            && quantityOf(QStringLiteral("prd-028")) == 1;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    sale = shownSale();
    EXPECT_EQ(sale.lines, std::vector<std::string>{"1 × Kheer = 350"});
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    placed = expectPlacedOnceAsShown(reader, before, sale, {"1 × Kheer = 350"}, "ACCEPTED");
    EXPECT_EQ(heldNow(), heldBefore) << "the hold goes once its order is placed";
}

} // namespace pos_phone_sales_journey
