#include "app/modules/refund/refund_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/refund/shared/services/rest_refund_gateway.h"
#include "app/modules/refund/web/controllers/refund_web_controller.h"
#include "app/modules/refund/web/views/refund_dialogs_over_pop_dialog.h"
#include "app/modules/refund/web/views/refund_web_view.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::PageRow;

Feature refundFeature()
{
    Feature feature;
    feature.name = QStringLiteral("refunds");
    feature.services = [] {
        fw::Registry::instance().provide<RefundGateway>([] { return std::make_shared<RestRefundGateway>(); },
                                                        {.permanent = true});
        fw::Registry::instance().provide<RefundDialogs>([] { return refundDialogsOverPopDialog(); }, {.permanent = true});
    };
    feature.routes = [] {
        return std::vector<PageRow>{
            {.path = Routes::REFUND_WEB,
             .title = QStringLiteral("Process Refund"),
             .screenName = QStringLiteral("RefundWebView"),
             .shell = WebShellKind::business,
             .page = [](const fw::RouteContext& ctx) -> QWidget* { return new RefundWebView(ctx.find<RefundWebController>()); },
             .bindings = {[](const fw::RouteContext& ctx) {
                 ctx.registry().put(std::make_shared<RefundWebController>(
                     ctx.registry().require<RefundGateway>(), ctx.registry().require<RefundDialogs>(), ctx.arguments));
             }}}};
    };
    feature.ports = {fw::Port::of<RefundGateway>(), fw::Port::of<RefundDialogs>()};
    return feature;
}
