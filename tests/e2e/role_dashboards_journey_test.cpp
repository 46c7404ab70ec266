// Every staff role signs in on the sign-in page of the whole program and lands on its own
// dashboard, whose figures must be those the local back end holds for that person: the cashier's
// delivered sales by payment method, the order taker's sales, the packer's and the rider's
// assigned online orders, and the kitchen's orders to cook. The work is set up through the back
// end's own API by the owner, the customer and the staff themselves, then read on the screen and
// compared with what the back end answers the same person.
#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/shell/theme_applier.h"
#include "e2e/journey_position.h"
#include "e2e/journey_online_order.h"
#include "e2e/journey_sales.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtCore/QUuid>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace role_dashboards_journey {

using namespace std::chrono_literals;

const char* const kBiz = "biz-demo-001";

QString idOf(const boost::json::value& reply, const char* pointer)
{
    boost::system::error_code missing;
    const auto* v = reply.find_pointer(pointer, missing);
    return v && v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString();
}

// A till sale of `qty` burgers by whoever `till` is signed in as, optionally given to an order
// taker, then delivered; its total, or -1 when the back end refused a step.
int64_t deliveredSale(e2e::SecondTill& till, int qty, const char* method, const QString& takerId = {})
{
    const std::string key = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    const int64_t items = 650 * qty;
    const int64_t tax = journey::demoTax(items, QString::fromLatin1(method));
    boost::json::object body = {
        {"businessId", kBiz},
        {"channel", "pos"},
        {"status", "confirmed"},
        {"lines",
         {{{"productId", "prd-001"},
           {"variantKey", ""},
           {"name", "Classic Beef Burger"},
           {"qty", qty},
           {"sellingPrice", 650},
           {"lineTotal", items},
           {"meta", boost::json::object{}}}}},
        {"totals",
         {{"items", items},
          {"discount", 0},
          {"tax", tax},
          {"serviceCharge", 0},
          {"total", items + tax},
          {"paid", items + tax},
          {"change", 0}}},
        {"payment", {{"method", method}, {"status", "paid"}, {"txnRef", ""}}},
        {"customer", {{"id", "walk-in-biz-demo-001"}, {"name", "Walk-in"}, {"phone", ""}}},
        {"source", {{"device", "linux"}, {"terminalId", "till-2"}, {"cashierId", ""}, {"appVersion", "0.1.0"}}},
        {"notes", ""},
        {"workflowState", takerId.isEmpty() ? "ACCEPTED" : "ASSIGNED_TO_ORDER_TAKER"},
        {"placedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
        {"clientOrderId", key}};
    if (!takerId.isEmpty())
        body["orderTakerPersonInfo"] = {{"id", takerId.toStdString()}};
    const boost::json::value sent = body;
    const auto [status, reply] = till.call("POST", QStringLiteral("pos/orders"), &sent, QByteArray::fromStdString(key));
    const QString id = idOf(reply, "/data/id");
    if (status != 200 || id.isEmpty()) {
        ADD_FAILURE() << "sale refused: " << status << " " << boost::json::serialize(reply);
        return -1;
    }
    const boost::json::value step{{"businessId", kBiz}, {"newStatus", "DELIVERED"}};
    const auto [moved, answer] = till.call("PATCH", QStringLiteral("pos/orders/") + id, &step);
    if (moved != 200) {
        ADD_FAILURE() << "delivery refused: " << moved << " " << boost::json::serialize(answer);
        return -1;
    }
    return items + tax;
}

// An online order of the demo customer (two burgers with a meal and a tikka roll, delivered 1 km
// away); its id.
QString onlineOrder(e2e::SecondTill& customer)
{
    const std::string key = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    const boost::json::value body = journey::demoOnlineOrderBody();
    const auto [status, reply] =
        customer.call("POST", QStringLiteral("storefront/orders"), &body, QByteArray::fromStdString(key));
    const QString id = idOf(reply, "/data/id");
    if (status != 200 || id.isEmpty())
        ADD_FAILURE() << "online order refused: " << status << " " << boost::json::serialize(reply);
    return id;
}

bool moveOnline(e2e::SecondTill& who, const QString& orderId, const char* status, const char* assignee = nullptr)
{
    boost::json::object body{{"businessId", kBiz}, {"newStatus", status}};
    if (assignee)
        body["assignedUserId"] = assignee;
    const boost::json::value sent = body;
    const auto [code, reply] = who.call("PUT", QStringLiteral("workflow/orders/") + orderId + QStringLiteral("/status"), &sent);
    if (code != 200)
        ADD_FAILURE() << status << " refused: " << code << " " << boost::json::serialize(reply);
    return code == 200;
}

// The orders the back end lists for `who` on the board of the last year, by status.
std::map<std::string, int> boardCounts(e2e::SecondTill& who)
{
    const QString from = QDateTime::currentDateTimeUtc().addDays(-366).toString(Qt::ISODateWithMs);
    const QString to = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODateWithMs);
    const auto [code, reply] = who.call("GET",
                                        QStringLiteral("workflow/orders?businessId=%1&startDate=%2&endDate=%3&limit=100")
                                            .arg(QString::fromLatin1(kBiz), from, to));
    std::map<std::string, int> counts;
    EXPECT_EQ(code, 200) << boost::json::serialize(reply);
    boost::system::error_code missing;
    if (const auto* list = reply.find_pointer("/data/Orders", missing); list && list->is_array())
        for (const auto& o : list->get_array())
            ++counts[std::string(o.at("currentState").as_string())];
    return counts;
}

