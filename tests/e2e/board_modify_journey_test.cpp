// A till sale modified from the order board: its detail's "Modify Order" opens the point of sale
// with the sale as placed (options, discount, the loyal customer's redemption), a drink is added
// and the change saved (once straight to the cook). The back end keeps the one order with the new
// lines and money; the cashier, told that the order now costs more than was paid, collects the rest
// and can print the receipt that says so.
#include "e2e/board_by_clicks.h"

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
    // Paid in cash for the first drinks, the order now comes to more: the cashier is told what to
    // take and prints the receipt, which says what was paid and what is left.
    const size_t printedBefore = roll->jobs().size();
    EXPECT_EQ(answerTheCollectQuestion(screen, QStringLiteral("dialogPrimaryButton")),
              collectQuestion(placed.cartGrandTotalAmount, modified.cartGrandTotalAmount))
        << said();
    // The cashier takes the rest in cash and says so: the back end records it as a payment.
    const int64_t rest = modified.cartGrandTotalAmount - placed.cartGrandTotalAmount;
    EXPECT_EQ(answerWhetherCollected(screen, QStringLiteral("dialogPrimaryButton")),
              QStringLiteral("Was %1 collected by Cash?").arg(AppUtils::formatCurrency(qint64(rest))))
        << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !pos->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << said();
    EXPECT_TRUE(errors.isEmpty()) << said();
    ASSERT_EQ(roll->jobs().size(), printedBefore + 1) << "the receipt was not printed";
    const testsupport::PdfText bill = testsupport::readPdf(roll->jobs().back().pdf);
    for (const QString& row :
         {QStringLiteral("TOTAL Rs. %1").arg(modified.cartGrandTotalAmount),
          QStringLiteral("PAID Rs. %1").arg(placed.cartGrandTotalAmount),
          QStringLiteral("TO COLLECT Rs. %1").arg(modified.cartGrandTotalAmount - placed.cartGrandTotalAmount),
          QStringLiteral("Mint Margarita 180 3 540")})
        EXPECT_TRUE(bill.lines.contains(row)) << row.toStdString() << "\n" << bill.text();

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
    // What was paid: the first bill, then the rest collected, with who took it.
    EXPECT_EQ(kept.whole("/totals/paid"), modified.cartGrandTotalAmount);
    EXPECT_EQ(kept.whole("/totals/change"), 0);
    EXPECT_EQ(kept.whole("/collections/0/amount"), rest);
    EXPECT_EQ(kept.text("/collections/0/method"), "CASH");
    EXPECT_EQ(kept.text("/collections/0/byUserId"), "usr-owner-001");
    EXPECT_FALSE(kept.text("/collections/0/at").empty());
    EXPECT_EQ(kept.order.as_object().at("collections").as_array().size(), 1u);
    EXPECT_EQ(kept.text("/workflowState"), "ASSIGNED_TO_PREPARING");
    EXPECT_EQ(kept.text("/preparingPersonInfo/id"), "usr-kitchen-004") << "the cook the change was given to";
    boost::system::error_code error;
    const auto* logs = kept.order.find_pointer("/statusLogs", error);
    ASSERT_TRUE(logs && logs->is_array() && !logs->as_array().empty());
    const auto* marked = logs->as_array().back().as_object().if_contains("isOrderModified");
    EXPECT_TRUE(marked && marked->is_bool() && marked->as_bool()) << boost::json::serialize(*logs);

    // The final bill, printed from the sale's detail beside the board once the rest was taken: it
    // was all paid, and nothing is left to collect.
    again.attach(nullptr);
    pos.reset();
    {
        std::shared_ptr<OrderWorkflowWebController> board;
        ASSERT_NO_FATAL_FAILURE(openTheBoard(screen, said, board));
        if (QWidget* tile = shownWidget(QStringLiteral("statusTile_ASSIGNED_TO_PREPARING")); tile && tile->isEnabled())
            screen.click(QStringLiteral("statusTile_ASSIGNED_TO_PREPARING"));
        ASSERT_NO_FATAL_FAILURE(openSaleOnTheBoard(screen, *board, number, said, false));
        testsupport::PdfText finalBill;
        ASSERT_TRUE(printFromTheDetail(screen, *roll, QStringLiteral("printGuestButton"), finalBill)) << said();
        const qsizetype totalRow = finalBill.lines.indexOf(QStringLiteral("TOTAL Rs. %1").arg(modified.cartGrandTotalAmount));
        ASSERT_GE(totalRow, 0) << finalBill.text();
        EXPECT_EQ(finalBill.lines.value(totalRow + 1), QStringLiteral("PAID Rs. %1").arg(modified.cartGrandTotalAmount))
            << finalBill.text();
        EXPECT_FALSE(finalBill.lines.join(u' ').contains(QStringLiteral("TO COLLECT"))) << finalBill.text();
        EXPECT_FALSE(finalBill.lines.join(u' ').contains(QStringLiteral("CHANGE"))) << finalBill.text();
        EXPECT_TRUE(errors.isEmpty()) << said();
        board.reset();
    }

    // The day's close counts the whole bill in the drawer: the first cash and the rest.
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
    // The drink added costs more than she paid: the cashier is told what to take.
    EXPECT_EQ(answerTheCollectQuestion(screen, QStringLiteral("dialogSecondaryButton")),
              collectQuestion(placed.cartGrandTotalAmount, modified.cartGrandTotalAmount))
        << said();
    // Not taken yet: nothing is recorded, and the order owes the rest.
    EXPECT_FALSE(answerWhetherCollected(screen, QStringLiteral("dialogSecondaryButton")).isEmpty()) << said();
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
    EXPECT_EQ(kept.whole("/totals/paid"), placed.cartGrandTotalAmount) << "a change takes no money";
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
// beside the board (the cook's view of its lines) and on the bill printed from it; the lines sold
// before the change carry no tag.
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
    // The order now costs more than was paid: the receipt that says what to collect is printed.
    const size_t printedAtTheTill = roll->jobs().size();
    EXPECT_FALSE(answerTheCollectQuestion(screen, QStringLiteral("dialogPrimaryButton")).isEmpty()) << said();
    EXPECT_FALSE(answerWhetherCollected(screen, QStringLiteral("dialogSecondaryButton")).isEmpty()) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !pos->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << said();
    again.attach(nullptr);
    pos.reset();
    ASSERT_EQ(roll->jobs().size(), printedAtTheTill + 1) << "the receipt was not printed";
    {
        const testsupport::PdfText collect = testsupport::readPdf(roll->jobs().back().pdf);
        QString flat = collect.lines.join(u' ');
        EXPECT_TRUE(flat.remove(QStringLiteral(" 1400 1 1400")).contains(QStringLiteral("Margherita (Medium)"))) << collect.text();
        EXPECT_FALSE(flat.contains(QStringLiteral("Size("))) << collect.text();
    }

    // What the back end keeps: the kabab alone is tagged as added.
    const journey::Recorded kept = journey::newestRecordedSale(ownersView, kBusiness);
    ASSERT_TRUE(kept.found());
    std::map<std::string, std::string> keptTags;
    for (const auto& line : kept.order.at("lines").as_array()) {
        const journey::Recorded l{line};
        keptTags[l.text("/name")] = l.text("/meta/modificationTag");
    }
    EXPECT_EQ(keptTags, (std::map<std::string, std::string>{{"Classic Beef Burger", ""},
                                                           {"Margherita (Medium)", ""},
                                                           {"Mint Margarita", ""},
                                                           {"Seekh Kabab", "added"}}));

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
    EXPECT_EQ(chipped, (std::map<QString, bool>{{QStringLiteral("Classic Beef Burger"), false},
                                                {QStringLiteral("Margherita (Medium)"), false},
                                                {QStringLiteral("Mint Margarita"), false},
                                                {QStringLiteral("Seekh Kabab"), true}}));
    screen.screenshot(QStringLiteral("journey_modify_added_tag_detail"));

    // The bill printed from the detail: "[Added]" beside the kabab and nowhere else.
    testsupport::PdfText bill;
    ASSERT_TRUE(printFromTheDetail(screen, *roll, QStringLiteral("printGuestButton"), bill)) << said();
    // A long name wraps around its figures on the roll: the row is read with them taken out.
    QString flat = bill.lines.join(u' ');
    // The kabab was not paid for yet ("Later"): the bill says what was paid and what is left.
    const journey::Recorded owedOn = journey::newestRecordedSale(ownersView, kBusiness);
    const int64_t owedTotal = owedOn.whole("/totals/total");
    const int64_t owedPaid = owedOn.whole("/totals/paid") - owedOn.whole("/totals/change");
    ASSERT_GT(owedTotal, owedPaid);
    for (const QString& row : {QStringLiteral("TOTAL Rs. %1").arg(owedTotal),
                               QStringLiteral("TO COLLECT Rs. %1").arg(owedTotal - owedPaid)})
        EXPECT_TRUE(bill.lines.contains(row)) << row.toStdString() << "\n" << bill.text();
    EXPECT_EQ(bill.lines.filter(QStringLiteral("PAID Rs. ")).size(), 1) << bill.text();
    EXPECT_EQ(flat.count(QStringLiteral("[Added]")), 1) << bill.text();
    EXPECT_TRUE(flat.remove(QStringLiteral(" 1500 1 1500")).contains(QStringLiteral("Seekh Kabab [Added]"))) << bill.text();
    EXPECT_TRUE(errors.isEmpty()) << said();
    board.reset();
}

} // namespace board_by_clicks

