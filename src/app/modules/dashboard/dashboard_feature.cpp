#include "app/modules/dashboard/dashboard_feature.h"
#include "app/modules/dashboard/web/role/role_dashboard_widgets.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/empty_states/access_not_assigned_body.h"
#include "app/custom_widgets/empty_states/page_not_found_web_view.h"
#include "app/models/user.h"
#include "app/modules/dashboard/business/business_dashboard_controller.h"
#include "app/modules/dashboard/business/business_dashboard_view.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_view.h"
#include "app/modules/dashboard/mobile/order_taker_dashboard_mob_view.h"
#include "app/modules/dashboard/mobile/role_dashboard_mob_shell.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/shared/controllers/system_admin_dashboard_controller.h"
#include "app/modules/dashboard/shared/role/role_dashboard_controllers.h"
#include "app/modules/dashboard/shared/services/dashboard_menu_owners.h"
#include "app/modules/dashboard/shared/widgets/double_back_page.h"
#include "app/modules/dashboard/web/role/role_dashboard_views.h"
#include "app/modules/dashboard/web/views/business_dashboard_desktop_view.h"
#include "app/modules/dashboard/web/views/system_admin_dashboard_view.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "app/modules/staff_apps/staff_apps_feature.h"
#include "app/shell/frame/system_admin_web_shell.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"
#include "app/core/services/status_notices.h"
#include "framework/async.h"
#include "framework/navigator.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

using AppPages::Access;
using AppPages::PageRow;

namespace {

QString signedInRole()
{
    const User* user = session_view::signedInUser();
    return user ? user->role : QString();
}

// The detail beside the kitchen's figures: the order's customer, date, status, lines and total;
// the kitchen takes no payment, so there is no payment row.
QWidget* kitchenOrderPanel(const Order& order, std::function<void()> close)
{
    return role_views::kitchenOrderPanel(order, std::move(close));
}

// A role given no dashboard (lower case, empty, unknown): told so, with the way to sign out.
QWidget* noDashboardBody()
{
    auto nobody = std::make_shared<fw::Rx<User>>(User::empty());
    auto* body = new AccessNotAssignedBody(nobody, [] { fw::spawn(status_services::signOut(), QStringLiteral("hub.logout")); });
    body->setObjectName(QStringLiteral("dashboardNoAccess"));
    return body;
}

// Once the hub has drawn its first frame, the sidebar gets its menus if nobody built them yet or
// someone asked for fresh ones (whichever dashboard, or none, owns them).
class SidebarMenusAfterFirstFrame final : public QObject {
public:
    explicit SidebarMenusAfterFirstFrame(QWidget* page) : QObject(page) { page->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            fw::afterFrame(watched, [] {
                fw::spawn(primarySecondaryMenusWebController()->ensureSidebarMenusResolved(),
                          QStringLiteral("dashboard hub menus"));
            });
            deleteLater();
        }
        return false;
    }
};

// The page is chosen by what the binding registered, so a role that changes while the route is
// open never shows a dashboard whose controller is not there.
QWidget* hubPage(const fw::RouteContext& ctx)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DashboardHubView"));
    new SidebarMenusAfterFirstFrame(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    if (auto owner = ctx.find<BusinessDashboardDesktopController>()) {
        layout->addWidget(new BusinessDashboardDesktopView(owner));
    } else if (QWidget* kitchen = kitchenDesktopHomePage(ctx, kitchenOrderPanel)) {
        // The kitchen's own figures and tiles, a tapped order beside them.
        layout->addWidget(kitchen);
    } else if (auto rider = ctx.find<DeliveryDashboardWebController>()) {
        layout->addWidget(role_views::deliveryDashboardWebView(rider));
    } else if (auto cashier = ctx.find<CashierDashboardWebController>()) {
        layout->addWidget(role_views::cashierDashboardWebView(cashier));
    } else if (auto taker = ctx.find<OrderTakerDashboardWebController>()) {
        layout->addWidget(role_views::orderTakerDashboardWebView(taker));
    } else if (auto packer = ctx.find<PackagingDashboardWebController>()) {
        layout->addWidget(role_views::packagingDashboardWebView(packer));
    } else if (dashboard::dashboardKindForRole(signedInRole()) == dashboard::DashboardKind::staff) {
        layout->addWidget(new PageNotFoundWebView);
    } else {
        layout->addWidget(noDashboardBody());
    }
    return page;
}