class RoleDashboardsJourney : public journey::ProgramJourney {
protected:
    void signInWithPin(const QString& loginId) { signIn(loginId, testsupport::LocalBackend::demoPin(loginId), true); }
    // The role's screen shown with its load done.
    void waitForDashboard(const QString& viewName)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(viewName) && !shown(QStringLiteral("roleDashboardShimmer")); }))
            << viewName.toStdString() << " on " << route().toStdString() << " " << toastText().toStdString();
        settle(100ms);
    }
    // A click on the window where the row is, once the page is scrolled to it.
    void clickRow(const QString& name)
    {
        QWidget* row = shown(name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        if (auto* scroll = shown<QScrollArea>(QStringLiteral("roleDashboardScroll")))
            scroll->ensureWidgetVisible(row);
        settle();
        clickThroughWindow(row);
    }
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
    QString labelText(const QString& name)
    {
        auto* l = shown<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
};

TEST_F(RoleDashboardsJourney, TheCashierLandsOnTheirSalesWithTheBackEndsTotalsByPaymentMethod)
{
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(openDay());
    const int64_t cash = deliveredSale(cashier, 2, "CASH");
    const int64_t card = deliveredSale(cashier, 1, "CREDIT_CARD");
    ASSERT_GT(cash, 0);
    ASSERT_GT(card, 0);
    // The owner's own sale is not the cashier's.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_GT(deliveredSale(owner, 3, "CASH"), 0);

    // What the back end holds as the cashier's delivered sales.
    const auto [code, mine] = cashier.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&cashierId=usr-cashier-002"));
    ASSERT_EQ(code, 200);
    int64_t held = 0;
    int delivered = 0;
    for (const auto& o : mine.at("data").as_array()) {
        if (o.at("workflowState").as_string() != "DELIVERED")
            continue;
        held += o.at("totals").at("total").to_number<int64_t>();
        ++delivered;
    }
    ASSERT_EQ(held, cash + card);
    ASSERT_EQ(delivered, 2);

    ASSERT_NO_FATAL_FAILURE(signInWithPin(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(QStringLiteral("CashierDashboardWebView")));
    EXPECT_EQ(route(), Routes::BUSINESS_DASHBOARD_WEB);
    EXPECT_EQ(find(QStringLiteral("PageNotFoundWebView")), nullptr);
    const auto* revenue = dynamic_cast<DashboardTopCard*>(shown(QStringLiteral("cashier_tc_sales_1")));
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(revenue->data().value, AppUtils::formatIndianNumber(held));
    const auto* orders = dynamic_cast<DashboardTopCard*>(shown(QStringLiteral("cashier_tc_orders_1")));
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->data().value, QStringLiteral("2"));
    EXPECT_EQ(labelText(QStringLiteral("cashierAllTimeValue")), AppUtils::formatIndianNumber(held));
    EXPECT_NE(shown(QStringLiteral("cashierRecentTransactions")), nullptr);
    // The 1280-wide window has room for the four cards side by side from the first look on, not
    // only once something makes the dashboard build again.
    const auto cardsSideBySide = [&](int revision) {
        int top = -1;
        int left = -1;
        for (const char* prefix : {"cashier_tc_orders_", "cashier_tc_sales_", "cashier_tc_week_", "cashier_tc_month_"}) {
            QWidget* card = shown(QString::fromLatin1(prefix) + QString::number(revision));
            if (!card)
                return false;
            const QPoint at = card->mapTo(card->window(), QPoint(0, 0));
            if ((top >= 0 && at.y() != top) || at.x() <= left)
                return false;
            top = at.y();
            left = at.x();
        }
        return true;
    };
    settle();
    EXPECT_TRUE(cardsSideBySide(1));
    bothThemes(QStringLiteral("role_dashboard_cashier"));
    if (auto* scroll = shown<QScrollArea>(QStringLiteral("roleDashboardScroll")))
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle(100ms);
    screenshot(QStringLiteral("role_dashboard_cashier_charts"));
    // The charts: 330 high in their accents, each trend beside its pie when the content is 920 or
    // wider; the all-time amount at the strip's right end, beyond its label.
    {
        struct ChartRow {
            const char* prefix;
            const char* accent;
        };
        const ChartRow charts[] = {{"cashier_gc_sales_", "#047857"},
                                   {"cashier_gc_payment_", "#7c3aed"},
                                   {"cashier_gc_orders_", "#0891b2"},
                                   {"cashier_gc_pipeline_", "#2563eb"}};
        std::vector<QWidget*> cards;
        for (const ChartRow& row : charts) {
            auto* card = dynamic_cast<DashboardChartCard*>(shown(QString::fromLatin1(row.prefix) + QStringLiteral("1")));
            ASSERT_NE(card, nullptr) << row.prefix;
            EXPECT_EQ(card->config().accent.name(), QString::fromLatin1(row.accent)) << row.prefix;
            EXPECT_EQ(card->config().height, 330) << row.prefix;
            cards.push_back(card);
        }
        const int content = cards[0]->parentWidget()->width();
        const bool paired = cards[0]->mapTo(cards[0]->window(), QPoint()).y() == cards[1]->mapTo(cards[1]->window(), QPoint()).y();
        EXPECT_EQ(paired, content >= 920) << "content " << content;
        QWidget* strip = shown(QStringLiteral("cashierAllTime"));
        QWidget* amount = shown(QStringLiteral("cashierAllTimeValue"));
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(amount, nullptr);
        EXPECT_GT(amount->mapTo(strip, QPoint()).x(), strip->width() / 2);
        EXPECT_LT(amount->mapTo(strip, QPoint()).y(), strip->height() / 2);
    }

    // Refresh loads again: the cards are built anew under the next revision.
    click(QStringLiteral("cashierRefresh"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("cashier_tc_sales_2")) != nullptr; }));
    settle();
    EXPECT_TRUE(cardsSideBySide(2)) << "one layout before and after the dashboard is built again";
}

