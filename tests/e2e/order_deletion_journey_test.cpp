// The platform administrator deletes orders with their backup and restores them, in the whole
// program against the local back end, by clicks on the window. The console's "All Orders" lists
// the demo business's till sale and online order; "View Detail" opens a sale beside the table;
// its row's "Delete" asks the step's password (a wrong one is refused by the server and the
// dialog stays) and the progress dialog deletes it. The back end's saved state then holds the
// order only in its backup, and the panel no longer shows it. From the "Restore" tab "Restore"
// with its own password puts it back: the saved state holds it again, unchanged. A press held on
// a row starts a selection that "Delete Selected" deletes together.
#include "e2e/approval_journey.h"
#include "e2e/counter_journey.h"
#include "e2e/journey_seed.h"
#include "e2e/second_till.h"
#include "support/caught_toasts.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtMath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <optional>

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

const char* const kOnline = R"json({
  "id": "web-journey-0007", "serialNo": 77, "orderType": "ONLINE", "orderDataMode": "actual", "currentState": "PENDING",
  "deliveryType": "HOME_DELIVERY", "createdDate": "2026-06-01T09:00:00.000Z", "settlementAmount": 1950,
  "senderInfo": {"id": "biz-demo-001", "name": "Demo Grill House"}, "receiverInfo": {"id": "cust-journey", "name": "Ayesha Khan"},
  "cart": {"productsList": [{"productId": "prd-001", "name": "Classic Beef Burger", "qty": 3, "sellingPrice": 650}], "cartGrandTotalAmount": 1950},
  "statusLogs": [{"orderStatus": "PENDING", "orderStatusModifiedDate": "2026-06-01T09:00:00.000Z"}]
})json";

QString seedWithASaleAndAnOnlineOrder()
{
    return journey::seededFixture([](boost::json::value& seed) {
        boost::json::array sales;
        sales.push_back(boost::json::parse(kSale));
        seed.as_object()["posOrders"] = std::move(sales);
        boost::json::array online;
        online.push_back(boost::json::parse(kOnline));
        seed.as_object()["onlineOrders"] = std::move(online);
    });
}

class OrderDeletionJourney : public journey::ApprovalJourney {
protected:
    OrderDeletionJourney()
        : journey::ApprovalJourney(
              testsupport::LocalBackend::Options{.fixture = seedWithASaleAndAnOnlineOrder(), .stateFile = nextStateFile()},
              QStringLiteral("allOrdersTable"))
    {}

    // The row showing the order number `number` ("#004242"), or -1; while orders are selected
    // the ticks stand before it.
    int rowOf(const QString& number) { return ApprovalJourney::rowOf(number, columnOf(QStringLiteral("Order #"))); }
    QString cellUnder(const QString& number, const QString& heading) { return cell(rowOf(number), columnOf(heading)); }
    // The back end's saved state, as it would start again from it.
    boost::json::object savedState()
    {
        QFile file(s_stateFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const boost::json::value state = boost::json::parse(file.readAll().toStdString());
        return state.is_object() ? state.as_object() : boost::json::object{};
    }
    // The order `id` among the saved live orders of `list`; null when it is not there.
    boost::json::value savedOrder(const char* list, const char* id)
    {
        const boost::json::object state = savedState();
        if (const auto* orders = state.if_contains(list); orders && orders->is_array())
            for (const auto& order : orders->as_array())
                if (order.at("id") == id)
                    return order;
        return {};
    }
    boost::json::object savedBackups()
    {
        const boost::json::object state = savedState();
        const auto* backups = state.if_contains("deletedOrderBackups");
        return backups && backups->is_object() ? backups->as_object() : boost::json::object{};
    }
    void signInAndOpenAllOrders(std::unique_ptr<testsupport::CaughtToasts>* errors = nullptr)
    {
        signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
               Routes::SYSTEM_ADMIN_DASHBOARD);
        if (errors)
            *errors = std::make_unique<testsupport::CaughtToasts>();
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("ALL_ORDERS_LISTING"),
                                                 [&] { return rowOf(QStringLiteral("#004242")) >= 0 && rowOf(QStringLiteral("#000077")) >= 0; }))
            << toastText().toStdString();
        EXPECT_EQ(route(), Routes::ALL_ORDERS_LISTING);
    }
    // Holds the mouse on the row's number as a person holds a finger on it.
    void holdOn(int row)
    {
        grid::DataTableView* t = table();
        ASSERT_NE(t, nullptr);
        const QPoint at = t->visualRect(t->model()->index(row, 1)).center();
        QTest::mousePress(t->viewport(), Qt::LeftButton, {}, at);
        settle(std::chrono::milliseconds(600));
        if (table() == t)
            QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    QString progressHeading()
    {
        QLabel* heading = shown<QLabel>(QStringLiteral("orderDeletionProgressHeading"));
        return heading ? heading->text() : QString();
    }
    int sideShown()
    {
        auto* side = find<QStackedWidget>(QStringLiteral("allOrdersOrderSide"));
        return side ? side->currentIndex() : -1;
    }

    // A state file of its own for each journey, so that none starts from another's state.
    static QString nextStateFile()
    {
        static int journeys = 0;
        s_stateFile = s_folder.path() + QStringLiteral("/state-%1.json").arg(++journeys);
        return s_stateFile;
    }
    static inline QTemporaryDir s_folder;
    static inline QString s_stateFile;
};

