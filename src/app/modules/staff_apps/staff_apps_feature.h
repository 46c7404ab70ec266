// The kitchen's and the riders' own screens: for a cook (role "ORDER_PREPARATION") the kitchen
// home "/app/preparing/dashboard", their orders "/app/preparing/orders" and an order's detail
// "/app/preparing/order-detail"; for a rider (role "DELIVERY_PERSON") the rider's home
// "/app/rider/dashboard", their orders "/app/rider/orders" and an order's detail
// "/app/rider/order-detail". Each detail is opened with fw::ArgMap {"order": Order} and closes
// with the jsonio::JsonMap {"statusChanged": true} (the rider's with "order" too) after a step
// the back end accepted.
//
// A dashboard hub shows the same homes for those roles: it binds with bindStaffHome and builds
// the page with staffHomePage, which answers null for every other role. The large screen's hub
// shows the cook the kitchen's home beside the detail of a tapped order instead
// (bindKitchenDesktopHome, kitchenDesktopHomePage).
#pragma once

#include "app/models/order.h"
#include "framework/page_fwd.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

struct Feature;

namespace fw {
class Region;
template <typename T>
class Rx;
} // namespace fw

Feature staffAppsFeature();

// The frame a staff home at its own path stands in: the phone's role shell (the menu's drawer,
// the business's line, the profile menu), which the dashboards own and provide. `bind` puts its
// controller into the route's scope; `frame` wraps the home's body in it (as is, when `bind`
// did not run for the route).
class StaffHomeShell {
public:
    virtual ~StaffHomeShell() = default;
    virtual void bind(const fw::RouteContext& ctx) = 0;
    virtual QWidget* frame(const fw::RouteContext& ctx, QWidget* body) = 0;
};

namespace staff_orders {
// "Good morning" / "Good afternoon" / "Good evening" by the hour (0–23), the second word
// capitalised when asked: the dashboards greet with the same words.
QString greetingFor(int hour, bool capitalised);
} // namespace staff_orders

// Whether the role has a home screen here.
bool hasStaffHome(const QString& role);
// The route of the role's home screen; empty for a role without one.
QString staffHomeRoute(const QString& role);
// Puts the home controller of the signed-in member's role into the hub route's scope.
void bindStaffHome(const fw::RouteContext& ctx);
// The home screen bound by bindStaffHome; null when none was bound.
QWidget* staffHomePage(const fw::RouteContext& ctx);

// The detail of the order tapped on the large screen, with its close action.
using KitchenOrderPanel = std::function<QWidget*(const Order& order, std::function<void()> close)>;
// Puts the kitchen's home controller into the hub route's scope for the large screen.
void bindKitchenDesktopHome(const fw::RouteContext& ctx);
// The kitchen's home bound by bindKitchenDesktopHome, its tapped order shown in `panel`; null
// when none was bound.
QWidget* kitchenDesktopHomePage(const fw::RouteContext& ctx, KitchenOrderPanel panel);

// The order taker's phone home, on the kitchen's card look: the figures it shows, read again at
// each rebuild, and where its taps lead. The dashboards own the figures; this draws them.
struct SalesHomeFigures {
    bool loading = true;
    int todayOrderCount = 0, pendingCount = 0, activeCount = 0, doneCount = 0, rejectedCount = 0;
    int64_t todaySales = 0, weekSales = 0, monthSales = 0, allTimeSales = 0;
    int64_t cash = 0, card = 0, bankTransfer = 0, other = 0;
    std::vector<Order> recent; // newest first; the first five are shown
    bool checkedIn = false;
    QString checkInTime;
    QString notice; // what the last load could not read; empty when all was read
};
struct SalesHomeSetup {
    std::function<SalesHomeFigures()> read;
    std::function<void(fw::Region&)> watch; // what `read` reads
    std::function<void()> reload, takeOrder, openOrders, openSalesHistory, checkIn;
    std::function<void(const Order&)> openOrder;
    const fw::Rx<bool>* busy = nullptr; // the load's flag, followed by the pull to refresh
};
QWidget* orderTakerHomeBody(SalesHomeSetup setup, QWidget* parent = nullptr);