TEST_F(RoleDashboardsJourney, TheOrderTakerLandsOnTheSalesTheyTook)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_TRUE(e2e::putOnShift(m_backend.apiRoot(), QStringLiteral("ordertaker"), QStringLiteral("usr-taker-008")));
    const int64_t taken = deliveredSale(owner, 2, "CASH", QStringLiteral("usr-taker-008"));
    ASSERT_GT(taken, 0);
    ASSERT_GT(deliveredSale(owner, 1, "CASH"), 0); // nobody took this one

    ASSERT_NO_FATAL_FAILURE(signInWithPin(QStringLiteral("ordertaker")));
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(QStringLiteral("OrderTakerDashboardWebView")));
    EXPECT_EQ(labelText(QStringLiteral("orderTakerTodaySalesCardValue")), AppUtils::formatIndianNumber(taken));
    EXPECT_EQ(labelText(QStringLiteral("orderTakerTodayOrdersCardValue")), QStringLiteral("1"));
    EXPECT_EQ(labelText(QStringLiteral("orderTakerCashCardValue")), AppUtils::formatIndianNumber(taken));
    EXPECT_EQ(labelText(QStringLiteral("orderTakerDoneCardValue")), QStringLiteral("1"));
    // The sale opens in the detail panel with its lines.
    clickRow(QStringLiteral("orderTakerRecentRow0"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleDashboardDetail")) != nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("roleDashboardDetailTotal")), AppUtils::formatIndianNumber(taken));
    EXPECT_EQ(labelText(QStringLiteral("roleDashboardDetailLine0")), AppUtils::formatIndianNumber(1300));
    EXPECT_NE(shown(QStringLiteral("roleDashboardDetailIcon")), nullptr) << "the order taker's panel has its receipt tile";
    screenshot(QStringLiteral("role_dashboard_order_taker"));
    click(QStringLiteral("roleDashboardDetailClose"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleDashboardDetail")) == nullptr; }));
}

// The packer's desktop panel is the shared one: the order number and its close in the top bar,
// no icon tile, the order's rows and total; the close empties it.
TEST_F(RoleDashboardsJourney, ThePackersDesktopPanelHoldsTheNumberAndTheCloseAndNoIcon)
{
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    e2e::SecondTill packer(m_backend.apiRoot());
    ASSERT_TRUE(packer.signIn(QStringLiteral("packer")));
    ASSERT_TRUE(owner.openDay());
    const QString packed = onlineOrder(customer);
    ASSERT_TRUE(moveOnline(owner, packed, "ASSIGNED_TO_PACKAGING", "usr-packer-009"));
    ASSERT_TRUE(moveOnline(packer, packed, "PACKAGING_COMPLETED"));
    EXPECT_EQ(boardCounts(packer), (std::map<std::string, int>{{"PACKAGING_COMPLETED", 1}}));

    ASSERT_NO_FATAL_FAILURE(signInWithPin(QStringLiteral("packer")));
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(QStringLiteral("PackagingDashboardWebView")));
    ASSERT_NO_FATAL_FAILURE(clickRow(QStringLiteral("packagingRecentRow0")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleDashboardDetail")) != nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("roleDashboardDetailNumber")), QStringLiteral("#000001"));
    EXPECT_EQ(labelText(QStringLiteral("roleDashboardDetailStatus")), QStringLiteral("PACKAGING COMPLETED"));
    EXPECT_EQ(shown(QStringLiteral("roleDashboardDetailIcon")), nullptr) << "an icon tile the shared panel does not have";
    // The dashboard and the panel share the width 9 to 4.
    {
        QWidget* split = shown(QStringLiteral("PackagingDashboardWebViewSplit"));
        QWidget* detail = shown(QStringLiteral("PackagingDashboardWebViewSplitDetail"));
        ASSERT_NE(split, nullptr);
        ASSERT_NE(detail, nullptr);
        const QWidget* divider = split->findChild<QWidget*>(QStringLiteral("webSplitDivider"));
        const int shared = split->width() - (divider ? divider->width() : 0);
        EXPECT_NEAR(double(detail->width()) / shared, 4.0 / 13.0, 0.003) << detail->width() << " of " << shared;
    }
    screenshot(QStringLiteral("role_dashboard_packaging_panel"));
    click(QStringLiteral("roleDashboardDetailClose"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleDashboardDetail")) == nullptr; }));
}

TEST_F(RoleDashboardsJourney, ThePackerTheRiderAndTheCookSeeTheOnlineOrdersGivenToThem)
{
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(owner.openDay()); // online orders are taken only while the day is open
    const QString toPack = onlineOrder(customer);
    const QString toRide = onlineOrder(customer);
    const QString toCook = onlineOrder(customer);
    ASSERT_FALSE(toPack.isEmpty() || toRide.isEmpty() || toCook.isEmpty());
    ASSERT_TRUE(moveOnline(owner, toPack, "ASSIGNED_TO_PACKAGING", "usr-packer-009"));
    ASSERT_TRUE(e2e::putOnShift(m_backend.apiRoot(), QStringLiteral("rider"), QStringLiteral("usr-rider-005")));
    ASSERT_TRUE(moveOnline(owner, toRide, "ASSIGNED_TO_DELIVERY_PERSON", "usr-rider-005"));
    ASSERT_TRUE(moveOnline(owner, toCook, "ASSIGNED_TO_PREPARING", "usr-kitchen-004"));

    // What each of them is given, as the back end lists it to them.
    e2e::SecondTill packer(m_backend.apiRoot());
    ASSERT_TRUE(packer.signIn(QStringLiteral("packer")));
    EXPECT_EQ(boardCounts(packer), (std::map<std::string, int>{{"ASSIGNED_TO_PACKAGING", 1}}));

    ASSERT_NO_FATAL_FAILURE(signInWithPin(QStringLiteral("packer")));
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(QStringLiteral("PackagingDashboardWebView")));
    EXPECT_EQ(labelText(QStringLiteral("packagingWaitingBannerCount")), QStringLiteral("1 order waiting"));
    EXPECT_EQ(shown(QStringLiteral("packagingInProgressBanner")), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("packedTotalCardValue")), QStringLiteral("0"));
    bothThemes(QStringLiteral("role_dashboard_packaging"));
    ASSERT_NO_FATAL_FAILURE(signOut());

    // The rider starts the delivery from their own account: the dashboard shows it under way.
    e2e::SecondTill rider(m_backend.apiRoot());
    ASSERT_TRUE(rider.signIn(QStringLiteral("rider")));
    ASSERT_TRUE(moveOnline(rider, toRide, "HOME_DELIVERY"));
    EXPECT_EQ(boardCounts(rider), (std::map<std::string, int>{{"HOME_DELIVERY", 1}}));
    ASSERT_NO_FATAL_FAILURE(signInWithPin(QStringLiteral("rider")));
    // The rider lands on the delivery dashboard: the delivery they started is the one en route,
    // nothing newly assigned.
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(QStringLiteral("DeliveryDashboardWebView")));
    ASSERT_TRUE(settleUntil([&] {
        return labelText(QStringLiteral("deliveryEnRouteBannerCount")) == QLatin1String("1 order waiting");
    })) << labelText(QStringLiteral("deliveryEnRouteBannerCount")).toStdString();
    EXPECT_EQ(shown(QStringLiteral("deliveryAssignedBanner")), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("deliveredTotalCardValue")), QStringLiteral("0"));
    screenshot(QStringLiteral("role_dashboard_delivery"));
    ASSERT_NO_FATAL_FAILURE(signOut());

    e2e::SecondTill cook(m_backend.apiRoot());
    ASSERT_TRUE(cook.signIn(QStringLiteral("kitchen")));
    EXPECT_EQ(boardCounts(cook), (std::map<std::string, int>{{"ASSIGNED_TO_PREPARING", 1}}));
    ASSERT_NO_FATAL_FAILURE(signInWithPin(QStringLiteral("kitchen")));
    // The cook lands on the kitchen's dashboard with the order waiting to be started.
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(QStringLiteral("PreparingDashboardWebView")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("kitchenNewOrder_") + toCook) != nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("kitchenPipelineNewFigure")), QStringLiteral("1"));
    screenshot(QStringLiteral("role_dashboard_kitchen"));
}

} // namespace role_dashboards_journey

