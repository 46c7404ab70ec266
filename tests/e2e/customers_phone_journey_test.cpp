// The customers in the phone layout of the whole program over the local back end: the owner opens
// the customer list from the phone shell's menu, finds the customer a second till just sold a
// delivery to by the search on the server, and opens that customer: the phone number and address
// are the back end's, and the order the till placed is listed under "Orders" with its number.
#include "app/core/constants/routes.h"
#include "app/shell/frame/phone_menu_button.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>

namespace customers_phone_journey_test {

using namespace std::chrono_literals;

class CustomersPhoneJourney : public journey::CustomersJourney {
protected:
    CustomersPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(CustomersPhoneJourney, ACustomerFoundByTheSearchOpensWithTheBackEndsPhoneAddressAndOrders)
{
    openDay();
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("cashier")));
    e2e::TillSale delivery;
    delivery.deliveryType = "HOME_DELIVERY";
    const int64_t orderNo = till.sell(delivery);
    ASSERT_GT(orderNo, 0);
    const boost::json::value found = recorded(QStringLiteral("customers?businessId=biz-demo-001&search=Second%20Till"));
    ASSERT_EQ(found.as_array().size(), 1u);
    const QString id = QString::fromStdString(std::string(found.as_array()[0].at("id").as_string()));
    const QString phone = QString::fromStdString(std::string(found.as_array()[0].at("phoneNo").as_string()));

    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_CUSTOMERS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS && shown(QStringLiteral("customer_") + kAyesha); }))
        << route().toStdString() << " " << toastText().toStdString();
    screenshot(QStringLiteral("journey_phone_customers_light"));

    QWidget* search = shown(QStringLiteral("customersSearchField"));
    ASSERT_NE(search, nullptr);
    auto* input = qobject_cast<QLineEdit*>(search) ? qobject_cast<QLineEdit*>(search) : search->findChild<QLineEdit*>();
    ASSERT_NE(input, nullptr);
    input->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(input, QStringLiteral("Second Till"));
    ASSERT_TRUE(settleUntil([&] {
        return shown(QStringLiteral("customer_") + id) != nullptr && shown(QStringLiteral("customer_") + kAyesha) == nullptr;
    })) << toastText().toStdString();

    click(shown(QStringLiteral("customer_") + id));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_DETAIL && shown(QStringLiteral("customerOrder_") + QString::number(orderNo));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("customerPhoneRowValue")), phone);
    const QString address = QString::fromStdString(std::string(found.as_array()[0].at("address").as_string()));
    EXPECT_EQ(labelText(QStringLiteral("customerAddressRowValue")), address.trimmed().isEmpty() ? QStringLiteral("—") : address);
    EXPECT_TRUE(labelText(QStringLiteral("customerOrder_") + QString::number(orderNo))
                    .contains(QStringLiteral("Order No:  %1").arg(orderNo, 6, 10, QLatin1Char('0'))));
    const boost::json::value orders =
        recorded(QStringLiteral("customers/%1/orders?businessId=biz-demo-001&page=1&limit=10").arg(id));
    EXPECT_EQ(orders.as_array().size(), 1u);
    screenshot(QStringLiteral("journey_phone_customer_detail_light"));
    setDark(true);
    click(shown(QStringLiteral("backButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS; }));
    click(shown(QStringLiteral("customer_") + id));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerOrder_") + QString::number(orderNo)) != nullptr; }));
    screenshot(QStringLiteral("journey_phone_customer_detail_dark"));
    setDark(false);
}

// A customer renamed on another till after the list was read opens on the phone under the name the
// back end has now: the tapped row is read by id before the detail opens.
TEST_F(CustomersPhoneJourney, ACustomerRenamedMeanwhileOpensUnderTheBackEndsName)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_CUSTOMERS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS && shown(QStringLiteral("customer_") + kAyesha); }))
        << route().toStdString() << " " << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(renameElsewhere(kAyesha, QStringLiteral("Ayesha K. Siddiqui"), QStringLiteral("+923001112233")));
    const int readsBefore = customerReads(kAyesha);

    click(shown(QStringLiteral("customer_") + kAyesha));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DETAIL; })) << route().toStdString();
    EXPECT_EQ(customerReads(kAyesha), readsBefore + 1) << "the tapped customer read by id before the detail opened";
    QLabel* title = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (title = qobject_cast<QLabel*>(shown(QStringLiteral("customerOrdersTitle")))) != nullptr; }));
    EXPECT_EQ(title->text(), QStringLiteral("Ayesha K. Siddiqui")) << "the detail is titled with the name read by id";
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("customerPhoneRowValue")) == QStringLiteral("+923001112233"); }));
    screenshot(QStringLiteral("journey_phone_customer_detail_full_record"));
}

} // namespace customers_phone_journey_test
