// The owner keeps the demo restaurant's customers in the whole program over the local back end,
// reached from the side menu: a customer added and then found by the search and renamed; Ayesha
// Khan's detail with her till sale and a payment against her credit, the back end's ledger read
// back equal to the screen and an amount above the balance refused without a request; and a CSV
// import through the real file dialog: a bad phone is named by its line before anything is sent,
// and a row the back end refuses is named by its phone while the good ones are stored.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/controls/choice_tiles.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <gtest/gtest.h>

namespace customers_journey_test {

using namespace std::chrono_literals;

const QString kBiz = QStringLiteral("biz-demo-001");
using CustomersJourney = journey::CustomersJourney;

TEST_F(CustomersJourney, TheOwnerAddsFindsAndRenamesACustomerFromTheSideMenu)
{
    m_backend.expectRefusal({"POST", "customers", 409, "a second customer with a phone already kept"});

    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    screenshot(QStringLiteral("journey_customers_list"));

    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Bilal Ahmed"));
    typeInto(QStringLiteral("customerPhoneInput"), QStringLiteral("300-555 0001x"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("customerPhoneInput"))->text(), QStringLiteral("3005550001")) << "digits only";
    click(QStringLiteral("customerSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customers 200")); }))
        << toastText().toStdString();

    // Found by the search on the server, then loaded into the form and renamed.
    typeInto(QStringLiteral("customersSearchField"), QStringLiteral("Bilal"));
    QString bilal;
    ASSERT_TRUE(settleUntil([&] {
        const auto listed = recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550001"));
        if (!listed.is_array() || listed.as_array().size() != 1)
            return false;
        bilal = QString::fromStdString(std::string(listed.as_array()[0].at("id").as_string()));
        return customerRow(QStringLiteral("Bilal Ahmed")) >= 0 && customerRow(kAyeshaName) < 0;
    })) << "the search shows Bilal alone";
    const auto created = recorded(QStringLiteral("customers/") + bilal);
    EXPECT_EQ(created.at("name").as_string(), "Bilal Ahmed");
    EXPECT_EQ(created.at("phoneNo").as_string(), "+923005550001") << "stored in the international form";
    EXPECT_EQ(created.at("walkInCounterCustomer").as_bool(), false);

    ASSERT_NO_FATAL_FAILURE(clickCustomerRow(QStringLiteral("Bilal Ahmed")));
    ASSERT_TRUE(settleUntil(
        [&] { return find<QLineEdit>(QStringLiteral("customerNameInput"))->text() == QStringLiteral("Bilal Ahmed"); }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("customerPhoneInput"))->text(), QStringLiteral("3005550001"));
    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Bilal A. Khan"));
    screenshot(QStringLiteral("journey_customers_edit"));
    ASSERT_NO_FATAL_FAILURE(saveEdited(bilal));
    const auto renamed = recorded(QStringLiteral("customers/") + bilal);
    EXPECT_EQ(renamed.at("name").as_string(), "Bilal A. Khan");
    EXPECT_EQ(renamed.at("phoneNo").as_string(), "+923005550001");
    ASSERT_TRUE(settleUntil([&] { return find<QLineEdit>(QStringLiteral("customerNameInput"))->text().isEmpty(); }))
        << "the form is back in create mode";

    // Another customer's phone is refused by the back end with its own message.
    typeInto(QStringLiteral("customersSearchField"), QString());
    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Copy"));
    // The search at the phone's end shows only for a whole number and names the customer found.
    typeInto(QStringLiteral("customerPhoneInput"), QStringLiteral("300111"));
    EXPECT_EQ(shown(QStringLiteral("customerPhoneLookup")), nullptr) << "a short number offers no search";
    typeInto(QStringLiteral("customerPhoneInput"), QStringLiteral("3001112233"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerPhoneLookup")) != nullptr; }));
    click(QStringLiteral("customerPhoneLookup"));
    ASSERT_TRUE(settleUntil(
        [&] { return find<QLineEdit>(QStringLiteral("customerNameInput"))->text() == QStringLiteral("Ayesha Khan"); }))
        << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/customers/search 200"))) << "looked up by the number itself";
    click(QStringLiteral("customerSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("already exists")); })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/customers 409")));

    // Clear empties both inputs and takes the errors under them; nothing more is sent.
    typeInto(QStringLiteral("customerNameInput"), QString());
    click(QStringLiteral("customerSave"));
    auto* nameError = find<QLabel>(QStringLiteral("customerNameError"));
    ASSERT_NE(nameError, nullptr);
    ASSERT_TRUE(settleUntil([&] { return nameError->text() == QStringLiteral("This field is required"); }));
    const qsizetype posts = m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/customers")).size();
    click(QStringLiteral("customerClear"));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("customerNameInput"))->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("customerPhoneInput"))->text().isEmpty());
    settle(100ms); // a field re-judged after the frame would show its message again by now
    EXPECT_TRUE(nameError->text().isEmpty());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("customerPhoneError"))->text().isEmpty());
    screenshot(QStringLiteral("journey_customers_cleared"));
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/customers")).size(), posts);
}

