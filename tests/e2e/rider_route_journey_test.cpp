// A delivery followed from the rider's phone and the customer's desktop, on the real program
// against the local back end, by clicks on the window. The cashier gives a customer's home
// delivery (its address has a point) to the rider from another till. In the phone layout the
// rider's home offers "View on Map" on the new order; the detail's "Pickup Location" and
// "Delivery Location" open the route map with the stop's card and the outside maps link; the
// rider takes the order out and marks it delivered. This machine has no positioning: the map
// asks once, says so, and the rider's position is never sent. On the desktop the customer's
// order detail offers "Track Rider", whose page follows what the back end holds for the rider's
// position every 2 seconds. The back end's order holds each step once, by the one who took it.
#include "e2e/program_journey.h"
#include "app/core/constants/app_enums.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/services/location_service.h"
#include "app/core/services/rider_live_location_service.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/url_utils.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/role_dashboard_colors.h"
#include "e2e/roll_printer.h"
#include "e2e/second_till.h"
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/core/services/receipt_printer_settings.h"
#include "support/async.h"
#include "framework/async.h"
#include "support/layout_check.h"
#include "framework/registry.h"
#include "support/program_probes.h"
#include "support/private_cups.h"
#include "export/pdf_text.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QComboBox>
#include <QtPrintSupport/QPrintDialog>

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

// Named: the journeys are compiled together, and another one has constants of the same names.
namespace rider_route {

using namespace std::chrono_literals;

const QString kOrder = QStringLiteral("on-route-1");
const QString kRider = QStringLiteral("usr-rider-005");
constexpr int kSerial = 4343;

// The demo seed with one home delivery of today, ready in the kitchen and waiting for a rider:
// the demo customer's own address, with its point.
QString seedWithReadyDelivery()
{
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    // Ten minutes ago, but never before the start of today on the business's clock or this
    // computer's, so the rider's "today" holds it.
    const QDateTime current = QDateTime::currentDateTimeUtc();
    const QDateTime wallClock = BusinessDateTime::toBusinessLocal(current);
    const QDateTime businessMidnight = QDateTime(wallClock.date(), QTime(0, 0), Qt::UTC).addSecs(-current.secsTo(wallClock));
    const QDateTime localMidnight = current.toLocalTime().date().startOfDay();
    const QDateTime placed = std::max({current.addSecs(-600), businessMidnight.addSecs(1), localMidnight.addSecs(1)});
    boost::json::object order{
        {"id", kOrder.toStdString()},
        {"serialNo", kSerial},
        {"orderType", "ONLINE"},
        {"deliveryType", "HOME_DELIVERY"},
        {"orderDataMode", "actual"},
        {"currentState", "PREPARING_COMPLETED"},
        {"paymentMethod", "CASH"},
        {"createdDate", placed.toString(Qt::ISODateWithMs).toStdString()},
        {"senderInfo", {{"id", "biz-demo-001"}, {"name", "Demo Restaurant"}, {"phoneNo", "+923001110001"}}},
        {"receiverInfo", {{"id", "usr-customer-004"}, {"name", "Demo Customer"}, {"phoneNo", "+923001110004"}}},
        {"shippingAddress",
         {{"address", "House 12, Street 5, F-7/2"},
          {"city", "Islamabad"},
          {"country", "Pakistan"},
          {"contactNo", "+923001110004"},
          {"latitude", "33.7296"},
          {"longitude", "73.0553"}}},
        {"statusLogs", boost::json::array{}},
        {"cart",
         {{"productsList",
           boost::json::array{
               {{"id", "prd-001"}, {"productName", "Classic Beef Burger"}, {"sellingPrice", 650}, {"selectedQuantity", 1}}}},
          {"dealsList", boost::json::array{}},
          {"productsTotalAmount", 650},
          {"deliveryCharges", 150},
          {"serviceChargeAmount", 0},
          {"taxCalculatedAmount", 0},
          {"discount", 0},
          {"cartGrandTotalAmount", 800}}},
    };
    seed.as_object()["onlineOrders"] = boost::json::array{order};
    const QString path = folder.path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

// Outside links are recorded, not opened: a journey must not start a browser.
struct RecordedLinks final : UrlLauncher {
    std::vector<QUrl> opened;
    bool canOpen(const QUrl&) override { return true; }
    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }
    bool openInWebView(const QUrl& url) override { return open(url); }
};

// The demo run's own seed, as tools/run writes it: the demo rider starts with a delivery to take out
// and one on its way.
QString demoRunSeed()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString path = folder.path() + QStringLiteral("/demo-seed.json");
    QProcess node;
    node.start(QStandardPaths::findExecutable(QStringLiteral("node")),
               {testsupport::LocalBackend::folder() + QStringLiteral("/demo_seed.js"), path});
    // Bounded only against a hang: node writes the file and ends.
    if (!node.waitForFinished(60000) || node.exitCode() != 0)
        return {};
    return path;
}

class RiderRouteJourney : public journey::ProgramJourney {
protected:
    explicit RiderRouteJourney(QString fixture = seedWithReadyDelivery())
        : journey::ProgramJourney(testsupport::LocalBackend::Options{.fixture = std::move(fixture)})
    {}
    void SetUp() override
    {
        journey::ProgramJourney::SetUp();
        UrlUtilsProbe::setLauncher(m_links);
    }
    void TearDown() override
    {
        UrlUtilsProbe::setLauncher(nullptr);
        journey::ProgramJourney::TearDown();
    }

