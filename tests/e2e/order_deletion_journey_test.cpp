// The platform administrator deletes an order with its backup and restores it, in the whole
// program against the local back end, by clicks on the window: the console's "Order Deletion"
// lists the demo business's sale, its row's "Delete" asks the step's password (a wrong one is
// refused by the server and the dialog stays), the progress dialog deletes it; the back end then
// holds the order only in its backup. From the deleted tab "Restore" with its own password puts
// it back: the back end holds it again with every line, payment and status log entry.
#include "e2e/approval_journey.h"
#include "e2e/journey_seed.h"
#include "e2e/second_till.h"

#include <QtWidgets/QLabel>

namespace order_deletion_journey {

const char* const kSale = R"json({
  "id": "pos-journey-0001", "businessId": "biz-demo-001", "orderNo": 4242, "clientOrderId": "sale-journey-1",
  "status": "confirmed", "workflowState": "DELIVERED", "deliveryType": "DINE_IN", "reference": "",
  "lines": [
    {"productId": "prd-001", "variantKey": "", "name": "Classic Beef Burger", "qty": 2, "sellingPrice": 650, "lineTotal": 1300, "meta": {}},
    {"productId": "prd-008", "variantKey": "Size(Large)", "name": "Pizza", "qty": 1, "sellingPrice": 1800, "lineTotal": 1800, "meta": {"options": ["Extra cheese"]}}
  ],
  "totals": {"items": 3100, "discount": 100, "tax": 480, "serviceCharge": 0, "total": 3480, "paid": 3480, "change": 0},
  "payment": {"method": "CASH", "status": "paid", "txnRef": ""},
  "customer": {"id": "walk-in", "name": "Walk-in", "phone": ""},
  "source": {"device": "linux", "terminalId": "", "cashierId": "usr-owner-001", "appVersion": "0.1.0"},
  "notes": "", "placedAt": "2026-06-01T10:00:00.000Z", "createdAt": "2026-06-01T10:00:00.000Z", "createdBy": "usr-owner-001",
  "statusLogs": [
    {"userId": "usr-owner-001", "orderStatus": "ACCEPTED", "orderStatusModifiedDate": "2026-06-01T10:00:00.000Z", "notes": "", "platform": "server"},
    {"userId": "usr-owner-001", "orderStatus": "DELIVERED", "orderStatusModifiedDate": "2026-06-01T10:20:00.000Z", "notes": "served", "platform": "server"}
  ]
})json";

QString seedWithASale()
{
    return journey::seededFixture([](boost::json::value& seed) {
        boost::json::array orders;
        orders.push_back(boost::json::parse(kSale));
        seed.as_object()["posOrders"] = std::move(orders);
    });
}

class OrderDeletionJourney : public journey::ApprovalJourney {
protected:
    OrderDeletionJourney() : journey::ApprovalJourney(seedWithASale(), QStringLiteral("orderDeletionTable")) {}

    // The row showing `orderNo` in its first column, or -1.
    int rowOf(const QString& orderNo) { return ApprovalJourney::rowOf(orderNo, 0); }
    std::pair<int, boost::json::value> asAdmin(const QByteArray& method, const QString& path)
    {
        e2e::SecondTill admin(m_backend.apiRoot());
        EXPECT_TRUE(admin.signIn(QStringLiteral("sysadmin")));
        return admin.call(method, path);
    }
    // The sale as its business reads it; null when it is not there.
    boost::json::value saleOfTheBusiness()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, reply] = owner.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&clientOrderId=sale-journey-1"));
        EXPECT_EQ(status, 200);
        const auto& rows = reply.at("data").as_array();
        return rows.empty() ? boost::json::value() : rows.at(0);
    }
};

TEST_F(OrderDeletionJourney, TheAdministratorDeletesASaleWithItsBackupAndRestoresIt)
{
    const boost::json::value before = saleOfTheBusiness();
    ASSERT_TRUE(before.is_object());
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("ORDER_DELETION_LISTING"),
                                             [&] { return rowOf(QStringLiteral("4242")) >= 0; }))
        << toastText().toStdString();
    EXPECT_EQ(route(), Routes::ORDER_DELETION_LISTING);
    screenshot(QStringLiteral("journey_order_deletion_orders"));

    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("4242")), QStringLiteral("delete")));
    // The restore password does not confirm a deletion: the server refuses it and the dialog stays.
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("OrderRestore2")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Incorrect password")); })) << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("passwordConfirmPrimary")), nullptr);
    EXPECT_TRUE(saleOfTheBusiness().is_object()) << "a refused password changes nothing";
    screenshot(QStringLiteral("journey_order_deletion_password"));
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("OrderDelete26")));

    QLabel* heading = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        heading = shown<QLabel>(QStringLiteral("orderDeletionProgressHeading"));
        return heading && heading->text() == QStringLiteral("Deletion Successful");
    })) << (heading ? heading->text().toStdString() : toastText().toStdString());
    screenshot(QStringLiteral("journey_order_deletion_progress"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_order_deletion_progress_dark"));
    setDarkLook(false);
    click(QStringLiteral("orderDeletionProgressPrimary"));

    // The back end holds the sale only in its backup, whole.
    EXPECT_TRUE(saleOfTheBusiness().is_null());
    {
        const auto [status, reply] = asAdmin("GET", QStringLiteral("admin/order-backups"));
        ASSERT_EQ(status, 200);
        const auto& entries = reply.at("data").as_array();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.at(0).at("orderId").as_string(), "pos-journey-0001");
        EXPECT_EQ(entries.at(0).at("businessId").as_string(), "biz-demo-001");
        EXPECT_EQ(entries.at(0).at("data"), boost::json::parse(kSale));
    }

    click(QStringLiteral("orderDeletionTab_DELETED_ORDERS"));
    ASSERT_TRUE(settleUntil([&] { return rowOf(QStringLiteral("4242")) >= 0; }));
    screenshot(QStringLiteral("journey_order_deletion_deleted"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_order_deletion_deleted_dark"));
    setDarkLook(false);
    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("4242")), QStringLiteral("restore")));
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("OrderRestore2")));
    QAbstractButton* next = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (next = buttonWithText(QStringLiteral("Continue"))) != nullptr; })) << toastText().toStdString();
    click(next);

    // Back whole: every line with its options, the payment, the totals and the status log.
    const boost::json::value after = saleOfTheBusiness();
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after.at("lines"), before.at("lines"));
    EXPECT_EQ(after.at("payment"), before.at("payment"));
    EXPECT_EQ(after.at("totals"), before.at("totals"));
    EXPECT_EQ(after.at("statusLogs"), before.at("statusLogs"));
    EXPECT_EQ(after, before);
    const auto [status, reply] = asAdmin("GET", QStringLiteral("admin/order-backups"));
    ASSERT_EQ(status, 200);
    EXPECT_TRUE(reply.at("data").as_array().empty()) << "the restored backup is gone";
}

} // namespace order_deletion_journey
