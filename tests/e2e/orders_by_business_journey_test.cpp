// The support desk of new online orders in the whole program against the local back end, by clicks
// on the window and over the real socket. A platform support member opens "New Online Order" from
// the console's side menu: the demo restaurant's pending online orders are counted as the back end
// holds them, a new order raises the count live, "View Orders" lists the very orders the back end
// holds as pending, and an order opens in full in a sheet with its lines and total. A finance
// member, whose role has no right to the desk, is refused by the back end.
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "e2e/journey_online_order.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtCore/QUuid>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <boost/json.hpp>

#include <set>

namespace orders_by_business_journey {

const QString kPin = QStringLiteral("802468");
const char* const kBiz = "biz-demo-001";

// An online order of the demo customer (two burgers with fries and a tikka roll, delivered 1 km
// away, 4407 in all); its number.
int64_t placeOnlineOrder(e2e::SecondTill& customer)
{
    const std::string key = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    boost::json::value body = journey::demoOnlineOrderBody();
    // As the program's own checkout writes a cart: its service charge named apart from delivery.
    body.at("order").at("cart").as_object()["serviceChargeAmount"] = 0;
    const auto [status, reply] = customer.call("POST", QStringLiteral("storefront/orders"), &body, QByteArray::fromStdString(key));
    if (status != 200) {
        ADD_FAILURE() << "online order refused: " << status << " " << boost::json::serialize(reply);
        return -1;
    }
    return reply.at("data").at("serialNo").to_number<int64_t>();
}

class OrdersByBusinessJourney : public journey::ProgramJourney {
protected:
    // The platform's default roles, and a member of each role named, with the journey's PIN.
    void addMembers(std::initializer_list<std::pair<const char*, const char*>> members)
    {
        e2e::SecondTill admin(m_backend.apiRoot());
        ASSERT_TRUE(admin.signIn(QStringLiteral("sysadmin")));
        const auto [seeded, roles] = admin.call("POST", QStringLiteral("platform-team/roles/seed-defaults"));
        ASSERT_EQ(seeded, 200) << boost::json::serialize(roles);
        for (const auto& [userId, role] : members) {
            const boost::json::value body{{"name", userId}, {"userId", userId}, {"role", role}, {"email", ""}, {"pinCode", kPin.toStdString()}};
            const auto [made, reply] = admin.call("POST", QStringLiteral("platform-team/members"), &body);
            ASSERT_EQ(made, 200) << boost::json::serialize(reply);
        }
    }
    grid::DataTableArea* table() { return dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("ordersByBusinessTable"))); }
    // The row of the demo restaurant in the table, and its actions cell; -1 when not shown.
    int demoRow()
    {
        grid::DataTableArea* area = table();
        if (!area)
            return -1;
        QAbstractItemModel* m = area->table()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data(Qt::DisplayRole).toString() == QStringLiteral("Demo Grill House"))
                return r;
        return -1;
    }
    std::optional<grid::CountActionCell> demoActions()
    {
        const int r = demoRow();
        if (r < 0)
            return std::nullopt;
        QAbstractItemModel* m = table()->table()->model();
        const std::optional<grid::GridCell> cell = grid::gridCellAt(m->index(r, m->columnCount() - 1));
        const auto* counted = cell ? std::get_if<grid::CountActionCell>(&cell->content) : nullptr;
        return counted ? std::optional<grid::CountActionCell>(*counted) : std::nullopt;
    }
    int64_t demoCount()
    {
        const auto cell = demoActions();
        return cell ? cell->count : -1;
    }
    // The pending online orders of the demo restaurant as the back end lists them to `who`.
    std::set<int64_t> pendingAtBackEnd(e2e::SecondTill& who)
    {
        const auto [status, reply] = who.call("GET", QStringLiteral("workflow/orders?senderId=%1&view=summary").arg(QString::fromLatin1(kBiz)));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        std::set<int64_t> numbers;
        if (status == 200)
            for (const auto& o : reply.at("data").at("Orders").as_array())
                numbers.insert(o.at("serialNo").to_number<int64_t>());
        return numbers;
    }
};

