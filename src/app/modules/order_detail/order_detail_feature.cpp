/*
 * Connects the order detail to the rest of the app: it adapts controllers and views to the panel
 * and loader interfaces, and describes the feature's route, services and ports. The route, the
 * pop-up and the staff side panel are assembled alike: a screen and dialogs first, then a
 * controller built from both, then the dialogs attached to that controller, which goes into the
 * route context's registry. The customer's panel is simpler, its controller taking just a screen
 * object that opens the review and rider tracking routes.
 */
#include "app/modules/order_detail/order_detail_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/loyalty/order_discount_breakdown.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/printing/receipt_printing_port.h"
#include "app/core/utils/staff_attendance_status.h"
#include "app/core/utils/order_detail_hydrator.h"
#include "app/modules/order_detail/mobile/views/order_detail_mob_view.h"
#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "app/modules/order_detail/shared/controllers/order_detail_screen.h"
#include "app/modules/order_detail/shared/widgets/order_detail_dialogs.h"
#include "app/modules/order_detail/shared/widgets/order_detail_shared_widgets.h"
#include "app/modules/order_detail/web/views/my_order_detail_web_right_panel_view.h"
#include "app/modules/order_detail/web/views/order_detail_web_right_panel_view.h"
#include "app/base/json/json_read.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/url_utils.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/models/business.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "app/shell/screen_row.h"

#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"

namespace {

// Puts OrderDetailHydrator behind the OrderDetailLoader port, so that code written against the
// port does not depend on the hydrator; orderDetailFeature registers it as the permanent service.
class OrderDetailHydratorLoader final : public OrderDetailLoader {
public:
    QCoro::Task<Order> ensureFullAny(Order order, bool showLoading) override
    {
        Order full = co_await OrderDetailHydrator::ensureFullAny(std::move(order), showLoading);
        co_return full;
    }
};

// Joins a staff controller and its view into the panel a host sees. The panel shares ownership of
// the controller, while the widget belongs to the parent it was created with.
class OrderDetailPanelOnScreen final : public OrderDetailPanel {
public:
    OrderDetailPanelOnScreen(std::shared_ptr<OrderDetailController> controller, QWidget* parent)
        : m_controller(std::move(controller)),
          m_view(new OrderDetailWebRightPanelView(m_controller, parent))
    {}
    QWidget* widget() const override { return m_view; }
    QCoro::Task<void> showOrder(Order order, OrderDetailPanelOptions options) override
    {
        // The options are passed on as they came, so one the host left unset reaches the
        // controller unset.
        OrderDetailOptions o;
        o.enableStatusChange = options.enableStatusChange;
        o.enablePersonAssignment = options.enablePersonAssignment;
        o.showCustomerVerification = options.showCustomerVerification;
        o.showCurrentState = options.showCurrentState;
        o.fromRefund = options.fromRefund;
        // The local copy lives in the coroutine's frame and keeps the controller alive until
        // initializeOrder finishes, even if the host drops the panel meanwhile.
        auto controller = m_controller;
        co_await controller->initializeOrder(std::move(order), o);
    }
    Order currentOrder() const override { return m_controller->order; }
    void setOnOrderChanged(std::function<void(const Order&)> callback) override
    {
        // There is room for one callback: a later call replaces the earlier one, and an empty
        // function removes it.
        m_controller->onOrderChanged = std::move(callback);
    }

private:
    // Must stay declared before m_view: members are initialised in declaration order, and the view
    // is built from this member, the constructor's parameter being moved from by then.
    std::shared_ptr<OrderDetailController> m_controller;
    // Becomes null when the parent destroys the view, so widget() then returns null instead of a
    // dangling pointer.
    QPointer<QWidget> m_view;
};

// Lets the customer's order detail reach screens of other features by route name. Each opening
// first checks that the route is registered, so an app built without that screen does nothing
// instead of navigating to an unknown route.
class MyOrderDetailScreenOnScreen final : public MyOrderDetailScreen {
public:
    explicit MyOrderDetailScreenOnScreen(fw::Navigator* navigator) : m_navigator(navigator) {}
    QCoro::Task<void> openProductsToReview(Order order) override
    {
        if (!opens(Routes::PRODUCT_TO_REVIEW))
            co_return;
        fw::ArgMap args;
        args[QStringLiteral("order")] = std::move(order);
        co_await m_navigator->toNamed(Routes::PRODUCT_TO_REVIEW, std::any(args));
    }
    QCoro::Task<bool> openBusinessReview(Business business, Order order) override
    {
        if (!opens(Routes::ADD_NEW_BUSINESS_REVIEW))
            co_return false;
        fw::ArgMap args;
        args[QStringLiteral("business")] = std::move(business);
        args[QStringLiteral("order")] = std::move(order);
        const std::any result = co_await m_navigator->toNamed(Routes::ADD_NEW_BUSINESS_REVIEW, std::any(args));
        // The pointer form of any_cast gives null for another type or an empty result, so leaving
        // the review screen without an answer counts as false. So does a map whose "result" is
        // anything but exactly true.
        const auto* map = std::any_cast<jsonio::JsonMap>(&result);
        co_return map&& jsonio::readExactlyTrue(jsonio::find(map->get(), "result"));
    }
    void callPhone(QString number) override
    {
        // The dialler's launch is not reported to the user.
        if (UrlUtils::makePhoneCall(number))
            qCWarning(lcBusiness) << "MyOrderDetail: no program took the call link";
    }

