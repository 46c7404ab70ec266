/*
 * Assembles the reporting feature: its repository service, its port and a function that returns
 * the table of report routes. Each row of the table comes from homeRow or reportRow, which choose
 * the controller to bind, and both pass through reportingRow, which picks the page layout. The
 * shell kind given to a row therefore settles two things at once, the frame around the page and
 * whether the phone or the web layout is used. A report's web and phone rows share kind and title
 * and differ in path, screen name and shell.
 */
#include "app/modules/reporting/reporting_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/services/reporting_repository.h"
#include "app/modules/reporting/shared/controllers/basic_report_controller.h"
#include "app/modules/reporting/shared/controllers/reporting_main_controller.h"
#include "app/modules/reporting/web/views/basic_report_web_view.h"
#include "app/modules/reporting/web/views/reporting_main_web_view.h"
#include "app/shell/feature.h"
#include "app/shell/frame/system_admin_web_shell.h"
#include "app/shell/screen_row.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"

using AppPages::PageRow;

namespace {

// The phone's page where the row has no shell; both layouts share the view's class.
template <typename View>
PageRow reportingRow(const QString& path, const QString& title, const QString& screenName, WebShellKind shell,
                     fw::Binding binding)
{
    // The missing shell is the one sign of a phone route here: a web row passed WebShellKind::none
    // would open with the phone page.
    const bool phone = shell == WebShellKind::none;
    // View has to offer both page and phonePage, even if it is used with one shell kind, because
    // both names are compiled for each View. Wrapping both in fw::PageFactory gives the
    // conditional a single type.
    return AppPages::screenRow<View>(path, title,
                                     {.screenName = screenName,
                                      .shell = shell,
                                      .page = phone ? fw::PageFactory(View::phonePage) : fw::PageFactory(View::page),
                                      .bindings = {std::move(binding)}});
}

// The home page has no report kind and no repository: its controller is bound with the route
// navigator alone.
PageRow homeRow(const QString& path, const QString& screenName, WebShellKind shell)
{
    return reportingRow<ReportingMainWebView>(path, QStringLiteral("Reporting"), screenName, shell,
                                              fw::putNew<ReportingMainController>(fw::routeNavigator()));
}

// Each route gets its own controller, closed with the route.
PageRow reportRow(const QString& path, ReportKind kind, const QString& title, const QString& screenName, WebShellKind shell)
{
    // The controller arguments follow the BasicReportController constructor: kind, repository,
    // zone. Since the kind travels in the binding, one controller class and one view class serve
    // all the report rows. The zone is given as the address of businessZone, not as a value worked
    // out on this line.
    return reportingRow<BasicReportWebView>(
        path, title, screenName, shell,
        fw::putNew<BasicReportController>(kind, fw::required<ReportingRepository>(), fw::fresh(&businessZone)));
}

} // namespace

// The result is filled with designated initializers, which C++ accepts only in the order the
// members are declared, so a new entry has to be put in at its place in Feature.
Feature reportingFeature()
{
    // The lambda captures nothing and builds a new vector on each call, so the rows come into
    // being when the routes are asked for, not when reportingFeature runs.
    auto routes = [] {
        const WebShellKind web = WebShellKind::business;
        const WebShellKind mob = WebShellKind::none;
        return std::vector<PageRow>{
            homeRow(Routes::REPORTING_MAIN_WEB, QStringLiteral("ReportingMainWeb"), web),
            reportRow(Routes::REPORTING_SALES_WEB, ReportKind::sales, QStringLiteral("Sales Report"),
                      QStringLiteral("ReportingSalesWeb"), web),
            reportRow(Routes::REPORTING_ORDER_WEB, ReportKind::orders, QStringLiteral("Order Report"),
                      QStringLiteral("ReportingOrderWeb"), web),
            reportRow(Routes::REPORTING_PRODUCT_WEB, ReportKind::products, QStringLiteral("Product Report"),
                      QStringLiteral("ReportingProductWeb"), web),
            reportRow(Routes::REPORTING_INVENTORY_WEB, ReportKind::inventory, QStringLiteral("Inventory Report"),
                      QStringLiteral("ReportingInventoryWeb"), web),
            reportRow(Routes::REPORTING_EXPENSE_WEB, ReportKind::expenses, QStringLiteral("Expense Report"),
                      QStringLiteral("ReportingExpenseWeb"), web),
            homeRow(Routes::REPORTING_MAIN_MOB, QStringLiteral("ReportingMainMob"), mob),
            reportRow(Routes::REPORTING_SALES_MOB, ReportKind::sales, QStringLiteral("Sales Report"),
                      QStringLiteral("ReportingSalesMob"), mob),
            reportRow(Routes::REPORTING_ORDER_MOB, ReportKind::orders, QStringLiteral("Order Report"),
                      QStringLiteral("ReportingOrderMob"), mob),
            reportRow(Routes::REPORTING_PRODUCT_MOB, ReportKind::products, QStringLiteral("Product Report"),
                      QStringLiteral("ReportingProductMob"), mob),
            reportRow(Routes::REPORTING_EXPENSE_MOB, ReportKind::expenses, QStringLiteral("Expense Report"),
                      QStringLiteral("ReportingExpenseMob"), mob),
            reportRow(Routes::REPORTING_INVENTORY_MOB, ReportKind::inventory, QStringLiteral("Inventory Report"),
                      QStringLiteral("ReportingInventoryMob"), mob),
            reportRow(Routes::REPORTING_ANALYTICS_WEB, ReportKind::analytics, QStringLiteral("Analytics & Insights"),
                      QStringLiteral("ReportingAnalyticsWeb"), web),
            reportRow(Routes::REPORTING_ANALYTICS_MOB, ReportKind::analytics, QStringLiteral("Analytics & Insights"),
                      QStringLiteral("ReportingAnalyticsMob"), mob),
            reportRow(Routes::REPORTING_DASHBOARD_WEB, ReportKind::dashboard, QStringLiteral("Dashboard"),
                      QStringLiteral("ReportingDashboardWeb"), web),
            reportRow(Routes::REPORTING_DASHBOARD_MOB, ReportKind::dashboard, QStringLiteral("Dashboard"),
                      QStringLiteral("ReportingDashboardMob"), mob),
            reportRow(Routes::REPORTING_COMPARATIVE_WEB, ReportKind::comparative, QStringLiteral("Comparative Analysis"),
                      QStringLiteral("ReportingComparativeWeb"), web),
            reportRow(Routes::REPORTING_COMPARATIVE_MOB, ReportKind::comparative, QStringLiteral("Comparative Analysis"),
                      QStringLiteral("ReportingComparativeMob"), mob),
        };
    };
    // The service is provided under the ReportingRepository interface with RestReportingRepository
    // behind it. reportRow asks for that same interface, so the two names have to change together.
    return {.name = QStringLiteral("reporting"),
            .services = providePermanent<ReportingRepository, RestReportingRepository>,
            .routes = routes,
            .ports = {fw::Port::of<ReportingRepository>()}};
}
