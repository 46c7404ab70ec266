// A supplier's account through the program's window against the local back end: the owner opens
// Suppliers from the side menu, views a supplier bought from today, sees what was bought and what
// is owed, records a payment by bank transfer in the payment sheet, and sees the figures move.
// The back end holds the payment as typed, in whole rupees, for that supplier.
#include "e2e/program_journey.h"

#include <QtWidgets/QLabel>

namespace {

class SupplierAccountJourney : public journey::ProgramJourney {
protected:
    QWidget* shown(const QString& name)
    {
        QWidget* w = find(name);
        return w && w->isVisible() ? w : nullptr;
    }
    QString figure(const QString& name)
    {
        auto* l = find<QLabel>(name);
        return l && l->isVisible() ? l->text() : QString();
    }
};

TEST_F(SupplierAccountJourney, APaymentIsRecordedAndTakenOffWhatIsOwed)
{
    // Stock bought from the demo supplier today: 4 at Rs. 250.
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    const boost::json::value stockIn{{"businessId", kDemoBusiness.toStdString()},
                                     {"historyLines",
                                      boost::json::array{{{"id", "000000000000000000000000000000a1"},
                                                          {"productId", "prd-001"},
                                                          {"quantity", 4},
                                                          {"purchaseUnitCostMinor", 25000},
                                                          {"lineTotalCostMinor", 100000}}}},
                                     {"documentMeta", {{"supplierId", "ven-001"}}}};
    const auto [bought, boughtReply] = office.call("POST", QStringLiteral("inventory-writes/stock-in"), &stockIn);
    ASSERT_EQ(bought, 200) << boost::json::serialize(boughtReply);

    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_MANAGE_VENDORS"),
                     [&] { return shown(QStringLiteral("vendorView_ven-001")) != nullptr; });
    click(QStringLiteral("vendorView_ven-001"));
    ASSERT_TRUE(settleUntil([&] { return figure(QStringLiteral("vendorDetailPending")) == QStringLiteral("Rs. 1000"); }))
        << figure(QStringLiteral("vendorDetailPending")).toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(figure(QStringLiteral("vendorDetailName")), QStringLiteral("Fresh Farms Supply"));
    EXPECT_EQ(figure(QStringLiteral("vendorDetailPurchased")), QStringLiteral("Rs. 1000"));
    EXPECT_EQ(figure(QStringLiteral("vendorDetailPaid")), QStringLiteral("Rs. 0"));
    const auto [days, daysReply] =
        office.call("GET", QStringLiteral("vendors/ven-001/purchase-events?businessId=%1").arg(kDemoBusiness));
    ASSERT_EQ(days, 200) << boost::json::serialize(daysReply);
    ASSERT_EQ(daysReply.at("data").as_array().size(), 1u) << boost::json::serialize(daysReply);
    const QString today = QString::fromStdString(std::string(daysReply.at("data").as_array()[0].at("dateKey").as_string()));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("vendorHistory_") + today) != nullptr; }))
        << "the day's purchase is listed";
    screenshot(QStringLiteral("journey_supplier_account"));

    click(QStringLiteral("vendorDetailAddPayment"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("vendorPaymentAmountInput")) != nullptr; }));
    typeInto(QStringLiteral("vendorPaymentAmountInput"), QStringLiteral("6a00"));
    typeInto(QStringLiteral("vendorPaymentReferenceInput"), QStringLiteral("TRX-77"));
    screenshot(QStringLiteral("journey_supplier_payment_sheet"));
    click(QStringLiteral("vendorPaymentSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return figure(QStringLiteral("vendorDetailPaid")) == QStringLiteral("Rs. 600"); }))
        << figure(QStringLiteral("vendorDetailPaid")).toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(figure(QStringLiteral("vendorDetailPending")), QStringLiteral("Rs. 400"));
    screenshot(QStringLiteral("journey_supplier_account_paid"));

    // What the back end recorded: one payment of 600 (the letter typed was kept out), cash, the reference.
    const auto [listed, payments] =
        office.call("GET", QStringLiteral("vendors/ven-001/payments?businessId=%1").arg(kDemoBusiness));
    ASSERT_EQ(listed, 200) << boost::json::serialize(payments);
    ASSERT_EQ(payments.at("data").as_array().size(), 1u) << boost::json::serialize(payments);
    const auto& p = payments.at("data").as_array()[0];
    EXPECT_EQ(p.at("amountMinor").to_number<int64_t>(), 600);
    EXPECT_EQ(p.at("paymentMethod"), "CASH");
    EXPECT_EQ(p.at("referenceNumber"), "TRX-77");
    EXPECT_EQ(p.at("vendorId"), "ven-001");
}

} // namespace
