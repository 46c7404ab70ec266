// An online delivery from the kitchen to the door, on the real program against the local back
// end, by clicks on the window. On the desktop the cook lands on the kitchen's dashboard, sees
// the waiting order beside the figures, starts it and completes it from the kitchen's orders;
// the till's and the board's sockets hear each step live. The owner gives the ready order to the
// rider from another till; the rider lands on the delivery dashboard with the order newly
// assigned and goes on to the order board. In the phone layout the rider's own app takes the
// order: every packed line ticked (the check refuses to start while one is unticked), out for
// delivery, marked delivered on the payment step. The back end's order holds each step once, by
// the one who took it, with the money as it was placed.
#include "e2e/journey_position.h"
#include "e2e/board_rows.h"
#include "support/amount_rows_probe.h"
#include "e2e/program_journey.h"
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/online_order/shared/controllers/workflow_view_order.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "app/shell/theme_applier.h"
#include "e2e/roll_printer.h"
#include "e2e/second_till.h"
#include "export/pdf_text.h"
#include "framework/async.h"
#include "support/overlay_host_probe.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

const QString kOrder = QStringLiteral("on-kitchen-1");
const QString kCook = QStringLiteral("usr-kitchen-004");
const QString kRider = QStringLiteral("usr-rider-005");
constexpr int64_t kTotal = 1600;

// The demo seed with one home delivery of today waiting for the demo cook: two burgers and a
// drink, 1,450 of food and 150 for the delivery, with no service charge, as a placed cart records it.
QString seedWithKitchenOrder()
{
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    // Ten minutes ago, but never before the start of today, on the business's clock or this
    // computer's: just after either midnight an order from ten minutes earlier belongs to
    // yesterday there, and the cook's queue or the rider's "today" leaves it out.
    const QDateTime current = QDateTime::currentDateTimeUtc();
    const QDateTime wallClock = BusinessDateTime::toBusinessLocal(current);
    const QDateTime businessMidnight = QDateTime(wallClock.date(), QTime(0, 0), Qt::UTC).addSecs(-current.secsTo(wallClock));
    const QDateTime localMidnight = current.toLocalTime().date().startOfDay();
    // A second past midnight: the rider's windows count what was created after their start.
    const QDateTime placed = std::max({current.addSecs(-600), businessMidnight.addSecs(1), localMidnight.addSecs(1)});
    const std::string now = placed.toString(Qt::ISODateWithMs).toStdString();
    boost::json::object order{
        {"id", kOrder.toStdString()},
        {"serialNo", 4242},
        {"orderType", "ONLINE"},
        {"deliveryType", "HOME_DELIVERY"},
        {"orderDataMode", "actual"},
        {"currentState", "ASSIGNED_TO_PREPARING"},
        {"paymentMethod", "CASH"},
        {"createdDate", now},
        {"specialInstruction", "No onions, please"},
        {"senderInfo", {{"id", "biz-demo-001"}, {"name", "Demo Restaurant"}, {"phoneNo", "+923001110001"}}},
        {"receiverInfo", {{"id", "usr-customer-004"}, {"name", "Demo Customer"}, {"phoneNo", "+923001110009"}}},
        {"shippingAddress", {{"address", "12 Canal Road"}, {"city", "Lahore"}, {"contactNo", "+923001110009"}}},
        {"preparingPersonInfo", {{"id", kCook.toStdString()}, {"name", "Demo Cook"}, {"role", "ORDER_PREPARATION"}}},
        {"statusLogs", boost::json::array{}},
        {"cart",
         {{"productsList",
           boost::json::array{
               {{"id", "prd-001"},
                {"productName", "Classic Beef Burger"},
                {"sellingPrice", 650},
                {"selectedQuantity", 2},
                {"selectedOptionGroups",
                 boost::json::array{
                     {{"id", "grp-prefs"},
                      {"title", "Preferences"},
                      {"options",
                       boost::json::array{
                           {{"id", "opt-nopickles"}, {"name", "No pickles"}, {"price", 0}, {"isSelected", true}}}}}}}},
               {{"id", "prd-drink"}, {"productName", "Mint Lemonade"}, {"sellingPrice", 150}, {"selectedQuantity", 1}}}},
          {"dealsList", boost::json::array{}},
          {"productsTotalAmount", 1450},
          {"deliveryCharges", 150},
          {"serviceChargeAmount", 0},
          {"taxCalculatedAmount", 0},
          {"discount", 0},
          {"cartGrandTotalAmount", kTotal}}},
    };
    seed.as_object()["onlineOrders"] = boost::json::array{order};
    const QString path = folder.path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

// A member's socket on the demo business's room (a till, the owner's board), printing what it
// hears.
class RoomListener {
public:
    RoomListener(int port, const QString& loginId)
    {
        m_process.setWorkingDirectory(testsupport::LocalBackend::folder());
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral("node"),
                        {QStringLiteral("test_support/room_listener.js"), QString::number(port), loginId,
                         testsupport::LocalBackend::demoPin(loginId), QStringLiteral("biz-demo-001")});
    }
    ~RoomListener()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool listening() { return lines().contains(QStringLiteral("LISTENING")); }
    // The statuses of the order's notifications heard so far, in order.
    QStringList statusesOf(const QString& orderId)
    {
        QStringList seen;
        for (const QString& line : lines()) {
            if (!line.startsWith(QStringLiteral("HEARD ")))
                continue;
            boost::system::error_code error;
            const boost::json::value event = boost::json::parse(line.mid(6).toStdString(), error);
            const auto* id = error ? nullptr : event.find_pointer("/payload/notification/id", error);
            const auto* status = id ? event.find_pointer("/payload/notification/currentStatus", error) : nullptr;
            if (id && status && id->is_string() && status->is_string() && id->get_string() == ("ntf-" + orderId).toStdString())
                seen << QString::fromStdString(std::string(status->get_string()));
        }
        return seen;
    }

private:
    QStringList lines()
    {
        m_buffer += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_buffer.split(u'\n', Qt::SkipEmptyParts);
    }
    QProcess m_process;
    QString m_buffer;
};

