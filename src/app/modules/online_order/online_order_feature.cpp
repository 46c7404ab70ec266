/*
 * Registers the order board's four pages and the permanent service that confirms a delivery's
 * payment, and supplies the objects through which the board's controllers reach the screen. A
 * route's binding runs with the route context and puts a controller in the registry, and the page
 * then works with that controller. Controllers ask for dialogs, payments, printing and moves
 * between pages through the screen and navigation adapters, so they hold no navigator themselves.
 * Results travel back as JSON maps when a page closes, and an absent value means that nothing was
 * confirmed. Navigators are held weakly, because a controller or a waiting coroutine can outlast
 * the one it was opened from.
 */
#include "app/modules/online_order/online_order_feature.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/app_landing.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/core/printing/receipt_printing_port.h"
#include "app/modules/online_order/mobile/controllers/order_workflow_listing_mob_controller.h"
#include "app/modules/online_order/mobile/views/order_workflow_detail_cpm_mob_view.h"
#include "app/modules/online_order/mobile/views/order_workflow_listing_mob_view.h"
#include "app/modules/online_order/shared/controllers/change_second_level_tabs_controller.h"
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"
#include "app/modules/online_order/shared/views/change_second_level_tabs_view.h"
#include "app/modules/online_order/shared/views/delivered_copy_dialog.h"
#include "app/modules/online_order/shared/views/delivered_cpm_sheet.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/pos/pos_feature.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/shell/feature.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"
#include "app/shell/screen_row.h"

#include <QtCore/QPointer>

using AppPages::Access;
using AppPages::PageRow;

namespace {

// The board's answers to what an order controller asks of its screen. The board never changes
// an order itself (its detail panel does, with its own screen); what only a changing screen is
// asked is refused here, with a log line, rather than pretended.
class BoardScreen final : public OrderWorkflowScreenPort, public std::enable_shared_from_this<BoardScreen> {
public:
    // A single-argument call gets the large-screen answers, so phone callers must pass false.
    // Instances have to be owned by a shared_ptr, as each creator here does with make_shared,
    // because the payment step takes a shared reference to this object.
    explicit BoardScreen(QPointer<fw::Navigator> navigator, bool largeScreen = true)
        : m_navigator(std::move(navigator)),
          m_largeScreen(largeScreen)
    {}

    bool hasTaskPermission(const QString& taskId, const Business& business) const override
    {
        return RoleBasedPermissions::hasTaskPermission(taskId, business);
    }
    QString taskRefusalText(const QString& taskId, const Business& business) const override
    {
        // Where no message exists the caller gets an empty string, so an empty text must be read
        // as "nothing to show".
        return RoleBasedPermissions::getTaskErrorMessage(taskId, business).value_or(QString());
    }
    void closeScreen(const jsonio::JsonMap& result) override
    {
        // The result travels with the back step to whoever opened the page. If the navigator has
        // been destroyed the request is dropped silently.
        if (m_navigator)
            m_navigator->back(result);
    }
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order order) override
    {
        // shared_from_this keeps this screen alive for as long as the payment pop-up holds it,
        // even if the controller that asked goes away. On an object not owned by a shared_ptr it
        // would throw std::bad_weak_ptr.
        return DeliveredCpmPopupUtil::show(shared_from_this(), std::move(order));
    }
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool) override
    {
        // The answer is nullopt rather than false, which keeps "no question was asked" apart from
        // "the user chose no copy".
        qCWarning(lcBusiness) << "OrderWorkflowBoard: the board asks no copy question";
        co_return std::nullopt;
    }
    QCoro::Task<void> printStatusReceipts(Order, QStringList, std::optional<bool>) override
    {
        qCWarning(lcBusiness) << "OrderWorkflowBoard: the board prints no status receipts";
        co_return;
    }
    // The customer receipt a payment step prints at once; the board itself prints no others.
    QCoro::Task<bool> printReceipt(ReceiptStation station, Order order) override
    {
        // The printing service is looked up at each call and may be absent. A station other than
        // the customer's and a missing service both end in the same warning and a false result, so
        // the caller can't tell them apart.
        const auto receipts = fw::pending<PrintDataUtil>();
        if (station != ReceiptStation::customer || !receipts) {
            qCWarning(lcBusiness) << "OrderWorkflowBoard: no receipt printing here";
            co_return false;
        }
        co_return co_await receipts->generateReceiptForCustomer(std::move(order), true);
    }
    QCoro::Task<void> showSplitBillPaySheet(QString businessId, QString posOrderId, QString paymentMethod) override
    {
        // Without a registered split-bill service the task simply finishes and nothing is
        // collected. It returns no value, so the caller gets no sign of which case it was.
        if (auto sheets = fw::Registry::instance().find<PosSplitBillSheets>())
            co_await sheets->collectPayments(std::move(businessId), std::move(posOrderId), std::move(paymentMethod));
    }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments) override { co_return false; }
    QString currentRoute() const override { return m_navigator ? m_navigator->currentRoute() : QString(); }
    bool isLargeScreenBuild() const override { return m_largeScreen; }

