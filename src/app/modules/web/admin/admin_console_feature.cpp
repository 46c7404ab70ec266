#include "app/modules/web/admin/admin_console_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/web/admin/enterprise_tools/controllers/enterprise_tools_controller.h"
#include "app/modules/web/admin/enterprise_tools/views/enterprise_tools_view.h"
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_controller.h"
#include "app/modules/web/admin/manage_app_config/views/manage_app_config_view.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::Access;
using AppPages::PageRow;

Feature adminConsoleFeature()
{
    auto routes = [] {
        std::vector<PageRow> rows;
        rows.push_back({.path = Routes::MANAGE_APP_CONFIG,
                        .title = QStringLiteral("App Configuration"),
                        .screenName = QStringLiteral("ManageAppConfigView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::console,
                        .page = &manageAppConfigPage,
                        // The section to open first, when the opener names one.
                        .bindings = {fw::putNew<ManageAppConfigController>(
                            fw::required<ControllerDialogs>(), fw::argument<QString>(QStringLiteral("section"), QString()))}});
        rows.push_back({.path = Routes::ENTERPRISE_TOOLS,
                        .title = QStringLiteral("Enterprise Tools"),
                        .screenName = QStringLiteral("EnterpriseToolsView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::console,
                        .page = &enterpriseToolsPage,
                        .bindings = {fw::putNew<EnterpriseToolsController>()}});
        return rows;
    };
    return {.name = QStringLiteral("admin_console"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}