namespace role_dashboards_journey {

// The same landing in the phone layout ("--layout=phone").
class RoleDashboardsPhoneJourney : public RoleDashboardsJourney {
protected:
    RoleDashboardsPhoneJourney() { m_phoneLayout = true; }

    QString checkInTitle()
    {
        return labelText(QStringLiteral("roleDashboardCheckInTitle"));
    }

    // The dashboard's check-in card opens the phone's own check-in screen (not the desktop's
    // sheet); its Check In brings the member back to the dashboard, whose card then says so, and
    // the back end holds today's open record for `employeeId`.
    void checkInByClicks(const QString& employeeId, const QString& shots)
    {
        ASSERT_TRUE(settleUntil([&] { return checkInTitle() == QLatin1String("Not Checked In"); })) << checkInTitle().toStdString();
        EXPECT_EQ(labelText(QStringLiteral("roleDashboardCheckInLine")), QStringLiteral("Tap to check in"));
        // The whole card is the tap target: no button of its own.
        QWidget* open = shown(QStringLiteral("roleDashboardCheckIn"));
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(open->findChildren<QAbstractButton*>().isEmpty());
        if (auto* scroll = shown<QScrollArea>(QStringLiteral("roleDashboardScroll")))
            scroll->ensureWidgetVisible(open);
        settle();
        clickThroughWindow(open);
        ASSERT_TRUE(settleUntil([&] {
            auto* main = shown<CustomButtonNew>(QStringLiteral("checkInMain"));
            return route() == Routes::CHECK_IN_CHECK_OUT && main && main->isActive() && main->label() == QStringLiteral("Check In");
        })) << route().toStdString() << " " << toastText().toStdString();
        EXPECT_EQ(shownAnywhere(QStringLiteral("checkInSheet")), nullptr) << "not the desktop's sheet";
        bothThemes(shots + QStringLiteral("_check_in_screen"));
        journey::giveTheDeviceAFix(); // check-in needs a position, which this machine lacks
        clickThroughWindow(shown(QStringLiteral("checkInMain")));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::DASHBOARD_ADMIN_MOB && checkInTitle() == QLatin1String("Checked In");
        })) << route().toStdString() << " " << checkInTitle().toStdString() << " " << toastText().toStdString();
        EXPECT_EQ(shownAnywhere(QStringLiteral("checkInSheet")), nullptr);
        static const QRegularExpression since(QStringLiteral("^Since \\d{2}:\\d{2} [AP]M$"));
        EXPECT_TRUE(since.match(labelText(QStringLiteral("roleDashboardCheckInLine"))).hasMatch())
            << labelText(QStringLiteral("roleDashboardCheckInLine")).toStdString();
        bothThemes(shots + QStringLiteral("_checked_in"));

        ASSERT_NO_FATAL_FAILURE(expectOneOpenRecord(employeeId));
    }

    // The owner's view of the back end: today's one record for `employeeId`, checked in and open.
    void expectOneOpenRecord(const QString& employeeId)
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, reply] = owner.call(
            "GET", QStringLiteral("attendances?businessId=%1&employeeId=%2&limit=100").arg(QString::fromLatin1(kBiz), employeeId));
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        const boost::json::array& held = reply.at("data").as_array();
        ASSERT_EQ(held.size(), 1u) << employeeId.toStdString() << " " << boost::json::serialize(reply);
        EXPECT_EQ(held[0].at("status"), "Checked In");
        EXPECT_TRUE(held[0].at("checkOut").is_null());
    }

    // The shift card of the cook's, the order taker's and the cashier's homes is one tap target
    // that opens the phone's check-in screen; its Check In brings the member back home, the card
    // reads "On shift" over "Checked in at " and the time, and the back end holds
    // today's open record for `employeeId`.
    void checkInOnTheShiftCard(const QString& prefix, const QString& employeeId, const QString& shots)
    {
        const QString cardName = prefix + QStringLiteral("ShiftCard");
        const auto cardSays = [&](const QString& wanted, bool startsWith = false) {
            QWidget* card = shown(cardName);
            if (!card)
                return false;
            for (QLabel* label : card->findChildren<QLabel*>())
                if (startsWith ? label->text().startsWith(wanted) : label->text() == wanted)
                    return true;
            return false;
        };
        ASSERT_TRUE(settleUntil([&] {
            return cardSays(QStringLiteral("Start your shift")) && cardSays(QStringLiteral("Tap to check in and record attendance"));
        })) << route().toStdString() << " " << toastText().toStdString();
        QWidget* card = shown(cardName);
        ASSERT_NE(card, nullptr);
        QScrollArea* scroll = nullptr;
        for (QWidget* up = card->parentWidget(); up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea*>(up);
        if (scroll)
            scroll->ensureWidgetVisible(card);
        settle();
        clickThroughWindow(card);
        ASSERT_TRUE(settleUntil([&] {
            auto* main = shown<CustomButtonNew>(QStringLiteral("checkInMain"));
            return route() == Routes::CHECK_IN_CHECK_OUT && main && main->isActive() && main->label() == QStringLiteral("Check In");
        })) << route().toStdString() << " " << toastText().toStdString();
        EXPECT_EQ(shownAnywhere(QStringLiteral("checkInSheet")), nullptr) << "not the desktop's sheet";
        journey::giveTheDeviceAFix(); // check-in needs a position, which this machine lacks
        clickThroughWindow(shown(QStringLiteral("checkInMain")));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::DASHBOARD_ADMIN_MOB && cardSays(QStringLiteral("On shift")) &&
                   cardSays(QStringLiteral("Checked in at "), true);
        })) << route().toStdString() << " " << toastText().toStdString();
        bothThemes(shots + QStringLiteral("_on_shift"));

        ASSERT_NO_FATAL_FAILURE(expectOneOpenRecord(employeeId));
    }
};

