// A till sale modified from the order board: its detail's "Modify Order" opens the point of sale
// with the sale as placed (options, discount, the loyal customer's redemption), a drink is added
// and the change saved (once straight to the cook). Its checkout settles the whole new total: the
// back end keeps the one order with the new lines and money, paid at its new total, and the day's
// close counts that total in the drawer.
#include "e2e/board_by_clicks.h"

#include <QtCore/QRegularExpression>

#include <map>

namespace board_by_clicks {

// One press of the detail's print `button`, once it is enabled: what reached the roll, read back.
// False when nothing was printed.
inline bool printFromTheDetail(testsupport::ScreenFixture& screen, e2e::RollPrinter& roll, const QString& button,
                               testsupport::PdfText& printed)
{
    const size_t before = roll.jobs().size();
    if (!testsupport::waitUntil([&] {
            screen.settle();
            QWidget* print = shownWidget(button);
            return print && print->isEnabled();
        }))
        return false;
    screen.click(button);
    if (!testsupport::waitUntil([&] {
            screen.settle();
            return roll.jobs().size() == before + 1;
        }))
        return false;
    printed = testsupport::readPdf(roll.jobs().back().pdf);
    return true;
}

// A till sale with a burger made a meal and a fixed discount, opened again from its detail beside
// the board with "Modify Order": the point of sale brings it back with its option and its
// discount, one more drink is added there and the change is saved. The back end keeps the one
// order with the new lines, the discount, the tax and the total the till showed, and its status
// log marks the modification.
TEST_F(BoardJourney, APlacedTillSaleIsModifiedFromItsDetailAndKeepsItsOptionsAndDiscount)
{
    const auto cartNow = [] { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; };

    // Two Mint Margaritas and a Classic Beef Burger made a meal in its pop-up, 100 off as a fixed price.
    const int64_t discount = 100;
    Counter counter(screen, receipts);
    ASSERT_TRUE(counter.open()) << said();
    Cart placed;
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"), 2, [&] {
        ASSERT_NO_FATAL_FAILURE(addTheBurgerAsAMeal(counter));
        screen.click(QStringLiteral("discountOption3"));
        screen.type(QStringLiteral("PointOfSaleSelectItemsListingWebViewfixedDiscountFieldInput"), QString::number(discount));
        screen.settle();
        placed = cartNow();
    })) << said();
    EXPECT_EQ(placed.productsTotalAmount, 2 * 180 + 650 + 350);
    EXPECT_EQ(placed.discount, discount);
    counter.close();

    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const journey::Recorded atTheTill = journey::newestRecordedSale(ownersView, kBusiness);
    ASSERT_TRUE(atTheTill.found());
    const QString posId = QString::fromStdString(atTheTill.text("/id"));
    const int64_t number = atTheTill.whole("/orderNo");
    EXPECT_EQ(atTheTill.lines(),
              (std::vector<std::string>{"2 × Mint Margarita = 360", "1 × Classic Beef Burger (Fries and drink) = 1000"}));
    EXPECT_EQ(atTheTill.whole("/totals/total"), placed.cartGrandTotalAmount);

    // ---- its detail beside the board: "Modify Order" ----
    ASSERT_NO_FATAL_FAILURE(ownerAtTheBoard());
    std::shared_ptr<PosScreen> pos;
    ASSERT_NO_FATAL_FAILURE(modifyFromTheBoard(screen, number, said, QStringLiteral("journey_modify_order"), pos));
    EXPECT_EQ(Counter::quantityOf(QStringLiteral("prd-001")), 1);
    EXPECT_EQ(Counter::quantityOf(QStringLiteral("prd-021")), 2);
    EXPECT_EQ(cartNow().productsTotalAmount, placed.productsTotalAmount);
    EXPECT_EQ(cartNow().discount, discount);
    EXPECT_EQ(cartNow().cartGrandTotalAmount, placed.cartGrandTotalAmount);

    // One more drink, then the change saved through checkout and the status dialog.
    Counter again(screen, receipts);
    again.attach(pos);
    ASSERT_TRUE(again.clickTile(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return Counter::quantityOf(QStringLiteral("prd-021")) == 3;
    })) << said();
    const Cart modified = cartNow();
    EXPECT_EQ(modified.productsTotalAmount, 3 * 180 + 650 + 350);
    EXPECT_EQ(modified.discount, discount);
    screen.screenshot(QStringLiteral("journey_modify_order_changed"));
    // Saved straight to the kitchen: "Assign to Preparing Person", the cook picked in the staff
    // dialog.
    ASSERT_NO_FATAL_FAILURE(checkoutToTheCook(QStringLiteral("usr-kitchen-004")));
    // The checkout settles the new total in cash: no question about money is left for later.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !pos->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << said();
    EXPECT_TRUE(errors.isEmpty()) << said();
    EXPECT_EQ(shownWidget(QStringLiteral("dialogMessage")), nullptr) << "a question was left after the checkout";

    // Still the one order, now with the new lines and the money the till showed.
    const auto [status, listed] = ownersView.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=20&page=1"));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(listed.at("data").as_array().size(), 1u) << "one order, not a second one";
    const journey::Recorded kept = journey::recordedSale(ownersView, posId);
    ASSERT_TRUE(kept.found());
    // The till lays a resumed order's lines out in its catalogue's order, so the lines are
    // compared whatever their order.
    std::vector<std::string> keptLines = kept.lines();
    std::sort(keptLines.begin(), keptLines.end());
    EXPECT_EQ(keptLines,
              (std::vector<std::string>{"1 × Classic Beef Burger (Fries and drink) = 1000", "3 × Mint Margarita = 540"}));
    EXPECT_EQ(kept.whole("/totals/items"), modified.productsTotalAmount);
    EXPECT_EQ(kept.whole("/totals/discount"), discount);
    EXPECT_EQ(kept.whole("/totals/tax"), journey::demoTax(modified.productsTotalAmount - discount, QStringLiteral("CASH")));
    EXPECT_EQ(kept.whole("/totals/tax"), modified.taxCalculatedAmount);
    EXPECT_EQ(kept.whole("/totals/total"), modified.cartGrandTotalAmount);
    EXPECT_EQ(kept.whole("/orderNo"), number);
    // Paid at its new total, in the method its checkout settled it with.
    EXPECT_EQ(kept.whole("/totals/paid"), modified.cartGrandTotalAmount);
    EXPECT_EQ(kept.whole("/totals/change"), 0);
    EXPECT_EQ(kept.text("/payment/status"), "paid");
    EXPECT_EQ(kept.text("/payment/method"), "CASH");
    EXPECT_EQ(kept.order.as_object().if_contains("collections"), nullptr);
    EXPECT_EQ(kept.text("/workflowState"), "ASSIGNED_TO_PREPARING");
    EXPECT_EQ(kept.text("/preparingPersonInfo/id"), "usr-kitchen-004") << "the cook the change was given to";
    boost::system::error_code error;
    const auto* logs = kept.order.find_pointer("/statusLogs", error);
    ASSERT_TRUE(logs && logs->is_array() && !logs->as_array().empty());
    const auto* marked = logs->as_array().back().as_object().if_contains("isOrderModified");
    EXPECT_TRUE(marked && marked->is_bool() && marked->as_bool()) << boost::json::serialize(*logs);

    // The sale's detail beside the board: paid in cash at its new total; its bill ends its money
    // with that total.
    again.attach(nullptr);
    pos.reset();
    {
        std::shared_ptr<OrderWorkflowWebController> board;
        ASSERT_NO_FATAL_FAILURE(openTheBoard(screen, said, board));
        if (QWidget* tile = shownWidget(QStringLiteral("statusTile_ASSIGNED_TO_PREPARING")); tile && tile->isEnabled())
            screen.click(QStringLiteral("statusTile_ASSIGNED_TO_PREPARING"));
        ASSERT_NO_FATAL_FAILURE(openSaleOnTheBoard(screen, *board, number, said, false));
        const auto valueOf = [&](const char* name) {
            auto* label = shownWidget<QLabel>(QString::fromLatin1(name));
            return label ? label->text() : QString();
        };
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return !valueOf("summaryTotalValue").isEmpty();
        })) << said();
        EXPECT_EQ(valueOf("summaryPaymentValue"), QStringLiteral("Cash"));
        EXPECT_EQ(valueOf("summaryTotalValue"), QStringLiteral("Rs. %1").arg(modified.cartGrandTotalAmount));
        for (const char* gone : {"summaryPaidValue", "summaryChangeValue", "summaryToCollectValue"})
            EXPECT_TRUE(valueOf(gone).isEmpty()) << gone;
        screen.screenshot(QStringLiteral("journey_modify_order_detail_paid"));
        testsupport::PdfText finalBill;
        ASSERT_TRUE(printFromTheDetail(screen, *roll, QStringLiteral("printGuestButton"), finalBill)) << said();
        const qsizetype totalRow = finalBill.lines.indexOf(QStringLiteral("TOTAL Rs. %1").arg(modified.cartGrandTotalAmount));
        ASSERT_GE(totalRow, 0) << finalBill.text();
        EXPECT_FALSE(finalBill.lines.join(u' ').contains(QStringLiteral("PAID"))) << finalBill.text();
        EXPECT_FALSE(finalBill.lines.join(u' ').contains(QStringLiteral("TO COLLECT"))) << finalBill.text();
        // A long name wraps around its figures on the roll.
        EXPECT_TRUE(finalBill.lines.join(u' ').contains(QStringLiteral("Mint Margarita 180 3 540"))) << finalBill.text();
        EXPECT_FALSE(finalBill.lines.join(u' ').contains(QStringLiteral("CHANGE"))) << finalBill.text();
        EXPECT_TRUE(errors.isEmpty()) << said();
        board.reset();
    }

    // The day's close counts the new total in the drawer, once, as a sale.
    const auto [activeStatus, active] = ownersView.call("GET", QStringLiteral("business-days/active?businessId=biz-demo-001"));
    ASSERT_EQ(activeStatus, 200);
    const QString dayId = QString::fromStdString(journey::Recorded{active}.text("/data/id"));
    ASSERT_FALSE(dayId.isEmpty());
    const boost::json::value closing{{"actualClosingBalance", 0}};
    const auto [closeStatus, closed] = ownersView.call("POST", QStringLiteral("business-days/%1/close").arg(dayId), &closing);
    ASSERT_EQ(closeStatus, 200) << boost::json::serialize(closed);
    EXPECT_EQ(journey::Recorded{closed}.whole("/data/summary/cashSales"), modified.cartGrandTotalAmount)
        << boost::json::serialize(closed);
    EXPECT_EQ(journey::Recorded{closed}.whole("/data/summary/uncollectedSales"), 0) << boost::json::serialize(closed);
    EXPECT_EQ(journey::Recorded{closed}.whole("/data/summary/totalSales"), modified.cartGrandTotalAmount)
        << boost::json::serialize(closed);
}

} // namespace board_by_clicks

