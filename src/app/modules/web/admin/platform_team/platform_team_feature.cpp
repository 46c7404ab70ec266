#include "app/modules/web/admin/platform_team/platform_team_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/web/admin/platform_team/controllers/sa_platform_team_controller.h"
#include "app/modules/web/admin/platform_team/controllers/sa_role_access_controllers.h"
#include "app/modules/web/admin/platform_team/views/sa_platform_team_view.h"
#include "app/modules/web/admin/platform_team/views/sa_role_access_views.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::Access;
using AppPages::PageRow;

Feature platformTeamFeature()
{
    auto services = [] {
        fw::Registry::instance().provide<PlatformTeamDialogs>([] { return std::make_shared<PlatformTeamSheets>(); },
                                                              {.permanent = true});
    };
    auto routes = [] {
        std::vector<PageRow> rows;
        rows.push_back({.path = Routes::SA_PLATFORM_TEAM,
                        .title = QStringLiteral("Platform Team"),
                        .screenName = QStringLiteral("SaPlatformTeamView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::console,
                        .page = &saPlatformTeamPage,
                        .bindings = {fw::putNew<SaPlatformTeamController>(fw::required<PlatformTeamDialogs>())}});
        rows.push_back({.path = Routes::SA_ROLE_ALLOCATIONS,
                        .title = QStringLiteral("Role Allocations"),
                        .screenName = QStringLiteral("SaRoleAllocationsView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::console,
                        .page = &saRoleAllocationsPage,
                        .bindings = {fw::putNew<SaRoleAllocationsController>()}});
        rows.push_back({.path = Routes::SA_ROLE_PERMISSIONS,
                        .title = QStringLiteral("Role Permissions"),
                        .screenName = QStringLiteral("SaRolePermissionsView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::console,
                        .page = &saRolePermissionsPage,
                        .bindings = {fw::putNew<SaRolePermissionsController>()}});
        return rows;
    };
    return {.name = QStringLiteral("platform_team"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<PlatformTeamDialogs>()}};
}
