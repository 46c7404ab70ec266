/*
 * Describes the admin console as one Feature value that holds callbacks and data. Its route rows
 * each tie a route to a title, a page function and a binding that makes the page's controller. The
 * services callback fills the registry that those bindings draw on.
 */
#include "app/modules/web/admin/admin_console_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/web/admin/enterprise_tools/controllers/enterprise_tools_controller.h"
#include "app/modules/web/admin/enterprise_tools/views/enterprise_tools_view.h"
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_controller.h"
#include "app/modules/web/admin/manage_app_config/views/manage_app_config_view.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

Feature adminConsoleFeature()
{
    // The rows are built when this lambda is called, not when the feature is made.
    auto routes = [] {
        std::vector<PageRow> rows;
        // The section to open first, when the opener names one.
        rows.push_back(platformConsoleRow(
            Routes::MANAGE_APP_CONFIG, QStringLiteral("App Configuration"), QStringLiteral("ManageAppConfigView"),
            &manageAppConfigPage,
            fw::putNew<ManageAppConfigController>(fw::required<ControllerDialogs>(),
                                                  fw::argument<QString>(QStringLiteral("section"), QString()))));
        // Unlike the row above, this binding needs no service and takes no route argument.
        rows.push_back(platformConsoleRow(Routes::ENTERPRISE_TOOLS, QStringLiteral("Enterprise Tools"),
                                          QStringLiteral("EnterpriseToolsView"), &enterpriseToolsPage,
                                          fw::putNew<EnterpriseToolsController>()));
        // Both pages stand in the console shell without the page wrapper.
        for (PageRow& row : rows)
            row.wrap = AppPages::Wrap::bare;
        return rows;
    };
    // ControllerDialogs appears in three places that must agree: the services callback provides
    // it, the ports list names it, and the App Configuration binding requires it.
    return {.name = QStringLiteral("admin_console"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}