TEST_F(RoleDashboardsPhoneJourney, ThePackerLandsOnTheirPhoneDashboardAndOpensAPackedOrderInASheet)
{
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    e2e::SecondTill packer(m_backend.apiRoot());
    ASSERT_TRUE(packer.signIn(QStringLiteral("packer")));
    ASSERT_TRUE(owner.openDay()); // online orders are taken only while the day is open
    const QString waiting = onlineOrder(customer);
    const QString packed = onlineOrder(customer);
    ASSERT_TRUE(moveOnline(owner, waiting, "ASSIGNED_TO_PACKAGING", "usr-packer-009"));
    ASSERT_TRUE(moveOnline(owner, packed, "ASSIGNED_TO_PACKAGING", "usr-packer-009"));
    ASSERT_TRUE(moveOnline(packer, packed, "PACKAGING_COMPLETED"));
    EXPECT_EQ(boardCounts(packer), (std::map<std::string, int>{{"ASSIGNED_TO_PACKAGING", 1}, {"PACKAGING_COMPLETED", 1}}));

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("packer")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(QStringLiteral("PackagingDashboardWebView")));
    EXPECT_EQ(labelText(QStringLiteral("packagingWaitingBannerCount")), QStringLiteral("1 order waiting"));
    EXPECT_EQ(labelText(QStringLiteral("packedTodayCardValue")), QStringLiteral("1"));
    EXPECT_EQ(labelText(QStringLiteral("packedTotalCardValue")), QStringLiteral("1"));
    EXPECT_EQ(shown(QStringLiteral("roleDashboardDetail")), nullptr) << "no side panel on the phone";
    // Every figure and the newest row stand inside the phone's width: nothing runs off its edge.
    for (const char* name : {"packedTodayCardValue", "packedWeekCardValue", "packedMonthCardValue", "packedTotalCardValue",
                             "packagingRecentRow0Total"}) {
        QWidget* w = shown(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_LE(w->mapTo(m_window.get(), QPoint(w->width(), 0)).x(), m_window->width()) << name;
    }
    bothThemes(QStringLiteral("role_dashboard_packaging_phone"));

    ASSERT_NO_FATAL_FAILURE(clickRow(QStringLiteral("packagingRecentRow0")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleDashboardDetailTotal")) != nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("roleDashboardDetailTotal")), AppUtils::formatIndianNumber(4407));
    EXPECT_EQ(labelText(QStringLiteral("roleDashboardDetailStatus")), QStringLiteral("PACKAGING COMPLETED"));
    // One head: the sheet's own, the order number beside its close; the panel repeats neither.
    auto* sheetTitle = qobject_cast<QLabel*>(shownAnywhere(QStringLiteral("roleDashboardSheetTitle")));
    ASSERT_NE(sheetTitle, nullptr);
    EXPECT_EQ(sheetTitle->text(), QStringLiteral("#000002"));
    EXPECT_NE(shownAnywhere(QStringLiteral("roleDashboardSheetClose")), nullptr);
    EXPECT_EQ(shownAnywhere(QStringLiteral("roleDashboardDetailNumber")), nullptr) << "the order number twice";
    screenshot(QStringLiteral("role_dashboard_packaging_phone_sheet"));
}

TEST_F(RoleDashboardsPhoneJourney, ThePackerChecksInFromTheirPhoneDashboardOnThePhonesOwnScreen)
{
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("packer")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(QStringLiteral("PackagingDashboardWebView")));
    ASSERT_NO_FATAL_FAILURE(
        checkInByClicks(QStringLiteral("usr-packer-009"), QStringLiteral("role_dashboard_packaging_phone")));
}

TEST_F(RoleDashboardsPhoneJourney, TheCashierChecksInFromTheirPhoneDashboardOnThePhonesOwnScreen)
{
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("cashier")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(QStringLiteral("CashierDashboardWebView")));
    ASSERT_NO_FATAL_FAILURE(checkInOnTheShiftCard(QStringLiteral("cashier"), QStringLiteral("usr-cashier-002"),
                                                  QStringLiteral("role_dashboard_cashier_phone")));
}