private:
    // A QPointer turns null when the navigator is destroyed, which is why each use in this class
    // tests it first.
    QPointer<fw::Navigator> m_navigator;
    bool m_largeScreen;
};

// Moves between pages on behalf of the board's controller. The phone flag changes one thing only,
// how the tab settings are opened; the other moves are the same on both layouts. Without a
// navigator, a move that needs one does nothing or reports an empty result.
class BoardNavigation final : public OrderWorkflowBoardPort {
public:
    // `phone`: the tab settings open as a screen of their own, not in a pop-up.
    explicit BoardNavigation(QPointer<fw::Navigator> navigator, bool phone = false)
        : m_navigator(std::move(navigator)),
          m_phone(phone)
    {}

    void goBack() override
    {
        if (m_navigator)
            m_navigator->back();
    }
    bool canGoBack() const override { return m_navigator && m_navigator->canPop(); }
    QCoro::Task<void> moveToDashboard() override { return AppLanding::moveToDashboard(); }
    QCoro::Task<bool> openTabSettings() override
    {
        // On a phone the answer comes from the closed page's map. Only a "result" entry that is
        // exactly true counts as saved, which is what the settings route registered below sends
        // after a save. A page closed with no value gives false.
        if (m_phone) {
            if (!m_navigator)
                co_return false;
            auto opened = m_navigator->toNamed<jsonio::JsonMap>(Routes::CHANGE_SECOND_LEVEL_TABS);
            const auto outcome = co_await opened;
            co_return outcome.value&& jsonio::readExactlyTrue(jsonio::find(outcome.value->get(), "result"));
        }
        // The flag lives on the heap because two parties share it: this coroutine reads it after
        // the pop-up closes, and the controller's save callback writes it. A reference to a local
        // would tie that callback to the coroutine's frame.
        auto saved = std::make_shared<bool>(false);
        auto dialogs = fw::Registry::instance().find<ControllerDialogs>();
        ScreenPopupOptions options;
        options.showCenter = true;
        options.name = Routes::CHANGE_SECOND_LEVEL_TABS;
        const fw::DialogHandle handle = showScreenDesignInPopup(
            [saved, dialogs](const fw::RouteContext& ctx) -> QWidget* {
                // The dialog handle is copied out of the context, since the callbacks that close
                // the pop-up run long after this builder has returned.
                const fw::DialogHandle self = ctx.dialog();
                // The callback sets the flag before closing the pop-up. Closing can wake the
                // coroutine waiting below, which would still read false if the order were
                // reversed.
                auto controller = std::make_shared<ChangeSecondLevelTabsController>(dialogs, [saved, self] {
                    *saved = true;
                    self.close();
                });
                controller->start();
                return new ChangeSecondLevelTabsView(controller, [self] { self.close(); });
            },
            options);
        // The dialog's own outcome is ignored and serves only as the signal that it has closed.
        // Dismissing it without saving leaves the flag false, so the board is told that nothing
        // changed.
        co_await handle.outcome<bool>();
        co_return *saved;
    }
    QCoro::Task<std::optional<jsonio::JsonMap>> openOrderScreen(Order order) override
    {
        if (!m_navigator)
            co_return std::nullopt;
        // The order is handed over under the argument key "order". The caller then waits until
        // that page closes and receives its map, or an empty optional if it closed without one.
        auto opened =
            m_navigator->toNamed<jsonio::JsonMap>(Routes::ORDER_DETAILS_MOB, fw::ArgMap{{QStringLiteral("order"), order}});
        const auto outcome = co_await opened;
        co_return outcome.value;
    }

private:
    QPointer<fw::Navigator> m_navigator;
    bool m_phone;
};

