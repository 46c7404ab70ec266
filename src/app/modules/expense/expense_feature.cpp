#include "app/modules/expense/expense_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/expense/mobile/controllers/expense_mob_controllers.h"
#include "app/modules/expense/mobile/views/expense_mob_views.h"
#include "app/modules/expense/shared/manage_expense_controller.h"
#include "app/modules/expense/web/manage_expense_web_view.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

Feature expenseFeature()
{
    auto routes = [] {
        // One controller per opening of the route, closed with it: a sign-out or a switch of
        // business never leaves an old desk behind to save under another business.
        return std::vector<PageRow>{
            AppPages::screenRow<ManageExpenseWebView>(
                Routes::MANAGE_EXPENSE_WEB, QStringLiteral("Manage Expense"),
                {.screenName = QStringLiteral("ManageExpenseWebView"),
                 .access = AppPages::Access::signedIn,
                 .shell = WebShellKind::business,
                 .bindings = {fw::putNew<ManageExpenseController>(fw::required<ControllerDialogs>(), fw::routeNavigator())}}),
            // The phone's list of expense cards, and the form a card or "Add New
            // Expense" opens, which hands back {"result": true} after a save.
            AppPages::screenRow<ManageExpenseMobView>(
                Routes::MANAGE_EXPENSE_MOB, QStringLiteral("Manage Expense"),
                {.access = AppPages::Access::signedIn,
                 .bindings = {fw::putNew<ManageExpenseMobController>(fw::routeNavigator())}}),
            AppPages::screenRow<CreateUpdateExpenseMobView>(
                Routes::CREATE_UPDATE_EXPENSE_MOB, QStringLiteral("Create / Update Expense"),
                {.access = AppPages::Access::signedIn,
                 .bindings = {fw::putNew<CreateUpdateExpenseMobController>(
                     fw::required<ControllerDialogs>(), fw::argument<Expense>(QStringLiteral("expense_management")))}})};
    };
    return {.name = QStringLiteral("expense"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}