TEST_F(RoleDashboardsPhoneJourney, TheCookChecksInFromTheShiftCardOfTheirPhoneHome)
{
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(
        checkInOnTheShiftCard(QStringLiteral("kitchen"), QStringLiteral("usr-kitchen-004"), QStringLiteral("kitchen_home_phone")));
}

TEST_F(RoleDashboardsPhoneJourney, TheOrderTakerChecksInFromTheShiftCardOfTheirPhoneHome)
{
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("ordertaker")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(checkInOnTheShiftCard(QStringLiteral("orderTaker"), QStringLiteral("usr-taker-008"),
                                                  QStringLiteral("role_dashboard_order_taker_phone")));
}

TEST_F(RoleDashboardsPhoneJourney, TheCashierLandsOnTheirPhoneDashboardWithTheBackEndsSales)
{
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(openDay());
    const int64_t sale = deliveredSale(cashier, 1, "CASH");
    ASSERT_GT(sale, 0);
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("cashier")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(QStringLiteral("CashierDashboardWebView")));
    EXPECT_EQ(labelText(QStringLiteral("cashierAllTimeValue")), AppUtils::formatIndianNumber(sale));
    EXPECT_NE(shown(QStringLiteral("cashierQuickActions")), nullptr);
    // The cashier's own header and shift card: the demo cashier's initial and name, not yet on shift.
    EXPECT_EQ(labelText(QStringLiteral("cashierInitial")), QStringLiteral("D"));
    EXPECT_TRUE(labelText(QStringLiteral("cashierGreeting")).endsWith(QStringLiteral(", Demo Cashier")))
        << labelText(QStringLiteral("cashierGreeting")).toStdString();
    EXPECT_EQ(labelText(QStringLiteral("cashierWorkspace")),
              QStringLiteral("Cashier workspace \u2014 track sales, orders, and your shift."));
    EXPECT_EQ(labelText(QStringLiteral("cashierShiftTitle")), QStringLiteral("Start your shift"));
    EXPECT_EQ(labelText(QStringLiteral("cashierShiftSubtitle")), QStringLiteral("Tap to check in and record attendance"));
    bothThemes(QStringLiteral("role_dashboard_cashier_phone"));
    // "Orders" opens the phone's order board.
    click(QStringLiteral("cashierOrders"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ONLINE_ORDER_REQUESTS_S1; })) << route().toStdString();
}