    boost::json::object storedOrder(const QString& id = kOrder)
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, reply] = owner.call("GET", QStringLiteral("workflow/orders/") + id);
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
    static std::vector<std::pair<QString, QString>> logOf(const boost::json::object& order)
    {
        std::vector<std::pair<QString, QString>> log;
        if (const auto* logs = order.if_contains("statusLogs"); logs && logs->is_array())
            for (const auto& entry : logs->as_array())
                log.emplace_back(text(entry.as_object(), "orderStatus"), text(entry.as_object(), "userId"));
        return log;
    }
    // The rider's position as the back end holds it for the order, read as the rider.
    boost::json::value liveLocation()
    {
        e2e::SecondTill rider(m_backend.apiRoot());
        EXPECT_TRUE(rider.signIn(QStringLiteral("rider")));
        const auto [status, reply] =
            rider.callUnderRoot("GET", QStringLiteral("collections/rider_live_location/docs/") + kOrder, nullptr);
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        return reply;
    }
    // Positions written for the customer's map; the removal of an order's document when it is
    // delivered is no position.
    QStringList positionWrites()
    {
        QStringList writes;
        for (const QString& line : m_backend.lines())
            if (line.contains(QStringLiteral("/collections/rider_live_location/")) && !line.contains(QStringLiteral("REQ GET"))
                && !line.contains(QStringLiteral("REQ DELETE")))
                writes << line;
        return writes;
    }
    QStringList locationRemovals()
    {
        return m_backend.lines().filter(QStringLiteral("REQ DELETE /api/collections/rider_live_location/"));
    }
    void press(const QString& label)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (button = buttonWithText(label)) != nullptr; })) << label.toStdString();
        click(button);
    }
    void scrollToAndClick(const QString& name)
    {
        QWidget* w = shown(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                scroll->ensureWidgetVisible(w, 0, 40);
                break;
            }
        settle();
        // Found again: the screen may have built its cards anew meanwhile (a home reloading after
        // a change), and the tap goes to the one on screen now.
        w = shown(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        clickThroughWindow(w);
    }
    void waitShown(const QString& name)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(name) != nullptr; }))
            << name.toStdString() << " on " << route().toStdString() << " / " << toastText().toStdString();
    }
    QString labelText(const QString& name)
    {
        auto* label = qobject_cast<QLabel*>(shown(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The cashier gives the ready order to the demo rider, from another till, once the rider is
    // signed in and checked in.
    void cashierGivesItToTheRider()
    {
        ASSERT_TRUE(e2e::putOnShift(m_backend.apiRoot(), QStringLiteral("rider"), kRider));
        e2e::SecondTill cashier(m_backend.apiRoot());
        ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
        const boost::json::value body{{"businessId", "biz-demo-001"},
                                      {"newStatus", "ASSIGNED_TO_DELIVERY_PERSON"},
                                      {"assignedUserId", kRider.toStdString()}};
        const auto [status, reply] =
            cashier.call("PUT", QStringLiteral("workflow/orders/") + kOrder + QStringLiteral("/status"), &body);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    }
    // A pop-up as drawn: whole inside the window, nothing in it cut or clipped.
    void expectWhole(const QString& name)
    {
        QWidget* w = shownAnywhere(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        const QRect inWindow(w->mapTo(m_window.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(m_window->rect().contains(inWindow))
            << name.toStdString() << " reaches past the " << m_window->width() << "-wide window";
        EXPECT_EQ(testsupport::layoutFaultText(w), "") << name.toStdString();
    }
    // The route map for one stop: the device has no positioning, which the map says once; then
    // its card, and its outside link searches the stop's point.
    void checkStop(const QString& tile, const QString& title, const QString& address, const QString& query,
                   const QString& shot = {})
    {
        ASSERT_NO_FATAL_FAILURE(scrollToAndClick(tile));
        QWidget* gotIt = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (gotIt = shownAnywhere(QStringLiteral("locationPromptButton0"))) != nullptr; }))
            << route().toStdString() << " / " << toastText().toStdString();
        auto* promptTitle = qobject_cast<QLabel*>(shownAnywhere(QStringLiteral("locationPromptTitle")));
        ASSERT_NE(promptTitle, nullptr);
        EXPECT_EQ(promptTitle->text(), QStringLiteral("Enable Location Service"));
        // The phone layout's form: the settings to open, or Cancel.
        auto* promptMessage = qobject_cast<QLabel*>(shownAnywhere(QStringLiteral("locationPromptMessage")));
        ASSERT_NE(promptMessage, nullptr);
        EXPECT_EQ(promptMessage->text(),
                  QStringLiteral("Location services are disabled. Please enable them in your device settings to proceed."));
        EXPECT_EQ(qobject_cast<QAbstractButton*>(gotIt)->text(), QStringLiteral("Open Settings"));
        auto* cancel = qobject_cast<QAbstractButton*>(shownAnywhere(QStringLiteral("locationPromptButton1")));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        ASSERT_NO_FATAL_FAILURE(expectWhole(QStringLiteral("locationPrompt")));
        screenshot((shot.isEmpty() ? QStringLiteral("rider_map_") + title.toLower() : shot) + QStringLiteral("_prompt"));
        click(cancel);
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_IN_APP_MAP_MOB && shown(QStringLiteral("riderMapCard")); }))
            << route().toStdString() << " / " << toastText().toStdString();
        EXPECT_EQ(labelText(QStringLiteral("riderMapTitle")), title);
        EXPECT_TRUE(labelText(QStringLiteral("riderMapAddress")).startsWith(address))
            << labelText(QStringLiteral("riderMapAddress")).toStdString();
        EXPECT_NE(shown(QStringLiteral("riderMapNote")), nullptr);
        EXPECT_EQ(shownAnywhere(QStringLiteral("riderMapError")), nullptr);
        screenshot(shot.isEmpty() ? QStringLiteral("rider_map_") + title.toLower() : shot);
        m_links->opened.clear();
        click(QStringLiteral("riderMapOpenOutside"));
        ASSERT_EQ(m_links->opened.size(), 1u);
        EXPECT_EQ(m_links->opened.front().toString(QUrl::FullyEncoded),
                  QStringLiteral("https://www.google.com/maps/search/?api=1&query=") + query);
        ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("appBarBack")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDER_DETAIL_MOB; })) << route().toStdString();
    }

    // The open detail's "Mark as Delivered", confirmed, then the payment step's confirm.
    void markDeliveredOnThePaymentStep()
    {
        click(QStringLiteral("riderDelivered"));
        ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Confirm")));
        const QString paymentStep = QStringLiteral("cpmMobConfirm");
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(paymentStep) != nullptr; })) << toastText().toStdString();
        click(shownAnywhere(paymentStep));
    }

    std::shared_ptr<RecordedLinks> m_links = std::make_shared<RecordedLinks>();
};

class RiderRoutePhoneJourney : public RiderRouteJourney {
protected:
    RiderRoutePhoneJourney() { m_phoneLayout = true; }
};

