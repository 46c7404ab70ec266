// A supplier's account through the program's window against the local back end: the owner opens
// Suppliers from the side menu, views a supplier bought from today, sees what was bought and what
// is owed, opens the day's lines, records a payment by bank transfer in the payment sheet, and sees the figures move.
// A decimal amount is refused with nothing sent; the back end holds the whole-rupee payment as
// typed, for that supplier.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "support/table_rows.h"
#include "e2e/customers_journey.h"
#include "e2e/supplier_table_steps.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

class SupplierAccountJourney : public journey::SupplierTableSteps<journey::CustomersJourney> {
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
    // Stock bought from the demo supplier today: 4 at Rs. 250.
    void buyFromTheDemoSupplier(e2e::SecondTill& office)
    {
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
    }

    // The supplier's account, as opened from the list: the day bought, a payment typed in the
    // sheet, the figures after it and what the back end holds.
    void payOnTheAccount(e2e::SecondTill& office, const QString& shots)
    {
        const auto [days, daysReply] =
            office.call("GET", QStringLiteral("vendors/ven-001/purchase-events?businessId=%1").arg(kDemoBusiness));
        ASSERT_EQ(days, 200) << boost::json::serialize(daysReply);
        ASSERT_EQ(daysReply.at("data").as_array().size(), 1u) << boost::json::serialize(daysReply);
        const QString today = QString::fromStdString(std::string(daysReply.at("data").as_array()[0].at("dateKey").as_string()));
        // The desktop lists the day as a row of its table (date, items, quantity, amount,
        // products); the phone as a card.
        grid::DataTableView* purchases = nullptr;
        int dayRow = -1;
        if (m_phoneLayout) {
            ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("vendorHistory_") + today) != nullptr; }))
                << "the day's purchase is listed";
        } else {
            ASSERT_TRUE(settleUntil([&] {
                purchases = testsupport::shownTable(QStringLiteral("vendorPurchaseTable"));
                dayRow = purchases && purchases->model()->rowCount() == 1 ? 0 : -1;
                return dayRow == 0;
            })) << "the day's purchase is listed";
            QStringList headers;
            for (int col = 0; col < purchases->model()->columnCount(); ++col)
                headers << purchases->model()->headerData(col, Qt::Horizontal).toString().toUpper(); // the kit sets headers in title case
            EXPECT_EQ(headers, (QStringList{QStringLiteral("DATE"), QStringLiteral("ITEMS"), QStringLiteral("QTY"),
                                            QStringLiteral("AMOUNT"), QStringLiteral("PRODUCTS"), QString()}));
            EXPECT_EQ(testsupport::tableCellAt(purchases, 0, 1), QStringLiteral("1"));
            EXPECT_EQ(testsupport::tableCellAt(purchases, 0, 2), QStringLiteral("4"));
            EXPECT_EQ(testsupport::tableCellAt(purchases, 0, 3), QStringLiteral("Rs. 1000"));
            EXPECT_EQ(testsupport::tableCellAt(purchases, 0, 4), QStringLiteral("Classic Beef Burger"));
        }
        screenshot(shots);

        // The day's lines as the back end holds them: one line of 4 at Rs. 250.
        if (m_phoneLayout)
            click(QStringLiteral("vendorPurchaseView_") + today);
        else
            ASSERT_TRUE(testsupport::pressTableAction(purchases, dayRow, QStringLiteral("view_details")));
        ASSERT_TRUE(settleUntil([&] { return figure(QStringLiteral("vendorPurchaseDayAmount")) == QStringLiteral("Rs. 1000"); }))
            << toastText().toStdString();
        EXPECT_EQ(figure(QStringLiteral("vendorPurchaseDayItems")), QStringLiteral("1"));
        EXPECT_EQ(figure(QStringLiteral("vendorPurchaseDayQuantity")), QStringLiteral("4"));
        screenshot(shots + QStringLiteral("_purchase_day"));
        click(QStringLiteral("vendorPurchaseDaySheetClose"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("vendorPurchaseDay")) == nullptr; }));

        click(QStringLiteral("vendorDetailAddPayment"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("vendorPaymentAmountInput")) != nullptr; }));
        // The sheet says once what it is for, under its title.
        int subtitles = 0;
        for (QLabel* l : m_window->findChildren<QLabel*>())
            subtitles += l->isVisible() && l->text() == QStringLiteral("Record a payment to this supplier") ? 1 : 0;
        EXPECT_EQ(subtitles, 1);
        auto paymentsHeld = [&] {
            const auto [listed, payments] =
                office.call("GET", QStringLiteral("vendors/ven-001/payments?businessId=%1").arg(kDemoBusiness));
            EXPECT_EQ(listed, 200) << boost::json::serialize(payments);
            return payments.at("data").as_array();
        };
        // A decimal amount, and one with a letter in it, stay as typed and are refused under the
        // field; nothing is sent ("12.50" once became a payment of Rs. 1250, "6a00" one of 600).
        for (const QString& refused : {QStringLiteral("12.50"), QStringLiteral("6a00")}) {
            typeInto(QStringLiteral("vendorPaymentAmountInput"), refused);
            click(QStringLiteral("vendorPaymentSheetPrimary"));
            ASSERT_TRUE(settleUntil([&] { return figure(QStringLiteral("vendorPaymentAmountError")) == QStringLiteral("Enter a valid payment amount."); }))
                << refused.toStdString() << " " << toastText().toStdString();
            EXPECT_EQ(find<QLineEdit>(QStringLiteral("vendorPaymentAmountInput"))->text(), refused);
            EXPECT_NE(shown(QStringLiteral("vendorPaymentAmountInput")), nullptr) << "the sheet stays open";
            EXPECT_TRUE(paymentsHeld().empty()) << refused.toStdString();
        }
        screenshot(shots + QStringLiteral("_payment_refused"));
        typeInto(QStringLiteral("vendorPaymentAmountInput"), QStringLiteral("600"));
        typeInto(QStringLiteral("vendorPaymentReferenceInput"), QStringLiteral("TRX-77"));
        // The method is one of three boxes, Cash chosen at the opening; a tap chooses another.
        const auto chosenMethods = [&] {
            QStringList chosen;
            for (const char* id : {"CASH", "CREDIT_CARD", "BANK_TRANSFER"})
                if (auto* box = qobject_cast<QAbstractButton*>(shown(QStringLiteral("vendorPaymentMethod_") + QString::fromLatin1(id)));
                    box && box->isChecked())
                    chosen << QString::fromLatin1(id);
            return chosen;
        };
        EXPECT_EQ(chosenMethods(), QStringList{QStringLiteral("CASH")});
        click(QStringLiteral("vendorPaymentMethod_BANK_TRANSFER"));
        ASSERT_TRUE(settleUntil([&] { return chosenMethods() == QStringList{QStringLiteral("BANK_TRANSFER")}; }))
            << chosenMethods().join(QLatin1Char(',')).toStdString();
        screenshot(shots + QStringLiteral("_payment_sheet"));
        click(QStringLiteral("vendorPaymentSheetPrimary"));
        ASSERT_TRUE(settleUntil([&] { return figure(QStringLiteral("vendorDetailPaid")) == QStringLiteral("Rs. 600"); }))
            << figure(QStringLiteral("vendorDetailPaid")).toStdString() << " " << toastText().toStdString();
        EXPECT_EQ(figure(QStringLiteral("vendorDetailPending")), QStringLiteral("Rs. 400"));
        screenshot(shots + QStringLiteral("_paid"));

        // What the back end recorded: one payment of exactly 600, by bank transfer, the reference.
        const boost::json::array payments = paymentsHeld();
        ASSERT_EQ(payments.size(), 1u) << boost::json::serialize(payments);
        const auto& p = payments[0];
        EXPECT_EQ(p.at("amountMinor").to_number<int64_t>(), 600);
        EXPECT_EQ(p.at("paymentMethod"), "BANK_TRANSFER");
        EXPECT_EQ(p.at("referenceNumber"), "TRX-77");
        EXPECT_EQ(p.at("vendorId"), "ven-001");
        // The desktop's payment table shows it: date, amount, method, reference, notes.
        if (!m_phoneLayout) {
            click(QStringLiteral("vendorDetailTab_payments"));
            grid::DataTableView* paid = nullptr;
            ASSERT_TRUE(settleUntil([&] {
                paid = testsupport::shownTable(QStringLiteral("vendorPaymentTable"));
                return paid && paid->model()->rowCount() == 1;
            }));
            QStringList headers;
            for (int col = 0; col < paid->model()->columnCount(); ++col)
                headers << paid->model()->headerData(col, Qt::Horizontal).toString().toUpper(); // the kit sets headers in title case
            EXPECT_EQ(headers, (QStringList{QStringLiteral("DATE"), QStringLiteral("AMOUNT"), QStringLiteral("METHOD"),
                                            QStringLiteral("REFERENCE"), QStringLiteral("NOTES")}));
            EXPECT_EQ(testsupport::tableCellAt(paid, 0, 1), QStringLiteral("Rs. 600"));
            EXPECT_EQ(testsupport::tableCellAt(paid, 0, 2), QStringLiteral("BANK_TRANSFER"));
            EXPECT_EQ(testsupport::tableCellAt(paid, 0, 3), QStringLiteral("TRX-77"));
        }
        setDark(true);
        screenshot(shots + QStringLiteral("_paid_dark"));
        setDark(false);
    }
};

