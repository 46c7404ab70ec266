#include "app/routes/pending_ports.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/navigation/business_day_routing.h"
#include "app/core/navigation/fcm_token_sync.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/services/order_realtime_port.h"
#include "app/core/services/orders_unread_count.h"
#include "app/core/services/status_notices.h"
#include "app/core/session/login_finalize.h"
#include "app/shell/frame/blinking_notification_bar.h"
#include "app/custom_widgets/bars/desktop_sync_status_bar.h"
#include "app/shell/frame/profile_popup_menu.h"
#include "app/shell/frame/profile_side_panels.h"
#include "app/shell/frame/drawer_data.h"
#include "app/modules/splash/shared/controllers/splash_screen_controller.h"
#include "app/modules/pos/shared/controllers/pos_thermal_print_mixin.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/shell/app_lifecycle_handler.h"
#include "app/shell/app_startup.h"
#include "app/shell/service_wiring.h"
#include "data/remote/remote_env.h"

// The ports below wait for their providers; the member functions that wait for their callers are
// listed, under the part of the program that will call each, in pending_callers.txt beside this file.
std::vector<fw::PendingPort> programPendingPorts()
{
    const QString businessDay = QStringLiteral("the business day (not started in this run)");
    // Provided by the program's start-up (the realtime channel and the order notifications
    // feature); screens tested without them run without live orders.
    const QString realtimeOrders = QStringLiteral("realtime orders (not started in this run)");
    return {
        {fw::Port::of<LaterServiceRegistrar>(), businessDay},
        {fw::Port::of<InAppUpdateSource>(), QStringLiteral("the store update check of mobile builds (not on this build)")},
        {fw::Port::of<PushTokenUpdater>(), QStringLiteral("push messages of mobile builds (not on this build)")},
        {fw::Port::of<BusinessDayBootstrap>(), businessDay},
        {fw::Port::of<remote::BusinessDayGate>(), businessDay},
        {fw::Port::of<BusinessDayRouteGate>(), businessDay},
        {fw::Port::of<LowStockDayGate>(), businessDay},
        {fw::Port::of<OrderRealtimeListenerPort>(), realtimeOrders},
        {fw::Port::of<RealtimeLifecycle>(), realtimeOrders},
        {fw::Port::of<OrderNotificationFeed>(), realtimeOrders},
        {fw::Port::of<OrdersUnreadCount>(), realtimeOrders},
        {fw::Port::of<PrintDataUtil>(), QStringLiteral("receipt printing (not started in this run)")},
    };
}

namespace {
// Set as the library loads, so every lookup (the program's and every test's) reads the same list.
const bool pendingPortsSet = (fw::PendingPorts::set(programPendingPorts()), true);
} // namespace