TEST_F(OrderDeletionJourney, TheAdministratorDeletesASaleWithItsBackupAndRestoresItUnchanged)
{
    m_backend.expectRefusal({"POST", "admin/confirmations/check", 403, "the wrong step password the journey types first"});

    std::unique_ptr<testsupport::CaughtToasts> errors;
    ASSERT_NO_FATAL_FAILURE(signInAndOpenAllOrders(&errors));
    const boost::json::value before = savedOrder("posOrders", "pos-journey-0001");
    ASSERT_TRUE(before.is_object());
    // Every tab counts the orders it holds: the sale is delivered, the online order pending.
    EXPECT_NE(buttonWithText(QStringLiteral("All (2)")), nullptr);
    EXPECT_NE(buttonWithText(QStringLiteral("Pending (1)")), nullptr);
    EXPECT_NE(buttonWithText(QStringLiteral("Delivered (1)")), nullptr);
    // The columns, no tick column outside a selection, and each order's number, customer, bare
    // amount and status; each row's two buttons.
    EXPECT_EQ(headings(), (QStringList{"Order #", "Customer Name", "Amount", "Status", ""}));
    const struct {
        const char* number;
        const char* customer;
        const char* amount;
        const char* status;
    } rows[] = {{"#004242", "Walk-in", "3480", "Delivered"}, {"#000077", "Ayesha Khan", "1950", "Pending"}};
    for (const auto& r : rows) {
        EXPECT_EQ(cellUnder(QString::fromLatin1(r.number), QStringLiteral("Customer Name")), QString::fromLatin1(r.customer)) << r.number;
        EXPECT_EQ(cellUnder(QString::fromLatin1(r.number), QStringLiteral("Amount")), QString::fromLatin1(r.amount)) << r.number;
        EXPECT_EQ(cellUnder(QString::fromLatin1(r.number), QStringLiteral("Status")), QString::fromLatin1(r.status)) << r.number;
        EXPECT_EQ(rowActionLabels(rowOf(QString::fromLatin1(r.number))), (QStringList{"Delete", "View Detail"})) << r.number;
    }
    // Every heading stands whole in its column: the table scrolls sideways rather than cut one.
    for (int c = 0; c < table()->model()->columnCount() - 1; ++c)
        EXPECT_GE(table()->columnWidth(c), qCeil(grid::headerLabelLeastWidth(headings()[c], 2))) << headings()[c].toStdString();
    EXPECT_EQ(shown(QStringLiteral("allOrdersHint")), nullptr) << "no line of help over the list";
    EXPECT_NE(shown(QStringLiteral("allOrdersRefresh")), nullptr);
    EXPECT_EQ(sideShown(), 0) << "no order opened yet";
    EXPECT_NE(shown(QStringLiteral("allOrdersDetailEmpty")), nullptr);
    screenshot(QStringLiteral("journey_all_orders"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_all_orders_dark"));
    setDarkLook(false);

    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("#004242")), QStringLiteral("view")));
    ASSERT_TRUE(settleUntil([&] { return sideShown() == 1; }));
    // The sale's business's staff load for the panel like its other parts do.
    settle(std::chrono::milliseconds(300));
    EXPECT_TRUE(errors->caught.isEmpty()) << "opening the listing and an order says nothing went wrong: " << errors->said();
    errors.reset();
    // Beside the opened order the status tabs stand whole in one row, which scrolls sideways, and
    // every receipt button stands whole on the page.
    QWidget* list = shown(QStringLiteral("allOrdersList"));
    ASSERT_NE(list, nullptr);
    int tabs = 0;
    std::optional<int> rowTop;
    for (QPushButton* tab : list->findChildren<QPushButton*>()) {
        if (!tab->objectName().startsWith(QStringLiteral("allOrdersTab_")))
            continue;
        ++tabs;
        const int top = tab->mapTo(list, QPoint()).y();
        if (!rowTop)
            rowTop = top;
        EXPECT_EQ(top, *rowTop) << tab->objectName().toStdString() << " on a row of its own";
        EXPECT_GE(tab->width(), tab->sizeHint().width()) << tab->objectName().toStdString();
    }
    EXPECT_EQ(tabs, 7);
    for (const char* name : {"printGuestButton", "printKitchenButton", "printPackagingButton"}) {
        QWidget* button = shown(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        const QRect placed(button->mapTo(m_window.get(), QPoint()), button->size());
        EXPECT_TRUE(m_window->rect().contains(placed)) << name << " stands past the window's edge";
    }
    screenshot(QStringLiteral("journey_all_orders_detail"));

    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("#004242")), QStringLiteral("delete")));
    // The restore password does not confirm a deletion: the server refuses it and the dialog stays.
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("OrderRestore2")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Incorrect password")); })) << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("passwordConfirmPrimary")), nullptr);
    EXPECT_EQ(savedOrder("posOrders", "pos-journey-0001"), before) << "a refused password changes nothing";
    screenshot(QStringLiteral("journey_order_deletion_password"));
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("OrderDelete26")));

    ASSERT_TRUE(settleUntil([&] { return progressHeading() == QStringLiteral("Deletion Successful"); }))
        << progressHeading().toStdString() << toastText().toStdString();
    {
        // The band is the dialog's heading: no title row, no close icon; only OK closes it.
        EXPECT_EQ(shown(QStringLiteral("orderDeletionProgressClose")), nullptr);
        EXPECT_EQ(shown(QStringLiteral("orderDeletionProgressTitle")), nullptr);
        auto* log = shown<QListWidget>(QStringLiteral("orderDeletionProgressLog"));
        ASSERT_NE(log, nullptr);
        QStringList texts;
        for (int i = 0; i < log->count(); ++i)
            texts << log->item(i)->text().section(QStringLiteral(" - "), 1);
        EXPECT_EQ(texts, (QStringList{"?? Deleting: Order # 004242", "?? Order - Processing...", "🔵 Step 1: Creating backup...",
                                      "📦 Backing up order...", "🟡 Step 2: Removing order from notifications...",
                                      "🟢 Step 3: Deleting order...", "✅ Order deleted successfully", "? Order - Deleted successfully",
                                      "? Deletion completed successfully!"}));
        auto* banner = shown<QLabel>(QStringLiteral("orderDeletionProgressOutcome"));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->text(), QStringLiteral("Order deleted successfully"));
    }
    screenshot(QStringLiteral("journey_order_deletion_progress"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_order_deletion_progress_dark"));
    setDarkLook(false);
    click(QStringLiteral("orderDeletionProgressPrimary"));

    // The saved state holds the sale only in its backup, whole; the online order is untouched.
    ASSERT_TRUE(settleUntil([&] { return rowOf(QStringLiteral("#004242")) < 0 && rowOf(QStringLiteral("#000077")) >= 0; }));
    EXPECT_TRUE(savedOrder("posOrders", "pos-journey-0001").is_null());
    EXPECT_TRUE(savedOrder("onlineOrders", "web-journey-0007").is_object());
    {
        const boost::json::object backups = savedBackups();
        ASSERT_EQ(backups.size(), 1u);
        const boost::json::value& entry = backups.begin()->value();
        EXPECT_EQ(entry.at("orderId").as_string(), "pos-journey-0001");
        EXPECT_EQ(entry.at("businessId").as_string(), "biz-demo-001");
        EXPECT_EQ(entry.at("data"), before);
    }
    EXPECT_EQ(sideShown(), 0) << "the panel no longer shows the deleted sale";

    click(QStringLiteral("allOrdersTab_RESTORE"));
    ASSERT_TRUE(settleUntil([&] { return rowOf(QStringLiteral("#004242")) >= 0; }));
    EXPECT_NE(buttonWithText(QStringLiteral("Restore (1)")), nullptr);
    EXPECT_EQ(rowActionLabels(rowOf(QStringLiteral("#004242"))), (QStringList{"Permanently Delete", "View Details", "Restore"}));
    screenshot(QStringLiteral("journey_all_orders_deleted"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_all_orders_deleted_dark"));
    setDarkLook(false);
    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("#004242")), QStringLiteral("restore")));
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("OrderRestore2")));
    QAbstractButton* next = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (next = buttonWithText(QStringLiteral("Continue"))) != nullptr; })) << toastText().toStdString();
    click(next);

    // Back in the saved state, unchanged: every line, option, payment, total and status log entry.
    const boost::json::value after = savedOrder("posOrders", "pos-journey-0001");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(savedBackups().empty()) << "the restored backup is gone";
    // The reload after the restore lists the sale among the live orders again.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("allOrdersTab_ALL")) != nullptr; }));
    click(QStringLiteral("allOrdersTab_ALL"));
    ASSERT_TRUE(settleUntil([&] { return rowOf(QStringLiteral("#004242")) >= 0; }));
}