TEST_F(RoleDashboardsPhoneJourney, TheOrderTakerLandsOnTheKitchensCardsWithTheSalesTheyTookAndOpensOne)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_TRUE(e2e::putOnShift(m_backend.apiRoot(), QStringLiteral("ordertaker"), QStringLiteral("usr-taker-008")));
    const int64_t cash = deliveredSale(owner, 2, "CASH", QStringLiteral("usr-taker-008"));
    const int64_t card = deliveredSale(owner, 1, "CREDIT_CARD", QStringLiteral("usr-taker-008"));
    ASSERT_GT(cash, 0);
    ASSERT_GT(card, 0);
    ASSERT_GT(deliveredSale(owner, 1, "CASH"), 0); // nobody took this one

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("ordertaker")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orderTakerHero")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("RoleDashboardMobShell")), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("orderTakerTodaySales")),
              AppUtils::getAmountWithCurrency(AppUtils::formatIndianNumber(cash + card)));
    EXPECT_EQ(labelText(QStringLiteral("orderTakerTodayOrders")), QStringLiteral("2 orders today"));
    EXPECT_EQ(labelText(QStringLiteral("orderTakerPipelineDoneFigure")), QStringLiteral("2"));
    EXPECT_EQ(labelText(QStringLiteral("orderTakerPipelinePendingFigure")), QStringLiteral("0"));
    // Today's mix: the cash and the card bars only, each filled to its share.
    auto* cashBar = shown<QProgressBar>(QStringLiteral("orderTakerMixCashBar"));
    auto* cardBar = shown<QProgressBar>(QStringLiteral("orderTakerMixCardBar"));
    ASSERT_NE(cashBar, nullptr);
    ASSERT_NE(cardBar, nullptr);
    EXPECT_EQ(cashBar->value(), qRound(1000.0 * double(cash) / double(cash + card)));
    EXPECT_NEAR(cashBar->value() + cardBar->value(), 1000, 1);
    EXPECT_EQ(shown(QStringLiteral("orderTakerMixBank")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("orderTakerMixOther")), nullptr);
    bothThemes(QStringLiteral("role_dashboard_order_taker_phone"));
    // The role shell's business line is drawn again in the dark mode: light text on the dark page.
    const auto nameLightness = [&] {
        auto* name = shown<QLabel>(QStringLiteral("roleShellBusinessName"));
        return name ? name->palette().color(QPalette::WindowText).lightness() : -1;
    };
    const int lightModeName = nameLightness();
    AppSettings::isDarkMode().set(true);
    applyAppTheme(true, true);
    settle(100ms);
    EXPECT_GT(nameLightness(), 128) << "light mode " << lightModeName;
    AppSettings::isDarkMode().set(false);
    applyAppTheme(true, false);
    settle(100ms);
    EXPECT_LT(nameLightness(), 128);

    // The newest sale (the card one) opens in the phone's order detail, read-only.
    QWidget* row = shown(QStringLiteral("orderTakerRecentRow0"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(labelText(QStringLiteral("orderTakerRecentRow0Amount")),
              AppUtils::getAmountWithCurrency(AppUtils::formatIndianNumber(card)));
    if (auto* scroll = shown<QScrollArea>(QStringLiteral("orderTakerScroll")))
        scroll->ensureWidgetVisible(row);
    settle();
    clickThroughWindow(row);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ORDER_DETAILS_MOB; })) << route().toStdString();
    screenshot(QStringLiteral("role_dashboard_order_taker_phone_detail"));
}

} // namespace role_dashboards_journey