class KitchenRiderJourney : public journey::ProgramJourney {
protected:
    KitchenRiderJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.fixture = seedWithKitchenOrder()}) {}

    // The order as the back end holds it.
    boost::json::object storedOrder()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, reply] = owner.call("GET", QStringLiteral("workflow/orders/") + kOrder);
        EXPECT_EQ(status, 200);
        boost::system::error_code error;
        const auto* order = reply.find_pointer("/data/Order", error);
        return order && order->is_object() ? order->as_object() : boost::json::object{};
    }
    static QString text(const boost::json::object& o, const char* key)
    {
        const auto* v = o.if_contains(key);
        return v && v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString();
    }
    // The status log as (status, who) pairs.
    static std::vector<std::pair<QString, QString>> logOf(const boost::json::object& order)
    {
        std::vector<std::pair<QString, QString>> log;
        if (const auto* logs = order.if_contains("statusLogs"); logs && logs->is_array())
            for (const auto& entry : logs->as_array())
                log.emplace_back(text(entry.as_object(), "orderStatus"), text(entry.as_object(), "userId"));
        return log;
    }
    // Waits for a shown button with that text, and presses it.
    void press(const QString& label)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (button = buttonWithText(label)) != nullptr; })) << label.toStdString();
        click(button);
    }
    // From the order's open detail: Start, then the order (its card `card`) opened again from
    // "In Progress" and Complete, back on the kitchen's orders each time.
    void startThenCompleteFromInProgress(const QString& card)
    {
        click(QStringLiteral("kitchenStart"));
        ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Start")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_ORDERS_MOB; })) << route().toStdString();
        ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenOrdersTab_1")));
        click(QStringLiteral("kitchenOrdersTab_1"));
        ASSERT_NO_FATAL_FAILURE(waitShown(card));
        ASSERT_NO_FATAL_FAILURE(scrollToAndClick(card));
        ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenComplete")));
        click(QStringLiteral("kitchenComplete"));
        ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Complete")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_ORDERS_MOB; })) << route().toStdString();
    }
    // Scrolls the widget into view, as a person scrolls to it, and clicks it on the window.
    // Settling after the scroll may rebuild the page (a live snapshot of the orders arriving), which
    // deletes the widget found before it: the click goes to the widget only when the same one is
    // still there, else the new one is scrolled to again.
    void scrollToAndClick(const QString& name)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            // A rebuild may be under way (a theme change, a snapshot): the new widget is waited for.
            QPointer<QWidget> w;
            ASSERT_TRUE(settleUntil([&] { return !(w = shown(name)).isNull(); })) << name.toStdString();
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                    scroll->ensureWidgetVisible(w, 0, 40);
                    break;
                }
            settle();
            if (w && w == shown(name)) {
                clickThroughWindow(w);
                return;
            }
        }
        FAIL() << name.toStdString() << " was rebuilt on every try";
    }
    // The screen as it is, then in the dark theme, and back.
    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        AppSettings::isDarkMode().set(true);
        applyAppTheme(true, true);
        settle(100ms);
        screenshot(name + QStringLiteral("_dark"));
        AppSettings::isDarkMode().set(false);
        applyAppTheme(true, false);
        settle(100ms);
    }
    // The owner gives the ready order to the demo rider, from another till; the rider is signed in
    // and checked in first, as a rider must be to be handed an order.
    bool giveToTheRider()
    {
        if (!e2e::putOnShift(m_backend.apiRoot(), QStringLiteral("rider"), kRider))
            return false;
        e2e::SecondTill owner(m_backend.apiRoot());
        if (!owner.signIn(QStringLiteral("owner")))
            return false;
        const boost::json::value body{{"businessId", "biz-demo-001"},
                                      {"newStatus", "ASSIGNED_TO_DELIVERY_PERSON"},
                                      {"assignedUserId", kRider.toStdString()}};
        return owner.call("PUT", QStringLiteral("workflow/orders/") + kOrder + QStringLiteral("/status"), &body).first == 200;
    }
    // The kitchen's order cards shown, by name (a card's own parts are named after it).
    QStringList shownCards()
    {
        const QString prefix = QStringLiteral("kitchenOrdersCard_");
        QStringList names;
        for (QWidget* w : m_window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->objectName().startsWith(prefix))
                continue;
            bool inCard = false;
            for (QWidget* p = w->parentWidget(); p && !inCard; p = p->parentWidget())
                inCard = p->objectName().startsWith(prefix);
            if (!inCard)
                names << w->objectName();
        }
        return names;
    }
    void waitShown(const QString& name)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(name) != nullptr; }))
            << name.toStdString() << " on " << route().toStdString() << " / " << toastText().toStdString();
    }
};