// The delivered step every order screen runs before a delivery is sent: the payment sheet on a
// copy of the order, and the packer's copy question.
class BoardDeliveredStep final : public DeliveredOrderStep {
public:
    // Chooses the layout from the page in front at the moment of the call, then runs the same
    // pop-up the board uses. With the phone's order details in front, phone is true and the screen
    // is built with largeScreen false; from the desktop board it is built with true.
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order order) override
    {
        // This service belongs to no route, so it has no context to take a navigator from and uses
        // the root one. If there is none, the route text is empty and the large layout is chosen.
        fw::Navigator* navigator = fw::Navigator::root();
        // An order opened on a phone's order screen, the rider's among them, confirms on the
        // phone's payment screen: the large sheet runs past a phone's edge.
        const QString from = navigator ? navigator->currentRoute() : QString();
        const bool phone = from == Routes::ORDER_DETAILS_MOB || from == Routes::RIDER_ORDER_DETAIL_MOB;
        auto rights = std::make_shared<BoardScreen>(QPointer<fw::Navigator>(navigator), !phone);
        return DeliveredCpmPopupUtil::show(rights, std::move(order));
    }
    // "Cancel" stops the change; "Continue" goes on with the box's value.
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool copyEnabledAtPos) override
    {
        return askDeliveredCopy(copyEnabledAtPos);
    }
    QCoro::Task<void> collectSplitPayments(QString businessId, QString posOrderId, QString paymentMethod) override
    {
        if (auto sheets = fw::Registry::instance().find<PosSplitBillSheets>())
            co_await sheets->collectPayments(std::move(businessId), std::move(posOrderId), std::move(paymentMethod));
    }
};

// The board's controller, on the phone or on a large screen, made when the page first asks for
// it, with the route's navigator and arguments.
template <typename Controller>
fw::Binding boardControllerBinding(bool phone)
{
    // The context is only borrowed for this call, while the inner factory runs later, so the
    // navigator and arguments are copied first. With phone true the controller gets a BoardScreen
    // with largeScreen false and a BoardNavigation with phone true; with false, the opposite pair.
    return [phone](const fw::RouteContext& ctx) {
        QPointer<fw::Navigator> navigator(ctx.navigator());
        std::any arguments = ctx.arguments;
        ctx.registry().lazyPut<Controller>([navigator, arguments, phone] {
            return std::make_shared<Controller>(std::make_shared<BoardScreen>(navigator, !phone),
                                                std::make_shared<BoardNavigation>(navigator, phone), arguments);
        });
    };
}

} // namespace