namespace board_by_clicks {

// The cashier's take-away sale to a loyal customer, found by phone, with 500 of her points
// redeemed; the cashier opens the board from the till, finds the sale and modifies it: the point
// of sale brings back the customer and her redemption, a drink is added and the change placed.
// The back end keeps one order with the new lines and money, the same 500 points redeemed, the
// points earned on the new amount, and her wallet moved by the difference only.
TEST_F(BoardJourney, ACashierModifiesALoyalCustomersSaleFromTheBoardAndHerPointsFollowTheChange)
{
    ASSERT_NO_FATAL_FAILURE(businessRunsLoyalty());
    const auto cartNow = [] { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; };
    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const auto available = [&] {
        const auto [status, reply] =
            ownersView.call("GET", QStringLiteral("loyalty/wallet?businessId=biz-demo-001&customerId=cus-ayesha-002"));
        return status == 200 ? journey::Recorded{reply}.whole("/data/available") : -1;
    };
    const int64_t walletBefore = available();
    ASSERT_GE(walletBefore, 500);

    // Six Mint Margaritas to Ayesha Khan, 500 of her points taken off.
    Counter counter(screen, receipts);
    ASSERT_TRUE(counter.open()) << said();
    Cart placed;
    int64_t earnedShown = -1;
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"), 6, [&] {
        screen.click(QStringLiteral("customerEditButton"));
        ASSERT_TRUE(
            e2e::typeInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
        ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("customerPicker"), QStringLiteral("cus-ayesha-002"))) << said();
        ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return shownWidget(QStringLiteral("loyaltyPointsInput")) != nullptr
                && OfflineOrderUtilTest::getInstance()->currentOrder.value().receiverInfo.id == QLatin1String("cus-ayesha-002");
        })) << said();
        screen.type(QStringLiteral("loyaltyPointsInput"), QStringLiteral("500"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return cartNow().loyaltyDiscountAmount == 50;
        })) << said();
        placed = cartNow();
    })) << said();
    EXPECT_EQ(placed.productsTotalAmount, 6 * 180);
    EXPECT_EQ(placed.loyaltyPointsToRedeem, 500);
    counter.close();
    const journey::Recorded atTheTill = journey::newestRecordedSale(ownersView, kBusiness);
    ASSERT_TRUE(atTheTill.found());
    const QString posId = QString::fromStdString(atTheTill.text("/id"));
    const int64_t number = atTheTill.whole("/orderNo");
    EXPECT_EQ(atTheTill.whole("/loyalty/pointsRedeemed"), 500);
    EXPECT_EQ(atTheTill.whole("/totals/total"), placed.cartGrandTotalAmount);
    const int64_t earnedFirst = atTheTill.whole("/loyalty/pointsEarned");
    EXPECT_EQ(available(), walletBefore - 500 + earnedFirst);

    // ---- the cashier at the board: "Modify Order" ----
    ASSERT_NO_FATAL_FAILURE(ownerAtTheBoard(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(businessRunsLoyalty());
    std::shared_ptr<PosScreen> pos;
    ASSERT_NO_FATAL_FAILURE(modifyFromTheBoard(screen, number, said, QStringLiteral("journey_modify_loyal_sale"), pos));
    // Her redemption is back as placed, and her 500 points count as hers on this sale. Her wallet
    // is read once the sale's customer is in place: until then the card is off, not loading.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !pos->loyalty().loyaltyLoading.value() && pos->loyalty().loyaltyUiEnabled.value()
            && cartNow().loyaltyDiscountAmount == 50;
    })) << said()
        << " points " << cartNow().loyaltyPointsToRedeem << " status " << pos->loyalty().loyaltyStatusText.value().toStdString();
    EXPECT_EQ(pos->selectedCustomer.value().id, QStringLiteral("cus-ayesha-002"));
    EXPECT_EQ(cartNow().loyaltyPointsToRedeem, 500);
    EXPECT_EQ(pos->loyalty().loyaltyAvailablePoints.value(), walletBefore - 500 + earnedFirst + 500);
    EXPECT_EQ(cartNow().cartGrandTotalAmount, placed.cartGrandTotalAmount);
    // The loyalty card is drawn after the figures arrive: on a loaded machine a pass later.
    QLineEdit* points = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return (points = shownWidget<QLineEdit>(QStringLiteral("loyaltyPointsInput"))) != nullptr;
    })) << said();
    EXPECT_EQ(points->text(), QStringLiteral("500"));

    // One more drink, then the change placed through checkout and the status dialog.
    Counter again(screen, receipts);
    again.attach(pos);
    ASSERT_TRUE(again.clickTile(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return Counter::quantityOf(QStringLiteral("prd-021")) == 7 && cartNow().loyaltyDiscountAmount == 50;
    })) << said();
    const Cart modified = cartNow();
    earnedShown = pos->loyalty().loyaltyEarnPreview.value();
    screen.screenshot(QStringLiteral("journey_modify_loyal_sale_changed"));
    screen.click(QStringLiteral("posCheckoutButton"));
    testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("posChangeStatusSave")) != nullptr
            || OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    });
    if (shownWidget(QStringLiteral("posChangeStatusSave"))) {
        if (shownWidget(QStringLiteral("posStatusOption_ACCEPTED")))
            screen.click(QStringLiteral("posStatusOption_ACCEPTED"));
        screen.click(QStringLiteral("posChangeStatusSave"));
    }
    // Its checkout settles the new total: no question about money follows.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !pos->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << said();
    EXPECT_TRUE(errors.isEmpty()) << said();

    // One order: the new lines and money, the same 500 points, the points earned on the new amount.
    const auto [status, listed] = ownersView.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=20&page=1"));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(listed.at("data").as_array().size(), 1u) << "one order, not a second one";
    const journey::Recorded kept = journey::recordedSale(ownersView, posId);
    ASSERT_TRUE(kept.found());
    EXPECT_EQ(kept.lines(), (std::vector<std::string>{"7 × Mint Margarita = 1260"}));
    EXPECT_EQ(kept.text("/customer/id"), "cus-ayesha-002");
    EXPECT_EQ(kept.whole("/totals/items"), modified.productsTotalAmount);
    EXPECT_EQ(kept.whole("/totals/discount"), modified.discount);
    EXPECT_EQ(kept.whole("/totals/loyaltyDiscount"), 50);
    EXPECT_EQ(kept.whole("/totals/tax"), modified.taxCalculatedAmount);
    EXPECT_EQ(kept.whole("/totals/total"), modified.cartGrandTotalAmount);
    EXPECT_EQ(kept.whole("/loyalty/pointsRedeemed"), 500);
    EXPECT_EQ(kept.whole("/totals/paid"), modified.cartGrandTotalAmount) << "its checkout settled the new total";
    EXPECT_EQ(kept.order.as_object().if_contains("collections"), nullptr);
    EXPECT_EQ(kept.whole("/loyalty/pointsEarned"), earnedShown);
    EXPECT_EQ(available(), walletBefore - 500 + earnedShown) << "her wallet moved by the difference only";
    const std::vector<std::string> trail = kept.statusTrail();
    ASSERT_FALSE(trail.empty());
    boost::system::error_code error;
    const auto* logs = kept.order.find_pointer("/statusLogs", error);
    ASSERT_TRUE(logs && logs->is_array() && !logs->as_array().empty());
    const auto* marked = logs->as_array().back().as_object().if_contains("isOrderModified");
    EXPECT_TRUE(marked && marked->is_bool() && marked->as_bool()) << boost::json::serialize(*logs);

    again.attach(nullptr);
    pos.reset();

    // Her sale's detail on the board reads her ledger: the points the sale earned after the change
    // and the 500 it used, as the back end booked them for this order.
    const auto [ledgerStatus, ledger] = ownersView.call(
        "GET", QStringLiteral("loyalty/customers/cus-ayesha-002/transactions?businessId=biz-demo-001&page=1&limit=50"));
    ASSERT_EQ(ledgerStatus, 200);
    int64_t earnedBooked = 0;
    for (const auto& entry : ledger.at("data").as_array())
        if (entry.at("orderId").as_string() == posId.toStdString() && entry.at("type").as_string() == "earned")
            earnedBooked += entry.at("points").to_number<int64_t>();
    EXPECT_EQ(earnedBooked, earnedShown);
    std::shared_ptr<OrderWorkflowWebController> board;
    ASSERT_NO_FATAL_FAILURE(openAcceptedSaleOnTheBoard(screen, number, said, board));
    const auto shownText = [](const char* name) {
        auto* label = shownWidget<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    };
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownText("summaryPointsEarnedValue") == QStringLiteral("+%1 pts").arg(earnedShown);
    })) << said() << " earned shown: " << shownText("summaryPointsEarnedValue").toStdString();
    EXPECT_EQ(shownText("summaryPointsUsedValue"), QStringLiteral("-500 pts"));
    EXPECT_EQ(shownWidget(QStringLiteral("summaryLoyaltyLoading")), nullptr);
    screen.screenshot(QStringLiteral("journey_modify_loyal_sale_detail_points"));
}

} // namespace board_by_clicks