TEST_F(RiderRoutePhoneJourney, TheRiderSeesBothStopsTakesTheOrderOutAndDeliversItWithoutAPositionSent)
{
    ASSERT_NO_FATAL_FAILURE(cashierGivesItToTheRider());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    const QString onMap = QStringLiteral("riderNewOrder_") + kOrder + QStringLiteral("ViewOnMap");
    ASSERT_NO_FATAL_FAILURE(waitShown(onMap));
    screenshot(QStringLiteral("rider_home_view_on_map"));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(onMap));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderAccept")));
    ASSERT_EQ(route(), Routes::RIDER_ORDER_DETAIL_MOB);
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("quickActionsCard")));
    screenshot(QStringLiteral("rider_detail_quick_actions"));

    // The customer's stop by its point; the restaurant's is the demo business's own address.
    ASSERT_NO_FATAL_FAILURE(checkStop(QStringLiteral("riderDeliveryLocation"), QStringLiteral("Customer"),
                                      QStringLiteral("House 12, Street 5, F-7/2, Islamabad, Pakistan"),
                                      QStringLiteral("33.7296,73.0553")));
    ASSERT_NO_FATAL_FAILURE(checkStop(QStringLiteral("riderPickupLocation"), QStringLiteral("Restaurant"),
                                      QStringLiteral("F-7 Markaz, Islamabad"), QStringLiteral("33.7206,73.0553")));

    // Out for delivery: the one line ticked, then started.
    click(QStringLiteral("riderAccept"));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("packedItemsDialog")));
    click(QStringLiteral("packedItemRow_0"));
    click(QStringLiteral("packedItemsStart"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    EXPECT_EQ(text(storedOrder(), "currentState"), QStringLiteral("HOME_DELIVERY"));

    // The home's bar: three tabs, Dashboard, Orders and Settings, and no fourth: the earnings are
    // no tab of the bar.
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderActiveDeliveries")));
    EXPECT_EQ(labelText(QStringLiteral("riderTotalDeliveries")), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderTabDashboard")));
    EXPECT_EQ(shown(QStringLiteral("riderTabEarnings")), nullptr);
    QWidget* bar = shown(QStringLiteral("riderBottomNav"));
    ASSERT_NE(bar, nullptr);
    QStringList tabNames;
    for (QWidget* child : bar->findChildren<QWidget*>())
        if (child->objectName().startsWith(QStringLiteral("riderTab")) && child->property("selected").isValid())
            tabNames << child->objectName();
    EXPECT_EQ(tabNames, (QStringList{QStringLiteral("riderTabDashboard"), QStringLiteral("riderTabOrders"),
                                     QStringLiteral("riderTabSettings")}));
    // Each tab an icon of the kit's icon font over its name; the home's own drawn in the brand
    // colour, the others in the secondary text colour.
    const std::tuple<const char*, const char*, bool> tabs[] = {
        {"riderTabDashboard", "Dashboard", true}, {"riderTabOrders", "Orders", false}, {"riderTabSettings", "Settings", false}};
    for (const auto& [name, label, chosen] : tabs) {
        QWidget* tab = shown(QLatin1String(name));
        ASSERT_NE(tab, nullptr) << name;
        EXPECT_EQ(tab->property("selected").toBool(), chosen) << name;
        auto* text = tab->findChild<QLabel*>(QLatin1String(name) + QStringLiteral("Label"));
        auto* icon = tab->findChild<QLabel*>(QLatin1String(name) + QStringLiteral("Icon"));
        ASSERT_TRUE(text && icon) << name;
        EXPECT_EQ(text->text(), QLatin1String(label));
        EXPECT_EQ(icon->font().family(), materialicons::font(12).family()) << name << ": an icon of the kit's font";
        // As drawn: the glyph's and the name's ink is the chosen one's brand colour, or the grey.
        const QColor ink = chosen ? AppColors::primary() : AppColors::instance().shade500;
        for (QLabel* part : {text, icon}) {
            const QImage drawn = part->grab().toImage();
            bool inked = false;
            for (int y = 0; y < drawn.height() && !inked; ++y)
                for (int x = 0; x < drawn.width() && !inked; ++x)
                    inked = drawn.pixelColor(x, y).rgb() == ink.rgb();
            EXPECT_TRUE(inked) << name << ": " << part->objectName().toStdString() << " is not drawn in "
                               << ink.name().toStdString();
        }
    }
    // The step's toast closed, so the picture shows the greeting under it.
    for (int i = 0; i < 5 && shownAnywhere(QStringLiteral("toastCloseButton")); ++i) {
        click(shownAnywhere(QStringLiteral("toastCloseButton")));
        settle(std::chrono::milliseconds(300));
    }
    screenshot(QStringLiteral("rider_home_tabs"));

    // "Active Deliveries" opens the orders as every opening does, on "New": the page is "My
    // Orders" with its way back and Refresh and no bar of tabs under it. The delivery under way
    // is on "Active"; marked delivered on the payment step.
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderActiveDeliveries")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderOrdersTab_0")));
    EXPECT_TRUE(shown<QPushButton>(QStringLiteral("riderOrdersTab_0"))->isChecked()) << "the orders did not open on New";
    EXPECT_FALSE(shown<QPushButton>(QStringLiteral("riderOrdersTab_1"))->isChecked());
    EXPECT_EQ(labelText(QStringLiteral("riderOrdersTitle")), QStringLiteral("My Orders"));
    EXPECT_NE(shown(QStringLiteral("riderOrdersRefresh")), nullptr);
    EXPECT_NE(shown(QStringLiteral("backButton")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("riderBottomNav")), nullptr) << "the home's tabs under the orders";
    EXPECT_EQ(shown(QStringLiteral("riderTabDashboard")), nullptr);
    click(QStringLiteral("riderOrdersTab_1"));
    const QString card = QStringLiteral("riderOrdersCard_") + kOrder;
    ASSERT_NO_FATAL_FAILURE(waitShown(card));
    // The step's toast closed, so the picture shows the app bar under it.
    for (int i = 0; i < 5 && shownAnywhere(QStringLiteral("toastCloseButton")); ++i) {
        click(shownAnywhere(QStringLiteral("toastCloseButton")));
        settle(std::chrono::milliseconds(300));
    }
    screenshot(QStringLiteral("rider_orders_my_orders"));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(card));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderDelivered")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderDeliveryLocation")));
    // The map for an order out for delivery: still nothing to send from this machine.
    ASSERT_NO_FATAL_FAILURE(checkStop(QStringLiteral("navigateToCustomer"), QStringLiteral("Customer"),
                                      QStringLiteral("House 12, Street 5, F-7/2, Islamabad, Pakistan"),
                                      QStringLiteral("33.7296,73.0553")));
    ASSERT_NO_FATAL_FAILURE(markDeliveredOnThePaymentStep());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << route().toStdString();

    // Back on the home, nothing pressed: the delivery is counted and none is under way. The
    // channel stays up meanwhile: a reconnection would read the figures again by itself.
    int reconnections = 0;
    const auto alive = std::make_shared<const bool>(true);
    const fw::Subscription counting = realtime_catch_up::onReconnected(fw::LifeToken(alive), [&] { ++reconnections; });
    ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("backButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("riderTotalDeliveries")) == QLatin1String("1"); }))
        << "Total Deliveries " << labelText(QStringLiteral("riderTotalDeliveries")).toStdString();
    EXPECT_EQ(reconnections, 0) << "the figure came with a reconnection, not with the delivery";
    EXPECT_EQ(shown(QStringLiteral("riderActiveDeliveries")), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderDelivered_") + kOrder));
    // The step's toast closed, so the picture shows the figure under it.
    for (int i = 0; i < 5 && shownAnywhere(QStringLiteral("toastCloseButton")); ++i) {
        click(shownAnywhere(QStringLiteral("toastCloseButton")));
        settle(std::chrono::milliseconds(300));
    }
    screenshot(QStringLiteral("rider_home_after_delivering"));

    // What the back end holds: each step once, by the one who took it; no position was ever sent.
    const boost::json::object stored = storedOrder();
    EXPECT_EQ(text(stored, "currentState"), QStringLiteral("DELIVERED"));
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"), QStringLiteral("usr-cashier-002")},
        {QStringLiteral("HOME_DELIVERY"), kRider},
        {QStringLiteral("DELIVERED"), kRider},
    };
    EXPECT_EQ(logOf(stored), expected);
    boost::system::error_code error;
    const boost::json::value storedValue(stored);
    const auto* rider = storedValue.find_pointer("/deliveryPersonInfo/id", error);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->as_string(), kRider.toStdString());
    EXPECT_EQ(positionWrites().join(u'\n').toStdString(), std::string()) << "this machine has no position to send";
    EXPECT_EQ(locationRemovals().size(), 1) << "delivering removes the order's map document, written or not";
    EXPECT_EQ(liveLocation().at("exists"), false);
}

// A phone that knows where it is, standing in for the positioning this machine lacks: one fix at
// the Blue Area, with the permission given.
class BlueAreaFix final : public GeoSource {
public:
    bool isLocationServiceEnabled() override { return true; }
    GeoPermission checkPermission() override { return GeoPermission::whileInUse; }
    QCoro::Task<GeoPermission> requestPermission() override { co_return GeoPermission::whileInUse; }
    QCoro::Task<std::optional<GeoCoordinates>> currentPosition(QString*) override { co_return GeoCoordinates{33.7104, 73.0598}; }
    void openAppSettings() override {}
    void openLocationSettings() override {}
};

// Where the phone knows its place, the stop's card gives the driving route's time and length as
// the back end's directions word them, asked once from the rider's fix to the stop's point.
TEST_F(RiderRoutePhoneJourney, WithAFixTheStopsCardGivesTheRoutesTimeAndDistanceFromTheBackEnd)
{
    ASSERT_NO_FATAL_FAILURE(cashierGivesItToTheRider());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    auto& registry = fw::Registry::instance();
    registry.remove<GeoSource>({}, fw::Registry::RemoveMode::Force);
    registry.put<GeoSource>(std::make_shared<BlueAreaFix>());
    const QString onMap = QStringLiteral("riderNewOrder_") + kOrder + QStringLiteral("ViewOnMap");
    ASSERT_NO_FATAL_FAILURE(waitShown(onMap));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(onMap));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderDeliveryLocation")));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderDeliveryLocation")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_IN_APP_MAP_MOB && shown(QStringLiteral("riderMapEta")); }))
        << route().toStdString() << " / " << toastText().toStdString();
    EXPECT_EQ(shownAnywhere(QStringLiteral("locationPromptTitle")), nullptr) << "a phone that knows its place asks nothing";
    // The Blue Area to House 12, F-7/2: 2.2 km on the line, a fifth more by the streets.
    EXPECT_EQ(labelText(QStringLiteral("riderMapEta")), QStringLiteral("ETA 6 mins"));
    EXPECT_EQ(labelText(QStringLiteral("riderMapDistance")), QStringLiteral("2.6 km"));
    EXPECT_EQ(labelText(QStringLiteral("riderMapTitle")), QStringLiteral("Customer"));
    screenshot(QStringLiteral("rider_map_route_customer"));
    const QStringList lines = m_backend.lines();
    const auto asked = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(QStringLiteral("GET /api/v1/integrations/maps/directions 200"));
    });
    EXPECT_EQ(asked, 1) << lines.filter(QStringLiteral("directions")).join(u'\n').toStdString();
}

// A phone whose positioning follows the rider, standing in for the one this machine lacks: it
// reports the Blue Area, then wherever the test moves it, to each who follows it (the map's own
// pin and the sending).
class FollowedPhone final : public RiderPositionSource {
public:
    bool isPermissionDenied() const override { return false; }
    fw::Subscription follow(std::function<void(const RiderPosition&)> onPosition) override
    {
        const int key = ++m_next;
        m_listeners[key] = std::move(onPosition);
        return fw::Subscription([this, key] { m_listeners.erase(key); });
    }
    QCoro::Task<std::optional<RiderPosition>> currentPosition() override { co_return RiderPosition{33.7104, 73.0598}; }
    void move(double latitude, double longitude)
    {
        const auto told = m_listeners;
        for (const auto& [key, tell] : told)
            tell(RiderPosition{latitude, longitude});
    }
    size_t followers() const { return m_listeners.size(); }

private:
    std::map<int, std::function<void(const RiderPosition&)>> m_listeners;
    int m_next = 0;
};

