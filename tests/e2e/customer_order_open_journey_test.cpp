// An order opened from a customer's screens, in the whole program over the local back end: a till
// sells to Ayesha Khan part-paid, so the sale is one of her orders and sits on her credit. On the
// phone her detail lists it and a tap opens it on the order screen; her credit summary's Orders
// tab opens it in the pop-up. On the large screen her customer detail's View Details and the
// credit book's order card do the same in the pop-up. Each time the order shown is the back end's
// (its number and total), read-only (no status button), and closing it leaves the screen it was
// opened from. The phone's list is also paged as chosen on its pagination bar, and its bar menu
// opens the import.
#include "app/core/constants/routes.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace customer_order_open_journey_test {

class CustomerOrderOpenJourney : public journey::CustomersJourney {
protected:
    // Ayesha's part-paid sale from another till; its order as the back end keeps it.
    void sellToAyeshaOnCredit()
    {
        openDay();
        e2e::SecondTill till(m_backend.apiRoot());
        ASSERT_TRUE(till.signIn(QStringLiteral("cashier")));
        e2e::TillSale sale;
        sale.creditCustomerId = "cus-ayesha-002";
        sale.creditCustomerName = "Ayesha Khan";
        sale.creditCustomerPhone = "+923001112233";
        sale.creditPaid = 300;
        m_orderNo = till.sell(sale);
        ASSERT_GT(m_orderNo, 0) << "the back end took the sale";
        const boost::json::value orders =
            recorded(QStringLiteral("customers/%1/orders?businessId=biz-demo-001&page=1&limit=10").arg(kAyesha));
        for (const auto& o : orders.as_array())
            if (o.at("serialNo").to_number<int64_t>() == m_orderNo)
                m_total = o.at("amountMinor").to_number<int64_t>() / 100;
        ASSERT_GT(m_total, 0) << "the sale is one of her orders";
    }
    QString orderNumber() const { return QStringLiteral("%1").arg(m_orderNo, 6, 10, QLatin1Char('0')); }
    // The order screen on top shows the sale, without a way to change its status.
    void expectTheSaleShown()
    {
        ASSERT_TRUE(settleUntil([&] {
            return shown(QStringLiteral("orderDetailMobView")) && labelText(QStringLiteral("orderNumberValue")) == orderNumber();
        })) << labelText(QStringLiteral("orderNumberValue")).toStdString()
            << " " << toastText().toStdString();
        EXPECT_EQ(labelText(QStringLiteral("summaryTotalValue")), QStringLiteral("Rs. %1").arg(m_total));
        EXPECT_EQ(shown(QStringLiteral("changeStatusButton")), nullptr) << "opened read-only";
    }
    // The detail builds itself again after each load and hides its old bar until it is deleted, so
    // the back arrow pressed is the one on screen, not the first of that name.
    void closeTheOrder()
    {
        QWidget* back = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            back = nullptr;
            if (QWidget* view = shown(QStringLiteral("orderDetailMobView")))
                for (QWidget* w : view->findChildren<QWidget*>(QStringLiteral("appBarBack")))
                    if (w->isVisible())
                        back = w;
            return back != nullptr;
        })) << "no back arrow on the order shown";
        click(back);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orderDetailMobView")) == nullptr; }));
    }

    int64_t m_orderNo = -1;
    int64_t m_total = 0;
};

class CustomerOrderOpenPhoneJourney : public CustomerOrderOpenJourney {
protected:
    CustomerOrderOpenPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(CustomerOrderOpenPhoneJourney, TheSaleOpensFromHerDetailAndFromHerCreditSummary)
{
    ASSERT_NO_FATAL_FAILURE(sellToAyeshaOnCredit());
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));

    // Her detail lists the sale; a tap opens it on the order screen, and back returns to her.
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_CUSTOMERS")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customer_") + kAyesha) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    click(shown(QStringLiteral("customer_") + kAyesha));
    const QString card = QStringLiteral("customerOrder_") + QString::number(m_orderNo);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DETAIL && shown(card) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    click(shown(card));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ORDER_DETAILS_MOB; })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectTheSaleShown());
    screenshot(QStringLiteral("journey_phone_customer_order_open"));
    ASSERT_NO_FATAL_FAILURE(closeTheOrder());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DETAIL; }));
    click(shown(QStringLiteral("backButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS; }));
    click(shown(QStringLiteral("backButton")));

    // Her credit summary's Orders tab: the sale opens in the pop-up over the summary.
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_CREDIT_BOOK")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditRow_") + kAyesha) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    click(shown(QStringLiteral("creditRow_") + kAyesha));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditClientTab_Invoice")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    click(shown(QStringLiteral("creditClientTab_Invoice")));
    const QString creditCard = QStringLiteral("creditOrder_") + QString::number(m_orderNo);
    ASSERT_TRUE(settleUntil([&] { return shown(creditCard) != nullptr; })) << toastText().toStdString();
    click(shown(creditCard));
    ASSERT_NO_FATAL_FAILURE(expectTheSaleShown());
    EXPECT_EQ(route(), Routes::CREDIT_BOOK_CLIENT_ORDERS_S2) << "a pop-up over the summary, not a route of its own";
    screenshot(QStringLiteral("journey_phone_credit_order_popup"));
    setDark(true);
    screenshot(QStringLiteral("journey_phone_credit_order_popup_dark"));
    setDark(false);
    ASSERT_NO_FATAL_FAILURE(closeTheOrder());
    EXPECT_NE(shown(QStringLiteral("creditBookRecordPayment")), nullptr);
}