// Loads the cashier's figures again whenever the home is uncovered by a page closed over it (the
// phone opens the till and the sales over its home), so a sale just rung is in them at once.
void reloadWhenUncovered(QWidget* page, fw::RouteId home, const std::shared_ptr<CashierDashboardWebController>& cashier)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    auto* holder = new QObject(page);
    auto watch = std::make_shared<fw::Subscription>(
        navigator->observe([home, weak = std::weak_ptr<CashierDashboardWebController>(cashier)](const fw::RouteEvent& event) {
            if (event.change != fw::RouteChange::Pop || event.route.isPopup() || !event.other || event.other->id != home)
                return;
            if (auto c = weak.lock())
                fw::spawn(c->loadDashboardData(), QStringLiteral("cashierDashboard.uncovered"));
        }));
    QObject::connect(holder, &QObject::destroyed, [watch] { watch->cancel(); });
}

// The phone's landing: the cashier's, order taker's and packer's dashboards on the controllers
// of the large-screen ones, laid out for the phone; the rider and the kitchen get their own
// homes, in the same role shell; the roles that run the business get the phone's business
// dashboard.
QWidget* phoneHubPage(const fw::RouteContext& ctx)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DashboardHubMobView"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Every dashboard stands in the role shell: the menu's drawer, the business's line, the profile
    // menu and the double back (the owner's by its own controller's rule).
    const auto inShell = [&ctx](QWidget* body, std::function<bool()> backRule = {}) -> QWidget* {
        auto shell = ctx.find<RoleDashboardMobShellController>();
        return shell ? mob_dashboard::roleDashboardMobShell(shell, body, ctx, std::move(backRule)) : body;
    };
    if (auto owner = ctx.find<AdminDashboardCopyController>())
        layout->addWidget(inShell(mob_dashboard::adminDashboardCopyView(owner), dashboard::DoubleBackPage::ruleOf(owner)));
    else if (auto cashier = ctx.find<CashierDashboardWebController>()) {
        layout->addWidget(inShell(role_views::cashierDashboardWebView(cashier, true)));
        reloadWhenUncovered(page, ctx.id, cashier);
    } else if (auto taker = ctx.find<OrderTakerDashboardWebController>())
        layout->addWidget(inShell(mob_dashboard::orderTakerDashboardMobView(taker)));
    else if (auto packer = ctx.find<PackagingDashboardWebController>())
        layout->addWidget(inShell(role_views::packagingDashboardWebView(packer, true)));
    else if (QWidget* staff = staffHomePage(ctx))
        layout->addWidget(inShell(staff));
    else if (dashboard::dashboardKindForRole(signedInRole()) == dashboard::DashboardKind::staff)
        layout->addWidget(new PageNotFoundWebView);
    else
        layout->addWidget(noDashboardBody());
    return page;
}

// Each staff role's own dashboard controller; exact, case-sensitive role codes.
void putRoleDashboardController(const fw::RouteContext& ctx, const QString& role)
{
    if (role == QLatin1String("CASHIER"))
        ctx.registry().put(std::make_shared<CashierDashboardWebController>());
    else if (role == QLatin1String("ORDER_TAKER"))
        ctx.registry().put(std::make_shared<OrderTakerDashboardWebController>());
    else if (role == QLatin1String("ORDER_PACKAGING"))
        ctx.registry().put(std::make_shared<PackagingDashboardWebController>());
    else if (role == QLatin1String("DELIVERY_PERSON"))
        ctx.registry().put(std::make_shared<DeliveryDashboardWebController>());
    else if (role == QLatin1String("ORDER_PREPARATION"))
        ctx.registry().put(std::make_shared<PreparingDashboardWebController>());
}

} // namespace

