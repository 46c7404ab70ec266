#include "app/modules/reporting/reporting_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/services/reporting_repository.h"
#include "app/modules/reporting/shared/controllers/basic_report_controller.h"
#include "app/modules/reporting/shared/controllers/reporting_main_controller.h"
#include "app/modules/reporting/web/views/basic_report_web_view.h"
#include "app/modules/reporting/web/views/reporting_main_web_view.h"
#include "app/shell/frame/system_admin_web_shell.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::Access;
using AppPages::PageRow;

namespace {

PageRow homeRow(const QString& path, const QString& screenName, WebShellKind shell)
{
    const bool phone = shell == WebShellKind::none;
    return {.path = path,
            .title = QStringLiteral("Reporting"),
            .screenName = screenName,
            .access = Access::business,
            .shell = shell,
            .page = phone ? fw::PageFactory(ReportingMainWebView::phonePage) : fw::PageFactory(ReportingMainWebView::page),
            .bindings = {fw::putNew<ReportingMainController>(fw::routeNavigator())}};
}

// Each route gets its own controller, closed with the route; both layouts share the class.
PageRow reportRow(const QString& path, ReportKind kind, const QString& title, const QString& screenName, WebShellKind shell)
{
    const bool phone = shell == WebShellKind::none;
    return {.path = path,
            .title = title,
            .screenName = screenName,
            .access = Access::business,
            .shell = shell,
            .page = phone ? fw::PageFactory(BasicReportWebView::phonePage) : fw::PageFactory(BasicReportWebView::page),
            .bindings = {fw::putNew<BasicReportController>(kind, fw::required<ReportingRepository>(), fw::fresh(&businessZone))}};
}

} // namespace

Feature reportingFeature()
{
    auto services = [] {
        fw::Registry::instance().provide<ReportingRepository>([] { return std::make_shared<RestReportingRepository>(); },
                                                              {.permanent = true});
    };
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
    return {.name = QStringLiteral("reporting"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<ReportingRepository>()}};
}