TEST_F(OrdersByBusinessJourney, ASupportMemberSeesTheRestaurantsPendingOrdersAsTheBackEndHoldsThemAndOpensOne)
{
    m_backend.expectRefusal({"GET", "workflow/orders", 403, "the finance member, who has no right to the desk, asks directly"});
    ASSERT_NO_FATAL_FAILURE(addMembers({{"sana.support", "SA_SUPPORT"}, {"fiza.finance", "SA_FINANCE"}}));
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    // The restaurant takes online orders only while its day is open.
    ASSERT_TRUE(owner.openDay());
    const int64_t first = placeOnlineOrder(customer);
    const int64_t accepted = placeOnlineOrder(customer);
    ASSERT_GT(first, 0);
    ASSERT_GT(accepted, 0);
    // One of the two is accepted by the restaurant: it is no longer waiting.
    const auto [listed, mine] = owner.call("GET", QStringLiteral("workflow/orders?businessId=%1&limit=100").arg(QString::fromLatin1(kBiz)));
    ASSERT_EQ(listed, 200);
    QString acceptedId;
    for (const auto& o : mine.at("data").at("Orders").as_array())
        if (o.at("serialNo").to_number<int64_t>() == accepted && o.at("orderType") == "ONLINE")
            acceptedId = QString::fromStdString(std::string(o.at("id").as_string()));
    ASSERT_FALSE(acceptedId.isEmpty());
    const boost::json::value step{{"businessId", kBiz}, {"newStatus", "ACCEPTED"}};
    ASSERT_EQ(owner.call("PUT", QStringLiteral("workflow/orders/") + acceptedId + QStringLiteral("/status"), &step).first, 200);

    signIn(QStringLiteral("sana.support"), kPin, true, Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CS"), QStringLiteral("CS_ORDERS_BY_BUSINESS"),
                                             [&] { return shown(QStringLiteral("ordersByBusinessTable")) != nullptr; }));
    e2e::SecondTill support(m_backend.apiRoot());
    ASSERT_TRUE(support.signInWithPin(QStringLiteral("sana.support"), kPin));
    // The count is the back end's, heard over the socket: one order waits.
    ASSERT_TRUE(settleUntil([&] { return demoCount() == 1; })) << demoCount() << " " << toastText().toStdString();
    EXPECT_EQ(pendingAtBackEnd(support), (std::set<int64_t>{first}));
    EXPECT_EQ(demoRow(), 0) << "the restaurant with orders waiting comes first";

    // A new order while the desk is open raises the count at once.
    const int64_t third = placeOnlineOrder(customer);
    ASSERT_GT(third, 0);
    ASSERT_TRUE(settleUntil([&] { return demoCount() == 2; })) << demoCount();
    EXPECT_EQ(pendingAtBackEnd(support), (std::set<int64_t>{first, third}));
    screenshot(QStringLiteral("journey_orders_by_business"));

    // "View Orders(2)", pressed where it is drawn.
    ASSERT_TRUE(settleUntil([&] {
        grid::DataTableArea* area = table();
        const int r = demoRow();
        const auto cell = demoActions();
        if (!area || r < 0 || !cell)
            return false;
        QTableView* t = area->table();
        const QModelIndex at = t->model()->index(r, t->model()->columnCount() - 1);
        t->scrollTo(at);
        settle();
        EXPECT_EQ(cell->buttonText, QStringLiteral("View Orders(2)"));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, area->cellDelegate()->countActionRects(t->visualRect(at), *cell).second.center().toPoint());
        return settleUntil([&] { return shown(QStringLiteral("ordersByBusinessOrder_") + QString::number(third)) != nullptr; },
                           std::chrono::seconds(5));
    })) << toastText().toStdString();
    // The cards are the back end's pending orders, and only those.
    EXPECT_NE(shown(QStringLiteral("ordersByBusinessOrder_") + QString::number(first)), nullptr);
    EXPECT_EQ(shown(QStringLiteral("ordersByBusinessOrder_") + QString::number(accepted)), nullptr);
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ GET /api/v1/workflow/orders 200")));
    screenshot(QStringLiteral("journey_orders_by_business_orders"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_orders_by_business_orders_dark"));
    setDarkLook(false);

    // The order opens in full: its lines and total as the back end charged them.
    click(QStringLiteral("ordersByBusinessOrder_") + QString::number(third));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("ordersByBusinessSheetItems")) != nullptr; })) << toastText().toStdString();
    const auto [read, full] = support.call("GET", QStringLiteral("workflow/orders/%1_%2_%3?businessId=%2")
                                                      .arg(QStringLiteral("usr-customer-004"), QString::fromLatin1(kBiz))
                                                      .arg(third));
    ASSERT_EQ(read, 200) << boost::json::serialize(full);
    const auto& order = full.at("data").at("Order").as_object();
    auto label = [&](const QString& name) {
        auto* l = dynamic_cast<QLabel*>(shownAnywhere(name));
        return l ? l->text() : QString();
    };
    EXPECT_EQ(label(QStringLiteral("ordersByBusinessItemName0")), QStringLiteral("Classic Beef Burger"));
    EXPECT_EQ(label(QStringLiteral("ordersByBusinessItemName1")), QStringLiteral("Chicken Tikka"));
    EXPECT_EQ(label(QStringLiteral("ordersByBusinessSummary_TotalAmount")),
              QStringLiteral("Rs. ") + QString::number(order.at("cart").at("cartGrandTotalAmount").to_number<int64_t>()));
    EXPECT_EQ(label(QStringLiteral("ordersByBusinessSummary_DeliveryFee")),
              QStringLiteral("Rs. ") + QString::number(order.at("cart").at("deliveryCharges").to_number<int64_t>()));
    EXPECT_EQ(label(QStringLiteral("ordersByBusinessSheetCustomerName")), QStringLiteral("Demo Customer"));
    // The sheet's head: its grip centred on top, then "Order Details" over the order's number.
    {
        QWidget* grip = shownAnywhere(QStringLiteral("ordersByBusinessOrderSheetHandle"));
        QWidget* title = shownAnywhere(QStringLiteral("ordersByBusinessOrderSheetTitle"));
        ASSERT_NE(grip, nullptr);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(grip->size(), QSize(40, 4));
        EXPECT_LT(grip->mapToGlobal(QPoint(0, grip->height())).y(), title->mapToGlobal(QPoint(0, 0)).y()) << "the grip stands over the title";
        const QWidget* card = grip->parentWidget();
        EXPECT_LE(std::abs(grip->geometry().center().x() - card->rect().center().x()), 1) << "the grip is centred";
        EXPECT_EQ(label(QStringLiteral("ordersByBusinessOrderSheetTitle")), QStringLiteral("Order Details"));
        const boost::json::value& number = order.at("serialNo");
        const QString serial = number.is_string() ? QString::fromUtf8(number.as_string().c_str())
                                                  : QString::number(number.to_number<int64_t>());
        EXPECT_TRUE(label(QStringLiteral("ordersByBusinessOrderSheetSubtitle")).startsWith(QStringLiteral("Order #")))
            << label(QStringLiteral("ordersByBusinessOrderSheetSubtitle")).toStdString();
        EXPECT_TRUE(label(QStringLiteral("ordersByBusinessOrderSheetSubtitle")).endsWith(serial)) << serial.toStdString();
        auto* subtitle = qobject_cast<QLabel*>(shownAnywhere(QStringLiteral("ordersByBusinessOrderSheetSubtitle")));
        ASSERT_NE(subtitle, nullptr);
        EXPECT_TRUE(subtitle->textInteractionFlags() & Qt::TextSelectableByMouse) << "the order's number can be copied";
    }
    // The owner's phone is the organisation head's, as the back end holds it.
    ASSERT_TRUE(settleUntil([&] { return label(QStringLiteral("ordersByBusinessSheet_OwnerPhone")) == QStringLiteral("+923001110001"); }))
        << label(QStringLiteral("ordersByBusinessSheet_OwnerPhone")).toStdString();
    screenshot(QStringLiteral("journey_orders_by_business_sheet"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_orders_by_business_sheet_dark"));
    setDarkLook(false);
    EXPECT_EQ(order.at("currentState"), "PENDING") << "the desk only reads";

    // A role without the right is refused by the back end, whatever it asks.
    e2e::SecondTill finance(m_backend.apiRoot());
    ASSERT_TRUE(finance.signInWithPin(QStringLiteral("fiza.finance"), kPin));
    const auto [refused, why] = finance.call("GET", QStringLiteral("workflow/orders?senderId=%1&view=summary").arg(QString::fromLatin1(kBiz)));
    EXPECT_EQ(refused, 403);
    EXPECT_EQ(why.at("error").at("message"), "You do not have permission for this action.");
    const auto [none, businesses] = finance.call("GET", QStringLiteral("businesses?page=1&limit=100"));
    EXPECT_EQ(none, 200);
    EXPECT_TRUE(businesses.at("data").as_array().empty());
}

// At 1280 wide, beside the orders pane that says "Click 'View Orders' on any business", the table's
// columns fit the visible width: each business's pending count and its "View Orders" button are in
// sight without scrolling sideways.
TEST_F(OrdersByBusinessJourney, AtTheDesktopWidthTheViewOrdersButtonIsInSightBesideTheOrdersPane)
{
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CS"), QStringLiteral("CS_ORDERS_BY_BUSINESS"),
                                             [&] { return demoActions().has_value(); }))
        << toastText().toStdString();
    EXPECT_EQ(m_window->width(), 1280);
    grid::DataTableArea* area = table();
    ASSERT_NE(area, nullptr);
    QTableView* t = area->table();
    const int columns = t->model()->columnCount();
    int total = 0;
    for (int c = 0; c < columns; ++c)
        total += t->columnWidth(c);
    EXPECT_LE(total, t->viewport()->width()) << "no column is pushed out of sight";
    const int r = demoRow();
    ASSERT_GE(r, 0);
    // The business's phone number is read whole, on one line.
    int phone = -1;
    for (int c = 0; c < columns; ++c)
        if (t->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Phone No"))
            phone = c;
    ASSERT_GE(phone, 0) << "the header row names the column";
    const QString number = t->model()->index(r, phone).data().toString();
    ASSERT_FALSE(number.isEmpty());
    QFont font = t->font();
    font.setPixelSize(14);
    EXPECT_GE(t->columnWidth(phone), QFontMetrics(font).horizontalAdvance(number) + 2 * 12) << number.toStdString() << " is cut or wrapped";
    const QRect cell = t->visualRect(t->model()->index(r, columns - 1));
    const auto [pill, button] = area->cellDelegate()->countActionRects(cell, *demoActions());
    EXPECT_TRUE(QRectF(t->viewport()->rect()).contains(pill)) << "the pending count is in sight";
    EXPECT_TRUE(QRectF(t->viewport()->rect()).contains(button)) << "\"View Orders\" is in sight";
    EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to";
    EXPECT_NE(shown(QStringLiteral("ordersByBusinessNoneChosen")), nullptr);
    screenshot(QStringLiteral("journey_orders_by_business_1280"));
    // Pressed where it is drawn, with nothing scrolled, it opens the business's orders beside the
    // table (none wait there).
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, button.center().toPoint());
    EXPECT_TRUE(settleUntil([&] { return shown(QStringLiteral("ordersByBusinessOrdersPanel")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("ordersByBusinessNoneChosen")), nullptr);
    EXPECT_EQ(table()->table()->horizontalScrollBar()->value(), 0) << "pressed where it was, without scrolling";
    setDarkLook(true);
    screenshot(QStringLiteral("journey_orders_by_business_1280_dark"));
    setDarkLook(false);
}

} // namespace orders_by_business_journey