// Where the phone knows its place, the map of a delivery under way sends the rider's position for
// the order, and each move after it; marking the order delivered stops the sending and the back
// end forgets the position.
TEST_F(RiderRoutePhoneJourney, WithAPositionTheRidersPlaceIsSentWhileTheDeliveryIsUnderWayAndGoesWithIt)
{
    ASSERT_NO_FATAL_FAILURE(cashierGivesItToTheRider());
    e2e::SecondTill rider(m_backend.apiRoot());
    ASSERT_TRUE(rider.signIn(QStringLiteral("rider")));
    const boost::json::value out{{"businessId", "biz-demo-001"}, {"newStatus", "HOME_DELIVERY"}};
    ASSERT_EQ(rider.call("PUT", QStringLiteral("workflow/orders/") + kOrder + QStringLiteral("/status"), &out).first, 200);
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    auto& registry = fw::Registry::instance();
    registry.remove<GeoSource>({}, fw::Registry::RemoveMode::Force);
    registry.put<GeoSource>(std::make_shared<BlueAreaFix>());
    auto phone = std::make_shared<FollowedPhone>();
    registry.remove<RiderPositionSource>({}, fw::Registry::RemoveMode::Force);
    registry.put<RiderPositionSource>(phone);

    // From "Active Deliveries" to the orders' "Active" tab, the order on its way, and its
    // "Delivery Location".
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderActiveDeliveries")));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderActiveDeliveries")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderOrdersTab_1")));
    click(QStringLiteral("riderOrdersTab_1"));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderOrdersCard_") + kOrder));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderOrdersCard_") + kOrder));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderDeliveryLocation")));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderDeliveryLocation")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_IN_APP_MAP_MOB && shown(QStringLiteral("riderMapCard")); }))
        << route().toStdString() << " / " << toastText().toStdString();

    // The back end holds the rider's place for the order, by the rider, then where the rider moved.
    const auto heldAt = [&](double latitude) {
        const boost::json::value held = liveLocation();
        boost::system::error_code error;
        const auto* lat = held.find_pointer("/data/latitude", error);
        return held.at("exists") == true && lat && lat->is_number() && std::abs(lat->to_number<double>() - latitude) < 1e-9;
    };
    ASSERT_TRUE(settleUntil([&] { return heldAt(33.7104); })) << boost::json::serialize(liveLocation());
    const boost::json::value first = liveLocation();
    EXPECT_EQ(first.at("data").at("riderId").as_string(), kRider.toStdString());
    EXPECT_EQ(first.at("data").at("orderId").as_string(), kOrder.toStdString());
    phone->move(33.7150, 73.0570);
    ASSERT_TRUE(settleUntil([&] { return heldAt(33.7150); })) << boost::json::serialize(liveLocation());

    // Delivered: the sending stops and the back end forgets the place.
    ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("appBarBack")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDER_DETAIL_MOB; })) << route().toStdString();
    EXPECT_EQ(phone->followers(), 1u) << "leaving the map stops its pin, not the sending";
    ASSERT_NO_FATAL_FAILURE(markDeliveredOnThePaymentStep());
    ASSERT_TRUE(settleUntil([&] { return liveLocation().at("exists") == false; })) << boost::json::serialize(liveLocation());
    EXPECT_EQ(phone->followers(), 0u);
    EXPECT_EQ(text(storedOrder(), "currentState"), QStringLiteral("DELIVERED"));
}

// The customer on the desktop: the order on its way offers "Track Rider"; its page says it waits
// for the rider's position until the rider's phone sends one, then that the rider is on the way,
// and waits again once the delivery ended the sharing.
TEST_F(RiderRouteJourney, TheCustomersTrackingPageFollowsWhatTheBackEndHoldsForTheRider)
{
    ASSERT_NO_FATAL_FAILURE(cashierGivesItToTheRider());
    e2e::SecondTill rider(m_backend.apiRoot());
    ASSERT_TRUE(rider.signIn(QStringLiteral("rider")));
    const auto step = [&](const char* to) {
        const boost::json::value body{{"businessId", "biz-demo-001"}, {"newStatus", to}};
        return rider.call("PUT", QStringLiteral("workflow/orders/") + kOrder + QStringLiteral("/status"), &body).first;
    };
    ASSERT_EQ(step("HOME_DELIVERY"), 200);

    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("customer"),
                                   testsupport::LocalBackend::demoPassword(QStringLiteral("customer")), false,
                                   Routes::CUSTOMER_DASHBOARD_DESKTOP));
    fw::spawn([nav = &navigator()]() -> QCoro::Task<void> {
        auto opened = nav->toNamed(Routes::MY_ORDERS_WEB);
        co_await std::move(opened);
    });
    const QString row = QStringLiteral("myOrder_") + QString::number(kSerial);
    ASSERT_NO_FATAL_FAILURE(waitShown(row));
    click(row);
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("trackRiderButton")));
    // The order on its way offers three actions; each says all of what it does, inside the panel.
    QWidget* panelFoot = nullptr;
    for (const char* name : {"callRestaurantButton", "callRiderButton", "trackRiderButton"}) {
        SCOPED_TRACE(name);
        auto* action = shown<CustomButtonNew>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->labelCut()) << action->label().toStdString() << " is cut at " << action->width();
        panelFoot = action->parentWidget();
        const QRect at(action->mapTo(panelFoot, QPoint(0, 0)), action->size());
        EXPECT_TRUE(panelFoot->rect().contains(at)) << "outside its panel";
    }
    screenshot(QStringLiteral("my_order_detail_on_its_way"));
    click(QStringLiteral("trackRiderButton"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::PATH_ORDERS_TRACK_RIDER && shown(QStringLiteral("trackRiderCard"));
    })) << route().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("trackRiderStatus")), QStringLiteral("Waiting for rider location..."));
    EXPECT_EQ(labelText(QStringLiteral("trackRiderAddress")), QStringLiteral("📍 House 12, Street 5, F-7/2, Islamabad"));
    screenshot(QStringLiteral("track_rider_waiting"));

    // The rider's phone sends a position: the next read shows the rider on the way.
    const boost::json::value position{{"orderId", kOrder.toStdString()},
                                      {"riderId", kRider.toStdString()},
                                      {"riderName", "Demo Rider"},
                                      {"latitude", 33.7},
                                      {"longitude", 73.06},
                                      {"updatedAt", "2026-06-01T09:10:00.000Z"}};
    const QString doc = QStringLiteral("collections/rider_live_location/docs/") + kOrder;
    ASSERT_EQ(rider.callUnderRoot("PUT", doc, &position).first, 200);
    ASSERT_TRUE(settleUntil([&] {
        return labelText(QStringLiteral("trackRiderStatus")) == QStringLiteral("Rider is on the way");
    })) << labelText(QStringLiteral("trackRiderStatus")).toStdString();
    EXPECT_EQ(labelText(QStringLiteral("trackRiderName")), QStringLiteral("Demo Rider"));
    screenshot(QStringLiteral("track_rider_on_the_way"));

    // Delivered: the rider's phone ends the sharing, and the page waits again.
    ASSERT_EQ(step("DELIVERED"), 200);
    ASSERT_EQ(rider.callUnderRoot("DELETE", doc, nullptr).first, 200);
    ASSERT_TRUE(settleUntil(
        [&] { return labelText(QStringLiteral("trackRiderStatus")) == QStringLiteral("Waiting for rider location..."); }));
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"), QStringLiteral("usr-cashier-002")},
        {QStringLiteral("HOME_DELIVERY"), kRider},
        {QStringLiteral("DELIVERED"), kRider},
    };
    EXPECT_EQ(logOf(storedOrder()), expected);
}