// The list is a page read a while ago: a customer picked from it opens in the form as the back end
// has the customer now, read by id, not as the row was listed.
TEST_F(CustomersJourney, ACustomerRenamedOnAnotherTillOpensInTheFormUnderTheNewName)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    ASSERT_GE(customerRow(kAyeshaName), 0);
    ASSERT_NO_FATAL_FAILURE(renameElsewhere(kAyesha, QStringLiteral("Ayesha K. Siddiqui"), QStringLiteral("+923001112233")));
    const int readsBefore = customerReads(kAyesha);

    ASSERT_NO_FATAL_FAILURE(clickCustomerRow(kAyeshaName));
    ASSERT_TRUE(settleUntil([&] {
        return find<QLineEdit>(QStringLiteral("customerNameInput"))->text() == QStringLiteral("Ayesha K. Siddiqui");
    })) << find<QLineEdit>(QStringLiteral("customerNameInput"))->text().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(customerReads(kAyesha), readsBefore + 1) << "one read of the picked customer by id";
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("customerPhoneInput"))->text(), QStringLiteral("3001112233"));
    EXPECT_GE(customerRow(kAyeshaName), 0) << "the list keeps the page it read";
    EXPECT_FALSE(toastText().contains(QStringLiteral("Could not load full customer details")));
    screenshot(QStringLiteral("journey_customers_edit_full_record"));

    // Saved from the form, the back end keeps the name it gave the form.
    ASSERT_NO_FATAL_FAILURE(saveEdited(kAyesha));
    EXPECT_EQ(recorded(QStringLiteral("customers/") + kAyesha).at("name").as_string(), "Ayesha K. Siddiqui");
}

