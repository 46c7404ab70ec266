/*
 * Wires order notifications into the app: it registers the services that carry an order event from
 * the realtime channel to the listeners and the in-app controller, and adds the page for
 * notification permissions. The shell reaches the controller through a small feed adapter, and
 * sign-out reaches the realtime side through another. The listeners and the controller are shared,
 * so the routing, the unread count, the feed and the sign-out work on the same objects. The
 * services expect the realtime channel to be registered before they run.
 */
#include "app/modules/base/permanent_service.h"
#include "app/modules/order_notifications/order_notifications_feature.h"
#include "app/shell/feature.h"

#include "app/core/constants/routes.h"
#include "app/core/notifications/my_order_realtime_listeners.h"
#include "app/core/notifications/order_notification_routing.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/notifications/web_app_order_notifications_controller.h"
#include "app/core/realtime/realtime_event_source.h"
#include "app/core/session/session.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/order_notifications/shared/bindings/business_orders_notification_permissions_binding.h"
#include "app/modules/order_notifications/shared/views/business_orders_notification_permissions_content.h"
#include "app/modules/order_notifications/shared/widgets/order_notification_card.h"
#include "app/shell/frame/blinking_notification_bar.h"
#include "framework/async.h"
#include "framework/registry.h"

using AppPages::Access;
using AppPages::PageRow;

namespace {

// The shell's notification bar reads the in-app notifications through this.
class InAppNotificationFeed final : public OrderNotificationFeed {
public:
    explicit InAppNotificationFeed(std::shared_ptr<WebAppOrderNotificationsController> controller)
        : m_controller(std::move(controller))
    {}
    // This and the next method return references into the controller, so a reader watches the live
    // values and not a copy. They are valid only as long as the controller, which m_controller
    // keeps alive.
    const fw::RxList<AppNotification>& activeNotifications() const override { return m_controller->activeNotifications(); }
    const fw::Rx<bool>& hiddenForSystemAdmin() const override { return m_controller->isSystemAdminBarHidden(); }
    void dismissAllNotifications() override
    {
        // The bar's call returns without waiting for the dismissal to finish; the name given here
        // labels the spawned task.
        fw::spawn(m_controller->dismissAllNotifications(), QStringLiteral("notifications.dismissAll"));
    }
    void dismissAllAndNavigate(const AppNotification& notification) override
    {
        fw::spawn(m_controller->dismissAllAndNavigate(notification), QStringLiteral("notifications.dismissAllAndNavigate"));
    }
    void navigateToAdminOrdersForSystemAdmin() override { m_controller->navigateToAdminOrdersForSystemAdmin(); }
    void hideBarForSystemAdmin() override { m_controller->hideBarForSystemAdmin(); }

private:
    std::shared_ptr<WebAppOrderNotificationsController> m_controller;
};

// What a sign-out ends of the realtime side. The in-app notifications are cleared once the
// channel has ended, so nothing of the signed-out user's arrives after them.
class RealtimeListenersAtSignOut final : public SessionRealtimeListeners {
public:
    // There is no co_await in the body, so the steps run in order without a pause in which other
    // work could slip between them.
    QCoro::Task<void> disposeRealtimeListeners() override
    {
        MyOrderRealtimeListeners::instance()->dispose();
        OrderWorkflowRealtimeListeners::instance()->dispose();
        // The channel and the controller are looked up at sign-out, and one that is not registered
        // is simply passed over.
        if (auto channel = fw::Registry::instance().find<RealtimeEventSource>())
            channel->endSession();
        if (auto inApp = fw::Registry::instance().find<WebAppOrderNotificationsController>())
            inApp->endSession();
        co_return;
    }
};

} // namespace

Feature orderNotificationsFeature()
{
    auto services = [] {
        auto& registry = fw::Registry::instance();
        provideControllerDialogs(registry);
        auto listeners = OrderWorkflowRealtimeListeners::instance();
        // The factory hands out the same listeners object that the routing gets below, so the
        // unread count is read from the object the order events reach.
        registry.provide<OrdersUnreadCount>([listeners] { return listeners; }, {.permanent = true});
        // Registered for the whole run, so an app notification is never dropped for want of it.
        // A customer's notification shows as the card in the window's corner.
        auto inApp = registry.find<WebAppOrderNotificationsController>();
        // A controller registered earlier is kept, along with its own sources; showCard is set
        // only on one created here.
        if (!inApp) {
            WebAppOrderNotificationsController::Sources sources;
            sources.showCard = [](const AppNotification& notification) {
                // The controller is looked up when a card is shown, because it does not exist yet
                // while its sources are being filled. Storing a shared pointer to it in here would
                // also make it own itself.
                return showOrderNotificationCard(notification,
                                                 fw::Registry::instance().find<WebAppOrderNotificationsController>());
            };
            inApp = registry.put(std::make_shared<WebAppOrderNotificationsController>(std::move(sources)),
                                 fw::Registry::PutOptions{.permanent = true});
        }
        registry.provide<OrderNotificationFeed>([inApp] { return std::make_shared<InAppNotificationFeed>(inApp); },
                                                {.permanent = true});
        // The channel's order events reach the listeners from the moment the channel exists; the
        // realtime feature registers it before this one.
        if (auto channel = registry.find<RealtimeEventSource>()) {
            // Without a channel there is nothing to route, so only this registration is skipped;
            // the feed and the sign-out service are registered either way.
            auto myOrders = MyOrderRealtimeListeners::instance();
            registry.provide<OrderNotificationRouting>(
                [channel, listeners, myOrders, inApp] {
                    return std::make_shared<OrderNotificationRouting>(*channel, listeners, myOrders, inApp);
                },
                {.permanent = true});
        }
        providePermanent<SessionRealtimeListeners, RealtimeListenersAtSignOut>();
    };
    auto routes = [] {
        std::vector<PageRow> rows;
        // Both the access and the shell are those of the business side. The page and the binding
        // are given as functions and are not called while the row is built.
        rows.push_back({.path = Routes::BUSINESS_DASHBOARD_ORDER_NOTIFICATION_MANAGEMENT,
                        .title = QStringLiteral("Order Notification Permissions"),
                        .screenName = QStringLiteral("BusinessOrdersNotificationPermissionsWebView"),
                        .access = Access::business,
                        .shell = WebShellKind::business,
                        .page = BusinessOrdersNotificationPermissionsContent::page,
                        .bindings = {BusinessOrdersNotificationPermissionsBinding::dependencies}});
        return rows;
    };
    // Calling this function registers nothing: the two lambdas are only handed over, and the
    // services come into being when the holder of the feature runs them.
    return {.name = QStringLiteral("order notifications"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}