// The demo run as tools/run starts it, on a phone of 390×844: the demo rider's home shows the
// delivery waiting to be taken out, with "View on Map", and the one on its way; the orders list
// holds both at once. The rider calls the customer and the restaurant, finds both stops, takes the
// waiting order out and marks the other delivered, each pop-up whole on the narrow window; the
// back end holds each step once, by the rider.
// The same delivery, to an address the customer gave with its floor, street and area beside the
// place picked on the map.
QString seedWithAWholeAddress()
{
    const QString path = seedWithReadyDelivery();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(file.readAll().toStdString());
    file.close();
    boost::json::object& address = seed.at("onlineOrders").as_array().at(0).as_object().at("shippingAddress").as_object();
    address["floor"] = "Flat 3, 2nd floor";
    address["street"] = "Street 21";
    address["area"] = "G-9";
    address["address"] = "G-9 Markaz, Islamabad";
    address["province"] = "";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

class RiderWholeAddressJourney : public RiderRouteJourney {
protected:
    RiderWholeAddressJourney() : RiderRouteJourney(seedWithAWholeAddress()) { m_phoneLayout = true; }
};

// The rider's home card reads the order's address as it was given; the order's detail and the
// route map's destination read the whole address (floor, street and place), no part empty or
// written twice.
TEST_F(RiderWholeAddressJourney, TheRiderReadsTheFloorStreetAndPlaceOnTheCardTheDetailAndTheDestination)
{
    const QString whole = QStringLiteral("Flat 3, 2nd floor, Street 21, G-9 Markaz, Islamabad");
    ASSERT_NO_FATAL_FAILURE(cashierGivesItToTheRider());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    const QString cardName = QStringLiteral("riderNewOrder_") + kOrder;
    ASSERT_NO_FATAL_FAILURE(waitShown(cardName));
    QStringList card;
    for (auto* label : shown(cardName)->findChildren<QLabel*>())
        card << label->text();
    EXPECT_TRUE(card.contains(QStringLiteral("📍 G-9 Markaz, Islamabad"))) << card.join(u'|').toStdString();
    screenshot(QStringLiteral("rider_card_whole_address"));

    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(cardName + QStringLiteral("ViewOnMap")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderAccept")));
    ASSERT_EQ(route(), Routes::RIDER_ORDER_DETAIL_MOB);
    QStringList detail;
    for (auto* label : m_window->findChildren<QLabel*>())
        if (label->isVisible())
            detail << label->text();
    EXPECT_TRUE(detail.contains(whole)) << detail.join(u'|').toStdString();
    for (const QString& text : detail)
        EXPECT_FALSE(text.contains(QLatin1String(", ,"))) << text.toStdString();
    screenshot(QStringLiteral("rider_detail_whole_address"));

    ASSERT_NO_FATAL_FAILURE(checkStop(QStringLiteral("riderDeliveryLocation"), QStringLiteral("Customer"),
                                      whole + QStringLiteral(", Pakistan"), QStringLiteral("33.7296,73.0553"),
                                      QStringLiteral("rider_destination_whole_address")));
}

class RiderDemoDayJourney : public RiderRouteJourney {
protected:
    RiderDemoDayJourney() : RiderRouteJourney(demoRunSeed()) { m_phoneLayout = true; }
    void openTab(const QString& tab, const QString& card)
    {
        click(tab);
        ASSERT_NO_FATAL_FAILURE(waitShown(card));
    }
    std::vector<std::pair<QString, QString>> demoLog(const QString& id) { return logOf(storedOrder(id)); }
};

const QString kWaiting = QStringLiteral("usr-customer-004_biz-demo-001_9004");
const QString kOnItsWay = QStringLiteral("usr-customer-004_biz-demo-001_9005");

TEST_F(RiderDemoDayJourney, TheDemoRiderFindsBothDeliveriesCallsFindsTheStopsAndDeliversOnA390Phone)
{
    // This machine gives the rider's phone no position: the order is still tracked, so its
    // delivery removes the order's position document, of which none was ever written.
    m_backend.expectRefusal({QStringLiteral("DELETE"), QStringLiteral("collections/rider_live_location/docs/*"), 404,
                             QStringLiteral("no position was written on a device without one")});
    m_window->resize(390, 844);
    settle();
    ASSERT_EQ(m_window->size(), QSize(390, 844));
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    const QString onMap = QStringLiteral("riderNewOrder_") + kWaiting + QStringLiteral("ViewOnMap");
    ASSERT_NO_FATAL_FAILURE(waitShown(onMap));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderActiveDeliveries")));
    // The card's texts, none while it is not on screen (the home shows its skeleton while it
    // loads, as it does on the way back from the order).
    const auto inProgress = [&] {
        QStringList texts;
        if (QWidget* card = shown(QStringLiteral("riderActiveDeliveries")))
            for (auto* label : card->findChildren<QLabel*>())
                texts << label->text();
        return texts;
    };
    EXPECT_TRUE(inProgress().contains(QStringLiteral("1 order in progress"))) << inProgress().join(u'|').toStdString();
    // The new order's card: number and date, the customer, the address and the amount.
    QStringList card;
    for (auto* label : shown(QStringLiteral("riderNewOrder_") + kWaiting)->findChildren<QLabel*>())
        card << label->text();
    for (const char* line : {"#009004", "New", "👤 Demo Customer", "📍 House 12, Street 5, F-7/2", "Amount: 1,658"})
        EXPECT_TRUE(card.contains(QString::fromUtf8(line))) << line << " in " << card.join(u'|').toStdString();
    static const QRegularExpression dated(QStringLiteral("^[A-Z][a-z]{2} \\d{2}, \\d{4} • \\d{2}:\\d{2} [AP]M$"));
    EXPECT_EQ(card.filter(dated).size(), 1) << card.join(u'|').toStdString();
    // Its "View on Map" is the card's last row, under the amount.
    {
        QWidget* newCard = shown(QStringLiteral("riderNewOrder_") + kWaiting);
        QWidget* viewOnMap = shown(onMap);
        ASSERT_NE(viewOnMap, nullptr);
        EXPECT_TRUE(newCard->isAncestorOf(viewOnMap)) << "View on Map stands outside the order's card";
        QWidget* amount = shown(QStringLiteral("riderNewOrder_") + kWaiting + QStringLiteral("Amount"));
        ASSERT_NE(amount, nullptr);
        EXPECT_GT(viewOnMap->mapTo(newCard, QPoint()).y(), amount->mapTo(newCard, QPoint()).y());
    }
    // The greeting stands above the scrolling content, not in it: it stays while the rest scrolls.
    {
        QWidget* greeting = shown(QStringLiteral("riderGreeting"));
        QWidget* content = shown(QStringLiteral("riderScroll"));
        ASSERT_NE(greeting, nullptr);
        ASSERT_NE(content, nullptr);
        EXPECT_FALSE(content->isAncestorOf(greeting)) << "the greeting scrolls with the content";
        EXPECT_LE(greeting->mapTo(m_window.get(), QPoint(0, greeting->height())).y(), content->mapTo(m_window.get(), QPoint()).y());
        // The greeting is a brand band, square at its top and rounded below; the check-in card is on
        // the brand colour before the check-in and green after it; the deliveries under way sit on a
        // light brand tint inside a brand border.
        const auto close = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
        };
        const QColor brand = AppColors::primary();
        // Read from the window as drawn, so what shows through a card's corners and tint is there.
        const QImage drawn = m_window->grab().toImage();
        const qreal dpr = drawn.devicePixelRatio();
        const auto at = [&](QWidget* w, int x, int y) {
            const QPoint p = w->mapTo(m_window.get(), QPoint(x, y));
            return drawn.pixelColor(QPoint(int(p.x() * dpr), int(p.y() * dpr)));
        };
        EXPECT_TRUE(close(at(greeting, 2, 2), brand)) << at(greeting, 2, 2).name().toStdString();
        EXPECT_FALSE(close(at(greeting, 1, greeting->height() - 2), brand)) << "the band's lower corner is not rounded";
        QWidget* checkIn = shown(QStringLiteral("riderCheckInCard"));
        ASSERT_NE(checkIn, nullptr);
        bool checkedIn = false;
        for (QLabel* label : checkIn->findChildren<QLabel*>())
            checkedIn = checkedIn || label->text() == QLatin1String("Checked In");
        EXPECT_TRUE(close(at(checkIn, 14, 10), checkedIn ? role_colors::checkedInGreen() : brand))
            << at(checkIn, 14, 10).name().toStdString();
        QWidget* active = shown(QStringLiteral("riderActiveDeliveries"));
        ASSERT_NE(active, nullptr);
        EXPECT_TRUE(close(at(active, active->width() / 2, 0), brand)) << at(active, active->width() / 2, 0).name().toStdString();
        const QColor inside = at(active, active->width() / 2, active->height() - 3);
        EXPECT_FALSE(close(inside, brand)) << inside.name().toStdString();
        EXPECT_GT(inside.lightness(), 200) << inside.name().toStdString();
    }
    screenshot(QStringLiteral("rider_demo_home_390"));

    // Pulled down from its top, the home reads the orders and the check-in again while its
    // content stays on screen: no skeleton in its place.
    {
        const auto reads = [&](const char* what) {
            int n = 0;
            for (const QString& line : m_backend.lines())
                if (line.contains(QStringLiteral("REQ GET")) && line.contains(QString::fromLatin1(what)))
                    ++n;
            return n;
        };
        const int attendanceBefore = reads("attendance");
        QWidget* grip = shown(QStringLiteral("riderCheckInCard"));
        ASSERT_NE(grip, nullptr);
        const QPointF at = QPointF(grip->rect().center());
        const auto send = [&](QEvent::Type type, QPointF where, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent e(type, where, grip->mapToGlobal(where), button, held, Qt::NoModifier);
            QApplication::sendEvent(grip, &e);
        };
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, at + QPointF(0, 60 * i), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at + QPointF(0, 240), Qt::LeftButton, Qt::NoButton);
        bool skeleton = false;
        ASSERT_TRUE(settleUntil([&] {
            skeleton = skeleton || shown(QStringLiteral("skeletonBlock")) != nullptr;
            return reads("attendance") > attendanceBefore && shown(QStringLiteral("riderCheckInCard")) != nullptr;
        })) << "no second check-in read after the pull";
        EXPECT_FALSE(skeleton) << "the pull put the skeleton in place of the home";
        ASSERT_NO_FATAL_FAILURE(waitShown(onMap));
    }

    // The orders list holds them at once: the new one under "New", the one on its way under "Active".
    click(QStringLiteral("riderTabOrders"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderOrdersCard_") + kWaiting));
    EXPECT_EQ(shown(QStringLiteral("riderOrdersCard_") + kOnItsWay), nullptr) << "the one on its way is not new";
    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("riderOrdersTab_1"), QStringLiteral("riderOrdersCard_") + kOnItsWay));
    EXPECT_EQ(shown(QStringLiteral("riderOrdersCard_") + kWaiting), nullptr);
    ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("backButton")));
    ASSERT_NO_FATAL_FAILURE(waitShown(onMap));

    // The waiting order's detail from its "View on Map".
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(onMap));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderAccept")));
    ASSERT_EQ(route(), Routes::RIDER_ORDER_DETAIL_MOB);
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("quickActionsCard")));
    // The status in its own words and colour, as drawn.
    auto* status = qobject_cast<QLabel*>(shown(QStringLiteral("orderStatusText")));
    ASSERT_NE(status, nullptr);
    const StatusConfig look = AppEnums::getStatusConfig(false, QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"));
    EXPECT_EQ(status->text(), look.currentState);
    const QImage drawn = status->grab().toImage();
    bool inked = false;
    for (int y = 0; y < drawn.height() && !inked; ++y)
        for (int x = 0; x < drawn.width() && !inked; ++x)
            inked = drawn.pixelColor(x, y).rgb() == look.stateDotColor.rgb();
    EXPECT_TRUE(inked) << "the status is not drawn in " << look.stateDotColor.name().toStdString();
    // Beside it the delivery truck, white on a square of the status colour.
    QLabel* well = nullptr;
    for (auto* label : shown(QStringLiteral("orderStatusCard"))->findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            well = label;
    ASSERT_NE(well, nullptr) << "no icon beside the status";
    const QImage square = well->grab().toImage();
    EXPECT_EQ(square.pixelColor(4, square.height() / 2).rgb(), look.stateDotColor.rgb()) << "the square is not the status colour";
    screenshot(QStringLiteral("rider_demo_detail_390"));

    // Calls: the customer's one number (the delivery contact is the customer's own), then the
    // restaurant's.
    m_links->opened.clear();
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("callCustomer_0")));
    EXPECT_EQ(shown(QStringLiteral("callCustomer_1")), nullptr) << "one number, one row";
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("callRestaurant")));
    QStringList dialled;
    for (const QUrl& url : m_links->opened)
        dialled << url.toString();
    EXPECT_EQ(dialled, (QStringList{QStringLiteral("tel:+923001110004"), QStringLiteral("tel:+923001110000")}));

    // Both stops by their points: the customer's saved home and the restaurant's own address.
    ASSERT_NO_FATAL_FAILURE(checkStop(QStringLiteral("riderDeliveryLocation"), QStringLiteral("Customer"),
                                      QStringLiteral("House 12, Street 5, F-7/2, Islamabad, Pakistan"),
                                      QStringLiteral("33.7296,73.0553"), QStringLiteral("rider_demo_map_390")));
    ASSERT_NO_FATAL_FAILURE(checkStop(QStringLiteral("riderPickupLocation"), QStringLiteral("Restaurant"),
                                      QStringLiteral("F-7 Markaz, Islamabad, Pakistan"), QStringLiteral("33.7206,73.0553"),
                                      QStringLiteral("rider_demo_map_restaurant_390")));

    // Out for delivery, its one line ticked.
    click(QStringLiteral("riderAccept"));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("packedItemsStart")));
    ASSERT_NO_FATAL_FAILURE(expectWhole(QStringLiteral("packedItemsStart")));
    ASSERT_NO_FATAL_FAILURE(expectWhole(QStringLiteral("packedItemRow_0")));
    // Behind the open check the two steps are not drawn loading: nothing is sent yet.
    for (const char* name : {"riderReject", "riderAccept"}) {
        auto* step = dynamic_cast<CustomButtonNew*>(shownAnywhere(QString::fromLatin1(name)));
        ASSERT_NE(step, nullptr) << name;
        EXPECT_FALSE(step->isLoading()) << name << " spins behind the check";
    }
    screenshot(QStringLiteral("rider_demo_packed_items_390"));
    click(QStringLiteral("packedItemRow_0"));
    click(QStringLiteral("packedItemsStart"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return inProgress().contains(QStringLiteral("2 orders in progress")); }))
        << inProgress().join(u'|').toStdString();

    // The other one, on its way since before, marked delivered from "Active".
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderActiveDeliveries")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("riderOrdersTab_1"), QStringLiteral("riderOrdersCard_") + kOnItsWay));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderOrdersCard_") + kOnItsWay));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderDelivered")));
    click(QStringLiteral("riderDelivered"));
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Confirm")));
    QWidget* deliveredStep = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (deliveredStep = shownAnywhere(QStringLiteral("cpmMobConfirm"))) != nullptr; }))
        << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectWhole(QStringLiteral("cpmMobConfirm")));
    // Behind the payment step nothing is sent yet: the detail's button is not drawn loading.
    {
        auto* behind = dynamic_cast<CustomButtonNew*>(shownAnywhere(QStringLiteral("riderDelivered")));
        ASSERT_NE(behind, nullptr);
        EXPECT_FALSE(behind->isLoading()) << "Mark as Delivered spins behind the payment step";
    }
    screenshot(QStringLiteral("rider_demo_delivered_step_390"));
    click(deliveredStep);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("riderOrdersTab_2"), QStringLiteral("riderOrdersCard_") + kOnItsWay));

    // What the back end holds: each order's steps, the rider's each once.
    EXPECT_EQ(text(storedOrder(kWaiting), "currentState"), QStringLiteral("HOME_DELIVERY"));
    EXPECT_EQ(text(storedOrder(kOnItsWay), "currentState"), QStringLiteral("DELIVERED"));
    const QString customer = QStringLiteral("usr-customer-004");
    const QString owner = QStringLiteral("usr-owner-001");
    const QString cashier = QStringLiteral("usr-cashier-002");
    const std::vector<std::pair<QString, QString>> taken{{QStringLiteral("PENDING"), customer},
                                                         {QStringLiteral("ACCEPTED"), owner},
                                                         {QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"), cashier},
                                                         {QStringLiteral("HOME_DELIVERY"), kRider}};
    EXPECT_EQ(demoLog(kWaiting), taken);
    std::vector<std::pair<QString, QString>> delivered = taken;
    delivered.emplace_back(QStringLiteral("DELIVERED"), kRider);
    EXPECT_EQ(demoLog(kOnItsWay), delivered);
    EXPECT_EQ(positionWrites().join(u'\n').toStdString(), std::string()) << "this machine has no position to send";
}

