// An order opened from a customer's screens, in the whole program over the local back end: a till
// sells to Ayesha Khan part-paid, so the sale is one of her orders and sits on her credit. On the
// phone her detail lists it and a tap opens it on the order screen; her credit summary's Orders
// tab opens it in the pop-up. On the large screen her customer detail's View Details and the
// credit book's order card do the same in the pop-up. Each time the order shown is the back end's
// (its number and total), read-only (no status button), and closing it leaves the screen it was
// opened from.
#include "app/core/constants/routes.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <gtest/gtest.h>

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
    void closeTheOrder()
    {
        click(shown(QStringLiteral("orderDetailMobView"))->findChild<QWidget*>(QStringLiteral("appBarBack")));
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
    ASSERT_NO_FATAL_FAILURE(closeTheOrder());
    EXPECT_NE(shown(QStringLiteral("creditBookRecordPayment")), nullptr);
}

TEST_F(CustomerOrderOpenJourney, TheSaleOpensInThePopUpFromHerCustomerDetailAndTheCreditBook)
{
    ASSERT_NO_FATAL_FAILURE(sellToAyeshaOnCredit());
    signInAsDemo(QStringLiteral("owner"));

    openFromSideMenu();
    click(QStringLiteral("customerDetails_") + kAyesha);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_DETAIL_WEB && shown(QStringLiteral("customerOrderRow_0"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    QWidget* view = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName().startsWith(QStringLiteral("customerOrderView_")))
                view = w;
        return view != nullptr;
    }));
    click(view);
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

} // namespace customer_order_open_journey_test
