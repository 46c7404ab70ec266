#include "app/modules/sales_history/sales_history_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/modules/sales_history/shared/sales_history_source.h"
#include "app/modules/sales_history/views/sales_history_view.h"
#include "framework/registry.h"
#include "framework/route_context.h"

namespace {

void bindWholeBusiness(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<SalesHistoryController>(ctx.registry().require<SalesHistorySource>(),
                                                                BusinessContext::getDefaultBusiness()));
}

// The cashier's own sales: the route's "user", else the signed-in user.
void bindCashier(const fw::RouteContext& ctx)
{
    const User user = fw::argValue<User>(ctx.arguments, QStringLiteral("user")).value_or(Session::getLoggedInUser());
    ctx.registry().put(std::make_shared<SalesHistoryController>(ctx.registry().require<SalesHistorySource>(),
                                                                BusinessContext::getDefaultBusiness(), user.id));
}

} // namespace

Feature salesHistoryFeature()
{
    Feature feature;
    feature.name = QStringLiteral("sales history");
    feature.services = [] {
        fw::Registry::instance().provide<SalesHistorySource>([] { return std::make_shared<RestSalesHistorySource>(); },
                                                             {.permanent = true});
    };
    feature.routes = [] {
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
                                               .bindings = {bindCashier}}};
    };
    feature.ports = {fw::Port::of<SalesHistorySource>()};
    return feature;
}