namespace board_by_clicks {

// A till sale of a burger made a meal, a medium Margherita and two drinks, modified from the board by adding a Seekh
// Kabab: only the kabab is tagged "Added", in what the back end keeps, in the order's detail
// beside the board (the cook's view of its lines) and on every receipt printed from it, whichever
// button prints it; the lines sold before the change carry no tag. The order line of the pizza is
// named by its product, its size travelling in its variant.
TEST_F(BoardJourney, AModificationThatAddsALineTagsOnlyThatLineOnTheDetailAndTheBill)
{
    Counter counter(screen, receipts);
    ASSERT_TRUE(counter.open()) << said();
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"), 2, [&] {
        ASSERT_NO_FATAL_FAILURE(addTheBurgerAsAMeal(counter));
        // A medium Margherita with a stuffed crust, chosen in its pop-up.
        ASSERT_TRUE(counter.clickTile(QStringLiteral("margherita"), QStringLiteral("prd-008_prd-008-S")));
        clickWhenShown(QStringLiteral("variation_1"));
        clickWhenShown(QStringLiteral("option_og-008-crust_crust-stuffed"));
        clickWhenShown(QStringLiteral("addToCartButton"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screen.settle();
            return Counter::quantityOf(QStringLiteral("prd-008")) == 1;
        })) << said();
    })) << said();
    counter.close();
    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const int64_t number = journey::newestRecordedSale(ownersView, kBusiness).whole("/orderNo");
    ASSERT_GT(number, 0);

    // ---- "Modify Order" from the detail beside the board: a kabab added, sent to the cook ----
    ASSERT_NO_FATAL_FAILURE(ownerAtTheBoard());
    std::shared_ptr<PosScreen> pos;
    ASSERT_NO_FATAL_FAILURE(modifyFromTheBoard(screen, number, said, QStringLiteral("journey_modify_add_line"), pos));
    for (const Product& line : OfflineOrderUtilTest::getInstance()->currentOrder.value().cart.productsList)
        EXPECT_TRUE(line.orderModificationTag.isEmpty()) << line.productName.toStdString() << " reopened tagged";
    Counter again(screen, receipts);
    again.attach(pos);
    ASSERT_TRUE(again.clickTile(QStringLiteral("seekh"), QStringLiteral("prd-017"))) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return Counter::quantityOf(QStringLiteral("prd-017")) == 1;
    })) << said();
    ASSERT_NO_FATAL_FAILURE(checkoutToTheCook(QStringLiteral("usr-kitchen-004")));
    // Its checkout settles the new total: no question follows.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !pos->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << said();
    EXPECT_EQ(shownWidget(QStringLiteral("dialogMessage")), nullptr) << "a question was left after the checkout";
    again.attach(nullptr);
    pos.reset();

    // What the back end keeps: the kabab alone is tagged as added.
    const journey::Recorded kept = journey::newestRecordedSale(ownersView, kBusiness);
    ASSERT_TRUE(kept.found());
    std::map<std::string, std::pair<std::string, std::string>> keptTags; // name -> variant key, tag
    for (const auto& line : kept.order.at("lines").as_array()) {
        const journey::Recorded l{line};
        keptTags[l.text("/name")] = {l.text("/variantKey"), l.text("/meta/modificationTag")};
    }
    using Kept = std::pair<std::string, std::string>;
    EXPECT_EQ(keptTags, (std::map<std::string, Kept>{{"Classic Beef Burger", Kept{"", ""}},
                                                    {"Margherita", Kept{"Size(Medium)", ""}},
                                                    {"Mint Margarita", Kept{"", ""}},
                                                    {"Seekh Kabab", Kept{"", "added"}}}));
    EXPECT_EQ(kept.whole("/totals/paid"), kept.whole("/totals/total")) << "its checkout settled the new total";

    // The order's detail beside the board: the "Added" chip on the kabab's tile only.
    std::shared_ptr<OrderWorkflowWebController> board;
    ASSERT_NO_FATAL_FAILURE(openTheBoard(screen, said, board));
    for (const char* tab : {"statusTile_ASSIGNED_TO_PREPARING", "statusTile_ACCEPTED"})
        if (QWidget* tile = shownWidget(QString::fromLatin1(tab)); tile && tile->isEnabled()) {
            screen.click(QString::fromLatin1(tab));
            break;
        }
    // With the cook now, the sale offers the owner no status change.
    ASSERT_NO_FATAL_FAILURE(openSaleOnTheBoard(screen, *board, number, said, false));
    std::map<QString, bool> chipped;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        chipped.clear();
        for (QWidget* w : QApplication::allWidgets()) {
            if (w->objectName() != QLatin1String("orderLineTile") || !w->isVisible())
                continue;
            auto* title = w->findChild<QLabel*>(QStringLiteral("orderLineTitle"));
            if (!title)
                continue;
            bool added = false;
            for (QLabel* label : w->findChildren<QLabel*>())
                added = added || label->text() == QLatin1String("Added");
            chipped[title->text()] = added;
        }
        return !board->isPanelLoading.value() && board->order.serialNo == number && chipped.size() == 4;
    })) << said() << " tiles " << chipped.size();
    // Each tile is titled by its line's product; the size is the line's variant.
    EXPECT_EQ(chipped, (std::map<QString, bool>{{QStringLiteral("Classic Beef Burger"), false},
                                                {QStringLiteral("Margherita"), false},
                                                {QStringLiteral("Mint Margarita"), false},
                                                {QStringLiteral("Seekh Kabab"), true}}));
    screen.screenshot(QStringLiteral("journey_modify_added_tag_detail"));

    // Every receipt printed from the detail, whichever button prints it: "[Added]" beside the kabab
    // and nowhere else; the pizza named with its size once.
    for (const char* button : {"printGuestButton", "printKitchenButton", "printPackagingButton", "downloadInvoiceButton"}) {
        SCOPED_TRACE(button);
        testsupport::PdfText printed;
        ASSERT_TRUE(printFromTheDetail(screen, *roll, QString::fromLatin1(button), printed)) << said();
        // A long name wraps around its figures on the roll: the row is read with them taken out.
        QString flat = printed.lines.join(u' ');
        flat.remove(QRegularExpression(QStringLiteral(" [0-9][0-9,.]* [0-9]+ [0-9][0-9,.]*")));
        EXPECT_EQ(flat.count(QStringLiteral("[Added]")), 1) << printed.text();
        EXPECT_TRUE(flat.contains(QStringLiteral("Seekh Kabab [Added]"))) << printed.text();
        EXPECT_TRUE(flat.contains(QStringLiteral("Margherita (Medium)"))) << printed.text();
        EXPECT_FALSE(flat.contains(QStringLiteral("Size("))) << printed.text();
        for (const char* gone : {"PAID Rs.", "CHANGE", "TO COLLECT"})
            EXPECT_FALSE(flat.contains(QLatin1String(gone))) << gone << "\n" << printed.text();
    }
    EXPECT_TRUE(errors.isEmpty()) << said();
    board.reset();
}

} // namespace board_by_clicks

namespace board_by_clicks {

} // namespace board_by_clicks