// The printer choice the receipt delivery asks for when a station does not print on its own:
// counted, and answered with the counter's roll.
class CountedPrintDialog final : public PrintDialogPort {
public:
    QCoro::Task<PrintDialogChoice> choosePrinter(QString jobName, QPageSize page) override
    {
        asked << jobName;
        pages << page.id();
        co_return PrintDialogChoice{PrintDialogChoice::Status::Chosen, QStringLiteral("counter-roll"), {}};
    }
    QStringList asked;
    QList<QPageSize::PageSizeId> pages; // the paper each choice was offered
};

// The rider asks on the payment step for the customer's receipt on delivery. With the customer
// station not printing on its own, the delivery offers the printer choice once and the receipt
// goes to the chosen roll; once the station prints on its own, the next delivery's receipt goes
// straight to its printer with no choice offered. Nothing prints while nothing is asked for.
// "Print now" on the step offers the order's A4 invoice the printer choice.
TEST_F(RiderDemoDayJourney, TheReceiptAskedForOnDeliveryGoesThroughThePrinterChoiceOrStraightToTheStationsPrinter)
{
    auto roll = std::make_shared<e2e::RollPrinter>();
    auto dialog = std::make_shared<CountedPrintDialog>();
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().put<PrintDataUtil>(
        std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, dialog)), {.permanent = true});
    m_window->resize(390, 844);
    settle();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderActiveDeliveries")));

    // Delivers the order from the orders' Active tab, the receipt asked for on the payment step;
    // with `printNow`, "Print now" is pressed on the step first.
    const auto deliver = [&](const QString& id, bool printNow) {
        ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderActiveDeliveries")));
        ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderActiveDeliveries")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << route().toStdString();
        ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("riderOrdersTab_1"), QStringLiteral("riderOrdersCard_") + id));
        ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderOrdersCard_") + id));
        ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderDelivered")));
        click(QStringLiteral("riderDelivered"));
        ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Confirm")));
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("cpmMobPrintOnDeliver")) != nullptr; }))
            << toastText().toStdString();
        if (printNow) {
            // The order's A4 invoice, offered the printer choice under its own job name, even
            // where the customer's receipt would go straight to its station's printer.
            const qsizetype offered = dialog->asked.size();
            const size_t printed = roll->jobs().size();
            ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("cpmMobPrintNow")));
            ASSERT_TRUE(settleUntil([&] { return roll->jobs().size() > printed; })) << toastText().toStdString();
            ASSERT_EQ(dialog->asked.size(), offered + 1);
            EXPECT_EQ(dialog->asked.back(), QStringLiteral("invoice_") + id.right(4));
            EXPECT_EQ(dialog->pages.back(), QPageSize::A4);
            EXPECT_EQ(roll->jobs().back().title, QStringLiteral("invoice_") + id.right(4));
            EXPECT_TRUE(roll->jobs().back().pdf.startsWith("%PDF"));
            EXPECT_EQ(text(storedOrder(id), "currentState"), QStringLiteral("HOME_DELIVERY")) << "printing delivered the order";
        }
        const qsizetype choicesBefore = dialog->asked.size();
        const size_t jobsBefore = roll->jobs().size();
        ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("cpmMobPrintOnDeliver")));
        settle();
        EXPECT_EQ(dialog->asked.size(), choicesBefore) << "ticking the box printed at once";
        screenshot(QStringLiteral("rider_delivered_step_print_ticked_") + id.right(4));
        EXPECT_EQ(roll->jobs().size(), jobsBefore);
        click(shownAnywhere(QStringLiteral("cpmMobConfirm")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB && roll->jobs().size() > jobsBefore; }))
            << route().toStdString() << " / " << toastText().toStdString();
        EXPECT_EQ(text(storedOrder(id), "currentState"), QStringLiteral("DELIVERED"));
        ASSERT_NO_FATAL_FAILURE(clickOnTop(QStringLiteral("backButton")));
        ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderCheckInCard")));
    };

    // The customer station prints on its own only when set to: the first receipt is offered the
    // printer choice, under its own job name, and lands on the roll chosen there.
    ASSERT_NO_FATAL_FAILURE(deliver(kOnItsWay, false));
    EXPECT_EQ(dialog->asked, QStringList{QStringLiteral("receipt_9005")});
    ASSERT_EQ(roll->jobs().size(), 1u);
    EXPECT_EQ(roll->jobs().back().title, QStringLiteral("receipt_9005"));
    EXPECT_TRUE(roll->jobs().back().pdf.startsWith("%PDF"));

    // The waiting one out for delivery, nothing printed on the way; then, the customer station
    // printing on its own, delivered: straight to the roll, no choice offered.
    const QString onMap = QStringLiteral("riderNewOrder_") + kWaiting + QStringLiteral("ViewOnMap");
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(onMap));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderAccept")));
    click(QStringLiteral("riderAccept"));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("packedItemsStart")));
    click(QStringLiteral("packedItemRow_0"));
    click(QStringLiteral("packedItemsStart"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    EXPECT_EQ(roll->jobs().size(), 1u) << "taking the order out printed something";
    ASSERT_TRUE(testsupport::await(
        ReceiptPrinterSettings::setAutoPrint(QStringLiteral("biz-demo-001"), ReceiptStation::customer, true)));
    ASSERT_NO_FATAL_FAILURE(deliver(kWaiting, true));
    EXPECT_EQ(dialog->asked, (QStringList{QStringLiteral("receipt_9005"), QStringLiteral("invoice_9004")}))
        << "the station's own printer was not used for the receipt";
    ASSERT_EQ(roll->jobs().size(), 3u);
    EXPECT_EQ(roll->jobs().back().title, QStringLiteral("receipt_9004"));

    // What reached the back end: each delivery logged once, by the rider.
    for (const QString& id : {kOnItsWay, kWaiting}) {
        const auto log = demoLog(id);
        ASSERT_FALSE(log.empty()) << id.toStdString();
        EXPECT_EQ(log.back(), std::make_pair(QStringLiteral("DELIVERED"), kRider)) << id.toStdString();
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& e) { return e.first == QLatin1String("DELIVERED"); }), 1)
            << id.toStdString();
    }
}

