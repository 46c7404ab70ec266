#include "app/modules/wa_marketing/wa_marketing_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/wa_marketing/shared/controllers/wa_marketing_controller.h"
#include "app/modules/wa_marketing/shared/views/wa_marketing_screen.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::PageRow;

namespace wa_marketing_feature {

// One controller per opening of the route, closed with it.
void bindController(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<WhatsAppMarketingController>());
}

} // namespace wa_marketing_feature

Feature waMarketingFeature()
{
    auto routes = [] {
        return std::vector<PageRow>{{.path = Routes::WHATSAPP_MARKETING_WEB,
                                     .title = QStringLiteral("WhatsApp Marketing"),
                                     .screenName = QStringLiteral("WhatsAppMarketingWebView"),
                                     .shell = WebShellKind::business,
                                     .page = &WhatsAppMarketingWebView::page,
                                     .bindings = {&wa_marketing_feature::bindController}},
                                    {.path = Routes::WHATSAPP_MARKETING,
                                     .title = QStringLiteral("WhatsApp Marketing"),
                                     .screenName = QStringLiteral("WhatsAppMarketingMobView"),
                                     .page = &WhatsAppMarketingMobView::page,
                                     .bindings = {&wa_marketing_feature::bindController}}};
    };
    return {.name = QStringLiteral("wa_marketing"), .routes = routes};
}
