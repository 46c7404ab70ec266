#include "app/modules/customer_support/customer_support_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/customer_support/leads/controllers/leads_controller.h"
#include "app/modules/customer_support/leads/views/leads_view.h"
#include "app/modules/customer_support/orders_by_business/controllers/orders_by_business_controller.h"
#include "app/modules/customer_support/orders_by_business/views/orders_by_business_view.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::Access;
using AppPages::PageRow;

Feature customerSupportFeature()
{
    auto routes = [] {
        std::vector<PageRow> rows;
        rows.push_back({.path = Routes::LEADS,
                        .title = QStringLiteral("Leads"),
                        .screenName = QStringLiteral("LeadsView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::console,
                        .page = &leadsPage,
                        .bindings = {fw::putNew<LeadsController>()}});
        rows.push_back({.path = Routes::SUPPORT_ORDERS_BY_BUSINESS,
                        .title = QStringLiteral("New Online Order"),
                        .screenName = QStringLiteral("OrdersByBusinessView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::console,
                        .page = &ordersByBusinessPage,
                        .bindings = {fw::putNew<OrdersByBusinessController>()}});
        return rows;
    };
    return {.name = QStringLiteral("customer_support"), .routes = routes};
}