namespace board_by_clicks {

// A cash sale at the till with more handed over than the bill: the back end keeps what was handed
// over and the change; the sale's detail beside the board shows both under its payment, and the
// A4 invoice and the roll bill printed from there carry them under their totals.
TEST_F(BoardJourney, TheCashHandedOverAndTheChangeStayWithTheSaleOnItsDetailAndInvoice)
{
    const auto cartNow = [] { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; };
    Counter counter(screen, receipts);
    ASSERT_TRUE(counter.open()) << said();
    int64_t total = 0;
    int64_t tendered = 0;
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"), 6, [&] {
        total = cartNow().cartGrandTotalAmount;
        tendered = (total / 1000 + 1) * 1000;
        screen.type(QStringLiteral("cashTenderedFieldInput"), QString::number(tendered));
    })) << said();
    counter.close();
    ASSERT_GT(tendered, total);
    const int64_t change = tendered - total;

    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const journey::Recorded sold = journey::newestRecordedSale(ownersView, kBusiness);
    ASSERT_TRUE(sold.found());
    EXPECT_EQ(sold.whole("/totals/total"), total);
    EXPECT_EQ(sold.whole("/totals/paid"), tendered);
    EXPECT_EQ(sold.whole("/totals/change"), change);
    const int64_t number = sold.whole("/orderNo");

    // ---- its detail beside the board ----
    ASSERT_NO_FATAL_FAILURE(ownerAtTheBoard());
    std::shared_ptr<OrderWorkflowWebController> board;
    ASSERT_NO_FATAL_FAILURE(openAcceptedSaleOnTheBoard(screen, number, said, board));
    const auto valueOf = [&](const char* name) {
        auto* label = shownWidget<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    };
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !valueOf("summaryPaidValue").isEmpty();
    })) << said();
    EXPECT_EQ(valueOf("summaryPaymentValue"), QStringLiteral("Cash"));
    EXPECT_EQ(valueOf("summaryPaidValue"), AppUtils::formatCurrency(qint64(tendered)));
    EXPECT_EQ(valueOf("summaryChangeValue"), AppUtils::formatCurrency(qint64(change)));
    EXPECT_TRUE(valueOf("summaryToCollectValue").isEmpty()) << "nothing is owed";
    screen.screenshot(QStringLiteral("journey_detail_cash_paid_and_change"));

    // ---- the invoice printed from the detail ----
    testsupport::PdfText invoice;
    ASSERT_TRUE(printFromTheDetail(screen, *roll, QStringLiteral("downloadInvoiceButton"), invoice)) << said();
    const QString flat = invoice.lines.join(u' ');
    for (const QString& row : {QStringLiteral("TOTAL Rs. %1").arg(total),
                               QStringLiteral("PAID %1").arg(AppUtils::formatCurrency(qint64(tendered))),
                               QStringLiteral("CHANGE %1").arg(AppUtils::formatCurrency(qint64(change)))})
        EXPECT_TRUE(flat.contains(row)) << row.toStdString() << "\n" << invoice.text();
    EXPECT_FALSE(flat.contains(QStringLiteral("TO COLLECT"))) << invoice.text();

    // ---- the roll bill printed from the detail: the same, right under its total ----
    testsupport::PdfText bill;
    ASSERT_TRUE(printFromTheDetail(screen, *roll, QStringLiteral("printGuestButton"), bill)) << said();
    const qsizetype totalRow = bill.lines.indexOf(QStringLiteral("TOTAL Rs. %1").arg(total));
    ASSERT_GE(totalRow, 0) << bill.text();
    EXPECT_EQ(bill.lines.mid(totalRow + 1, 2),
              (QStringList{QStringLiteral("PAID Rs. %1").arg(tendered), QStringLiteral("CHANGE Rs. %1").arg(change)}))
        << bill.text();
    EXPECT_FALSE(bill.lines.join(u' ').contains(QStringLiteral("TO COLLECT"))) << bill.text();
    EXPECT_TRUE(errors.isEmpty()) << said();
    board.reset();
}

} // namespace board_by_clicks