TEST_F(KitchenRiderJourney, TheCookAndTheRiderLandOnTheirDesktopDashboardsAndMoveTheOrderLive)
{
    RoomListener till(m_backend.port(), QStringLiteral("cashier"));
    RoomListener board(m_backend.port(), QStringLiteral("owner"));
    ASSERT_TRUE(settleUntil([&] { return till.listening() && board.listening(); }));

    // The cook lands on the desktop's kitchen dashboard, the order waiting under "Needs attention".
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("PreparingDashboardWebView")));
    const QString tile = QStringLiteral("kitchenNewOrder_") + kOrder;
    ASSERT_NO_FATAL_FAILURE(waitShown(tile));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("kitchenPipelineNewFigure"))->text(), QStringLiteral("1"));
    EXPECT_EQ(shown(QStringLiteral("kitchenBottomNav")), nullptr) << "the desktop has its side menu instead";

    // A tap shows the order beside the figures: its customer, lines and total, no payment row.
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(tile));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("roleDashboardDetail")));
    EXPECT_EQ(route(), Routes::BUSINESS_DASHBOARD_WEB);
    EXPECT_EQ(shown<QLabel>(QStringLiteral("roleDashboardDetailCustomer"))->text(), QStringLiteral("Demo Customer"));
    EXPECT_EQ(shown(QStringLiteral("roleDashboardDetailPayment")), nullptr);
    EXPECT_TRUE(shown<QLabel>(QStringLiteral("roleDashboardDetailTotal"))->text().remove(u',').contains(QStringLiteral("1600")))
        << shown<QLabel>(QStringLiteral("roleDashboardDetailTotal"))->text().toStdString();
    bothThemes(QStringLiteral("kitchen_desktop_dashboard"));
    click(QStringLiteral("roleDashboardDetailClose"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleDashboardDetail")) == nullptr; }));

    // "View all" of the waiting orders: the kitchen's orders, where the cook starts it.
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("kitchenNeedsAttentionViewAll")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_ORDERS_MOB; })) << route().toStdString();
    const QString card = QStringLiteral("kitchenOrdersCard_") + kOrder;
    ASSERT_NO_FATAL_FAILURE(waitShown(card));
    EXPECT_EQ(shown(QStringLiteral("kitchenBottomNav")), nullptr) << "the desktop's orders have its side menu";
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(card));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenStart")));
    ASSERT_TRUE(route() == Routes::PREPARING_ORDER_DETAIL_MOB) << route().toStdString();
    EXPECT_NE(shown(QStringLiteral("specialInstructionsCard")), nullptr);
    // The cook reads the burger's chosen option on its line, as the ticket prints it.
    QStringList burgerLine;
    if (QWidget* line = shown(QStringLiteral("orderItem_0")))
        for (const QLabel* label : line->findChildren<QLabel*>())
            burgerLine << label->text();
    EXPECT_TRUE(burgerLine.join(u' ').contains(QStringLiteral("Classic Beef Burger"))) << burgerLine.join(u'|').toStdString();
    EXPECT_TRUE(burgerLine.join(u' ').contains(QStringLiteral("No pickles"))) << burgerLine.join(u'|').toStdString();
    screenshot(QStringLiteral("kitchen_order_detail"));
    click(QStringLiteral("kitchenStart"));
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Start")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_ORDERS_MOB; })) << route().toStdString();
    EXPECT_EQ(text(storedOrder(), "currentState"), QStringLiteral("PREPARING"));
    ASSERT_TRUE(settleUntil([&] { return till.statusesOf(kOrder).contains(QStringLiteral("PREPARING")); }));

    // "In Progress": completed.
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenOrdersTab_1")));
    click(QStringLiteral("kitchenOrdersTab_1"));
    ASSERT_NO_FATAL_FAILURE(waitShown(card));
    screenshot(QStringLiteral("kitchen_orders_in_progress"));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(card));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenComplete")));
    EXPECT_EQ(shown(QStringLiteral("kitchenStart")), nullptr);
    click(QStringLiteral("kitchenComplete"));
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Complete")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_ORDERS_MOB; })) << route().toStdString();
    // The list reloaded: the order left "In Progress" and is in "History" as completed.
    ASSERT_TRUE(settleUntil([&] { return shown(card) == nullptr; }));
    click(QStringLiteral("kitchenOrdersTab_2"));
    ASSERT_NO_FATAL_FAILURE(waitShown(card));
    ASSERT_TRUE(settleUntil([&] {
        return till.statusesOf(kOrder).contains(QStringLiteral("PREPARING_COMPLETED"))
            && board.statusesOf(kOrder).contains(QStringLiteral("PREPARING_COMPLETED"));
    })) << till.statusesOf(kOrder).join(u',').toStdString();
    EXPECT_EQ(board.statusesOf(kOrder), (QStringList{QStringLiteral("PREPARING"), QStringLiteral("PREPARING_COMPLETED")}));

    // Back on the dashboard its refresh reads the figures again: nothing waits, one prepared today.
    ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("backButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenRefresh")));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("kitchenRefresh")));
    ASSERT_TRUE(settleUntil([&] {
        auto* done = shown<QLabel>(QStringLiteral("kitchenPipelineDoneFigure"));
        return done && done->text() == QLatin1String("1") && shown(tile) == nullptr;
    }));

    // The owner gives the ready order to the rider, from another till, and opens the day.
    ASSERT_TRUE(giveToTheRider());
    ASSERT_NO_FATAL_FAILURE(openDay());

    // The rider lands on the desktop's delivery dashboard: one order newly assigned.
    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("DeliveryDashboardWebView")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("deliveryAssignedBannerCount")));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("deliveryAssignedBannerCount"))->text(), QStringLiteral("1 order waiting"));
    EXPECT_EQ(shown(QStringLiteral("deliveryEnRouteBanner")), nullptr);
    // Each figure stands whole inside its card, a label of two lines included ("Delivered Today").
    for (const char* card : {"deliveredTodayCard", "deliveredWeekCard", "deliveredMonthCard", "deliveredTotalCard"}) {
        QWidget* box = shown(QString::fromLatin1(card));
        QWidget* figure = shown(QString::fromLatin1(card) + QStringLiteral("Value"));
        ASSERT_TRUE(box && figure) << card;
        EXPECT_LE(figure->mapTo(box, QPoint(0, figure->height())).y(), box->height()) << card;
    }
    bothThemes(QStringLiteral("delivery_desktop_dashboard"));

    // The banner leads to the order board of the day.
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("deliveryAssignedBanner")));
    click(QStringLiteral("deliveryAssignedBanner"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ORDER_WORKFLOW_WEB; })) << route().toStdString();

    // What the back end holds: each step once, by the one who took it; the money as placed.
    const boost::json::object stored = storedOrder();
    EXPECT_EQ(text(stored, "currentState"), QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"));
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("PREPARING"), kCook},
        {QStringLiteral("PREPARING_COMPLETED"), kCook},
        {QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"), QStringLiteral("usr-owner-001")},
    };
    EXPECT_EQ(logOf(stored), expected);
    boost::system::error_code error;
    const boost::json::value storedValue(stored);
    const auto* total = storedValue.find_pointer("/cart/cartGrandTotalAmount", error);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->to_number<int64_t>(), kTotal);
}