TEST_F(SupplierAccountJourney, APaymentIsRecordedAndTakenOffWhatIsOwed)
{
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(buyFromTheDemoSupplier(office));
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_MANAGE_VENDORS"),
                     [&] { return supplierRow(QStringLiteral("Fresh Farms Supply")) >= 0; });
    ASSERT_NO_FATAL_FAILURE(chooseFromSupplierRowMenu(QStringLiteral("Fresh Farms Supply"), QStringLiteral("View Details")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::VENDOR_DETAIL_WEB
            && figure(QStringLiteral("vendorDetailPending")) == QStringLiteral("Rs. 1000");
    })) << figure(QStringLiteral("vendorDetailPending")).toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(figure(QStringLiteral("vendorDetailName")), QStringLiteral("Fresh Farms Supply"));
    EXPECT_EQ(figure(QStringLiteral("vendorDetailPurchased")), QStringLiteral("Rs. 1000"));
    EXPECT_EQ(figure(QStringLiteral("vendorDetailPaid")), QStringLiteral("Rs. 0"));
    // The search finds payments: offered on the payment tab, not over the purchases.
    const struct {
        const char* tab;
        bool searchShown;
    } tabs[] = {{"payments", true}, {"purchases", false}};
    EXPECT_EQ(shown(QStringLiteral("vendorDetailSearchField")), nullptr) << "opened on the purchases";
    for (const auto& t : tabs) {
        click(QStringLiteral("vendorDetailTab_") + QString::fromUtf8(t.tab));
        EXPECT_EQ(shown(QStringLiteral("vendorDetailSearchField")) != nullptr, t.searchShown) << t.tab;
    }
    ASSERT_NO_FATAL_FAILURE(payOnTheAccount(office, QStringLiteral("journey_supplier_account")));
}