    bool opensReviews(bool businessLevel) const override
    {
        // Asks the route table without logging, unlike opens(), since a missing route is an
        // ordinary answer to this question.
        const QString& route = businessLevel ? Routes::ADD_NEW_BUSINESS_REVIEW : Routes::PRODUCT_TO_REVIEW;
        return m_navigator && m_navigator->routes().match(route);
    }
    bool opensRiderTracking() const override
    {
        return m_navigator && m_navigator->routes().match(Routes::PATH_ORDERS_TRACK_RIDER);
    }
    void openRiderTracking(std::map<QString, std::any> arguments) override
    {
        if (!opensRiderTracking())
            return;
        // The method returns at once and the navigation runs as a spawned task. Navigator and
        // arguments are handed in as parameters, not captured, because parameters are kept in the
        // coroutine's frame while the temporary lambda and its captures are gone after this
        // statement.
        fw::spawn(
            [](QPointer<fw::Navigator> navigator, fw::ArgMap args) -> QCoro::Task<void> {
                // The navigator is checked again here because the QPointer may have become null
                // since the check above.
                if (!navigator)
                    co_return;
                co_await navigator->toNamed(Routes::PATH_ORDERS_TRACK_RIDER, std::any(std::move(args)));
            }(m_navigator, std::move(arguments)),
            QStringLiteral("myOrderDetail.trackRider"));
    }

private:
    // Guards the two review openings. A missing navigator is treated like an unregistered route: a
    // warning in the log and false.
    bool opens(const QString& route) const
    {
        if (m_navigator && m_navigator->routes().match(route))
            return true;
        qCWarning(lcBusiness) << "MyOrderDetail: no review route is registered:" << route;
        return false;
    }
    QPointer<fw::Navigator> m_navigator;
};

class MyOrderDetailPanelOnScreen final : public OrderDetailPanel {
public:
    MyOrderDetailPanelOnScreen(std::shared_ptr<MyOrderDetailWebRightPanelController> controller, QWidget* parent, bool withTitle)
        : m_controller(std::move(controller)),
          m_view(new MyOrderDetailWebRightPanelView(m_controller, parent, withTitle))
    {}
    QWidget* widget() const override { return m_view; }
    QCoro::Task<void> showOrder(Order order, OrderDetailPanelOptions) override
    {
        // Holds the controller across the await, as in the staff panel.
        auto controller = m_controller;
        co_await controller->initializeOrder(std::move(order));
    }
    Order currentOrder() const override { return m_controller->order; }
    void setOnOrderChanged(std::function<void(const Order&)>) override {}

private:
    std::shared_ptr<MyOrderDetailWebRightPanelController> m_controller;
    QPointer<QWidget> m_view;
};

std::shared_ptr<OrderDetailMobController> makeMobController(const fw::RouteContext& ctx)
{
    auto screen = std::make_shared<OrderDetailScreen>(ctx.navigator(), ctx.id);
    auto dialogs = std::make_shared<OrderDetailDialogsOnScreen>(ctx.navigator(), false);
    auto controller = std::make_shared<OrderDetailMobController>(screen, dialogs, ctx.arguments);
    // The controller's constructor needs the dialogs and the dialogs need the controller, so this
    // second link can be made only once both exist.
    dialogs->attach(controller);
    return controller;
}

} // namespace

// This and the deal version below let other features draw an order line without including the
// detail's own widget header.
QWidget* orderDetailProductLine(const Product& line, QWidget* parent)
{
    return OrderDetailSharedWidgets::productItem(line, parent);
}

QWidget* orderDetailDealLine(const Deal& line, QWidget* parent)
{
    return OrderDetailSharedWidgets::dealItem(line, parent);
}

// Calls the hydrator directly and not through the OrderDetailLoader port, so registering another
// loader does not change what this returns.
QCoro::Task<Order> ensureFullOrderForDetail(Order order, bool showLoading)
{
    Order full = co_await OrderDetailHydrator::ensureFullAny(std::move(order), showLoading);
    co_return full;
}