// A dine-in sale of the till, a burger made a meal at table T1 with the guest's instruction,
// given to the demo cook. The owner prints its kitchen ticket and guest bill from the order on the
// board: both carry the meal. The cook reads the meal, the table and the instruction on the
// kitchen's order detail (the type as the ticket names it), starts and completes it, and the
// home's figures follow without a refresh.
TEST_F(KitchenRiderJourney, ADineInSaleReachesTheTicketsWithItsMealAndTheCookWithItsTableAndInstruction)
{
    // The counter's roll printer behind the program's receipts, in place of the system's printers.
    auto roll = std::make_shared<e2e::RollPrinter>();
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().put<PrintDataUtil>(
        std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll)), {.permanent = true});
    ASSERT_NO_FATAL_FAILURE(openDay());
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("cashier")));
    e2e::TillSale sale;
    sale.deliveryType = "IN_STORE";
    sale.workflowState = "ASSIGNED_TO_PREPARING";
    sale.preparingPersonId = "usr-kitchen-004";
    sale.optionGroupId = "og-001-meal";
    sale.optionId = "meal-fries";
    sale.optionName = "Fries and drink";
    sale.optionPrice = 350;
    sale.tableId = "tbl-01";
    sale.tableGuests = 2;
    sale.reference = "T1 · #1"; // as the till names the table it binds
    sale.notes = "No onions, extra ketchup";
    const int64_t number = till.sell(sale);
    ASSERT_GT(number, 0);
    // Accepted at the till and given to no cook: the kitchen's orders are those given to the cook.
    e2e::TillSale acceptedOnly;
    acceptedOnly.deliveryType = "TAKE_AWAY";
    ASSERT_GT(till.sell(acceptedOnly), number);

    // The owner's board: the order's row, opened beside the list, and its two tickets.
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    OrderWorkflowWebView* view = nullptr;
    int row = -1;
    const auto findRow = [&] {
        view = dynamic_cast<OrderWorkflowWebView*>(shown(QStringLiteral("orderWorkflowWebView")));
        row = e2e::boardRowOf(view, number);
        return row >= 0;
    };
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                                             [&] { return route() == Routes::ORDER_WORKFLOW_WEB; }));
    if (!settleUntil(findRow, std::chrono::seconds(5))) {
        ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("statusTile_ASSIGNED_TO_PREPARING")));
        clickThroughWindow(shown(QStringLiteral("statusTile_ASSIGNED_TO_PREPARING")));
        ASSERT_TRUE(settleUntil(findRow)) << "the sale is not on the board; " << toastText().toStdString();
    }
    grid::DataTableView* table = view->tableArea()->table();
    const QPoint onRow = table->visualRect(table->model()->index(row, 0)).center();
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, table->viewport()->mapTo(m_window.get(), onRow));
    const auto printed = [&](const QString& button) {
        const size_t before = roll->jobs().size();
        EXPECT_TRUE(settleUntil([&] {
            QWidget* b = shown(button);
            return b && b->isEnabled();
        })) << button.toStdString();
        if (QWidget* b = shown(button))
            clickThroughWindow(b);
        EXPECT_TRUE(settleUntil([&] { return roll->jobs().size() == before + 1; }))
            << button.toStdString() << " printed nothing; " << toastText().toStdString();
        return roll->jobs().size() == before + 1 ? testsupport::readPdf(roll->jobs().back().pdf) : testsupport::PdfText{};
    };
    // The ticket and the bill print their layout's rows: the sale's lines and options; the
    // instruction and the table are read on the order's screens, not printed.
    const testsupport::PdfText ticket = printed(QStringLiteral("printKitchenButton"));
    const QString ticketText = ticket.lines.join(u' ').simplified();
    for (const QString& wanted :
         {QStringLiteral("Kitchen Receipt"), QStringLiteral("Classic Beef Burger"), QStringLiteral(">> 1 Fries and drink")})
        EXPECT_TRUE(ticketText.contains(wanted)) << wanted.toStdString() << "\n" << ticket.text();
    const testsupport::PdfText bill = printed(QStringLiteral("printGuestButton"));
    const QString billText = bill.lines.join(u' ').simplified();
    EXPECT_TRUE(billText.contains(QStringLiteral("+ Fries and drink 350 2 700"))) << bill.text();
    for (const QString& absent : {QStringLiteral("T1 · #1"), QStringLiteral("No onions")}) {
        EXPECT_FALSE(ticketText.contains(absent)) << absent.toStdString() << "\n" << ticket.text();
        EXPECT_FALSE(billText.contains(absent)) << absent.toStdString() << "\n" << bill.text();
    }

    // The cook's orders: the sale among the new ones.
    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("PreparingDashboardWebView")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenTodayPrepared")));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("kitchenTodayPrepared"))->text(), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("kitchenNeedsAttentionViewAll")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_ORDERS_MOB; })) << route().toStdString();
    // The till's sale is listed under its own id, beside the seeded online order; the sale given
    // to no cook is not.
    QString card;
    QStringList cards;
    ASSERT_TRUE(settleUntil([&] {
        cards = shownCards();
        for (const QString& name : cards)
            if (name != QStringLiteral("kitchenOrdersCard_") + kOrder)
                card = name;
        return !card.isEmpty();
    })) << "the dine-in sale is not among the cook's orders";
    settle(300ms);
    cards = shownCards();
    EXPECT_EQ(cards.size(), 2) << cards.join(u',').toStdString();
    screenshot(QStringLiteral("kitchen_orders_dine_in_and_online"));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(card));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenStart")));

    // The detail: the type as the ticket names it, the table, the meal on its line, the instruction.
    const auto textsOf = [&](const QString& name) {
        QStringList texts;
        if (QWidget* w = shown(name))
            for (const QLabel* label : w->findChildren<QLabel*>())
                if (label->isVisible())
                    texts << label->text();
        return texts.join(u' ');
    };
    EXPECT_TRUE(textsOf(QStringLiteral("orderInfoCard")).contains(QStringLiteral("POS (Dine-in)")))
        << textsOf(QStringLiteral("orderInfoCard")).toStdString();
    EXPECT_TRUE(textsOf(QStringLiteral("orderTableRow")).contains(QStringLiteral("T1 · #1")))
        << textsOf(QStringLiteral("orderInfoCard")).toStdString();
    EXPECT_TRUE(textsOf(QStringLiteral("orderItem_0")).contains(QStringLiteral("Classic Beef Burger")))
        << textsOf(QStringLiteral("orderItem_0")).toStdString();
    EXPECT_TRUE(textsOf(QStringLiteral("orderItem_0")).contains(QStringLiteral("Fries and drink")))
        << textsOf(QStringLiteral("orderItem_0")).toStdString();
    EXPECT_TRUE(textsOf(QStringLiteral("specialInstructionsCard")).contains(QStringLiteral("No onions, extra ketchup")))
        << textsOf(QStringLiteral("specialInstructionsCard")).toStdString();
    screenshot(QStringLiteral("kitchen_order_detail_dine_in"));

    // Started, then completed from "In Progress".
    ASSERT_NO_FATAL_FAILURE(startThenCompleteFromInProgress(card));

    // Back home, nothing pressed: one prepared today, none cooking, the online order still new.
    ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("backButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        auto* prepared = shown<QLabel>(QStringLiteral("kitchenTodayPrepared"));
        auto* cooking = shown<QLabel>(QStringLiteral("kitchenPipelineCookingFigure"));
        return prepared && cooking && prepared->text() == QLatin1String("1") && cooking->text() == QLatin1String("0");
    })) << "the home did not follow the completed order";
    EXPECT_EQ(shown<QLabel>(QStringLiteral("kitchenPipelineDoneFigure"))->text(), QStringLiteral("1"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("kitchenPipelineNewFigure"))->text(), QStringLiteral("1"));
    screenshot(QStringLiteral("kitchen_home_after_completing"));

    // The back end's sale: started and completed once each, by the cook.
    const auto [status, reply] = till.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001"));
    ASSERT_EQ(status, 200);
    boost::json::object placed;
    for (const auto& r : reply.at("data").as_array())
        if (r.as_object().at("orderNo").to_number<int64_t>() == number)
            placed = r.as_object();
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(text(placed, "workflowState"), QStringLiteral("PREPARING_COMPLETED")) << boost::json::serialize(placed);
    std::vector<std::pair<QString, QString>> steps = logOf(placed);
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("ASSIGNED_TO_PREPARING"), QStringLiteral("usr-cashier-002")},
        {QStringLiteral("PREPARING"), kCook},
        {QStringLiteral("PREPARING_COMPLETED"), kCook}};
    EXPECT_EQ(steps, expected) << boost::json::serialize(placed);
}