class SupplierAccountPhoneJourney : public SupplierAccountJourney {
protected:
    SupplierAccountPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(SupplierAccountPhoneJourney, ThePhoneListOpensTheSuppliersDetailsAndItsPurchaseDays)
{
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(buyFromTheDemoSupplier(office));
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_VENDORS")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("vendor_ven-001")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    click(QStringLiteral("vendor_ven-001"));
    // The supplier's own screen: the name in the bar with the bin and the pen, each detail under
    // its label, and the purchase days with their search; no figures, charts or payments.
    ASSERT_TRUE(settleUntil([&] {
        auto* bar = dynamic_cast<CustomAppBarCustom*>(shown(QStringLiteral("vendorDetailAppBar")));
        return route() == Routes::VENDOR_DETAILS && bar && bar->titleText()
            && bar->titleText()->shownText() == QStringLiteral("Fresh Farms Supply");
    })) << route().toStdString()
        << " " << toastText().toStdString();
    const struct {
        const char* field;
        const char* value;
    } fields[] = {{"vendorDetailContactValue", "Imran Qureshi"},
                  {"vendorDetailPhoneValue", "0300-1234567"},
                  {"vendorDetailEmailValue", "orders@freshfarms.example"},
                  {"vendorDetailAddressValue", "Market Road 12"}};
    for (const auto& f : fields)
        EXPECT_EQ(figure(QString::fromLatin1(f.field)), QString::fromUtf8(f.value)) << f.field;
    EXPECT_NE(shown(QStringLiteral("vendorDetailDelete")), nullptr);
    EXPECT_NE(shown(QStringLiteral("vendorDetailEdit")), nullptr);
    for (const char* gone : {"vendorDetailAddPayment", "vendorDetailRefresh", "vendorDetailPending", "vendorDetailTab_payments"})
        EXPECT_EQ(shown(QString::fromLatin1(gone)), nullptr) << gone;
    auto* search = dynamic_cast<kit::CustomSearchField*>(shown(QStringLiteral("vendorDetailSearch")));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->hintText(), QStringLiteral("Search by date (e.g., 28 Aug 2025)"));