TEST_F(OrderDeletionJourney, AHeldPressStartsASelectionThatIsDeletedTogether)
{
    ASSERT_NO_FATAL_FAILURE(signInAndOpenAllOrders());
    const boost::json::value sale = savedOrder("posOrders", "pos-journey-0001");
    const boost::json::value online = savedOrder("onlineOrders", "web-journey-0007");
    EXPECT_EQ(shown(QStringLiteral("allOrdersDeleteSelected")), nullptr) << "no selection yet";
    ASSERT_NO_FATAL_FAILURE(holdOn(rowOf(QStringLiteral("#000077"))));
    ASSERT_TRUE(settleUntil([&] { return cell(rowOf(QStringLiteral("#000077")), 0) == QStringLiteral("☑"); }));
    // In selection mode the ticks stand first, under "Select"; the bar offers the selection's buttons.
    EXPECT_EQ(headings(), (QStringList{"Select", "Order #", "Customer Name", "Amount", "Status", ""}));
    EXPECT_EQ(shown(QStringLiteral("allOrdersRefresh")), nullptr);
    for (const char* name : {"allOrdersDeleteSelected", "allOrdersCheckAll", "allOrdersClear"})
        EXPECT_NE(shown(QString::fromLatin1(name)), nullptr) << name;
    // A tap adds the other order to the selection.
    grid::DataTableView* t = table();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(rowOf(QStringLiteral("#004242")), 1)).center());
    QAbstractButton* deleteSelected = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (deleteSelected = buttonWithText(QStringLiteral("Delete Selected (2)"))) != nullptr; }));
    screenshot(QStringLiteral("journey_all_orders_selection"));
    click(deleteSelected);
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("OrderDelete26")));
    ASSERT_TRUE(settleUntil([&] { return progressHeading() == QStringLiteral("Deletion Successful"); }))
        << progressHeading().toStdString() << toastText().toStdString();
    click(QStringLiteral("orderDeletionProgressPrimary"));
    ASSERT_TRUE(settleUntil([&] { return rowOf(QStringLiteral("#004242")) < 0 && rowOf(QStringLiteral("#000077")) < 0; }));
    EXPECT_EQ(shown(QStringLiteral("allOrdersDeleteSelected")), nullptr) << "the selection ended with the deletion";

    // Both only in the backup store now, each whole.
    EXPECT_TRUE(savedOrder("posOrders", "pos-journey-0001").is_null());
    EXPECT_TRUE(savedOrder("onlineOrders", "web-journey-0007").is_null());
    const boost::json::object backups = savedBackups();
    ASSERT_EQ(backups.size(), 2u);
    for (const auto& [key, entry] : backups) {
        const boost::json::value& expected = entry.at("orderId") == "pos-journey-0001" ? sale : online;
        EXPECT_EQ(entry.at("data"), expected) << std::string(key);
    }
}

} // namespace order_deletion_journey