// The rider at a desktop. The desktop board lists the till's channel, so what a rider moves there
// is a till's home delivery given to them: from the delivery dashboard's banner to the board, the
// order's row clicked on the window, opened beside the list and moved by the detail's one-tap
// actions: out for delivery, then delivered on the payment step. The back end's
// till order holds both steps once, by the rider, after its placing by the owner; the owner's
// socket hears them; the money stays as it was placed.
TEST_F(KitchenRiderJourney, TheRiderTakesATillDeliveryOutAndDeliversItFromTheDesktopBoard)
{
    RoomListener board(m_backend.port(), QStringLiteral("owner"));
    ASSERT_TRUE(settleUntil([&] { return board.listening(); }));
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_TRUE(e2e::putOnShift(m_backend.apiRoot(), QStringLiteral("rider"), kRider));
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    e2e::TillSale sale;
    sale.deliveryType = "HOME_DELIVERY";
    sale.workflowState = "ASSIGNED_TO_DELIVERY_PERSON";
    sale.deliveryPersonId = "usr-rider-005";
    const int64_t number = owner.sell(sale);
    ASSERT_GT(number, 0);
    const auto tillOrder = [&] {
        const auto [status, reply] = owner.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001"));
        EXPECT_EQ(status, 200);
        boost::json::object found;
        if (const auto* rows = reply.as_object().if_contains("data"); rows && rows->is_array())
            for (const auto& row : rows->as_array())
                if (row.as_object().at("orderNo").to_number<int64_t>() == number)
                    found = row.as_object();
        return found;
    };
    const boost::json::object placed = tillOrder();
    ASSERT_FALSE(placed.empty());
    const QString posId = text(placed, "id");
    const int64_t placedTotal = placed.at("totals").at("total").to_number<int64_t>();

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    // The dashboard counts the till's delivery the board lists: the till order's workflow copy.
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("deliveryAssignedBannerCount")));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("deliveryAssignedBannerCount"))->text(), QStringLiteral("1 order waiting"));
    click(QStringLiteral("deliveryAssignedBanner"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ORDER_WORKFLOW_WEB; })) << route().toStdString();

    // The board's tile of the orders given to a rider, then the order's row: its detail opens
    // beside the list.
    const QString riderTile = QStringLiteral("statusTile_ASSIGNED_TO_DELIVERY_PERSON");
    ASSERT_TRUE(settleUntil([&] { return shown(riderTile) != nullptr; })) << "no tile of the rider's orders";
    EXPECT_EQ(shown<QPushButton>(riderTile)->findChild<QLabel*>(riderTile + QStringLiteral("Label"))->text(),
              QStringLiteral("Assigned to Rider (1)"));
    clickThroughWindow(shown(riderTile));
    OrderWorkflowWebView* view = nullptr;
    int row = -1;
    ASSERT_TRUE(settleUntil([&] {
        view = dynamic_cast<OrderWorkflowWebView*>(shown(QStringLiteral("orderWorkflowWebView")));
        row = e2e::boardRowOf(view, number);
        return row >= 0;
    })) << "the rider's order is not on the board; "
        << toastText().toStdString();
    bothThemes(QStringLiteral("rider_desktop_board"));
    // A step as the detail offers it: its one-tap action, pressed on the window.
    const auto step = [&](const char* status) {
        const QString quick = QStringLiteral("quickAction_") + QString::fromLatin1(status);
        ASSERT_NO_FATAL_FAILURE(waitShown(quick));
        clickThroughWindow(shown(quick));
    };
    grid::DataTableView* table = view->tableArea()->table();
    const QPoint onRow = table->visualRect(table->model()->index(row, 0)).center();
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, table->viewport()->mapTo(m_window.get(), onRow));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("quickAction_HOME_DELIVERY")));
    bothThemes(QStringLiteral("rider_desktop_board_detail"));

    // Out for delivery.
    ASSERT_NO_FATAL_FAILURE(step("HOME_DELIVERY"));
    ASSERT_TRUE(settleUntil([&] { return text(tillOrder(), "workflowState") == QLatin1String("HOME_DELIVERY"); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return board.statusesOf(posId).contains(QStringLiteral("HOME_DELIVERY")); }));

    // Delivered, on the payment step, cash as the order was placed.
    ASSERT_NO_FATAL_FAILURE(step("DELIVERED"));
    QWidget* confirm = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        // A question before the payment step, when one is asked, is answered yes.
        if (QAbstractButton* yes = buttonWithText(QStringLiteral("Confirm")))
            click(yes);
        return (confirm = shownAnywhere(QStringLiteral("cpmConfirm"))) != nullptr;
    })) << toastText().toStdString();
    screenshot(QStringLiteral("rider_desktop_delivered_step"));
    click(confirm);
    ASSERT_TRUE(settleUntil([&] { return text(tillOrder(), "workflowState") == QLatin1String("DELIVERED"); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return board.statusesOf(posId).contains(QStringLiteral("DELIVERED")); }));

    const boost::json::object stored = tillOrder();
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"), QStringLiteral("usr-owner-001")},
        {QStringLiteral("HOME_DELIVERY"), kRider},
        {QStringLiteral("DELIVERED"), kRider},
    };
    EXPECT_EQ(logOf(stored), expected);
    EXPECT_EQ(text(stored.at("payment").as_object(), "method"), QStringLiteral("CASH"));
    EXPECT_EQ(stored.at("totals").at("total").to_number<int64_t>(), placedTotal);
}