TEST_F(CustomersJourney, APaymentAgainstAyeshasCreditReachesTheLedgerAndTheDetailShowsIt)
{
    // Her sale at the till, placed through the back end with the day open.
    openDay();
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    const boost::json::value sale{
        {"businessId", kBiz.toStdString()},
        {"channel", "pos"},
        {"status", "confirmed"},
        {"lines",
         {{{"productId", "prd-001"},
           {"variantKey", ""},
           {"name", "Classic Beef Burger"},
           {"qty", 2},
           {"sellingPrice", 650},
           {"lineTotal", 1300},
           {"meta", boost::json::object()}}}},
        {"totals",
         {{"items", 1300}, {"discount", 0}, {"tax", 208}, {"serviceCharge", 0}, {"total", 1508}, {"paid", 1508}, {"change", 0}}},
        {"payment", {{"method", "CASH"}, {"status", "paid"}, {"txnRef", ""}}},
        {"customer", {{"id", kAyesha.toStdString()}, {"name", "Ayesha Khan"}, {"phone", "+923001112233"}}},
        {"source", {{"device", "linux"}, {"terminalId", "till-2"}, {"cashierId", ""}, {"appVersion", "0.1.0"}}},
        {"notes", ""},
        {"workflowState", "ACCEPTED"},
        {"placedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
        {"clientOrderId", "ayesha-sale-1"}};
    ASSERT_EQ(till.call("POST", QStringLiteral("pos/orders"), &sale, "ayesha-sale-1").first, 200);

    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    ASSERT_NO_FATAL_FAILURE(chooseFromCustomerRowMenu(kAyeshaName, QStringLiteral("View Details")));
    ASSERT_TRUE(settleUntil([&] {
        grid::DataTableView* orders = testsupport::shownTable(QStringLiteral("customerOrdersTable"));
        return route() == Routes::CUSTOMER_DETAIL_WEB && orders && orders->model()->rowCount() == 1 && shown(QStringLiteral("figureRemaining"));
    })) << route().toStdString() << " / " << toastText().toStdString();
    {
        // The orders as the kit's table: its columns, the sale's amount, and the row's View Details.
        grid::DataTableView* orders = testsupport::shownTable(QStringLiteral("customerOrdersTable"));
        QStringList headings;
        for (const grid::GridColumn& column : orders->gridColumns())
            headings << column.label;
        EXPECT_EQ(headings.mid(0, 6).join(u','), QStringLiteral("Order #,Date,Channel,Status,Payment,Amount"));
        EXPECT_EQ(testsupport::tableCellAt(orders, 0, 5), QStringLiteral("Rs. 1508"));
        EXPECT_EQ(testsupport::tableCellAt(orders, 0, 6), QStringLiteral("View Details"));
        // The charts keep their height: the page scrolls past them instead of squeezing them.
        // (Read once the page has laid out the figures that came with the orders.)
        auto* page = find<QScrollArea>(QStringLiteral("customerDetailScroll"));
        EXPECT_TRUE(settleUntil([&] { return page->widget()->height() > page->viewport()->height(); }))
            << page->widget()->height() << " vs " << page->viewport()->height();
    }
    EXPECT_TRUE(labelText(QStringLiteral("figureRemaining")).contains(QStringLiteral("Rs. 2000")));
    EXPECT_TRUE(labelText(QStringLiteral("figureTotalOrders")).contains(QStringLiteral("Rs. 1508")));
    screenshot(QStringLiteral("journey_customer_detail_orders"));

    // More than she owes is refused on the screen and nothing is sent.
    click(QStringLiteral("customerRecordPayment"));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("settlementAmountInput")) != nullptr; }));
    typeInto(QStringLiteral("settlementAmountInput"), QStringLiteral("2001"));
    click(QStringLiteral("settlementSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] {
        return toastText().contains(QStringLiteral("Enter a valid amount up to the remaining balance."));
    })) << toastText().toStdString();
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/customers/") + kAyesha + QStringLiteral("/settlements")));

    // A mistyped amount stays as typed and is refused, never read as the 500 its digits make.
    typeInto(QStringLiteral("settlementAmountInput"), QStringLiteral("5a00"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("settlementAmountInput"))->text(), QStringLiteral("5a00"));
    click(QStringLiteral("settlementSheetPrimary"));
    settle();
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/customers/") + kAyesha + QStringLiteral("/settlements")));

    // 500 by card, with a note.
    typeInto(QStringLiteral("settlementAmountInput"), QStringLiteral("500"));
    // Cash is chosen at first; a tap on Credit Card chooses it instead.
    auto* cash = find<kit::ChoiceTile>(QStringLiteral("settlementMethod_CASH"));
    auto* card = find<kit::ChoiceTile>(QStringLiteral("settlementMethod_CREDIT_CARD"));
    ASSERT_TRUE(cash && card);
    EXPECT_TRUE(cash->chosen());
    click(QStringLiteral("settlementMethod_CREDIT_CARD"));
    ASSERT_TRUE(card->chosen());
    EXPECT_FALSE(cash->chosen());
    screenshot(QStringLiteral("journey_customer_settlement_sheet"));
    click(QStringLiteral("settlementSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Settlement recorded successfully.")); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("figureRemaining")).contains(QStringLiteral("Rs. 1500")); }))
        << labelText(QStringLiteral("figureRemaining")).toStdString();

    // The back end's ledger says what the screen says.
    const auto detail = recorded(QStringLiteral("customers/") + kAyesha + QStringLiteral("/detail?businessId=") + kBiz);
    EXPECT_EQ(detail.at("creditBook").at("remainingAmountMinor").as_int64(), 150000);
    const auto settlements = recorded(QStringLiteral("customers/") + kAyesha + QStringLiteral("/settlements?businessId=") + kBiz);
    ASSERT_EQ(settlements.as_array().size(), 1u);
    EXPECT_EQ(settlements.as_array()[0].at("settlementAmount").as_int64(), 500);
    EXPECT_EQ(settlements.as_array()[0].at("paymentMethod").as_string(), "CREDIT_CARD");
    EXPECT_EQ(
        m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/customers/") + kAyesha + QStringLiteral("/settlements")).size(),
        1);

    // Once the tab's first page has arrived no shape of the panel or the strip is left.
    click(QStringLiteral("customerDetailTab_1"));
    ASSERT_TRUE(settleUntil([&] {
        grid::DataTableView* rows = testsupport::shownTable(QStringLiteral("customerSettlementsTable"));
        return rows && rows->model()->rowCount() == 1;
    }));
    EXPECT_EQ(shown(QStringLiteral("customerDetailTabsShimmer")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("customerDetailTabStripShimmer")), nullptr);
    grid::DataTableView* settled = testsupport::shownTable(QStringLiteral("customerSettlementsTable"));
    EXPECT_EQ(testsupport::tableCellAt(settled, 0, 1), QStringLiteral("Rs. 500.00"));
    EXPECT_TRUE(testsupport::tableCellAt(settled, 0, 2).contains(QStringLiteral("Card"))) << testsupport::tableCellAt(settled, 0, 2).toStdString();
    // The tab strip and the period tabs are the kit's tab bars, each marking its chosen tab.
    auto* strip = dynamic_cast<ScrollableTabBar*>(find(QStringLiteral("customerDetailTabStrip")));
    auto* periods = dynamic_cast<ScrollableTabBar*>(find(QStringLiteral("customerDetailPeriods")));
    ASSERT_TRUE(strip && periods);
    EXPECT_EQ(strip->selected(), 1);
    EXPECT_EQ(periods->selected(), 2); // 365 Days
    find<QScrollArea>(QStringLiteral("customerDetailScroll"))->ensureWidgetVisible(strip, 0, 200);
    settle();
    screenshot(QStringLiteral("journey_customer_detail_settlements"));
    // The same screens opened again in the dark theme.
    setDark(true);
    navigator().back();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS_DESKTOP; }));
    (void)navigator().offAllNamed(Routes::BUSINESS_DASHBOARD_WEB);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; }));
    openFromSideMenu();
    screenshot(QStringLiteral("journey_customers_list_dark"));
    ASSERT_NO_FATAL_FAILURE(chooseFromCustomerRowMenu(kAyeshaName, QStringLiteral("View Details")));
    ASSERT_TRUE(settleUntil([&] {
        grid::DataTableView* orders = testsupport::shownTable(QStringLiteral("customerOrdersTable"));
        return route() == Routes::CUSTOMER_DETAIL_WEB && orders && orders->model()->rowCount() == 1;
    }));
    settle(300ms);
    screenshot(QStringLiteral("journey_customer_detail_orders_dark"));
}