QCoro::Task<void> showOrderDetailPopup(Order order, OrderDetailPopupOptions options)
{
    // The pop-up's screen reads its order and flags as the route's screen reads its arguments.
    fw::ArgMap arguments;
    // The pop-up works on a clone of the order; when cloning yields no value, it gets the given
    // order itself.
    arguments[QStringLiteral("order")] = order.clone().value_or(order);
    arguments[QStringLiteral("enableStatusChange")] = options.enableStatusChange;
    arguments[QStringLiteral("enablePersonAssignment")] = options.enablePersonAssignment;
    arguments[QStringLiteral("showCustomerVerification")] = options.showCustomerVerification;
    arguments[QStringLiteral("enableMapNavigation")] = options.enableMapNavigation;
    arguments[QStringLiteral("enableContactCustomer")] = options.enableContactCustomer;
    arguments[QStringLiteral("enableDownload")] = options.enableDownload;
    arguments[QStringLiteral("showCurrentState")] = options.showCurrentState;
    ScreenPopupOptions popup;
    popup.name = Routes::ORDER_DETAILS_MOB;
    popup.addPadding = false;
    // On the phone's screens the order takes the whole width and slides up, as a phone's pop-up
    // does; a side panel a third of a phone wide would cut every line.
    if (!AppPlateform::isWebOrDesktopPlateform) {
        popup.showCenter = true;
        popup.desktopWebPopupWidthFraction = 1.0;
    }
    // The same assembly as makeMobController, except that the arguments come from the capture and
    // not from ctx.arguments. The context is the pop-up's own, so its id is what the screen object
    // receives.
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [arguments = std::any(std::move(arguments))](const fw::RouteContext& ctx) -> QWidget* {
            auto screen = std::make_shared<OrderDetailScreen>(ctx.navigator(), ctx.id);
            auto dialogs = std::make_shared<OrderDetailDialogsOnScreen>(ctx.navigator(), false);
            auto controller = std::make_shared<OrderDetailMobController>(screen, dialogs, arguments);
            dialogs->attach(controller);
            ctx.registry().put(controller);
            return new OrderDetailMobView(controller);
        },
        std::move(popup));
    // An id of 0 is taken to mean that no pop-up opened, so there is no closing to wait for.
    if (handle.id() == 0)
        co_return;
    // Awaited for its timing alone: the map the screen closes with is dropped, so a caller learns
    // that the pop-up closed but not whether the status changed.
    auto closing = handle.outcome<jsonio::JsonMap>();
    co_await std::move(closing);
}

// The controller is registered under its base type with a tag holding the host route's id, for
// example "order_detail_panel_7" for route 7, so panels on different routes have different keys.
// The screen object gets 0 where the mobile screen passes ctx.id, because here that id is the
// host's route and not one of the panel's own.
std::shared_ptr<OrderDetailPanel> createOrderDetailPanel(const fw::RouteContext& ctx, QWidget* parent)
{
    auto screen = std::make_shared<OrderDetailScreen>(ctx.navigator(), 0);
    auto dialogs = std::make_shared<OrderDetailDialogsOnScreen>(ctx.navigator(), true);
    auto controller = std::make_shared<OrderDetailWebRightPanelController>(screen, dialogs);
    dialogs->attach(controller);
    // The panel's controller closes with the host's route, which cancels what it still awaits.
    ctx.registry().put<OrderDetailController>(controller,
                                              {.tag = QStringLiteral("order_detail_panel_") + QString::number(ctx.id)});
    return std::make_shared<OrderDetailPanelOnScreen>(controller, parent);
}

// The registry and the returned panel share the controller, so the host letting go of the panel
// does not by itself end it.
std::shared_ptr<OrderDetailPanel> createMyOrderDetailPanel(const fw::RouteContext& ctx, QWidget* parent, bool withTitle)
{
    auto controller =
        std::make_shared<MyOrderDetailWebRightPanelController>(std::make_shared<MyOrderDetailScreenOnScreen>(ctx.navigator()));
    ctx.registry().put(controller, {.tag = QStringLiteral("my_order_workflow_right_panel")});
    return std::make_shared<MyOrderDetailPanelOnScreen>(controller, parent, withTitle);
}

Feature orderDetailFeature()
{
    // The binding registers the controller as OrderDetailMobController, the same type viewPage is
    // given, so the two have to be changed together.
    auto routes = [] {
        return std::vector<AppPages::PageRow>{AppPages::screenRow<OrderDetailMobView>(
            Routes::ORDER_DETAILS_MOB, QStringLiteral("Order Details"),
            {.page = fw::viewPage<OrderDetailMobView, OrderDetailMobController>(),
             .bindings = {[](const fw::RouteContext& ctx) { ctx.registry().put(makeMobController(ctx)); }}})};
    };
    // Of the ports listed, this feature's services supply just OrderDetailLoader; the other four
    // are named here without a provider.
    return {.name = QStringLiteral("order detail"),
            .services = providePermanent<OrderDetailLoader, OrderDetailHydratorLoader>,
            .routes = routes,
            .ports = {fw::Port::of<OrderDetailLoader>(), fw::Port::of<PrintDataUtil>(), fw::Port::of<DeliveredOrderStep>(),
                      fw::Port::of<LoyaltyTransactionSource>(), fw::Port::of<AttendanceListSource>()}};
}
