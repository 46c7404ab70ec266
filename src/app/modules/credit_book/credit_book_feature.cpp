#include "app/modules/credit_book/credit_book_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/modules/credit_book/credit_book_controller.h"
#include "app/modules/credit_book/credit_book_view.h"
#include "framework/registry.h"
#include "framework/route_context.h"

Feature creditBookFeature()
{
    Feature feature;
    feature.name = QStringLiteral("credit book");
    feature.routes = [] {
        return std::vector<AppPages::PageRow>{
            {.path = Routes::CREDIT_BOOK_LISTING_DESKTOP,
             .title = QStringLiteral("Credit Book"),
             .screenName = QStringLiteral("CreditBookListingWebView"),
             .access = AppPages::Access::signedIn,
             .shell = WebShellKind::business,
             .page = CreditBookView::page,
             .bindings = {[](const fw::RouteContext& ctx) {
                 ctx.registry().put(std::make_shared<CreditBookController>(BusinessContext::getDefaultBusiness()));
             }}}};
    };
    return feature;
}