// The same screens in the phone layout, where the kitchen's and the rider's homes are the
// landing of their dashboard hub.
class KitchenPhoneJourney : public KitchenRiderJourney {
protected:
    KitchenPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(KitchenPhoneJourney, TheCooksScreensInThePhoneLayoutStartTheOrder)
{
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
    fw::spawn([nav = &navigator()]() -> QCoro::Task<void> {
        auto opened = nav->toNamed(Routes::PREPARING_DASHBOARD_MOB);
        co_await std::move(opened);
    });
    const QString tile = QStringLiteral("kitchenNewOrder_") + kOrder;
    ASSERT_NO_FATAL_FAILURE(waitShown(tile));
    bothThemes(QStringLiteral("kitchen_home_phone"));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(tile));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenStart")));
    bothThemes(QStringLiteral("kitchen_order_detail_phone"));
    click(QStringLiteral("kitchenStart"));
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Start")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_DASHBOARD_MOB; })) << route().toStdString();
    EXPECT_EQ(text(storedOrder(), "currentState"), QStringLiteral("PREPARING"));
    click(QStringLiteral("kitchenTabOrders"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_ORDERS_MOB; })) << route().toStdString();
    click(QStringLiteral("kitchenOrdersTab_1"));
    const QString card = QStringLiteral("kitchenOrdersCard_") + kOrder;
    ASSERT_NO_FATAL_FAILURE(waitShown(card));
    // The phone's page as the rider's: kept off the window's edges, "My Orders" with its way
    // back and Refresh, and no bar of the home's tabs under it.
    QWidget* page = shown(QStringLiteral("kitchenOrdersPage"));
    ASSERT_NE(page, nullptr);
    const QRect cardInPage(shown(card)->mapTo(page, QPoint(0, 0)), shown(card)->size());
    EXPECT_GE(cardInPage.left(), 15) << "the card touches the left edge";
    EXPECT_LE(cardInPage.right(), page->width() - 15) << "the card touches the right edge";
    auto* title = shown<QLabel>(QStringLiteral("kitchenOrdersTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("My Orders"));
    EXPECT_NE(shown(QStringLiteral("kitchenOrdersRefresh")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("kitchenBottomNav")), nullptr) << "the home's tabs under the kitchen's orders";
    EXPECT_EQ(shown(QStringLiteral("kitchenTabDashboard")), nullptr);
    // The step's toast closed, so the picture shows the app bar under it.
    for (int i = 0; i < 5 && shownAnywhere(QStringLiteral("toastCloseButton")); ++i) {
        click(shownAnywhere(QStringLiteral("toastCloseButton")));
        settle(std::chrono::milliseconds(300));
    }
    bothThemes(QStringLiteral("kitchen_orders_phone"));
    ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("backButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_DASHBOARD_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenTabOrders")));
}

