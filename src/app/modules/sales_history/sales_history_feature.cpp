/*
 * Describes the sales history feature to the app shell: the data sources it provides, the routes
 * it serves and the ports it names. Opening a route runs its binding, which takes a source from
 * the registry, builds the controller for the default business and puts it back into the registry
 * for the page to use. The sources must therefore be provided before a route is opened. The five
 * history routes are written out one by one, while the packaging, preparing and rider reports come
 * from a table that yields a phone row and a desktop row each.
 */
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
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"

namespace {

// The default business is read when the binding runs, not when the feature is described, so each
// opening of the route takes the one current at that time.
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
    // The argument of value_or is evaluated in either case, so the session is asked for its user
    // even when the route brings one.
    const User user = fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(Session::getLoggedInUser());
    // A route without a role passes an empty string on to the controller.
    const QString role = fw::argValue<QString>(ctx.arguments, QStringLiteral("userRole")).value_or(QString());
    // The scope is a template argument, so each instantiation is a plain function of the route
    // context and fits into a row's list of bindings.
    ctx.registry().put(std::make_shared<SalesHistoryController>(ctx.registry().require<SalesHistorySource>(),
                                                                BusinessContext::getDefaultBusiness(), Scope, user, role));
}

// A workload report of the route's "user"; without one, nobody's (the report asks for nothing).
template <typename Controller>
void bindWorkload(const fw::RouteContext& ctx)
{
    const User person = fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(User{});
    // Registered under the base type, not under Controller: the packaging and the preparing report
    // fill the same place, and a lookup by the base type finds whichever was bound last. Putting
    // it without the explicit type would file each under its own class.
    ctx.registry().put<StaffWorkloadReportController>(std::make_shared<Controller>(
        ctx.registry().require<WorkloadReportSource>(), BusinessContext::getDefaultBusiness(), person));
}

// The rider report of the route's "user"; without one, nobody's.
void bindRider(const fw::RouteContext& ctx)
{
    const User rider = fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(User{});
    // Filed under its own class, unlike the workload reports, though it draws on the same source.
    ctx.registry().put(std::make_shared<RiderReportsMobController>(ctx.registry().require<WorkloadReportSource>(),
                                                                   BusinessContext::getDefaultBusiness(), rider));
}

// A report opened alike on the phone and on the desktop (there in the business's shell), the same
// controller bound to both; its screens are named <stem>Mob and <stem>Web.
struct PhoneAndDesktopReport {
    QString phonePath;
    QString desktopPath;
    QString title;
    // The common part of the two screen names: "RiderReports" becomes "RiderReportsMob" and
    // "RiderReportsWeb".
    QString screenStem;
    fw::PageFactory phonePage;
    fw::PageFactory desktopPage;
    // Used in both rows of the report, so the phone and the desktop page get their controller in
    // the same way.
    fw::Binding bind;
};

std::vector<PhoneAndDesktopReport> phoneAndDesktopReports()
{
    // The entries are filled by position, in the order of the struct's fields. The first four are
    // all strings, so swapping two of them here or in the struct would still compile and mix up
    // paths, title and stem.
    return {{Routes::PACKAGING_REPORTS_MOB, Routes::PACKAGING_REPORTS_WEB, QStringLiteral("Packaging Report"),
             QStringLiteral("PackagingReports"), WorkloadReportView::phonePage, WorkloadReportView::desktopPage,
             bindWorkload<PackagingReportsMobController>},
            {Routes::PREPARING_REPORTS_MOB, Routes::PREPARING_REPORTS_WEB, QStringLiteral("Preparing Report"),
             QStringLiteral("PreparingReports"), WorkloadReportView::phonePage, WorkloadReportView::desktopPage,
             bindWorkload<PreparingReportsMobController>},
            {Routes::RIDER_REPORTS_MOB, Routes::RIDER_REPORTS_WEB, QStringLiteral("Rider Report"), QStringLiteral("RiderReports"),
             RiderReportView::phonePage, RiderReportView::desktopPage, bindRider}};
}

} // namespace

// Only puts the description together: the sources are provided and the rows built when the
// services and routes functions are called.
Feature salesHistoryFeature()
{
    auto services = [] {
        // The bindings ask for the interface, so the REST class is named here alone and can be
        // exchanged without touching them.
        providePermanent<SalesHistorySource, RestSalesHistorySource>();
        providePermanent<WorkloadReportSource, RestWorkloadReportSource>();
    };
    // The sales histories of the whole business and of one person.
    auto histories = [] {
        // Fields left out of a row keep their defaults; the phone rows name no shell, whereas the
        // desktop rows ask for the business one. The designated names must follow the order in
        // which PageRow declares its fields.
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
                                               .bindings = {bindPerson<SalesHistoryScope::orderTaker>}}};
    };
    // Captures histories by copy because the returned feature outlives this function, and a
    // reference to the local would dangle.
    auto routes = [histories] {
        std::vector<AppPages::PageRow> rows = histories();
        // Three reports add two rows each to the five histories, which makes 11 routes.
        for (const PhoneAndDesktopReport& r : phoneAndDesktopReports()) {
            rows.push_back({.path = r.phonePath,
                            .title = r.title,
                            .screenName = r.screenStem + QStringLiteral("Mob"),
                            .page = r.phonePage,
                            .bindings = {r.bind}});
            rows.push_back({.path = r.desktopPath,
                            .title = r.title,
                            .screenName = r.screenStem + QStringLiteral("Web"),
                            .shell = WebShellKind::business,
                            .page = r.desktopPage,
                            .bindings = {r.bind}});
        }
        return rows;
    };
    // The ports are the same two interfaces that services provides.
    return {.name = QStringLiteral("sales history"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<SalesHistorySource>(), fw::Port::of<WorkloadReportSource>()}};
}