// The list's pages and its bar menu: a page chosen on the pagination bar and a number of rows per
// page are each loaded from the back end, and the import opened from the menu reloads the list
// when it closes, so a customer added meanwhile shows.
TEST_F(CustomerOrderOpenPhoneJourney, TheListIsPagedAsChosenAndReloadsAfterTheImport)
{
    openDay(); // the customers' menu entry opens while the day is open
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto add = [&](int n) {
        const boost::json::value customer{
            {"businessId", "biz-demo-001"},
            {"name", QStringLiteral("Page Guest %1").arg(n, 2, 10, QLatin1Char('0')).toStdString()},
            {"phoneNo", QStringLiteral("+92300888%1").arg(n, 4, 10, QLatin1Char('0')).toStdString()}};
        EXPECT_EQ(owner.call("POST", QStringLiteral("customers"), &customer).first, 200) << n;
    };
    for (int n = 1; n <= 12; ++n)
        add(n);
    const int total = int(recorded(QStringLiteral("customers?businessId=biz-demo-001&page=1&limit=100")).as_array().size());
    ASSERT_GT(total, 10);
    ASSERT_LE(total, 20);
    const auto cardsShown = [&] {
        int n = 0;
        for (QPushButton* b : m_window->findChildren<QPushButton*>())
            if (b->isVisible() && b->objectName().startsWith(QStringLiteral("customer_")))
                ++n;
        return n;
    };

    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_CUSTOMERS")));
    ASSERT_TRUE(settleUntil([&] { return cardsShown() == 10 && shown(QStringLiteral("paginationPage_2")); }))
        << cardsShown() << " " << toastText().toStdString();

    // The second page, chosen on the bar.
    click(shown(QStringLiteral("paginationPage_2")));
    ASSERT_TRUE(settleUntil([&] { return cardsShown() == total - 10; })) << cardsShown();
    // The customers shown are the back end's second page of ten.
    const boost::json::value second = recorded(QStringLiteral("customers?businessId=biz-demo-001&page=2&limit=10"));
    ASSERT_EQ(int(second.as_array().size()), total - 10);
    for (const auto& c : second.as_array())
        EXPECT_NE(shown(QStringLiteral("customer_") + QString::fromStdString(std::string(c.at("id").as_string()))), nullptr);

    // Twenty rows a page: the first page of twenty holds them all.
    click(shown(QStringLiteral("paginationRowsPerPage")));
    QMenu* rows = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        rows = find<QMenu>(QStringLiteral("paginationRowsMenu"));
        return rows && rows->isVisible();
    }));
    QAction* twenty = rows->findChild<QAction*>(QStringLiteral("paginationRows_20"));
    ASSERT_NE(twenty, nullptr);
    QTest::mouseClick(rows, Qt::LeftButton, {}, rows->actionGeometry(twenty).center());
    ASSERT_TRUE(settleUntil([&] { return cardsShown() == total; })) << cardsShown();
    EXPECT_EQ(shown(QStringLiteral("paginationPage_2")), nullptr);
    screenshot(QStringLiteral("journey_phone_customers_twenty_rows"));

    // The bar's menu as it opens, in the dark theme too.
    for (const bool dark : {false, true}) {
        setDark(dark);
        click(shown(QStringLiteral("customersMenu")));
        QMenu* menu = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            menu = find<QMenu>(QStringLiteral("customersMenuPopup"));
            return menu && menu->isVisible();
        }));
        EXPECT_FALSE(testsupport::saveScreenshot(menu,
                                                 dark ? QStringLiteral("journey_phone_customers_menu_dark")
                                                      : QStringLiteral("journey_phone_customers_menu_light"))
                         .isEmpty());
        menu->close();
        settle();
    }
    setDark(false);
    // Import Customers from the bar's menu; a customer added meanwhile shows once it is left.
    ASSERT_NO_FATAL_FAILURE(chooseFromBarMenu(QStringLiteral("customersMenu"), QStringLiteral("import_customers")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::UPLOAD_BULK_CUSTOMERS; })) << route().toStdString();
    // Its bar: the example and the file behind the menu; no Save before a file is read.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customersImportMenu")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("customersImportSave")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("customersImportSelectFile")), nullptr) << "behind the menu, not in the bar";
    click(QStringLiteral("customersImportMenu"));
    QMenu* importMenu = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        importMenu = find<QMenu>(QStringLiteral("customersImportMenuPopup"));
        return importMenu && importMenu->isVisible();
    }));
    QStringList entries;
    for (QAction* a : importMenu->actions())
        if (!a->isSeparator())
            entries << a->objectName() + QStringLiteral("=") + a->text().simplified();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("download_example=⬇ Download Example File"),
                                    QStringLiteral("select_file=📄 Select File")}));
    importMenu->close();
    settle();
    screenshot(QStringLiteral("journey_phone_customers_import"));
    settle();
    add(13);
    click(shown(QStringLiteral("backButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS && cardsShown() == total + 1; }))
        << route().toStdString() << " " << cardsShown();
}

TEST_F(CustomerOrderOpenJourney, TheSaleOpensInThePopUpFromHerCustomerDetailAndTheCreditBook)
{
    ASSERT_NO_FATAL_FAILURE(sellToAyeshaOnCredit());
    signInAsDemo(QStringLiteral("owner"));

    openFromSideMenu();
    ASSERT_NO_FATAL_FAILURE(chooseFromCustomerRowMenu(kAyeshaName, QStringLiteral("View Details")));
    grid::DataTableView* orders = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        orders = testsupport::shownTable(QStringLiteral("customerOrdersTable"));
        return route() == Routes::CUSTOMER_DETAIL_WEB && orders && orders->model()->rowCount() > 0;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    // The row's View Details button opens the sale.
    const QModelIndex button = orders->model()->index(0, orders->model()->columnCount() - 1);
    orders->scrollTo(button);
    settle();
    QTest::mouseClick(orders->viewport(), Qt::LeftButton, {}, orders->visualRect(button).center());
    settle();
    ASSERT_NO_FATAL_FAILURE(expectTheSaleShown());
    EXPECT_EQ(route(), Routes::CUSTOMER_DETAIL_WEB);
    screenshot(QStringLiteral("journey_customer_detail_order_popup"));
    ASSERT_NO_FATAL_FAILURE(closeTheOrder());

    openFromSideMenu(QStringLiteral("ID_BD_PARENT_FINANCIAL_MANAGEMENT"), QStringLiteral("ID_BD_CREDIT_BOOK"),
                     [&] { return shown(QStringLiteral("creditRow_") + kAyesha) != nullptr; });
    click(shown(QStringLiteral("creditRow_") + kAyesha));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditBookTabOrders")) != nullptr; }));
    click(shown(QStringLiteral("creditBookTabOrders")));
    const QString creditCard = QStringLiteral("creditOrder_") + QString::number(m_orderNo);
    ASSERT_TRUE(settleUntil([&] { return shown(creditCard) != nullptr; })) << toastText().toStdString();
    click(shown(creditCard));
    ASSERT_NO_FATAL_FAILURE(expectTheSaleShown());
    EXPECT_EQ(route(), Routes::CREDIT_BOOK_LISTING_DESKTOP);
    screenshot(QStringLiteral("journey_credit_book_order_popup"));
    ASSERT_NO_FATAL_FAILURE(closeTheOrder());
}

// The owner's dashboard counts the customer the business gained today as a new user, in the
// chosen period and in a shorter one picked on its period buttons.
TEST_F(CustomerOrderOpenJourney, TheDashboardCountsTodaysNewCustomerAsANewUser)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value customer{{"businessId", "biz-demo-001"}, {"name", "Noor Fatima"}, {"phoneNo", "+923008880099"}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("customers"), &customer).first, 200);
    signInAsDemo(QStringLiteral("owner"));
    DashboardTopCard* card = nullptr;
    const auto newUsers = [&] {
        card = nullptr;
        // The card class has no meta-object of its own, so findChildren<DashboardTopCard*> would
        // hand back every widget: each child is checked for what it really is.
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<DashboardTopCard*>(w);
                c && c->isVisible() && c->data().title == QLatin1String("New Users"))
                card = c;
        return card;
    };
    ASSERT_TRUE(settleUntil([&] { return newUsers() && card->data().value == QLatin1String("1"); }))
        << (card ? card->data().value.toStdString() : std::string("no card")) << " " << toastText().toStdString();
    // The figures show once the card's eye is pressed; the choice lasts as long as the program,
    // so the next journey's program is given them hidden again.
    const std::shared_ptr<void> hideAgain(nullptr, [](void*) { DashboardTopCard::valuesVisible().set(false); });
    const QRect eye(card->width() - 36, 10, 26, 26);
    QTest::mouseClick(card, Qt::LeftButton, {}, eye.center());
    settle();
    EXPECT_EQ(card->shownValue(), QStringLiteral("1"));
    screenshot(QStringLiteral("journey_owner_dashboard_new_users"));
    click(shown(QStringLiteral("dashboardPeriod_1W")));
    ASSERT_TRUE(settleUntil([&] {
        return newUsers() && card->data().value == QLatin1String("1") && card->data().duration == QLatin1String("7");
    })) << (card ? card->data().duration.toStdString() : std::string("no card"));
    EXPECT_NE(shown(QStringLiteral("dashboardPeriod_1W")), nullptr);
}

} // namespace customer_order_open_journey_test