// The rider checks in from their phone's home: the card opens the phone's own check-in screen
// (not the desktop's sheet), and its Check In lands at the back end as today's open record; the
// card then says so.
// On the phone the kitchen's orders open over the cook's home; the order started and completed
// there shows on the home when the cook comes back, with nothing pressed.
TEST_F(KitchenPhoneJourney, TheCooksPhoneHomeFollowsAnOrderCompletedFromTheKitchensOrders)
{
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
    fw::spawn([nav = &navigator()]() -> QCoro::Task<void> {
        auto opened = nav->toNamed(Routes::PREPARING_DASHBOARD_MOB);
        co_await std::move(opened);
    });
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenNewOrder_") + kOrder));
    const auto figure = [&](const char* name) {
        auto* label = shown<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    };
    EXPECT_EQ(figure("kitchenTodayPrepared"), QStringLiteral("0"));

    click(QStringLiteral("kitchenTabOrders"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_ORDERS_MOB; })) << route().toStdString();
    const QString card = QStringLiteral("kitchenOrdersCard_") + kOrder;
    ASSERT_NO_FATAL_FAILURE(waitShown(card));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(card));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenStart")));
    ASSERT_NO_FATAL_FAILURE(startThenCompleteFromInProgress(card));
    EXPECT_EQ(text(storedOrder(), "currentState"), QStringLiteral("PREPARING_COMPLETED"));

    // The channel stays up meanwhile: a reconnection would read the figures again by itself.
    int reconnections = 0;
    const auto alive = std::make_shared<const bool>(true);
    const fw::Subscription counting = realtime_catch_up::onReconnected(fw::LifeToken(alive), [&] { ++reconnections; });
    ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("backButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PREPARING_DASHBOARD_MOB; })) << route().toStdString();
    EXPECT_TRUE(settleUntil([&] {
        return figure("kitchenTodayPrepared") == QLatin1String("1")
            && figure("kitchenPipelineCookingFigure") == QLatin1String("0")
            && figure("kitchenPipelineNewFigure") == QLatin1String("0");
    })) << "prepared "
        << figure("kitchenTodayPrepared").toStdString() << ", cooking " << figure("kitchenPipelineCookingFigure").toStdString()
        << ", new " << figure("kitchenPipelineNewFigure").toStdString();
    EXPECT_EQ(reconnections, 0) << "the figures came with a reconnection, not with the cook's steps";
    EXPECT_EQ(shown(QStringLiteral("kitchenNewOrder_") + kOrder), nullptr);
    screenshot(QStringLiteral("kitchen_home_phone_after_completing"));
}

