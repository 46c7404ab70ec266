/*
 * Declares the support pages as routes of one feature: the FAQs, the complaints form and customer
 * support. Their rows are made inside a function, which is handed over with the feature's name and
 * runs when the routes are asked for.
 */
#include "app/modules/support/support_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/support/complaints/complaint_and_suggestions_controller.h"
#include "app/modules/support/complaints/complaint_and_suggestions_view.h"
#include "app/modules/support/customer/customer_support_controller.h"
#include "app/modules/support/customer/customer_support_view.h"
#include "app/modules/support/faqs/faqs_controller.h"
#include "app/modules/support/faqs/faqs_view.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

Feature supportFeature()
{
    auto routes = [] {
        // Open to anyone, each page standing alone.
        std::vector<PageRow> rows;
        // The binding makes the controller available to this route's view, created on first use.
        rows.push_back(AppPages::screenRow<FaqsView>(Routes::FAQS, QStringLiteral("FAQs"),
                                                     {.access = Access::open,
                                                      .bindings = {fw::lazyPutNew<FaqsController>()}}));
        // This row names a page function instead of a view type. That function looks its
        // controller up in the route context, so the controller must be registered before the page
        // is built.
        rows.push_back(AppPages::controllerRow<ComplaintAndSuggestionsController>(
            Routes::COMPLAINT_AND_SUGGESTIONS, QStringLiteral("Complaints & Suggestions"), complaint_and_suggestions_view::page,
            {.access = Access::open}));
        rows.push_back(
            AppPages::screenRow<CustomerSupportView>(Routes::CUSTOMER_SUPPORT, QStringLiteral("Customer Support"),
                                                     {.access = Access::open,
                                                      .bindings = {fw::lazyPutNew<CustomerSupportController>()}}));
        return rows;
    };
    return {.name = QStringLiteral("support"), .routes = routes};
}
