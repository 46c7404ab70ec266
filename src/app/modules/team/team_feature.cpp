/*
 * Describes the team feature to the shell: the services it registers, the screens it opens by
 * route and the ports it offers. Each route row pairs a page with bindings that make its
 * controller when the route opens, drawing on the route's dialogs, navigator and arguments and on
 * the registered services. Outside the routes, the last functions let other code show role labels,
 * pick a member, or open the member form as a full screen or a pop-up; both ways of opening the
 * form end in teamScreenSaved(), so callers get the same yes or no.
 */
#include "app/modules/team/team_feature.h"

#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "app/shell/feature.h"
#include "app/shell/screen_row.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/utils/app_plateform.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/team/mobile/controllers/create_update_team_controller.h"
#include "app/modules/team/mobile/controllers/detail_team_controller.h"
#include "app/modules/team/mobile/views/team_mob_views.h"
#include "app/modules/team/shared/controllers/feature_tasks_permission_assignment_controller.h"
#include "app/modules/team/shared/controllers/manage_team_controller.h"
#include "app/modules/team/shared/controllers/menu_allocations_controller.h"
#include "app/modules/team/shared/controllers/team_credentials_reset.h"
#include "app/modules/team/shared/views/team_access_views.h"
#include "app/modules/team/shared/widgets/team_widgets.h"
#include "app/modules/team/web/controllers/manage_roles_web_controller.h"
#include "app/modules/team/web/views/manage_roles_web_view.h"
#include "app/models/business.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "framework/route_bindings.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"

using AppPages::PageRow;

namespace {

// Takes the dialogs from the registry of the route in hand rather than the global one. The route
// rows pass this function's address to fw::fromRoute(), and the pop-up below calls it directly
// with its own context.
std::shared_ptr<ControllerDialogs> teamDialogs(const fw::RouteContext& ctx)
{
    return ctx.registry().require<ControllerDialogs>();
}

// A screen of the team's access settings, opened with the role to start on (a member's role).
// The dashboard's own entry shows the phone layout when the program runs without the large screen.
enum class PermissionLayout { large, phone, byPlatform };

// One view and one controller serve three paths; the layout picks the screen name, the frame
// around the page and the view's phone flag. The role argument falls back to an empty string, so
// the screen can also be opened without one.
PageRow teamPermissionRow(const QString& path, PermissionLayout layout)
{
    // True for the phone path only, not for byPlatform. That entry keeps the responsive wrap and
    // the business shell even where its view is drawn as a phone, because the frame is fixed when
    // the row is made and the platform is asked only when the page opens.
    const bool compact = layout == PermissionLayout::phone;
    return AppPages::screenRow<FeatureTasksPermissionView>(
        path, QStringLiteral("Feature & Task Permissions"),
        {.screenName = layout == PermissionLayout::byPlatform ? QStringLiteral("FeatureTasksPermissionAssignmentView")
             : compact                                        ? QStringLiteral("FeatureTasksPermissionAssignmentMobView")
                                                              : QStringLiteral("FeatureTasksPermissionAssignmentWebView"),
         .wrap = compact ? AppPages::Wrap::bare : AppPages::Wrap::responsive,
         .shell = compact ? WebShellKind::none : WebShellKind::business,
         .page = [layout](const fw::RouteContext& ctx) -> QWidget* {
             // For byPlatform on a program that is neither web nor desktop this gives true; the
             // large path gives false everywhere, whatever the platform.
             const bool phone = layout == PermissionLayout::phone
                 || (layout == PermissionLayout::byPlatform && !AppPlateform::isWebOrDesktopPlateform);
             // The controller is the one put by the row's bindings; both must name the same type,
             // or find() has nothing to return for this page.
             return new FeatureTasksPermissionView(ctx.find<FeatureTasksPermissionAssignmentController>(), ctx.navigator(),
                                                   phone);
         },
         .bindings = {
             fw::putNew<FeatureTasksPermissionAssignmentController>(fw::argument<QString>(QStringLiteral("role"), QString()))}});
}

// `secondary` has to reach the title, the screen name, the view and the controller's Kind alike;
// if one were missed, the side menu's page would show or change the main menu's allocations. The
// business is bound without a default, unlike the role above, so callers must pass it.
PageRow teamAllocationRow(const QString& path, bool secondary)
{
    return AppPages::screenRow<MenuAllocationsView>(
        path, secondary ? QStringLiteral("Side Menu Allocations") : QStringLiteral("Menu Allocations"),
        {.screenName = secondary ? QStringLiteral("BusinessDashboardSideMenuAllocationsView")
                                 : QStringLiteral("BusinessDashboardMenuAllocationsView"),
         .page = [secondary](const fw::RouteContext& ctx) -> QWidget* {
             return new MenuAllocationsView(ctx.find<MenuAllocationsController>(), secondary, ctx.navigator());
         },
         .bindings = {fw::putNew<MenuAllocationsController>(
             secondary ? MenuAllocationsController::Kind::secondary : MenuAllocationsController::Kind::primary,
             fw::required<ControllerDialogs>(), fw::argument<Business>(QStringLiteral("business")))}});
}

// The side menu's activity allocation entry opens the allocation hub as a pop-up.
class TeamActivityAllocationPopup final : public ActivityAllocationPopup {
public:
    QCoro::Task<void> show(const Business& business) override { return showMenuAllocationsPopup(business); }
};

} // namespace