// The demo run's seed, the burger of the order on its way carrying a chosen option at no charge,
// so its invoice has an option line while the order's amounts stay as the seed made them.
QString demoSeedWithAnOption()
{
    static QTemporaryDir folder;
    const QString demo = demoRunSeed();
    QFile in(demo);
    if (demo.isEmpty() || !folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    bool given = false;
    for (auto& order : seed.as_object()["onlineOrders"].as_array())
        if (order.as_object()["id"] == kOnItsWay.toStdString().c_str())
            for (auto& line : order.as_object()["cart"].as_object()["productsList"].as_array())
                if (line.as_object()["id"] == "prd-001") {
                    line.as_object()["selectedOptionGroups"] = boost::json::array{
                        {{"id", "og-001-cook"},
                         {"title", "Cooking"},
                         {"options", boost::json::array{{{"id", "cook-well"}, {"name", "Well done"}, {"price", 0},
                                                         {"isSelected", true}, {"isAvailable", true}, {"isFree", true}}}}}};
                    given = true;
                }
    if (!given)
        return {};
    const QString path = folder.path() + QStringLiteral("/demo-seed-option.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

const QString kInvoiceQueue = QStringLiteral("office-a4");
const QString kRollQueue = QStringLiteral("counter-roll");

// The demo rider's phone with the program's own printing behind it and a private CUPS queue that
// both the print service and Qt's print dialog find through libcups.
class RiderPrintsThroughCups : public RiderRouteJourney {
protected:
    RiderPrintsThroughCups() : RiderRouteJourney(demoSeedWithAnOption()) { m_phoneLayout = true; }
    void SetUp() override
    {
        if (printingtest::PrivateCups::cupsdPath().isEmpty())
            GTEST_SKIP() << "cupsd is not installed (tools/deps installs cups-daemon and cups-client)";
        // The roll is the default: the invoice reaches the A4 queue only by the choice in the dialog.
        const QString failure =
            m_cups.start({{kRollQueue, QStringLiteral("Counter roll"), true}, {kInvoiceQueue, QStringLiteral("Office A4"), false}});
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        m_serverBefore = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", m_cups.server().toUtf8());
        // libcups keeps the server it first read: an earlier test may have named another one.
        cupsSetServer(nullptr);
        m_cupsSet = true;
        RiderRouteJourney::SetUp();
    }
    void TearDown() override
    {
        RiderRouteJourney::TearDown();
        if (m_cupsSet) {
            if (m_serverBefore.isNull())
                qunsetenv("CUPS_SERVER");
            else
                qputenv("CUPS_SERVER", m_serverBefore);
            cupsSetServer(nullptr);
        }
    }
    static QPrintDialog* shownPrintDialog()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // The print dialog that came up, the queue chosen in its printer list and Print pressed, or
    // the dialog cancelled.
    void answerPrintDialog(bool print)
    {
        QPointer<QPrintDialog> dialog;
        ASSERT_TRUE(settleUntil([&] { return (dialog = shownPrintDialog()) != nullptr; }))
            << "no print dialog came up; " << toastText().toStdString();
        if (!print) {
            dialog->reject();
            return;
        }
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr) << "the print dialog has no printer list";
        const int index = printers->findText(kInvoiceQueue);
        ASSERT_GE(index, 0) << "the test queue is not offered";
        printers->setCurrentIndex(index);
        settle();
        dialog->accept();
    }
    // What the queue's file device holds once it has done `jobs` jobs and the file is a whole PDF.
    QByteArray printout(int jobs)
    {
        QByteArray pdf;
        settleUntil(
            [&] {
                if (m_cups.completedJobs(kInvoiceQueue) < jobs)
                    return false;
                pdf = m_cups.output(kInvoiceQueue);
                return pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF");
            },
            std::chrono::seconds(60));
        return pdf;
    }
    static bool hasLine(const testsupport::PdfText& text, const QString& line)
    {
        return text.lines.contains(line);
    }
    static qint64 whole(const boost::json::value* v)
    {
        if (!v)
            return -1;
        if (v->is_int64())
            return v->as_int64();
        if (v->is_double())
            return qint64(v->as_double());
        return -1;
    }

    // The requests that write, not read, naming the order.
    QStringList writesNaming(const QString& id)
    {
        QStringList writes;
        for (const QString& line : m_backend.lines())
            if (line.contains(QStringLiteral("REQ ")) && !line.contains(QStringLiteral("REQ GET")) && line.contains(id))
                writes << line;
        return writes;
    }

    printingtest::PrivateCups m_cups;

private:
    QByteArray m_serverBefore;
    bool m_cupsSet = false;
};

// On the delivered payment step of the order on its way, the rider presses "Print now": the real
// print dialog comes up, the A4 queue is chosen and Print pressed. The queue's file then holds the
// order's invoice, its number, its lines with their option, its amounts and its tax as the back end
// holds them, and the order is still on its way. Pressed again and cancelled, nothing more prints,
// the step stays usable and the order is then delivered from it.
TEST_F(RiderPrintsThroughCups, PrintNowOnTheDeliveredStepPrintsTheOrdersInvoiceToTheChosenQueue)
{
    m_window->resize(390, 844);
    settle();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderActiveDeliveries")));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderActiveDeliveries")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << route().toStdString();
    click(QStringLiteral("riderOrdersTab_1"));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderOrdersCard_") + kOnItsWay));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderOrdersCard_") + kOnItsWay));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderDelivered")));
    click(QStringLiteral("riderDelivered"));
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Confirm")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("cpmMobPrintNow")) != nullptr; })) << toastText().toStdString();

    const boost::json::object before = storedOrder(kOnItsWay);
    ASSERT_EQ(text(before, "currentState"), QStringLiteral("HOME_DELIVERY"));
    const auto& cart = before.at("cart").as_object();

    const QStringList writesBefore = writesNaming(kOnItsWay);
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("cpmMobPrintNow")));
    ASSERT_NO_FATAL_FAILURE(answerPrintDialog(true));
    const QByteArray pdf = printout(1);
    ASSERT_TRUE(pdf.startsWith("%PDF")) << m_cups.log().toStdString();
    EXPECT_EQ(m_cups.jobTitles(kInvoiceQueue), QStringList{QStringLiteral("invoice_9005")});
    const testsupport::PdfText invoice = testsupport::readPdf(pdf);
    ASSERT_FALSE(invoice.lines.isEmpty());
    EXPECT_EQ(invoice.pages, 1) << invoice.text();

    EXPECT_TRUE(m_cups.jobTitles(kRollQueue).isEmpty()) << "the invoice went to the default printer";
    // The invoice's header and the order's number as the back end holds it.
    EXPECT_EQ(invoice.lines.value(0), QStringLiteral("INVOICE")) << invoice.text();
    const QString number = QStringLiteral("INVOICE NO: %1").arg(whole(before.if_contains("serialNo")), 6, 10, QLatin1Char('0'));
    EXPECT_TRUE(hasLine(invoice, number)) << number.toStdString() << " in\n" << invoice.text();
    // Each line the back end holds, by its name, unit price, quantity and price; the burger's
    // option under it at no charge.
    for (const auto& entry : cart.at("productsList").as_array()) {
        const auto& line = entry.as_object();
        const qint64 price = whole(line.if_contains("sellingPrice"));
        const qint64 qty = whole(line.if_contains("selectedQuantity"));
        const QString row = QStringLiteral("%1 %2 %3 %4").arg(text(line, "productName")).arg(price).arg(qty).arg(price * qty);
        EXPECT_TRUE(hasLine(invoice, row)) << row.toStdString() << " in\n" << invoice.text();
    }
    EXPECT_TRUE(hasLine(invoice, QStringLiteral("+ Well done 0 1 0"))) << invoice.text();
    // The amounts and the tax as the back end holds them.
    const auto amountLine = [&](const QString& label, qint64 value) {
        const QRegularExpression row(QStringLiteral("(^| )%1 \\D*%2( |$)").arg(QRegularExpression::escape(label)).arg(value));
        for (const QString& line : invoice.lines)
            if (row.match(line).hasMatch())
                return true;
        return false;
    };
    const qint64 tax = whole(cart.if_contains("taxCalculatedAmount"));
    ASSERT_GT(tax, 0) << "the order carries no tax to read";
    for (const auto& [label, value] : std::vector<std::pair<QString, qint64>>{
             {QStringLiteral("SUB TOTAL"), whole(cart.if_contains("productsTotalAmount"))},
             {QStringLiteral("DELIVERY FEE"), whole(cart.if_contains("deliveryCharges"))},
             {QStringLiteral("TAX"), tax},
             {QStringLiteral("TOTAL"), whole(cart.if_contains("cartGrandTotalAmount"))}})
        EXPECT_TRUE(amountLine(label, value)) << label.toStdString() << " " << value << " in\n" << invoice.text();
    screenshot(QStringLiteral("rider_delivered_step_after_print_now"));

    // Printing changed nothing at the back end: the order is on its way, its log as it was.
    const boost::json::object after = storedOrder(kOnItsWay);
    EXPECT_EQ(text(after, "currentState"), QStringLiteral("HOME_DELIVERY"));
    EXPECT_EQ(logOf(after), logOf(before));
    EXPECT_EQ(writesNaming(kOnItsWay), writesBefore) << m_backend.lines().join(u'\n').toStdString();

    // Pressed again and cancelled: nothing more reaches the queue and the step is usable.
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("cpmMobPrintNow")));
    ASSERT_NO_FATAL_FAILURE(answerPrintDialog(false));
    ASSERT_TRUE(settleUntil([&] {
        QWidget* confirm = shownAnywhere(QStringLiteral("cpmMobConfirm"));
        QWidget* printNow = shownAnywhere(QStringLiteral("cpmMobPrintNow"));
        return shownPrintDialog() == nullptr && confirm && confirm->isEnabled() && printNow && printNow->isEnabled();
    })) << "the step stayed busy after Cancel";
    // Cancelling is the rider's choice, not a failure to report.
    EXPECT_EQ(toastText(), QString());
    settle(std::chrono::milliseconds(500));
    EXPECT_EQ(m_cups.jobTitles(kInvoiceQueue).size(), 1);
    EXPECT_EQ(writesNaming(kOnItsWay), writesBefore);
    EXPECT_EQ(text(storedOrder(kOnItsWay), "currentState"), QStringLiteral("HOME_DELIVERY"));

    // The step still delivers the order, and the back end sees that write.
    click(shownAnywhere(QStringLiteral("cpmMobConfirm")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << toastText().toStdString();
    EXPECT_EQ(text(storedOrder(kOnItsWay), "currentState"), QStringLiteral("DELIVERED"));
    EXPECT_GT(writesNaming(kOnItsWay).size(), writesBefore.size());
    EXPECT_EQ(m_cups.jobTitles(kInvoiceQueue).size(), 1) << "delivering printed again";
    EXPECT_TRUE(m_cups.jobTitles(kRollQueue).isEmpty());
}

} // namespace rider_route
