/*
 * Offers the support desks to the app as one feature whose rows each tie a route and its titles to
 * a page function and the controller made for that page.
 */
#include "app/modules/customer_support/customer_support_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/customer_support/leads/controllers/leads_controller.h"
#include "app/modules/customer_support/leads/views/leads_view.h"
#include "app/modules/customer_support/orders_by_business/controllers/orders_by_business_controller.h"
#include "app/modules/customer_support/orders_by_business/views/orders_by_business_view.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

Feature customerSupportFeature()
{
    // Captures nothing, so it can be kept and run after this function has returned; each run
    // builds its own rows.
    auto routes = [] {
        std::vector<PageRow> rows;
        // leadsPage looks its controller up by type, so the type bound here must stay
        // LeadsController.
        rows.push_back(platformConsoleRow(Routes::LEADS, QStringLiteral("Leads"), QStringLiteral("LeadsView"), &leadsPage,
                                          fw::putNew<LeadsController>()));
        rows.push_back(platformConsoleRow(Routes::SUPPORT_ORDERS_BY_BUSINESS, QStringLiteral("New Online Order"),
                                          QStringLiteral("OrdersByBusinessView"), &ordersByBusinessPage,
                                          fw::putNew<OrdersByBusinessController>()));
        return rows;
    };
    return {.name = QStringLiteral("customer_support"), .routes = routes};
}