// Calling this registers nothing. It returns two lambdas that capture nothing, and the services
// and rows come into being when those are run.
Feature teamFeature()
{
    auto services = [] {
        provideControllerDialogs(fw::Registry::instance());
        // The factory returns the reset sheet's adapter, which holds no state, so one permanent
        // instance can serve every screen. The desktop and the create / update rows below ask for
        // it with fw::required(), so this registration must come before either route opens.
        fw::Registry::instance().provide<TeamCredentialsReset>([] { return teamResetDialog(); }, {.permanent = true});
        providePermanent<ActivityAllocationPopup, TeamActivityAllocationPopup>();
    };
    auto routes = [] {
        std::vector<PageRow> rows;
        // The bound values follow the order of the controller's constructor: dialogs, navigator,
        // then the reset.
        rows.push_back(AppPages::screenRow<ManageRolesWebView>(
            Routes::MANAGE_TEAM_DESKTOP, QStringLiteral("Manage Team"),
            {.shell = WebShellKind::business,
             .bindings = {fw::putNew<ManageRolesWebController>(fw::fromRoute(&teamDialogs), fw::routeNavigator(),
                                                               fw::required<TeamCredentialsReset>())}}));
        // In these controllerRow() entries the values after the empty braces are the controller's
        // constructor arguments, in order. This screen takes only the dialogs and the navigator,
        // while the next two also read the route's arguments.
        rows.push_back(AppPages::controllerRow<ManageTeamController, AppPages::Made::atOpen>(
            Routes::MANAGE_TEAM, QStringLiteral("Manage Team"), fw::viewPage<ManageTeamMobView, ManageTeamController>(), {},
            fw::fromRoute(&teamDialogs), fw::routeNavigator()));
        // The only phone screen here that is given the reset, as it is the one that edits a
        // member. Its route arguments are the map built in openTeamMemberForm() below.
        rows.push_back(AppPages::controllerRow<CreateUpdateTeamController, AppPages::Made::atOpen>(
            Routes::CREATE_UPDATE_TEAM, QStringLiteral("Create / Update Team"),
            fw::viewPage<CreateUpdateTeamMobView, CreateUpdateTeamController>(), {}, fw::fromRoute(&teamDialogs),
            fw::routeNavigator(), fw::routeArguments(), fw::required<TeamCredentialsReset>()));
        rows.push_back(AppPages::controllerRow<DetailTeamController, AppPages::Made::atOpen>(
            Routes::DETAIL_TEAM, QStringLiteral("Team Details"), fw::viewPage<DetailTeamMobView, DetailTeamController>(), {},
            fw::fromRoute(&teamDialogs), fw::routeNavigator(), fw::routeArguments()));
        rows.push_back(teamPermissionRow(Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT, PermissionLayout::large));
        rows.push_back(teamPermissionRow(Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT_MOB, PermissionLayout::phone));
        rows.push_back(teamPermissionRow(Routes::BUSINESS_DASHBOARD_MENU_PERMISSIONS, PermissionLayout::byPlatform));
        // Written out field by field instead of through screenRow(). The hub is made from the
        // business alone, and the view also gets the navigator.
        rows.push_back({.path = Routes::BUSINESS_DASHBOARD_MENU_ALLOCATIONS_MAIN,
                        .title = QStringLiteral("Menu Allocations Main"),
                        .screenName = QStringLiteral("BusinessDashboardMenuAllocationsMainView"),
                        .page = [](const fw::RouteContext& ctx) -> QWidget* {
                            return new MenuAllocationsHubView(ctx.find<MenuAllocationsHub>(), ctx.navigator());
                        },
                        .bindings = {fw::putNew<MenuAllocationsHub>(fw::argument<Business>(QStringLiteral("business")))}});
        rows.push_back(teamAllocationRow(Routes::BUSINESS_DASHBOARD_MENU_ALLOCATIONS, false));
        // Same builder as the line above; the flag alone turns it into the side menu's page, so
        // the path and the flag must be kept matched.
        rows.push_back(teamAllocationRow(Routes::BUSINESS_DASHBOARD_SIDE_MENU_ALLOCATIONS, true));
        return rows;
    };
    // The ports name the interfaces, not the classes behind them, and match the three services
    // registered above. A service added there for use by other features needs its entry here too.
    return {.name = QStringLiteral("team"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>(), fw::Port::of<ActivityAllocationPopup>(),
                      fw::Port::of<TeamCredentialsReset>()}};
}