TEST_F(CustomersJourney, ACsvImportThroughTheFileDialogNamesBadRowsAndStoresTheGoodOnes)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    click(QStringLiteral("customersImport"));
    ASSERT_TRUE(settleUntil(
        [&] { return find(QStringLiteral("customersImportSelectFile")) && find(QStringLiteral("customersImportSelectFile"))->isVisible(); }));
    EXPECT_FALSE(find(QStringLiteral("customersImportSave"))->isVisible()) << "nothing to save before a file is read";

    // Cancelled: nothing is read.
    click(QStringLiteral("customersImportSelectFile"));
    answerFileDialog(QString());
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("No file selected.")); }))
        << toastText().toStdString();

    // A phone the country refuses stops the upload and names the file's line; nothing is sent.
    const QString bad = writeFile(QStringLiteral("customers_bad.csv"),
                                  "Name,Phone No,Email,Address\r\n"
                                  "Sana Malik,+923005550010,sana@example.com,\"F-7, City\"\r\n"
                                  ",+923005550011,,\r\n"
                                  "Umar,12,,\r\n");
    click(QStringLiteral("customersImportSelectFile"));
    answerFileDialog(bad);
    QStringList seen;
    ASSERT_TRUE(settleUntil([&] {
        if (!toastText().isEmpty() && !seen.contains(toastText()))
            seen << toastText();
        grid::DataTableView* preview = testsupport::shownTable(QStringLiteral("customersImportTable"));
        return preview && preview->model()->rowCount() >= 2;
    })) << seen.join(QStringLiteral(" | ")).toStdString();
    click(QStringLiteral("customersImportSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Row 4: Invalid phone number format")); }))
        << toastText().toStdString();
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/customers/bulk")));

    // The mended file: one new customer, Ayesha's row updates her, and a name too long for the
    // back end is refused by line while the others are kept.
    const QString longName(201, QLatin1Char('x'));
    const QString good = writeFile(QStringLiteral("customers_good.csv"),
                                   "Name,Phone No,Email,Address\n"
                                   "Sana Malik,+923005550010,sana@example.com,\"F-7, City\"\n"
                                   "Ayesha Khan,+923001112233,ayesha@example.com,\n"
                                       + longName.toUtf8() + ",+923005550012,,\n");
    click(QStringLiteral("customersImportSelectFile"));
    answerFileDialog(good);
    ASSERT_TRUE(settleUntil([&] {
        return labelText(QStringLiteral("customersImportBanner")).contains(QStringLiteral("Total 3 customers loaded"));
    })) << labelText(QStringLiteral("customersImportBanner")).toStdString();
    // The preview as the kit's table: the four headings centred, every value centred and cut to
    // two lines, the rows shaded by turns, the heading row a little higher than the rows.
    grid::DataTableView* preview = testsupport::shownTable(QStringLiteral("customersImportTable"));
    ASSERT_NE(preview, nullptr);
    QStringList headings;
    for (const grid::GridColumn& column : preview->gridColumns()) {
        headings << column.label;
        EXPECT_EQ(column.look, grid::HeaderLook::Centred) << column.label.toStdString();
    }
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Name"), QStringLiteral("Phone No"), QStringLiteral("Email"), QStringLiteral("Address")}));
    EXPECT_EQ(testsupport::tableCellAt(preview, 0, 0), QStringLiteral("Sana Malik"));
    EXPECT_EQ(testsupport::tableCellAt(preview, 0, 3), QStringLiteral("F-7, City"));
    for (int column = 0; column < 4; ++column) {
        const std::optional<grid::GridCell> cell = grid::gridCellAt(preview->model()->index(2, column));
        ASSERT_TRUE(cell && std::holds_alternative<grid::TextCell>(cell->content)) << column;
        EXPECT_EQ(std::get<grid::TextCell>(cell->content).align, grid::CellAlign::Centre) << column;
        EXPECT_EQ(std::get<grid::TextCell>(cell->content).maxLines, 2) << column;
    }
    EXPECT_TRUE(preview->alternateRows());
    EXPECT_NEAR(double(preview->horizontalHeader()->height()) / preview->rowHeight(0), 50.0 / 45.0, 0.03);
    screenshot(QStringLiteral("journey_customers_import_preview"));
    setDark(true);
    screenshot(QStringLiteral("journey_customers_import_preview_dark"));
    setDark(false);
    click(QStringLiteral("customersImportSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customers/bulk 200")); }))
        << toastText().toStdString();
    // The refused row is named by its phone with the back end's reason.
    ASSERT_TRUE(settleUntil([&] {
        return toastText().contains(QStringLiteral("1 row(s) failed:\n\u2022 +923005550012: "));
    })) << toastText().toStdString();
    const auto sana = recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550010"));
    ASSERT_EQ(sana.as_array().size(), 1u);
    EXPECT_EQ(sana.as_array()[0].at("email").as_string(), "sana@example.com");
    EXPECT_EQ(recorded(QStringLiteral("customers/") + kAyesha).at("email").as_string(), "ayesha@example.com");
    EXPECT_EQ(recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550012")).as_array().size(), 0u);
    // What was stored is done with: the import closes over the list read again, Sana in it.
    ASSERT_TRUE(settleUntil([&] {
        QWidget* choose = find(QStringLiteral("customersImportSelectFile"));
        return (!choose || !choose->isVisible()) && find(QStringLiteral("customersTable")) && find(QStringLiteral("customersTable"))->isVisible();
    }));
    EXPECT_GE(m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/customers 200")).size(), 2);
}

} // namespace customers_journey_test