    const auto [days, daysReply] =
        office.call("GET", QStringLiteral("vendors/ven-001/purchase-events?businessId=%1").arg(kDemoBusiness));
    ASSERT_EQ(days, 200) << boost::json::serialize(daysReply);
    ASSERT_EQ(daysReply.at("data").as_array().size(), 1u) << boost::json::serialize(daysReply);
    const QString today = QString::fromStdString(std::string(daysReply.at("data").as_array()[0].at("dateKey").as_string()));
    QWidget* day = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (day = shown(QStringLiteral("vendorHistory_") + today)) != nullptr; }))
        << "the day's purchase is listed";
    QStringList lines;
    for (const QLabel* l : day->findChildren<QLabel*>())
        lines << l->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("1 item purchased"))) << lines.join(QLatin1Char('|')).toStdString();
    screenshot(QStringLiteral("journey_supplier_account_phone"));

    // The day's lines as the back end holds them: the name, quantity, unit and type of each, and
    // their count; a search that matches none says so.
    click(day);
    grid::DataTableView* lineTable = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        lineTable = testsupport::shownTable(QStringLiteral("vendorPurchaseDayLines"));
        return lineTable && lineTable->model()->rowCount() == 1;
    })) << toastText().toStdString();
    QStringList headers;
    for (int col = 0; col < lineTable->model()->columnCount(); ++col)
        headers << lineTable->model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Item Name"), QStringLiteral("Quantity"), QStringLiteral("Unit"),
                                    QStringLiteral("Type")}));
    EXPECT_EQ(testsupport::tableCellAt(lineTable, 0, 0), QStringLiteral("Classic Beef Burger"));
    EXPECT_EQ(testsupport::tableCellAt(lineTable, 0, 1), QStringLiteral("4"));
    EXPECT_EQ(figure(QStringLiteral("vendorPurchaseDayTotal")), QStringLiteral("1"));
    EXPECT_EQ(figure(QStringLiteral("vendorPurchaseDayDate")),
              QLocale::c().toString(QDate::fromString(today, Qt::ISODate), QStringLiteral("dd MMM yyyy")));
    screenshot(QStringLiteral("journey_supplier_account_phone_purchase_day"));
    typeInto(QStringLiteral("vendorPurchaseDaySearchInput"), QStringLiteral("zzz"));
    ASSERT_TRUE(settleUntil([&] { return figure(QStringLiteral("vendorPurchaseDayNoItems")) == QStringLiteral("No items found"); }));
}

} // namespace
