/*
 * Declares the platform team's part of the console: three page rows, each with its page function
 * and a fresh controller, and the dialogs the team controller needs. PlatformTeamSheets is
 * provided as the PlatformTeamDialogs service, and the team page's row asks for that service when
 * it makes its controller.
 */
#include "app/modules/web/admin/platform_team/platform_team_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/web/admin/platform_team/controllers/sa_platform_team_controller.h"
#include "app/modules/web/admin/platform_team/controllers/sa_role_access_controllers.h"
#include "app/modules/web/admin/platform_team/views/sa_platform_team_view.h"
#include "app/modules/web/admin/platform_team/views/sa_role_access_views.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

Feature platformTeamFeature()
{
    // The rows are built when `routes` is called, not when the feature is declared.
    auto routes = [] {
        std::vector<PageRow> rows;
        // The controller gets its dialogs through the interface, so it does not depend on the
        // widgets that draw them.
        rows.push_back(platformConsoleRow(Routes::SA_PLATFORM_TEAM, QStringLiteral("Platform Team"),
                                          QStringLiteral("SaPlatformTeamView"), &saPlatformTeamPage,
                                          fw::putNew<SaPlatformTeamController>(fw::required<PlatformTeamDialogs>())));
        rows.push_back(platformConsoleRow(Routes::SA_ROLE_ALLOCATIONS, QStringLiteral("Role Allocations"),
                                          QStringLiteral("SaRoleAllocationsView"), &saRoleAllocationsPage,
                                          fw::putNew<SaRoleAllocationsController>()));
        rows.push_back(platformConsoleRow(Routes::SA_ROLE_PERMISSIONS, QStringLiteral("Role Permissions"),
                                          QStringLiteral("SaRolePermissionsView"), &saRolePermissionsPage,
                                          fw::putNew<SaRolePermissionsController>()));
        // The three pages stand in the console shell without the page wrapper.
        for (PageRow& row : rows)
            row.wrap = AppPages::Wrap::bare;
        return rows;
    };
    // The interface named in `ports` is the one `services` provides; change the two together.
    return {.name = QStringLiteral("platform_team"),
            .services = providePermanent<PlatformTeamDialogs, PlatformTeamSheets>,
            .routes = routes,
            .ports = {fw::Port::of<PlatformTeamDialogs>()}};
}
