#include "app/modules/customer_support/customer_support_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/customer_support/leads/controllers/leads_controller.h"
#include "app/modules/customer_support/leads/views/leads_view.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::Access;
using AppPages::PageRow;

Feature customerSupportFeature()
{
    Feature feature;
    feature.name = QStringLiteral("customer_support");
    feature.routes = [] {
        std::vector<PageRow> rows;
        rows.push_back({.path = Routes::LEADS,
                        .title = QStringLiteral("Leads"),
                        .screenName = QStringLiteral("LeadsView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::console,
                        .page = &leadsPage,
                        .bindings = {[](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<LeadsController>()); }}});
        return rows;
    };
    return feature;
}