TEST_F(KitchenPhoneJourney, TheRidersCheckInCardOpensThePhonesCheckInScreen)
{
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderCheckInCard")));
    const auto cardSays = [&](const QString& text) {
        QWidget* card = shown(QStringLiteral("riderCheckInCard"));
        if (!card)
            return false;
        for (QLabel* label : card->findChildren<QLabel*>())
            if (label->text() == text)
                return true;
        return false;
    };
    ASSERT_TRUE(settleUntil([&] { return cardSays(QStringLiteral("Tap to check in and start receiving orders")); }));
    bothThemes(QStringLiteral("rider_check_in_card_phone"));
    clickThroughWindow(shown(QStringLiteral("riderCheckInCard")));
    ASSERT_TRUE(settleUntil([&] {
        auto* main = shown<CustomButtonNew>(QStringLiteral("checkInMain"));
        return route() == Routes::CHECK_IN_CHECK_OUT && main && main->isActive() && main->label() == QStringLiteral("Check In");
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(shownAnywhere(QStringLiteral("checkInSheet")), nullptr) << "not the desktop's sheet";
    bothThemes(QStringLiteral("rider_check_in_screen_phone"));
    journey::giveTheDeviceAFix(); // check-in needs a position, which this machine lacks
    clickThroughWindow(shown(QStringLiteral("checkInMain")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB && cardSays(QStringLiteral("Checked In")); }))
        << route().toStdString() << " " << toastText().toStdString();

    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [status, reply] = owner.call(
        "GET", QStringLiteral("attendances?businessId=biz-demo-001&employeeId=") + kRider + QStringLiteral("&limit=100"));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::array& held = reply.at("data").as_array();
    ASSERT_EQ(held.size(), 1u) << boost::json::serialize(reply);
    EXPECT_EQ(held[0].at("status"), "Checked In");
    EXPECT_TRUE(held[0].at("checkOut").is_null());
    bothThemes(QStringLiteral("rider_checked_in_phone"));
}

// The rider's own app in the phone layout: the order given to them waits on their home; the
// packed-items check refuses to start while a line is unticked; out for delivery, then marked
// delivered on the payment step; the earnings count its fee.
TEST_F(KitchenPhoneJourney, TheRiderChecksEveryLineAndDeliversTheOrderOnThePhone)
{
    RoomListener board(m_backend.port(), QStringLiteral("owner"));
    ASSERT_TRUE(settleUntil([&] { return board.listening(); }));
    // The cook's two steps and the owner's assignment, from other devices.
    {
        e2e::SecondTill cook(m_backend.apiRoot());
        ASSERT_TRUE(cook.signIn(QStringLiteral("kitchen")));
        for (const char* step : {"PREPARING", "PREPARING_COMPLETED"}) {
            const boost::json::value body{{"businessId", "biz-demo-001"}, {"newStatus", step}};
            ASSERT_EQ(cook.call("PUT", QStringLiteral("workflow/orders/") + kOrder + QStringLiteral("/status"), &body).first, 200)
                << step;
        }
    }
    ASSERT_TRUE(giveToTheRider());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    const QString home = Routes::DASHBOARD_ADMIN_MOB;
    // The rider's home has the order as new; opened.
    const QString riderTile = QStringLiteral("riderNewOrder_") + kOrder;
    ASSERT_NO_FATAL_FAILURE(waitShown(riderTile));
    bothThemes(QStringLiteral("rider_home_phone"));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(riderTile));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderAccept")));
    ASSERT_TRUE(route() == Routes::RIDER_ORDER_DETAIL_MOB) << route().toStdString();

    // The packed-items check: both lines listed; with one unticked it refuses, and nothing moves.
    click(QStringLiteral("riderAccept"));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("packedItemsDialog")));
    auto* dialog = shownAnywhere(QStringLiteral("packedItemsDialog"));
    ASSERT_NE(dialog, nullptr);
    // A plain card nine tenths of the phone's width, in its middle.
    const PopDialogFrame* frame = nullptr;
    for (QWidget* w = dialog; w && !frame; w = w->parentWidget())
        frame = dynamic_cast<const PopDialogFrame*>(w);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->parentWidget(), nullptr);
    EXPECT_NEAR(frame->cardRect().width(), 0.9 * frame->window()->width(), 1);
    EXPECT_FALSE(frame->bottomAligned());
    EXPECT_FALSE(frame->accentColor().isValid());
    QStringList names;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        names << label->text();
    EXPECT_TRUE(names.contains(QStringLiteral("Classic Beef Burger"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Qty: 2")));
    EXPECT_TRUE(names.contains(QStringLiteral("Mint Lemonade")));
    click(QStringLiteral("packedItemRow_0"));
    bothThemes(QStringLiteral("rider_packed_items_check"));
    click(QStringLiteral("packedItemsStart"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Some items pending confirmation")); }))
        << toastText().toStdString();
    EXPECT_NE(shownAnywhere(QStringLiteral("packedItemsDialog")), nullptr);
    EXPECT_EQ(text(storedOrder(), "currentState"), QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"));
    click(QStringLiteral("packedItemRow_1"));
    click(QStringLiteral("packedItemsStart"));
    ASSERT_TRUE(settleUntil([&] { return route() == home; })) << route().toStdString();
    EXPECT_EQ(text(storedOrder(), "currentState"), QStringLiteral("HOME_DELIVERY"));

    // Out for delivery: from the rider's orders, "Active", marked delivered on the payment step.
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderActiveDeliveries")));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderActiveDeliveries")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderOrdersTab_1")));
    click(QStringLiteral("riderOrdersTab_1"));
    const QString riderCard = QStringLiteral("riderOrdersCard_") + kOrder;
    ASSERT_NO_FATAL_FAILURE(waitShown(riderCard));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(riderCard));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderDelivered")));
    click(QStringLiteral("riderDelivered"));
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Confirm")));
    QWidget* deliveredStep = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (deliveredStep = shownAnywhere(QStringLiteral("cpmMobConfirm"))) != nullptr; }))
        << toastText().toStdString();
    screenshot(QStringLiteral("rider_delivered_step"));
    // The delivery is one charge: shown once, with no service charge beside it.
    QWidget* amounts = shownAnywhere(QStringLiteral("cpmMobAmounts"));
    ASSERT_NE(amounts, nullptr);
    const QStringList amountRows = testsupport::amountLines(amounts);
    const std::string shownRows = amountRows.join(u'|').toStdString();
    EXPECT_TRUE(amountRows.contains(QStringLiteral("Delivery: Rs. 150"))) << shownRows;
    EXPECT_FALSE(amountRows.join(u'|').contains(QStringLiteral("Service Charge"))) << shownRows;
    EXPECT_TRUE(amountRows.contains(QStringLiteral("Total: Rs. 1600"))) << shownRows;
    click(deliveredStep);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << route().toStdString();
    // The list took the delivered order into "History" at once.
    click(QStringLiteral("riderOrdersTab_2"));
    ASSERT_NO_FATAL_FAILURE(waitShown(riderCard));

    // What the back end holds: each step once, by the one who took it; the money as placed.
    const boost::json::object stored = storedOrder();
    EXPECT_EQ(text(stored, "currentState"), QStringLiteral("DELIVERED"));
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("PREPARING"), kCook},
        {QStringLiteral("PREPARING_COMPLETED"), kCook},
        {QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"), QStringLiteral("usr-owner-001")},
        {QStringLiteral("HOME_DELIVERY"), kRider},
        {QStringLiteral("DELIVERED"), kRider},
    };
    EXPECT_EQ(logOf(stored), expected);
    boost::system::error_code error;
    const boost::json::value storedValue(stored);
    const auto* total = storedValue.find_pointer("/cart/cartGrandTotalAmount", error);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->to_number<int64_t>(), kTotal);
    ASSERT_TRUE(settleUntil([&] { return board.statusesOf(kOrder).contains(QStringLiteral("DELIVERED")); }));

    // The rider's earnings, opened by its route (no tab of the home leads there): the delivery
    // earned 5 % of the total the back end holds (1,600), so 80, today and in every figure, and
    // one line in the history.
    ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("backButton")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderTabOrders")));
    EXPECT_EQ(shown(QStringLiteral("riderTabEarnings")), nullptr);
    fw::spawn([nav = &navigator()]() -> QCoro::Task<void> {
        auto opened = nav->toNamed(Routes::RIDER_EARNINGS_MOB);
        co_await std::move(opened);
    });
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_EARNINGS_MOB; })) << route().toStdString();
    const QString feeLine = QStringLiteral("riderEarningFee_") + kOrder;
    ASSERT_NO_FATAL_FAILURE(waitShown(feeLine));
    // The delivery's toast still showing keeps its place at the top; once it has gone, the page's
    // title and its Refresh are in reach.
    expectTheToastAtItsPlace();
    expectInReachOnceTheToastIsGone(
        {onTop(QStringLiteral("riderEarningsTitle")), onTop(QStringLiteral("riderEarningsRefresh"))});
    bothThemes(QStringLiteral("rider_earnings"));
    EXPECT_EQ(total->to_number<int64_t>() * 5 / 100, 80);
    EXPECT_EQ(qobject_cast<QLabel*>(shownAnywhere(feeLine))->text(), QStringLiteral("80"));
    for (const char* figure : {"riderEarningsToday", "riderEarningsWeek", "riderEarningsMonth", "riderEarningsTotal"}) {
        QWidget* pill = shownAnywhere(QString::fromLatin1(figure));
        ASSERT_NE(pill, nullptr) << figure;
        QStringList texts;
        for (QLabel* label : pill->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("80"))) << figure << " " << texts.join(u'|').toStdString();
    }
}

} // namespace
