#include "app/modules/sales_history/sales_history_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/modules/sales_history/shared/sales_history_source.h"
#include "app/modules/sales_history/views/sales_history_view.h"
#include "app/modules/sales_history/shared/workload_report_controller.h"
#include "app/modules/sales_history/shared/workload_report_source.h"
#include "app/modules/sales_history/views/workload_report_view.h"
#include "app/modules/sales_history/shared/rider_report_controller.h"
#include "app/modules/sales_history/views/rider_report_view.h"
#include "framework/registry.h"
#include "framework/route_context.h"

namespace {

void bindWholeBusiness(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<SalesHistoryController>(ctx.registry().require<SalesHistorySource>(),
                                                                BusinessContext::getDefaultBusiness()));
}

// A person's own sales: the route's "user" (with its "userRole" when given), else the signed-in
// user's.
template <SalesHistoryScope Scope>
void bindPerson(const fw::RouteContext& ctx)
{
    const User user = fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(Session::getLoggedInUser());
    const QString role = fw::argValue<QString>(ctx.arguments, QStringLiteral("userRole")).value_or(QString());
    ctx.registry().put(std::make_shared<SalesHistoryController>(ctx.registry().require<SalesHistorySource>(),
                                                                BusinessContext::getDefaultBusiness(), Scope, user, role));
}

// A workload report of the route's "user"; without one, nobody's (the report asks for nothing).
template <typename Controller>
void bindWorkload(const fw::RouteContext& ctx)
{
    const User person = fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(User{});
    ctx.registry().put<StaffWorkloadReportController>(std::make_shared<Controller>(
        ctx.registry().require<WorkloadReportSource>(), BusinessContext::getDefaultBusiness(), person));
}

// The rider report of the route's "user"; without one, nobody's.
void bindRider(const fw::RouteContext& ctx)
{
    const User rider = fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(User{});
    ctx.registry().put(std::make_shared<RiderReportsMobController>(ctx.registry().require<WorkloadReportSource>(),
                                                                   BusinessContext::getDefaultBusiness(), rider));
}

} // namespace

Feature salesHistoryFeature()
{
    auto services = [] {
        fw::Registry::instance().provide<SalesHistorySource>([] { return std::make_shared<RestSalesHistorySource>(); },
                                                             {.permanent = true});
        fw::Registry::instance().provide<WorkloadReportSource>([] { return std::make_shared<RestWorkloadReportSource>(); },
                                                               {.permanent = true});
    };
    auto routes = [] {
        return std::vector<AppPages::PageRow>{{.path = Routes::BASIC_SALES_REPORT,
                                               .title = QStringLiteral("Orders History"),
                                               .screenName = QStringLiteral("BasicSalesReportWeb"),
                                               .shell = WebShellKind::business,
                                               .page = SalesHistoryView::desktopPage,
                                               .bindings = {bindWholeBusiness}},
                                              {.path = Routes::ORDERS_HISTORY_MOB,
                                               .title = QStringLiteral("Orders History"),
                                               .screenName = QStringLiteral("StatisticsAndOrdersListing"),
                                               .page = SalesHistoryView::phonePage,
                                               .bindings = {bindWholeBusiness}},
                                              {.path = Routes::CASHIER_SALES_HISTORY_MOB,
                                               .title = QStringLiteral("Cashier Sales History"),
                                               .screenName = QStringLiteral("CashierSalesHistoryMob"),
                                               .page = SalesHistoryView::phonePage,
                                               .bindings = {bindPerson<SalesHistoryScope::cashier>}},
                                              {.path = Routes::ORDER_TAKER_SALES_HISTORY_MOB,
                                               .title = QStringLiteral("Order Taker Sales History"),
                                               .screenName = QStringLiteral("OrderTakerSalesHistoryMob"),
                                               .page = SalesHistoryView::phonePage,
                                               .bindings = {bindPerson<SalesHistoryScope::orderTaker>}},
                                              {.path = Routes::ORDER_TAKER_REPORTS_WEB,
                                               .title = QStringLiteral("order taker reports"),
                                               .screenName = QStringLiteral("OrderTakerReportsWeb"),
                                               .shell = WebShellKind::business,
                                               .page = SalesHistoryView::desktopPage,
                                               .bindings = {bindPerson<SalesHistoryScope::orderTaker>}},
                                              {.path = Routes::PACKAGING_REPORTS_MOB,
                                               .title = QStringLiteral("Packaging Report"),
                                               .screenName = QStringLiteral("PackagingReportsMob"),
                                               .page = WorkloadReportView::phonePage,
                                               .bindings = {bindWorkload<PackagingReportsMobController>}},
                                              {.path = Routes::PACKAGING_REPORTS_WEB,
                                               .title = QStringLiteral("Packaging Report"),
                                               .screenName = QStringLiteral("PackagingReportsWeb"),
                                               .shell = WebShellKind::business,
                                               .page = WorkloadReportView::desktopPage,
                                               .bindings = {bindWorkload<PackagingReportsMobController>}},
                                              {.path = Routes::PREPARING_REPORTS_MOB,
                                               .title = QStringLiteral("Preparing Report"),
                                               .screenName = QStringLiteral("PreparingReportsMob"),
                                               .page = WorkloadReportView::phonePage,
                                               .bindings = {bindWorkload<PreparingReportsMobController>}},
                                              {.path = Routes::PREPARING_REPORTS_WEB,
                                               .title = QStringLiteral("Preparing Report"),
                                               .screenName = QStringLiteral("PreparingReportsWeb"),
                                               .shell = WebShellKind::business,
                                               .page = WorkloadReportView::desktopPage,
                                               .bindings = {bindWorkload<PreparingReportsMobController>}},
                                              {.path = Routes::RIDER_REPORTS_MOB,
                                               .title = QStringLiteral("Rider Report"),
                                               .screenName = QStringLiteral("RiderReportsMob"),
                                               .page = RiderReportView::phonePage,
                                               .bindings = {bindRider}},
                                              {.path = Routes::RIDER_REPORTS_WEB,
                                               .title = QStringLiteral("Rider Report"),
                                               .screenName = QStringLiteral("RiderReportsWeb"),
                                               .shell = WebShellKind::business,
                                               .page = RiderReportView::desktopPage,
                                               .bindings = {bindRider}}};
    };
    return {.name = QStringLiteral("sales history"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<SalesHistorySource>(), fw::Port::of<WorkloadReportSource>()}};
}