namespace role_dashboards_journey {

// The rider, the cook and the owner each sign in on the phone and land on their own home on the
// phone's dashboard route: the staff inside the role shell with the business's name and the
// online order the back end gave them, the owner on the business dashboard with its figures.
struct PhoneLanding {
    const char* login;
    const char* givenAs; // the order's step when it is theirs; null: no order
    const char* assignee;
    const char* tilePrefix; // their home's tile of that order
};

class PhoneLandingJourney : public RoleDashboardsPhoneJourney, public ::testing::WithParamInterface<PhoneLanding> {};

TEST_P(PhoneLandingJourney, EachRoleLandsOnItsOwnPhoneHome)
{
    const PhoneLanding& row = GetParam();
    QString order;
    if (row.givenAs) {
        e2e::SecondTill customer(m_backend.apiRoot());
        ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        ASSERT_TRUE(owner.openDay()); // online orders are taken only while the day is open
        order = onlineOrder(customer);
        ASSERT_FALSE(order.isEmpty());
        // A rider is handed an order only while signed in and checked in; a cook at any time.
        if (QByteArray(row.givenAs) == "ASSIGNED_TO_DELIVERY_PERSON") {
            ASSERT_TRUE(e2e::putOnShift(m_backend.apiRoot(), QString::fromLatin1(row.login), QString::fromLatin1(row.assignee)));
        }
        ASSERT_TRUE(moveOnline(owner, order, row.givenAs, row.assignee));
    }
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QString::fromLatin1(row.login)));
    EXPECT_EQ(route(), Routes::DASHBOARD_ADMIN_MOB);
    if (row.givenAs) {
        const QString tile = QString::fromLatin1(row.tilePrefix) + order;
        ASSERT_TRUE(settleUntil([&] { return shown(tile) != nullptr; })) << tile.toStdString();
        ASSERT_NE(shown(QStringLiteral("RoleDashboardMobShell")), nullptr);
        EXPECT_EQ(labelText(QStringLiteral("roleShellBusinessName")), QStringLiteral("Demo Grill House"));
    } else {
        ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("GET /api/v1/admin-dashboard/metrics")); }));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("mobDashboardTitle")) != nullptr; }));
        EXPECT_EQ(labelText(QStringLiteral("mobDashboardTitle")), QStringLiteral("Demo Grill House"));
        // The owner's home stands in the same frame as the staff's, with the business's line.
        ASSERT_NE(shown(QStringLiteral("RoleDashboardMobShell")), nullptr);
        EXPECT_EQ(labelText(QStringLiteral("roleShellBusinessName")), QStringLiteral("Demo Grill House"));
        EXPECT_EQ(shown(QStringLiteral("phoneMenuButton")), nullptr);
    }
    screenshot(QStringLiteral("phone_landing_") + QString::fromLatin1(row.login));
}

INSTANTIATE_TEST_SUITE_P(
    Roles, PhoneLandingJourney,
    ::testing::Values(PhoneLanding{"rider", "ASSIGNED_TO_DELIVERY_PERSON", "usr-rider-005", "riderNewOrder_"},
                      PhoneLanding{"kitchen", "ASSIGNED_TO_PREPARING", "usr-kitchen-004", "kitchenNewOrder_"},
                      PhoneLanding{"owner", nullptr, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<PhoneLanding>& info) { return std::string(info.param.login); });

} // namespace role_dashboards_journey

namespace role_dashboards_journey {

// Each member of staff's phone dashboard stands in its own frame: no phone shell over it, the
// top bar's menu button opens the drawer with the business's menus (closed again by its close
// button), and the profile menu in the top bar signs them out after asking.
class RoleShellFrameJourney : public RoleDashboardsPhoneJourney, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoleShellFrameJourney, TheStaffsOwnTopBarOpensTheDrawerAndTheProfileMenuSignsThemOut)
{
    const QString login = QString::fromLatin1(GetParam());
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(login));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleShellMenuButton")) != nullptr; })) << route().toStdString();
    EXPECT_EQ(route(), Routes::DASHBOARD_ADMIN_MOB);
    EXPECT_EQ(shown(QStringLiteral("phoneMenuButton")), nullptr) << "no phone shell over the role shell";
    EXPECT_EQ(labelText(QStringLiteral("roleShellBusinessName")), QStringLiteral("Demo Grill House"));

    // The drawer: 70 % of the window, the business's menus under the logo; Logout among them.
    clickThroughWindow(shown(QStringLiteral("roleShellMenuButton")));
    QWidget* drawer = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        drawer = shownAnywhere(QStringLiteral("roleShellDrawer"));
        return drawer && shownAnywhere(QStringLiteral("menuListBottom_ID_BD_PARENT_LOGOUT"));
    })) << "the drawer lists the menus";
    EXPECT_EQ(drawer->width(), m_window->width() * 7 / 10);
    EXPECT_EQ(shownAnywhere(QStringLiteral("roleShellDrawerNoMenus")), nullptr);
    screenshot(QStringLiteral("role_shell_drawer_") + login);
    clickThroughWindow(shownAnywhere(QStringLiteral("roleShellDrawerClose")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("roleShellDrawer")) == nullptr; }));
    EXPECT_EQ(route(), Routes::DASHBOARD_ADMIN_MOB);

    // The profile menu: Logout asks first, then the sign-in page.
    clickThroughWindow(shown(QStringLiteral("profileMenuTrigger")));
    QWidget* logout = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (logout = shownAnywhere(QStringLiteral("profileMenuRow_ID_BDSM_LOGOUT"))) != nullptr; }))
        << "no Logout in the profile menu";
    // Settings above Logout in the lower group, the divider over them though the upper group is
    // empty.
    QWidget* settings = shownAnywhere(QStringLiteral("profileMenuRow_ID_BDSM_SETTINGS"));
    QWidget* divider = shownAnywhere(QStringLiteral("profileMenuDivider"));
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(divider, nullptr);
    EXPECT_LT(divider->mapToGlobal(QPoint()).y(), settings->mapToGlobal(QPoint()).y());
    screenshot(QStringLiteral("role_shell_profile_menu_") + login);
    clickThroughWindow(logout);
    QAbstractButton* confirm = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Yes, Logout"))) != nullptr; }));
    click(confirm);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("loginIdFieldInput")) != nullptr; })) << route().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Staff, RoleShellFrameJourney, ::testing::Values("cashier", "ordertaker", "packer", "rider", "kitchen"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace role_dashboards_journey
