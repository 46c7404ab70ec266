// The phone's point of sale against the local back end: a new sale starts for the restaurant's
// walk-in customer once the catalogue has loaded; a dine-in sale without a table is refused at
// checkout with the business's table rule and nothing reaches the back end; seated at T4 for two
// it is placed for the walk-in customer at that table.
#include "e2e/phone_till_journey.h"

namespace phone_till {

using PhoneTillWalkInTableJourney = PhoneTillJourney;

TEST_F(PhoneTillWalkInTableJourney, ANewSaleIsForTheWalkInCustomerAndADineInSaleNeedsItsTable)
{
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_NO_FATAL_FAILURE(openTheTillAsCashier(reader));
    const QString walkIn = QStringLiteral("walk-in-biz-demo-001");

    // The new sale's customer, on the order and as the picked customer.
    ASSERT_TRUE(settleUntil([&] {
        return OfflineOrderUtilTest::getInstance()->currentOrder.value().receiverInfo.id == walkIn
            && till()->selectedCustomer.value().id == walkIn;
    })) << OfflineOrderUtilTest::getInstance()->currentOrder.value().receiverInfo.id.toStdString();
    EXPECT_EQ(OfflineOrderUtilTest::getInstance()->currentOrder.value().receiverInfo.name.toStdString(), "Walk-in Customer");

    // Dine-in without a table: refused with the table rule, nothing placed.
    const int before = salesCount(reader);
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), QStringLiteral("prd-021"), 2)) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("orderType_IN_STORE"));
    click(QStringLiteral("paymentMethod_CASH"));
    click(QStringLiteral("posMobCheckoutButton"));
    ASSERT_TRUE(settleUntil([&] { return toastText() == QLatin1String("Please select a table for dine-in orders"); }))
        << toastText().toStdString();
    EXPECT_EQ(shownAnywhere(QStringLiteral("posChangeStatusSave")), nullptr) << "the status dialog opened without a table";
    screenshot(QStringLiteral("phone_sale_table_required"));
    EXPECT_EQ(salesCount(reader), before);

    // Seated at T4 for two: placed for the walk-in customer at T4.
    click(QStringLiteral("dineInTableTile"));
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("tablePicker"), QStringLiteral("tbl-04")));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("tablePicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("guestCountField")) != nullptr; }));
    QTest::keyClicks(shownAnywhere(QStringLiteral("guestCountField")), QStringLiteral("2"));
    click(shownAnywhere(QStringLiteral("guestCountPrimary")));
    ASSERT_TRUE(settleUntil([&] { return till()->selectedTable.value().id == QLatin1String("tbl-04"); }));
    const ShownSale sale = shownSale();
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    const journey::Recorded placed = expectPlacedOnceAsShown(reader, before, sale, {"2 × Mint Margarita = 360"}, "ACCEPTED");
    EXPECT_EQ(placed.text("/customer/id"), walkIn.toStdString());
    EXPECT_EQ(placed.text("/deliveryType"), "IN_STORE");
    EXPECT_EQ(placed.text("/restaurantTableId"), "tbl-04");
    EXPECT_EQ(placed.whole("/tableGuestCount"), 2);

    // The next sale starts for the walk-in customer again.
    ASSERT_TRUE(settleUntil([&] { return OfflineOrderUtilTest::getInstance()->currentOrder.value().receiverInfo.id == walkIn; }));
}

} // namespace phone_till