namespace {

// The staff homes at their own paths stand in the phone's role shell.
class RoleDashboardStaffShell final : public StaffHomeShell {
public:
    void bind(const fw::RouteContext& ctx) override
    {
        ctx.registry().put(std::make_shared<RoleDashboardMobShellController>());
    }

    QWidget* frame(const fw::RouteContext& ctx, QWidget* body) override
    {
        auto shell = ctx.find<RoleDashboardMobShellController>();
        return shell ? mob_dashboard::roleDashboardMobShell(shell, body, ctx) : body;
    }
};

} // namespace

Feature dashboardFeature()
{
    auto routes = [] {
        return std::vector<PageRow>{
            {.path = Routes::BUSINESS_DASHBOARD_WEB,
             .title = QStringLiteral("Dashboard"),
             .screenName = QStringLiteral("DashboardHubView"),
             .access = Access::signedIn,
             .shell = WebShellKind::businessWhenProfile,
             .page = hubPage,
             .bindings = {[](const fw::RouteContext& ctx) {
                 const QString role = signedInRole();
                 if (dashboard::dashboardKindForRole(role) == dashboard::DashboardKind::owner)
                     ctx.registry().put(std::make_shared<BusinessDashboardDesktopController>());
                 else if (role == QLatin1String("ORDER_PREPARATION"))
                     bindKitchenDesktopHome(ctx);
                 else
                     putRoleDashboardController(ctx, role);
             }}},
            {.path = Routes::DASHBOARD_ADMIN_MOB,
             .title = QStringLiteral("Business Dashboard Mobile"),
             .screenName = QStringLiteral("DashboardHubMobView"),
             .access = Access::business,
             .page = phoneHubPage,
             .bindings = {[](const fw::RouteContext& ctx) {
                 const QString role = signedInRole();
                 if (dashboard::dashboardKindForRole(role) == dashboard::DashboardKind::owner) {
                     ctx.registry().put(std::make_shared<RoleDashboardMobShellController>());
                     ctx.registry().put(std::make_shared<AdminDashboardCopyController>());
                 }
                 else if (role == QLatin1String("CASHIER") || role == QLatin1String("ORDER_TAKER")
                          || role == QLatin1String("ORDER_PACKAGING")) {
                     ctx.registry().put(std::make_shared<RoleDashboardMobShellController>());
                     putRoleDashboardController(ctx, role);
                 } else if (hasStaffHome(role)) {
                     ctx.registry().put(std::make_shared<RoleDashboardMobShellController>());
                     bindStaffHome(ctx);
                 }
             }}},
            {.path = Routes::BUSINESS_DASHBOARD,
             .title = QStringLiteral("Business Dashboard"),
             .screenName = QStringLiteral("DashboardScreenView"),
             .access = Access::business,
             // The page's own dark band, with its drawer button, heads the screen.
             .page = [](const fw::RouteContext& ctx) -> QWidget* {
                 return business_dashboard::dashboardScreenView(ctx.find<BusinessDashboardController>());
             },
             .bindings = {[](const fw::RouteContext& ctx) {
                 auto controller = ctx.registry().put(std::make_shared<BusinessDashboardController>());
                 // The drawer's entries close the drawer and sign out through it.
                 ctx.registry().put<BusinessDashboardDrawerOwner>(controller);
             }}},
            AppPages::controllerRow<SystemAdminDashboardDesktopController, AppPages::Made::atOpen>(
                Routes::SYSTEM_ADMIN_DASHBOARD, QStringLiteral("System Admin Dashboard"), SystemAdminDashboardDesktopView::page,
                {.screenName = QStringLiteral("SystemAdminDashboardView"),
                 .access = Access::signedIn,
                 .shell = WebShellKind::console},
                fw::found<BusinessCreateFlow>()),
        };
    };
    return {.name = QStringLiteral("dashboards"),
            .services =
                [] {
                    DashboardMenuOwners::provideIn(fw::Registry::instance());
                    fw::Registry::instance().provide<StaffHomeShell>(
                        [] { return std::make_shared<RoleDashboardStaffShell>(); }, {.permanent = true});
                },
            .routes = routes,
            .ports = {fw::Port::of<DashboardControllers>(), fw::Port::of<DashboardSidebarMenuLoader>()}};
}