Feature onlineOrderFeature()
{
    auto routes = [] {
        std::vector<PageRow> rows;
        rows.push_back({.path = Routes::ORDER_WORKFLOW_WEB,
                        .title = QStringLiteral("Order WorkFlow"),
                        .screenName = QStringLiteral("OrderWorkflowDesktopView"),
                        .access = Access::business,
                        .shell = WebShellKind::business,
                        .page =
                            [](const fw::RouteContext& ctx) {
                                // Called while the view is built: the route's context is alive.
                                return OrderWorkflowWebView::page(
                                    ctx, [&ctx](QWidget* parent) { return createOrderDetailPanel(ctx, parent); });
                            },
                        .bindings = {boardControllerBinding<OrderWorkflowWebController>(false)},
                        .dayBound = true});
        rows.push_back(AppPages::screenRow<OrderWorkflowListingMobView>(
            Routes::ONLINE_ORDER_REQUESTS_S1, QStringLiteral("Online Order Requests S1"),
            {.access = Access::business, .bindings = {boardControllerBinding<OrderWorkflowListingMobController>(true)}}));
        // The binding puts the controller in the registry and the page looks it up there, so the
        // binding must have run before the page is built.
        rows.push_back(AppPages::screenRow<OrderWorkflowDetailCpmMobView>(
            Routes::PATH_ORDERS_CHANGE_PAYMENT_METHOD, QStringLiteral("Change Payment Method"),
            {.access = Access::business,
             .page = [](const fw::RouteContext& ctx) -> QWidget* {
                 return new OrderWorkflowDetailCpmMobView(ctx.find<OrderWorkflowDeliveredCpmController>());
             },
             .bindings = {[](const fw::RouteContext& ctx) {
                 QPointer<fw::Navigator> navigator(ctx.navigator());
                 // The page is closed by its own id instead of by a plain back step, so a late
                 // result can't close some other page that has come to the front.
                 const fw::RouteId id = ctx.id;
                 // The step works on its own copy of the order the route was given.
                 Order order = fw::argValue<Order>(ctx.arguments, QStringLiteral("order")).value_or(Order::empty());
                 auto controller = std::make_shared<OrderWorkflowDeliveredCpmController>(
                     std::make_shared<BoardScreen>(navigator, false), std::move(order),
                     [navigator, id](std::optional<jsonio::JsonMap> result) {
                         // Left without confirming: an empty map, which the opener reads as not confirmed.
                         if (navigator)
                             navigator->close(id, std::any(result.value_or(jsonio::JsonMap())));
                     },
                     ctx.registry().find<ControllerDialogs>());
                 // The split-bill sheets are handed over before the controller is put in the
                 // registry, so a page that finds it there gets it fully set up.
                 controller->setSplitSheets(ctx.registry().find<PosSplitBillSheets>());
                 ctx.registry().put(controller);
             }}}));
        rows.push_back(AppPages::screenRow<ChangeSecondLevelTabsView>(
            Routes::CHANGE_SECOND_LEVEL_TABS, QStringLiteral("Change Second Level Tabs"),
            {.access = Access::business, .bindings = {[](const fw::RouteContext& ctx) {
                                             QPointer<fw::Navigator> navigator(ctx.navigator());
                                             auto dialogs = ctx.registry().require<ControllerDialogs>();
                                             // The controller is created on first request, and its
                                             // save callback holds the navigator weakly. The map
                                             // it sends back with "result" set to true is the one
                                             // openTabSettings waits for on a phone.
                                             ctx.registry().lazyPut<ChangeSecondLevelTabsController>([navigator, dialogs] {
                                                 return std::make_shared<ChangeSecondLevelTabsController>(dialogs, [navigator] {
                                                     if (navigator)
                                                         navigator->back(jsonio::JsonMap(boost::json::object{{"result", true}}));
                                                 });
                                             });
                                         }}}));
        return rows;
    };
    // The ports name the two outside services the code above looks up in the registry, dialogs and
    // split-bill sheets. A new dependency of that kind belongs in this list too.
    return {.name = QStringLiteral("order board"),
            .services = providePermanent<DeliveredOrderStep, BoardDeliveredStep>,
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>(), fw::Port::of<PosSplitBillSheets>()}};
}