// Returns a reference to the list held by role_management, without copying it; callers can read it
// but not change it.
const std::vector<std::pair<QString, QString>>& teamRoleLabels()
{
    return role_management::roleLabels();
}

QAbstractItemDelegate* teamMemberPickDelegate(QObject* parent)
{
    // A card width of 0 keeps the rows as wide as the list, and true puts the phone number under
    // the name in place of the user ID. The parent owns the delegate; with a null parent the
    // caller has to delete it.
    return new TeamMemberRowDelegate(parent, 0, true);
}

// Whether a member is given decides the mode. Without one the arguments are just isCreate = true;
// with one they are isCreate = false and a copy of the member under "user".
QCoro::Task<bool> openTeamMemberForm(fw::Navigator* navigator, std::optional<User> member)
{
    // Without a navigator no screen can open, and the answer is the same false as for a form left
    // without saving.
    if (!navigator)
        co_return false;
    fw::ArgMap args{{QStringLiteral("isCreate"), !member.has_value()}};
    if (member)
        args.emplace(QStringLiteral("user"), *member);
    auto opened = navigator->toNamed(Routes::CREATE_UPDATE_TEAM, std::move(args));
    // Waits here until the form's route has closed. What it closed with arrives as an untyped
    // std::any, which teamScreenSaved() turns into the answer.
    const std::any result = co_await std::move(opened);
    co_return teamScreenSaved(result);
}

// Needs no navigator from the caller, since the pop-up's own context supplies one. It can only add
// a member, never edit one.
QCoro::Task<bool> openNewTeamMemberPopup()
{
    ScreenPopupOptions options;
    // Carries the same name as the full-screen form's route, though the page is built by the
    // lambda below and not by that route's row.
    options.name = Routes::CREATE_UPDATE_TEAM;
    options.showCenter = true;
    options.addPadding = false;
    options.desktopWebPopupWidthFraction = 0.45;
    options.desktopWebPopupMaxHeightFraction = 0.9;
    // The form's controller lives in the pop-up's own scope; its save closes the pop-up, the top
    // route once its success message is confirmed, with {"result": true}.
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [](const fw::RouteContext& ctx) -> QWidget* {
            // Built by hand because no route bindings run for a pop-up. The argument map is
            // wrapped in std::any, in the place where the route row passes its arguments. No
            // TeamCredentialsReset is given, and none is needed: the reset button shows only while
            // editing.
            auto controller = std::make_shared<CreateUpdateTeamController>(
                teamDialogs(ctx), ctx.navigator(), std::any(fw::ArgMap{{QStringLiteral("isCreate"), true}}));
            // The controller must be put before the view is made, as the next line fetches it from
            // this same context.
            ctx.registry().put(controller);
            return new CreateUpdateTeamMobView(ctx.find<CreateUpdateTeamController>());
        },
        std::move(options));
    // An id of 0 is taken to mean that no pop-up opened, so it returns at once instead of waiting
    // for a result.
    if (handle.id() == 0)
        co_return false;
    auto closed = handle.result();
    const std::any result = co_await std::move(closed);
    co_return teamScreenSaved(result);
}
